/*
 * Checks how a five-card hand is filled, picked from and declared. The helpers turn plain values
 * into card bytes, so a test can write 10, 3, 7 and compare byte strings afterwards. Cards go in
 * first, picks follow through Toggle or Hint, and Declare then weighs the button, the VIP flag and
 * the picks to choose between a payload to send and an outcome that sends nothing. FirstNiuTriple
 * is run beside Hint, so that both must settle on the same three cards.
 */
#include "NiuNiuHand.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using niuniu::CNiuNiuHand;
using niuniu::Declaration;

// A card of value v (suit 0).
uint8_t V(int v) { return static_cast<uint8_t>(v << 4); }

CNiuNiuHand HandOf(const std::vector<int>& values, bool selectable = true) {
  CNiuNiuHand hand;
  for (int v : values) hand.Add(V(v));
  hand.EnableSelection(selectable);
  return hand;
}

// A value of 0 becomes a zero byte, so five zeros give the five-byte string expected for no niu.
// The bytes are pushed one by one because a C string would end at the first zero.
std::string Bytes(const std::vector<int>& values) {
  std::string out;
  for (int v : values) out.push_back(static_cast<char>(V(v)));
  return out;
}

TEST(NiuNiuHand, MarksCountAceOneAndTensAndFacesTen) {
  const int values[] = {1, 2, 9, 10, 11, 12, 13};
  const int marks[] = {1, 2, 9, 10, 10, 10, 10};
  // Setting the low four bits to suit 3 shows that the suit does not touch the mark: 0xB3 has
  // value 11 and still counts 10.
  for (size_t i = 0; i < 7; ++i) EXPECT_EQ(niuniu::GetCardMark(V(values[i]) | 3), marks[i]) << values[i];
}

struct TripleCase {
  std::vector<int> values;
  bool niu;
  size_t first[3];
};

TEST(NiuNiuHand, HintPicksTheFirstTripleInNestedOrder) {
  const TripleCase cases[] = {
      {{1, 9, 13, 2, 3}, true, {0, 1, 2}},    // A 9 K: 20
      {{5, 5, 12, 2, 3}, true, {0, 1, 2}},    // 5 5 Q: 20
      {{3, 4, 5, 9, 9}, false, {0, 0, 0}},    // 3 4 5 is 12; no other triple either
      {{10, 3, 7, 10, 10}, true, {0, 1, 2}},  // not 0, 3, 4
      {{1, 2, 3, 4, 9}, false, {0, 0, 0}},
      {{2, 6, 3, 4, 4}, true, {0, 3, 4}},   // 2 4 4 before 6 ... : i runs outermost
      {{7, 2, 3, 5, 13}, true, {0, 2, 4}},  // 7 3 K: j moves before k
  };
  for (const TripleCase& c : cases) {
    std::vector<int> marks;
    // The search takes marks, not card bytes, so faces are cut to 10 first: 7, 3, K becomes 7, 3,
    // 10 and makes 20.
    for (int v : c.values) marks.push_back(std::min(v, 10));
    size_t got[3] = {0, 0, 0};
    const bool niu = niuniu::FirstNiuTriple(marks, got);
    SCOPED_TRACE(::testing::PrintToString(c.values));
    EXPECT_EQ(niu, c.niu);
    CNiuNiuHand hand = HandOf(c.values);
    EXPECT_EQ(hand.Hint(), c.niu);
    if (!c.niu) continue;
    EXPECT_EQ(hand.SelectedCount(), 3u);
    for (size_t k = 0; k < 3; ++k) EXPECT_TRUE(hand.IsSelected(got[k]));
  }
}

TEST(NiuNiuHand, AFourthCardCannotBePickedButAPickedOneCanAlwaysBeDropped) {
  CNiuNiuHand hand = HandOf({1, 2, 3, 4, 5});
  EXPECT_TRUE(hand.Toggle(0));
  EXPECT_TRUE(hand.Toggle(1));
  EXPECT_TRUE(hand.Toggle(2));
  // Three cards are already picked, so the fourth is refused and stays down. Dropping card 1 below
  // makes room for it.
  EXPECT_FALSE(hand.Toggle(3));
  EXPECT_FALSE(hand.IsSelected(3));
  EXPECT_TRUE(hand.Toggle(1));
  EXPECT_FALSE(hand.IsSelected(1));
  EXPECT_TRUE(hand.Toggle(3));
  EXPECT_FALSE(hand.Toggle(9));  // no such card
  EXPECT_EQ(hand.SelectedMarks(), (std::vector<int>{1, 3, 4}));
}

TEST(NiuNiuHand, NothingIsPickedWhileSelectionIsDisabled) {
  CNiuNiuHand hand = HandOf({10, 3, 7, 10, 10}, false);
  EXPECT_FALSE(hand.Toggle(0));
  EXPECT_FALSE(hand.Hint());
  EXPECT_EQ(hand.SelectedCount(), 0u);
}

struct DeclareCase {
  const char* what;
  std::vector<int> values;
  std::vector<size_t> picked;
  int index;
  bool vip;
  Declaration::Outcome outcome;
  int type;
  std::vector<int> cards;  // values of the declared bytes; {0,0,0,0,0} for no niu
};

TEST(NiuNiuHand, EachTypeButtonDeclaresItsPayload) {
  // In the second row, picks 1, 3 and 4 have marks 10 + 3 + 7 = 20, so button 1 sends type 1 with
  // those three cards ahead of the leftover 2 and 5.
  const DeclareCase cases[] = {
      {"no niu", {10, 3, 7, 2, 9}, {}, 0, false, Declaration::kSend, 0, {0, 0, 0, 0, 0}},
      {"niu: the three picked then the two others",
       {2, 10, 5, 3, 7},
       {1, 3, 4},
       1,
       false,
       Declaration::kSend,
       1,
       {10, 3, 7, 2, 5}},
      {"niu with two picked", {2, 10, 5, 3, 7}, {1, 3}, 1, false, Declaration::kNothing, 0, {}},
      {"niu with three that make none", {3, 4, 5, 1, 1}, {0, 1, 2}, 1, false, Declaration::kNothing, 0, {}},
      {"hint for a VIP that finds a niu", {10, 3, 7, 10, 10}, {}, 2, true, Declaration::kNothing, 0, {}},
      {"hint for a VIP that finds none",
       {1, 2, 3, 4, 9},
       {},
       2,
       true,
       Declaration::kSend,
       0,
       {0, 0, 0, 0, 0}},
      {"hint for a player without VIP", {10, 3, 7, 10, 10}, {}, 2, false, Declaration::kNotVip, 0, {}},
      {"bomb", {4, 4, 4, 4, 9}, {}, 3, false, Declaration::kSend, 11, {4, 4, 4, 4, 9}},
      {"five-flower", {11, 12, 13, 11, 12}, {}, 4, false, Declaration::kSend, 12, {11, 12, 13, 11, 12}},
      {"five-small", {1, 2, 1, 3, 2}, {}, 5, false, Declaration::kSend, 13, {1, 2, 1, 3, 2}},
      {"an unknown button", {1, 2, 1, 3, 2}, {}, 7, true, Declaration::kNothing, 0, {}},
  };
  for (const DeclareCase& c : cases) {
    SCOPED_TRACE(c.what);
    CNiuNiuHand hand = HandOf(c.values);
    for (size_t i : c.picked) ASSERT_TRUE(hand.Toggle(i));
    const Declaration d = hand.Declare(c.index, c.vip);
    EXPECT_EQ(d.outcome, c.outcome);
    if (c.outcome != Declaration::kSend) continue;
    EXPECT_EQ(d.type, c.type);
    EXPECT_EQ(d.cards, Bytes(c.cards));
  }
}

TEST(NiuNiuHand, TheHintLeavesExactlyItsTriplePicked) {
  CNiuNiuHand hand = HandOf({10, 3, 7, 10, 10});
  ASSERT_TRUE(hand.Toggle(3));
  ASSERT_TRUE(hand.Toggle(4));
  // Cards 3 and 4 leave room for one pick, so the hint must drop them before it can raise 0, 1 and
  // 2 (10 + 3 + 7 = 20). It only picks, hence kNothing.
  EXPECT_EQ(hand.Declare(2, true).outcome, Declaration::kNothing);
  EXPECT_EQ(hand.Selected(), Bytes({10, 3, 7}));
  EXPECT_EQ(hand.Unselected(), Bytes({10, 10}));
}

}  // namespace
