/*
 * Takes markup through the serializer in both directions: parsed into coloured runs of text, and
 * written from a run back into markup. Most tests go through runsOf, which flattens the parsed
 * items into plain spans that can be compared and printed. The write tests wrap a run's output in
 * a root element and parse it again, so both directions must agree on escaping. No engine scene is
 * needed here.
 */
#include "component/hypertext/HyperSerializer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A parsed run reduced to its text and its colour as 0xRRGGBB, which lets whole lists be compared
// at once.
struct Span {
  std::string text;
  uint32_t rgb;
  bool operator==(const Span& o) const { return text == o.text && rgb == o.rgb; }
};

// GoogleTest finds this function through the argument's namespace, so it has to stay beside Span.
// Without it a failed comparison would print raw bytes.
void PrintTo(const Span& run, std::ostream* os) {
  *os << "{\"" << run.text << "\", " << std::hex << run.rgb << "}";
}

std::vector<Span> runsOf(const std::string& markup) {
  CHyperSerializer serializer(markup.data(), static_cast<int>(markup.size()));
  std::vector<Span> runs;
  // The loop ends at the first null, which GetElement returns past the last item; the check after
  // the loop makes sure GetCount agrees with that end.
  for (int i = 0; CHyperItemBase* item = serializer.GetElement(i); ++i) {
    EXPECT_EQ(item->m_nType, CHyperItemBase::ItemType_Text);
    const engine::Color3B& c = item->m_color;
    // Packs the three channels as red, green, blue from the high byte down: (1, 0xab, 255) becomes
    // 0x01abff.
    runs.push_back({item->m_strText, uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b});
  }
  EXPECT_EQ(static_cast<int>(runs.size()), serializer.GetCount());
  return runs;
}

// A bad colour never costs the text: the run is kept and turns white. Names are case-sensitive, so
// "Yellow" works and "red" does not. Digits after "#" are read as one number, so "#ff" is
// 0x0000ff, pure blue, while seven digits are too many and give white.
TEST(HyperSerializerTest, ElementsAndColourAttributes) {
  struct Case {
    const char* markup;
    std::vector<Span> runs;
  } cases[] = {
      {"<m><Red>a</Red><text c=\"#00ff00\">b</text></m>", {{"a", 0xff0000}, {"b", 0x00ff00}}},
      {"<m><Black>1</Black><Blue>2</Blue><Cyan>3</Cyan><Green>4</Green></m>",
       {{"1", 0x000000}, {"2", 0x0000ff}, {"3", 0x00ffff}, {"4", 0x008000}}},
      {"<m><Magenta>5</Magenta><Red>6</Red><White>7</White><Yellow>8</Yellow></m>",
       {{"5", 0xff00ff}, {"6", 0xff0000}, {"7", 0xffffff}, {"8", 0xffff00}}},
      {"<m><text c=\"Yellow\">y</text><text c=\"Cyan\">c</text></m>", {{"y", 0xffff00}, {"c", 0x00ffff}}},
      {"<m><text c=\"#FF8000\">o</text><text c=\"#ff\">b</text></m>", {{"o", 0xff8000}, {"b", 0x0000ff}}},
      // Neither a colour name nor "#" and hexadecimal digits: white.
      {"<m><text c=\"Orange\">x</text><text>y</text><text c=\"red\">z</text></m>",
       {{"x", 0xffffff}, {"y", 0xffffff}, {"z", 0xffffff}}},
      {"<m><text c=\"#\">a</text><text c=\"#zz0000\">b</text><text c=\"#12345g\">c</text>"
       "<text c=\"#1234567\">d</text><text c=\"# ff\">e</text><text c=\"\">f</text></m>",
       {{"a", 0xffffff},
        {"b", 0xffffff},
        {"c", 0xffffff},
        {"d", 0xffffff},
        {"e", 0xffffff},
        {"f", 0xffffff}}},
      // Other elements are skipped; an element without text is an empty run.
      {"<m><Bold>x</Bold><Blue>y</Blue><Red/></m>", {{"y", 0x0000ff}, {"", 0xff0000}}},
      {"<m>loose text<Red>a</Red></m>", {{"a", 0xff0000}}},
      {"<m><Red>大家好</Red></m>", {{"大家好", 0xff0000}}},
      {"<m/>", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(runsOf(c.markup), c.runs) << c.markup;
}

// One fault discards the whole document, including runs that were complete before it: in
// "<m><Red>a</Red>" the run is well formed, but the root is never closed. A second root element
// counts as a fault too.
TEST(HyperSerializerTest, MalformedMarkupGivesNoRuns) {
  for (const char* markup : {"", "plain words", "<m><Red>a</Red>", "<m><Red>a</m>", "<m><Red>a</Red></n>",
                             "<m><text c=\"#ff0000>a</text></m>", "<m></m><m></m>"}) {
    EXPECT_TRUE(runsOf(markup).empty()) << markup;
  }
  // A null pointer is not read even though a length is given, and a negative length counts as no
  // markup.
  EXPECT_EQ(CHyperSerializer(nullptr, 10).GetCount(), 0);
  EXPECT_EQ(CHyperSerializer("<m><Red>a</Red></m>", -1).GetCount(), 0);
}

TEST(HyperSerializerTest, OnlyTheGivenLengthIsRead) {
  const std::string markup = "<m><Red>a</Red></m><garbage";
  // 19 is the length of the text up to and including "</m>" (3 + 5 + 1 + 6 + 4). Reading on into
  // "<garbage" would make the document malformed and leave no runs.
  CHyperSerializer serializer(markup.data(), 19);
  ASSERT_EQ(serializer.GetCount(), 1);
  EXPECT_EQ(serializer.GetElement(0)->m_strText, "a");
  // Indexes outside the list give null on both sides; loops such as the one in runsOf rely on that
  // to stop.
  EXPECT_EQ(serializer.GetElement(1), nullptr);
  EXPECT_EQ(serializer.GetElement(-1), nullptr);
}

TEST(HyperSerializerTest, ColourOfAnAttributeValue) {
  EXPECT_EQ(CHyperSerializer::GetColor(nullptr), 0xffffffu);
  EXPECT_EQ(CHyperSerializer::GetColor("Green"), 0x008000u);
  EXPECT_EQ(CHyperSerializer::GetColor("#0a0B0c"), 0x0a0b0cu);
  // A sign is refused although common number parsers accept one, so the value cannot turn into a
  // wrapped negative.
  EXPECT_EQ(CHyperSerializer::GetColor("#-1"), 0xffffffu);
}

TEST(HyperSerializerTest, RunWrittenBackReadsTheSame) {
  // The red channel 1 checks that each channel is padded to two digits; "#1abff" would be read as
  // another colour. The characters that markup reserves must come out as entities, or the text
  // would be parsed as tags.
  CHyperItemText run("a<b & c>", engine::Color3B(1, 0xab, 255));
  const std::string markup = run.GetSerializered();
  EXPECT_EQ(markup, "<text c=\"#01abff\">a&lt;b &amp; c&gt;</text>");
  const std::string document = "<m>" + markup + "</m>";
  EXPECT_EQ(runsOf(document), (std::vector<Span>{{"a<b & c>", 0x01abff}}));
}

// The parser reads a raw carriage return as a line feed; written as a
// reference it survives.
TEST(HyperSerializerTest, CarriageReturnIsWrittenAsAReference) {
  CHyperItemText run("a\rb", engine::Color3B(0, 0, 0));
  EXPECT_EQ(run.GetSerializered(), "<text c=\"#000000\">a&#13;b</text>");
  EXPECT_EQ(runsOf("<m>" + run.GetSerializered() + "</m>"), (std::vector<Span>{{"a\rb", 0}}));
}

// The parser drops a run of white space only; written as references it survives.
TEST(HyperSerializerTest, RunOfWhiteSpaceOnlyIsWrittenAsReferences) {
  // Single characters and mixtures are both tried, since the loss depends on the run as a whole
  // having nothing but white space.
  const std::vector<std::string> texts = {"\n\n", "\f", " ", "\t \r"};
  for (const std::string& text : texts) {
    CHyperItemText run(text, engine::Color3B(0, 0, 0));
    EXPECT_EQ(runsOf("<m>" + run.GetSerializered() + "</m>"), (std::vector<Span>{{text, 0}}))
        << run.GetSerializered();
  }
  EXPECT_EQ(CHyperItemText(" ", engine::Color3B(0, 0, 0)).GetSerializered(),
            "<text c=\"#000000\">&#32;</text>");
}

TEST(HyperSerializerTest, AddedRunsAreOwned) {
  CHyperSerializer serializer;
  serializer.AddElement(std::make_unique<CHyperItemText>("x", engine::Color3B(0, 0, 0)));
  // A null item is ignored and not counted. Stored, it would look like the end of the list to a
  // loop that stops at the first null.
  serializer.AddElement(nullptr);
  EXPECT_EQ(serializer.GetCount(), 1);
}

}  // namespace
