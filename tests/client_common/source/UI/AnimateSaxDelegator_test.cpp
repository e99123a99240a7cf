/*
 * Tests the delegator that turns animation XML into two lists: sheet names, and animation records
 * with name, delay, frame names and flips. The text goes in as pointer and length, either through
 * the delegator's own parse() or through an engine SAX parser that calls it back. An animation
 * element opens a new record, and the field elements after it fill that record; everything else is
 * passed over.
 */
#include "UI/Animate/AnimateSaxDelegator.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A failed parse is reported as a test failure, but the delegator is still returned, so callers
// check the list sizes before they index.
AnimateSaxDelegator parseText(const std::string& xml) {
  AnimateSaxDelegator d;
  EXPECT_TRUE(d.parse(xml.data(), xml.size()));
  return d;
}

TEST(AnimateSaxDelegator, ReadsSheetsAndRecordsInFileOrder) {
  // The raw string begins directly with the XML declaration, since nothing may stand before it in
  // a document.
  auto d = parseText(R"(<?xml version="1.0" encoding="UTF-8"?>
<root>
  <plist>coin.plist</plist>
  <plist>sub/extra.plist</plist>
  <animation>
    <name>coin</name>
    <delay>0.08</delay>
    <spriteFrame>coin_01.png</spriteFrame>
    <spriteFrame>coin_02.png</spriteFrame>
    <flipX>true</flipX>
  </animation>
  <animation>
    <name>voice</name>
    <delay>0.2</delay>
    <spriteFrame>v1.png</spriteFrame>
    <flipY>true</flipY>
  </animation>
</root>)");
  ASSERT_EQ(d.plists.size(), 2u);
  EXPECT_EQ(d.plists[0], "coin.plist");
  EXPECT_EQ(d.plists[1], "sub/extra.plist");
  ASSERT_EQ(d.animates.size(), 2u);
  EXPECT_EQ(d.animates[0].name, "coin");
  EXPECT_FLOAT_EQ(d.animates[0].delay, 0.08f);
  EXPECT_EQ(d.animates[0].spriteFrames, (std::vector<std::string>{"coin_01.png", "coin_02.png"}));
  EXPECT_TRUE(d.animates[0].flipX);
  EXPECT_FALSE(d.animates[0].flipY);
  EXPECT_EQ(d.animates[1].name, "voice");
  EXPECT_FALSE(d.animates[1].flipX);
  EXPECT_TRUE(d.animates[1].flipY);
}

// The same text goes into both flips, so each spelling is tested on both fields. The comparison
// respects case and knows no other word for true.
TEST(AnimateSaxDelegator, FlipIsTrueOnlyForExactlyTrue) {
  const struct {
    const char* text;
    bool flip;
  } cases[] = {{"true", true},  {"True", false}, {"1", false},
               {"TRUE", false}, {"yes", false},  {"false", false}};
  for (const auto& c : cases) {
    auto d = parseText(std::string("<a><animation><name>n</name><flipX>") + c.text + "</flipX><flipY>" +
                       c.text + "</flipY></animation></a>");
    ASSERT_EQ(d.animates.size(), 1u);
    EXPECT_EQ(d.animates[0].flipX, c.flip) << c.text;
    EXPECT_EQ(d.animates[0].flipY, c.flip) << c.text;
  }
}

// Wrapper elements do not hide what is inside them: the frame within wrap still belongs to the
// animation. The note nested in plist must not change or extend the sheet name already read.
TEST(AnimateSaxDelegator, UnknownElementsAndNestingMeanNothing) {
  auto d = parseText(
      "<x><group><animation><meta>ignored</meta><name>a</name>"
      "<wrap><spriteFrame>f1</spriteFrame></wrap></animation></group>"
      "<plist>p.plist<note>n</note></plist></x>");
  ASSERT_EQ(d.animates.size(), 1u);
  EXPECT_EQ(d.animates[0].name, "a");
  EXPECT_EQ(d.animates[0].spriteFrames, std::vector<std::string>{"f1"});
  EXPECT_EQ(d.plists, std::vector<std::string>{"p.plist"});
}

// With no record open there is nowhere to store a field. The orphan values must not be carried
// into the animation that follows, so its delay stays 0 and not 1.
TEST(AnimateSaxDelegator, FieldsBeforeAnyAnimationAreDropped) {
  auto d = parseText(
      "<x><name>orphan</name><delay>1</delay><spriteFrame>f</spriteFrame>"
      "<animation><name>a</name></animation></x>");
  ASSERT_EQ(d.animates.size(), 1u);
  EXPECT_EQ(d.animates[0].name, "a");
  EXPECT_TRUE(d.animates[0].spriteFrames.empty());
  EXPECT_FLOAT_EQ(d.animates[0].delay, 0.0f);
}

// A parser may deliver long text in pieces, so names of 300 and 5000 characters have to come out
// complete.
TEST(AnimateSaxDelegator, LongNamesAreKeptWhole) {
  const std::string longName(300, 'q');
  const std::string longText(5000, 'z');
  auto d = parseText("<x><plist>" + longText + "</plist><animation><name>" + longName +
                     "</name><spriteFrame>" + longName + "</spriteFrame></animation></x>");
  EXPECT_EQ(d.plists.at(0), longText);
  EXPECT_EQ(d.animates.at(0).name, longName);
  EXPECT_EQ(d.animates.at(0).spriteFrames.at(0), longName);
}

// The leading number is read and the rest ignored, so "0.125s" gives 0.125. Text without a leading
// number gives 0.
TEST(AnimateSaxDelegator, DelayReadsLikeADecimalNumber) {
  auto d = parseText(
      "<x><animation><delay>0.125s</delay></animation><animation><delay>abc</delay></animation></"
      "x>");
  ASSERT_EQ(d.animates.size(), 2u);
  EXPECT_FLOAT_EQ(d.animates[0].delay, 0.125f);
  EXPECT_FLOAT_EQ(d.animates[1].delay, 0.0f);
}

TEST(AnimateSaxDelegator, RefusesWhatIsNotXml) {
  AnimateSaxDelegator d;
  const std::string bad = "<x><animation></x>";
  // The animation element is not closed before x, so the document is not well formed. A null
  // pointer with length 0 is refused in the same way.
  EXPECT_FALSE(d.parse(bad.data(), bad.size()));
  EXPECT_FALSE(d.parse(nullptr, 0));
}

TEST(AnimateSaxDelegator, IsDrivenByTheEngineParser) {
  AnimateSaxDelegator d;
  engine::SAXParser parser;
  ASSERT_TRUE(parser.init("UTF-8"));
  // The parser is given the address of d, so d must live until parsing is done. The attribute on
  // plist has no effect on the name read.
  parser.setDelegator(&d);
  const std::string xml = "<x><plist attr=\"1\">a.plist</plist><animation><name>n</name></animation></x>";
  ASSERT_TRUE(parser.parse(xml.data(), xml.size()));
  EXPECT_EQ(d.plists, std::vector<std::string>{"a.plist"});
  ASSERT_EQ(d.animates.size(), 1u);
  EXPECT_EQ(d.animates[0].name, "n");
}

}  // namespace
