/*
 * Feeds XML to the parser from memory and from files, and compares the callbacks it makes with the
 * expected ones. Recorder turns each callback into a line of text, so order, names, attributes and
 * text are all checked by comparing strings. A delegator has to be set before parse, and refused
 * input must leave the recorder empty.
 */
#include "engine/SAXParser.h"
#include "engine/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_testing/EngineTest.h"

namespace {

// Records every callback as one line, so a test compares the whole replay.
class Recorder : public engine::SAXDelegator {
 public:
  std::vector<std::string> events;
  void startElement(void*, const char* name, const char** atts) override {
    std::string e = std::string("start ") + name;
    // Attributes come as a flat list of names and values ended by a null, hence the step of two:
    // a, 1, b, x, null becomes " a=1 b=x".
    for (int i = 0; atts[i] != nullptr; i += 2) e += std::string(" ") + atts[i] + "=" + atts[i + 1];
    events.push_back(e);
  }
  void endElement(void*, const char* name) override { events.push_back(std::string("end ") + name); }
  // The length bounds the text, so the string is built from both and doesn't count on a
  // terminator.
  void textHandler(void*, const char* s, size_t len) override {
    events.push_back("text " + std::string(s, len));
  }
};

TEST(SAXParser, ReplaysElementsTextAndAttributesInDocumentOrder) {
  const std::string xml =
      "<?xml version=\"1.0\"?><root a=\"1\" b=\"x\"><plist>coin.plist</plist>"
      "<animation><name>coinAni0</name><delay>0.1</delay></animation><empty/></root>";
  Recorder r;
  engine::SAXParser p;
  ASSERT_TRUE(p.init("UTF-8"));
  p.setDelegator(&r);
  ASSERT_TRUE(p.parse(xml.data(), xml.size()));
  // The XML declaration yields no event, while the empty element yields both a start and an end.
  const std::vector<std::string> expected = {
      "start root a=1 b=x", "start plist",   "text coin.plist", "end plist",   "start animation",
      "start name",         "text coinAni0", "end name",        "start delay", "text 0.1",
      "end delay",          "end animation", "start empty",     "end empty",   "end root"};
  EXPECT_EQ(r.events, expected);
}

TEST(SAXParser, RefusesBrokenTextWithoutCallingTheDelegator) {
  // The inner element is never closed. The root's start tag is fine by itself, yet it must not be
  // reported either.
  const std::string xml = "<root><a></root>";
  Recorder r;
  engine::SAXParser p;
  p.setDelegator(&r);
  EXPECT_FALSE(p.parse(xml.data(), xml.size()));
  EXPECT_TRUE(r.events.empty());
  EXPECT_FALSE(p.lastError().empty());
}

TEST(SAXParser, NeedsADelegatorAndUtf8) {
  engine::SAXParser p;
  // Other encodings are refused, and the name is matched without regard to case.
  EXPECT_FALSE(p.init("GBK"));
  EXPECT_TRUE(p.init("utf-8"));
  // The text is well formed; parse fails because no delegator was set.
  EXPECT_FALSE(p.parse("<a/>", 4));
}

TEST(SAXParser, ParsesOnlyTheGivenLength) {
  // The buffer goes on past the document; only the first size bytes count.
  const char data[] = "<a>t</a>GARBAGE<";
  Recorder r;
  engine::SAXParser p;
  p.setDelegator(&r);
  // Eight bytes are exactly <a>t</a>, which gives start, text and end.
  ASSERT_TRUE(p.parse(data, 8));
  EXPECT_EQ(r.events.size(), 3u);
}

class SAXParserFile : public engine::test::EngineTest {};

TEST_F(SAXParserFile, ReadsTheFileThroughTheFileUtilities) {
  Recorder r;
  engine::SAXParser p;
  p.setDelegator(&r);
  // The std::string argument picks the overload that takes a path rather than a buffer and length.
  ASSERT_TRUE(p.parse(std::string("engine_ext_test/xml/anim.xml")));
  // Stops the test before the indexing below could run past the end.
  ASSERT_GE(r.events.size(), 3u);
  EXPECT_EQ(r.events[0], "start animations");
  EXPECT_EQ(r.events[1], "start plist");
  EXPECT_EQ(r.events[2], "text coin.plist");
}

TEST_F(SAXParserFile, MissingFileFails) {
  expectMissing("engine_ext_test/xml/none.xml");
  Recorder r;
  engine::SAXParser p;
  p.setDelegator(&r);
  EXPECT_FALSE(p.parse(std::string("engine_ext_test/xml/none.xml")));
  EXPECT_TRUE(r.events.empty());
}

}  // namespace
