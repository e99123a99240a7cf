/*
 * Parses XML into a complete tinyxml2 tree, then walks it and passes start, text and end calls to
 * the delegator. Malformed XML therefore fails before the first callback. The file form of parse
 * reads the text and hands it to the memory form, which needs a delegator and leaves a message in
 * lastError_ on failure.
 */
#include "engine/SAXParser.h"

#include <tinyxml2.h>

#include <cctype>
#include <cstring>
#include <vector>

#include "engine/FileUtils.h"

namespace engine {
namespace {

// Replays a parsed document to the delegator in document order.
class Replay : public tinyxml2::XMLVisitor {
 public:
  explicit Replay(SAXDelegator* d) : d_(d) {}

  bool VisitEnter(const tinyxml2::XMLElement& e, const tinyxml2::XMLAttribute* a) override {
    // Names and values alternate and a null ends the list: id="7" gives "id", "7", null. The array
    // is refilled for each element, so it holds good only during the callback.
    atts_.clear();
    for (; a != nullptr; a = a->Next()) {
      atts_.push_back(a->Name());
      atts_.push_back(a->Value());
    }
    atts_.push_back(nullptr);
    d_->startElement(this, e.Name(), atts_.data());
    return true;
  }
  bool VisitExit(const tinyxml2::XMLElement& e) override {
    d_->endElement(this, e.Name());
    return true;
  }
  bool Visit(const tinyxml2::XMLText& t) override {
    const char* s = t.Value();
    if (s != nullptr) d_->textHandler(this, s, std::strlen(s));
    return true;
  }

 private:
  SAXDelegator* d_;
  std::vector<const char*> atts_;
};

}  // namespace

bool SAXParser::init(const char* encoding) {
  if (encoding == nullptr) return true;
  std::string e(encoding);
  // The unsigned char cast matters because toupper is undefined for negative values other than
  // EOF.
  for (char& c : e) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return e == "UTF-8" || e == "UTF8";
}

bool SAXParser::parse(const char* xmlData, size_t size) {
  lastError_.clear();
  if (delegator_ == nullptr) {
    lastError_ = "no delegator";
    return false;
  }
  if (xmlData == nullptr) {
    lastError_ = "no data";
    return false;
  }
  tinyxml2::XMLDocument doc;
  if (doc.Parse(xmlData, size) != tinyxml2::XML_SUCCESS) {
    lastError_ = doc.ErrorStr() != nullptr ? doc.ErrorStr() : "parse error";
    return false;
  }
  Replay replay(delegator_);
  doc.Accept(&replay);
  return true;
}

bool SAXParser::parse(const std::string& filename) {
  std::string text;
  if (!FileUtils::getInstance()->getFileData(filename, &text)) {
    lastError_ = "cannot read " + filename;
    return false;
  }
  return parse(text.data(), text.size());
}

}  // namespace engine
