/*
 * Checks the board that arranges six cards over slot 0, slots 1-2 and slots 3-5. Cases write hands
 * as short text, turn them into card bytes, drive CTieRenArrange by its hint or by single moves,
 * and read the slots back as text. StartMakeNiu must accept a hand before the hint or a finish
 * works. The last part sets the board against a separate judge written here, over every three-card
 * set of the deck and 3000 seeded random hands.
 */
#include "TieRenArrange.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "android/log_capture.h"

namespace {

using TRSX::Cards;
using TRSX::CTieRenArrange;
using TRSX::TRSX_JH_TYPE;

// "K0 Q0 A0 T2": value A 2..9 T J Q K, then the suit digit.
Cards Parse(const std::string& text) {
  const std::string order = "A23456789TJQK";
  Cards cards;
  std::istringstream in(text);
  std::string word;
  while (in >> word) {
    // The position in order plus one is the value and goes into the high four bits: K is at index
    // 12, so K3 becomes 13 << 4 | 3 = 0xD3.
    cards.push_back(static_cast<uint8_t>((order.find(word[0]) + 1) << 4 | (word[1] - '0')));
  }
  return cards;
}

// The reverse of Parse. A value outside 1 to 13 prints as a question mark, so an empty slot, byte
// 0, reads ?0.
std::string Text(const Cards& cards) {
  const std::string order = "A23456789TJQK";
  std::string text;
  for (uint8_t card : cards) {
    if (!text.empty()) text += ' ';
    const int value = TRSX::CardValue(card);
    text += value >= 1 && value <= 13 ? order[value - 1] : '?';
    text += static_cast<char>('0' + TRSX::CardSuit(card));
  }
  return text;
}

// Drops the hand-row card with this byte on a slot.
bool Put(CTieRenArrange& board, const char* card, size_t slot) {
  // PutHandCard takes a position in the row, and positions shift when a card leaves, so the card
  // is looked up on each call. A card that is not in the row gives false.
  const Cards& row = board.GetHandRow();
  const auto at = std::find(row.begin(), row.end(), Parse(card)[0]);
  return at != row.end() && board.PutHandCard(at - row.begin(), slot);
}

// Includes empty slots, so the text has six words in slot order.
std::string Slots(const CTieRenArrange& board) {
  Cards cards;
  for (size_t k = 0; k < 6; ++k) cards.push_back(board.GetSlotCard(k));
  return Text(cards);
}

TEST(TieRenCard, DecodesValueHighSuitLowAndNamesPictures) {
  EXPECT_EQ(TRSX::CardValue(0xD3), 13);
  EXPECT_EQ(TRSX::CardSuit(0xD3), 3);
  // The picture number is the suit followed by the value in two digits: 0x12 is suit 2, value 1,
  // so 201.
  EXPECT_EQ(TRSX::CardImageName(0x12), "poker/PokerCard_201.png");
  EXPECT_EQ(TRSX::CardImageName(0xA0), "poker/PokerCard_010.png");
  EXPECT_EQ(TRSX::CardImageName(0x00), "game/tierensanxiang/Pokerbei.png");
  // Value 14 does not exist. It gets the card back like byte 0, but is also reported in the log.
  android_log::LogCapture log;
  EXPECT_EQ(TRSX::CardImageName(0xE0), "game/tierensanxiang/Pokerbei.png");
  EXPECT_TRUE(log.Contains("TRSX", "0xe0"));
  // A jack counts half a point and a ten its full ten.
  EXPECT_FLOAT_EQ(TRSX::TenHalfPoints(0xB0), 0.5f);
  EXPECT_FLOAT_EQ(TRSX::TenHalfPoints(0xA0), 10.0f);
}

struct HintCase {
  const char* hand;
  const char* slots;  // slot 0, slots 1-2, slots 3-5
  TRSX_JH_TYPE type;
};

TEST(TieRenHint, ArrangesTheWholeHand) {
  const HintCase cases[] = {
      // 同花顺 K-Q-A shown A, K, Q; group 2 from 3, 2, A: 3 + 2 = 5.
      {"K0 Q0 A0 31 21 A1", "A1 21 31 A0 K0 Q0", TRSX::TRSX_JH_TONGHUASHUN},
      // The straight 3-2-A outranks 6-5-4; 6 + 5 busts, 6 + 4 = 10.
      {"63 52 40 31 22 A3", "52 40 63 A3 22 31", TRSX::TRSX_JH_SHUNZI},
      // Pair K K with J: the ace counts 1 as a third card.
      {"K0 K1 J2 70 41 A3", "41 A3 70 K1 K0 J2", TRSX::TRSX_JH_DUIZI},
      // One ace, nothing else: the ace with the two highest, ace first.
      {"A0 K1 J2 83 62 41", "83 41 62 A0 K1 J2", TRSX::TRSX_JH_DANZHANG},
      // No ace: the three highest, highest first; of the rest 7, 5, 3 the 7 + 3 = 10.
      {"K0 J1 93 72 52 31", "52 31 72 K0 J1 93", TRSX::TRSX_JH_DANZHANG},
      // Every pair of 9, 8, 7 busts: group 2 is 9 and 8 (shown low first), group 1 the 7.
      {"K0 K1 K2 91 82 73", "73 82 91 K2 K1 K0", TRSX::TRSX_JH_BAOZI},
      // Two trios: the aces win.
      {"K0 K1 K2 A1 A2 A3", "K0 K1 K2 A3 A2 A1", TRSX::TRSX_JH_BAOZI},
      // Q + 10 and J + 10 both make 10.5: the first pair met wins.
      {"T0 J1 Q2 A1 A2 A3", "J1 T0 Q2 A3 A2 A1", TRSX::TRSX_JH_BAOZI},
      // Flush-free straights: 3-2-A beats 5-4-3.
      {"T0 A1 22 33 40 51", "T0 40 51 A1 22 33", TRSX::TRSX_JH_SHUNZI},
      // 金花 with an ace shows the ace first.
      {"K0 90 A0 71 52 33", "52 33 71 A0 K0 90", TRSX::TRSX_JH_JINHUA},
  };
  // A fresh board for each hand, since the hint places all six cards and leaves the row empty.
  for (const HintCase& c : cases) {
    CTieRenArrange board;
    ASSERT_TRUE(board.StartMakeNiu(Parse(c.hand))) << c.hand;
    EXPECT_TRUE(board.OnTipNiuClick());
    EXPECT_EQ(Slots(board), c.slots) << c.hand;
    EXPECT_EQ(board.GetJHType(), c.type) << c.hand;
    EXPECT_TRUE(board.GetHandRow().empty());
  }
}

TEST(TieRenHint, DoesNothingWhileNotArranging) {
  CTieRenArrange board;
  EXPECT_FALSE(board.OnTipNiuClick());
  EXPECT_EQ(Slots(board), "?0 ?0 ?0 ?0 ?0 ?0");
}

TEST(TieRenHint, RefusesAHandThatIsNotSixDistinctCards) {
  // In turn: five cards, K0 twice, and a suit of 4, one above the highest.
  const char* hands[] = {"K0 Q0 A0 31 21", "K0 K0 A0 31 21 A1", "K0 Q0 A0 31 21 A4"};
  for (const char* hand : hands) {
    android_log::LogCapture log;
    // The board is built anew, so a refusal cannot lean on the hand before it, and the hint must
    // stay without effect afterwards.
    CTieRenArrange board;
    EXPECT_FALSE(board.StartMakeNiu(Parse(hand))) << hand;
    EXPECT_FALSE(board.IsArranging());
    EXPECT_FALSE(board.OnTipNiuClick());
    EXPECT_TRUE(log.Contains("TRSX", "refused")) << hand;
  }
}

// The type is passed in and decides the order: a straight runs low to high, an ace leads a flush,
// a pair stands before its third card. K-Q-A is shown A, K, Q.
TEST(TieRenSortThree, ShowsEachTypeInItsOrder) {
  struct Case {
    const char* in;
    TRSX_JH_TYPE type;
    const char* out;
  };
  const Case cases[] = {
      {"K0 Q0 A0", TRSX::TRSX_JH_TONGHUASHUN, "A0 K0 Q0"},
      {"52 41 30", TRSX::TRSX_JH_SHUNZI, "30 41 52"},
      {"K0 90 A0", TRSX::TRSX_JH_JINHUA, "A0 K0 90"},
      {"K0 90 70", TRSX::TRSX_JH_DANZHANG, "K0 90 70"},
      {"K0 91 90", TRSX::TRSX_JH_DUIZI, "91 90 K0"},
      {"K0 K1 90", TRSX::TRSX_JH_DUIZI, "K0 K1 90"},
      {"51 32 23", TRSX::TRSX_JH_FIVE_THREE_TWO, "51 32 23"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Text(CTieRenArrange::SortThree(Parse(c.in), c.type)), c.out) << c.in;
  }
}

TEST(TieRenTenHalf, PicksTheBestTotalNotAboveTenAndAHalf) {
  // The pairs make 17, 16 and 15. With none within 10.5 the first two cards are returned as they
  // came.
  EXPECT_EQ(Text(CTieRenArrange::GetTenHalf(Parse("90 81 72"))), "90 81");  // all bust
  EXPECT_EQ(Text(CTieRenArrange::GetTenHalf(Parse("T0 K1 52"))), "T0 K1");  // exactly 10.5
  // 6 + 5 = 11 is over the limit, and 6 + 4 = 10 beats 5 + 4 = 9.
  EXPECT_EQ(Text(CTieRenArrange::GetTenHalf(Parse("60 51 42"))), "60 42");
  EXPECT_EQ(Text(CTieRenArrange::GetTenHalf(Parse("50 51 A2 43"))), "50 51");  // first of equal
}

// --- the board by hand -----------------------------------------------------------

TEST(TieRenBoard, DropOnAnOccupiedSlotMovesTheOccupantToTheLowestEmptySlot) {
  CTieRenArrange board;
  ASSERT_TRUE(board.StartMakeNiu(Parse("K0 Q1 93 72 52 31")));
  // Position 0 is used twice: once K0 has left the row, Q1 has moved up to the front.
  ASSERT_TRUE(board.PutHandCard(0, 3));  // K0 to slot 3
  EXPECT_EQ(board.GetSlotCard(3), Parse("K0")[0]);
  ASSERT_TRUE(board.PutHandCard(0, 3));  // Q1 to slot 3: K0 goes to slot 0
  EXPECT_EQ(board.GetSlotCard(0), Parse("K0")[0]);
  EXPECT_EQ(board.GetSlotCard(3), Parse("Q1")[0]);
  EXPECT_EQ(Text(board.GetHandRow()), "93 72 52 31");
}

TEST(TieRenBoard, GroupTwoShowsATenFirstElseTheLowerValue) {
  // A ten leads whatever was dropped first, and otherwise the lower value does. Equal values, 72
  // and 71, keep the order of their slots.
  struct Case {
    const char* slot1;
    const char* slot2;
    const char* shown;
  };
  const Case cases[] = {
      {"A0", "T1", "T1 A0"}, {"T1", "A0", "T1 A0"}, {"70", "41", "41 70"},
      {"41", "70", "41 70"}, {"72", "71", "72 71"},
  };
  for (const Case& c : cases) {
    CTieRenArrange board;
    // The four fillers share no card with any of the pairs, because a hand with a repeated card
    // would be refused.
    const Cards hand = Parse(std::string(c.slot1) + " " + c.slot2 + " K0 Q0 J0 90");
    ASSERT_TRUE(board.StartMakeNiu(hand));
    const size_t first =
        std::find(board.GetHandRow().begin(), board.GetHandRow().end(), hand[0]) - board.GetHandRow().begin();
    ASSERT_TRUE(board.PutHandCard(first, 1));
    // Looked up again after the first drop, which has shortened the row.
    const size_t second =
        std::find(board.GetHandRow().begin(), board.GetHandRow().end(), hand[1]) - board.GetHandRow().begin();
    ASSERT_TRUE(board.PutHandCard(second, 2));
    EXPECT_EQ(Text(Cards{board.GetSlotCard(1), board.GetSlotCard(2)}), c.shown) << c.slot1 << c.slot2;
  }
}

TEST(TieRenBoard, HandMadeFiveThreeTwoIsTypeSevenShownFiveThreeTwo) {
  CTieRenArrange board;
  ASSERT_TRUE(board.StartMakeNiu(Parse("22 31 50 K0 Q0 J1")));
  // Dropped as 2, 3, 5 and in three suits, so it is no flush. The board has to name the type and
  // turn the order round once the third card is in.
  ASSERT_TRUE(Put(board, "22", 3));
  ASSERT_TRUE(Put(board, "31", 4));
  ASSERT_TRUE(Put(board, "50", 5));
  EXPECT_EQ(board.GetJHType(), TRSX::TRSX_JH_FIVE_THREE_TWO);
  EXPECT_EQ(Text(Cards{board.GetSlotCard(3), board.GetSlotCard(4), board.GetSlotCard(5)}), "50 31 22");
}

TEST(TieRenBoard, SlotCardsExchangeAndReturnToTheHandRow) {
  CTieRenArrange board;
  ASSERT_TRUE(board.StartMakeNiu(Parse("K0 Q1 93 72 52 31")));
  ASSERT_TRUE(board.PutHandCard(0, 0));
  ASSERT_TRUE(board.PutHandCard(0, 4));
  // Both slots are taken, so the two cards change places; no card goes back to the row.
  ASSERT_TRUE(board.MoveSlotCard(0, 4));
  EXPECT_EQ(board.GetSlotCard(0), Parse("Q1")[0]);
  EXPECT_EQ(board.GetSlotCard(4), Parse("K0")[0]);
  ASSERT_TRUE(board.ReturnSlotCard(4));
  // K0 rejoins the row at the front, ahead of 93.
  EXPECT_EQ(Text(board.GetHandRow()), "K0 93 72 52 31");
  // Slot 4 is empty now, so there is nothing to return or to move. After that come a row position
  // past the five cards and a slot past the last one; both are refused.
  EXPECT_FALSE(board.ReturnSlotCard(4));
  EXPECT_FALSE(board.MoveSlotCard(4, 0));
  EXPECT_FALSE(board.PutHandCard(9, 0));
  EXPECT_FALSE(board.PutHandCard(0, 6));
}

TEST(TieRenBoard, FinishNeedsEverySlotFilled) {
  CTieRenArrange board;
  ASSERT_TRUE(board.StartMakeNiu(Parse("K0 Q1 93 72 52 31")));
  TRSX::Arrangement sent;
  // Fills slots 0 to 4 and leaves only slot 5 open.
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(board.PutHandCard(0, i));
  EXPECT_FALSE(board.Finish(sent));
  // A refused finish keeps the board open, so the missing card can still be placed.
  EXPECT_TRUE(board.IsArranging());
  ASSERT_TRUE(board.PutHandCard(0, 5));
  ASSERT_TRUE(board.Finish(sent));
  EXPECT_EQ(sent.cards.size(), 6u);
  EXPECT_FALSE(board.IsArranging());
  EXPECT_TRUE(board.IsSubmitted());
  EXPECT_FALSE(board.OnTimeOverSendFinish(sent));  // a submitted seat ignores the time-out
}

TEST(TieRenBoard, TimeOutFillsEmptySlotsInOrderWithTheHandRowAndSends) {
  CTieRenArrange board;
  ASSERT_TRUE(board.StartMakeNiu(Parse("K0 Q1 93 72 52 31")));
  // Row K0 Q1 93 72 52 31; fill slots 1, 3, 4, 5 by hand, leaving 0 and 2.
  ASSERT_TRUE(board.PutHandCard(0, 3));  // K0
  ASSERT_TRUE(board.PutHandCard(0, 4));  // Q1
  ASSERT_TRUE(board.PutHandCard(0, 5));  // 93
  ASSERT_TRUE(board.PutHandCard(0, 1));  // 72
  TRSX::Arrangement sent;
  ASSERT_TRUE(board.OnTimeOverSendFinish(sent));
  // Slot 0 takes 52, slot 2 takes 31; group 2 then shows 3 before 7.
  EXPECT_EQ(Text(sent.cards), "52 31 72 K0 Q1 93");
  // K, Q and 9 in three suits make no pair, flush or straight.
  EXPECT_EQ(sent.type, TRSX::TRSX_JH_DANZHANG);
}

// Two ways to have no board: it was not started yet, or it was ended before the time ran out.
TEST(TieRenBoard, TimeOutDoesNothingWithoutABoard) {
  CTieRenArrange board;
  TRSX::Arrangement sent;
  EXPECT_FALSE(board.OnTimeOverSendFinish(sent));
  ASSERT_TRUE(board.StartMakeNiu(Parse("K0 Q1 93 72 52 31")));
  board.EndArranging();
  EXPECT_FALSE(board.OnTimeOverSendFinish(sent));
}

// --- exhaustive and random checks against brute force -----------------------------

Cards Deck() {
  // 52 cards, values 1 to 13 with suits 0 to 3, in the same byte layout Parse builds.
  Cards deck;
  for (int v = 1; v <= 13; ++v)
    for (int s = 0; s < 4; ++s) deck.push_back(static_cast<uint8_t>(v << 4 | s));
  return deck;
}

// The oracle's view of three cards: type, and a rank within the type (higher wins).
std::pair<int, std::vector<int>> Judge(const Cards& three, bool handMade) {
  std::vector<int> v, s;
  for (uint8_t c : three) {
    v.push_back(c >> 4);
    s.push_back(c & 15);
  }
  // Sorted high to low, so an ace, value 1, comes last: K-Q-A is 13, 12, 1. The suits stay
  // unsorted, as only their equality matters.
  std::sort(v.rbegin(), v.rend());
  const bool flush = s[0] == s[1] && s[1] == s[2];
  const bool kqa = v == std::vector<int>{13, 12, 1};
  const bool a23 = v == std::vector<int>{3, 2, 1};
  // K-Q-A needs its own test because the step from 12 to 1 is not 1.
  const bool straight = (v[0] - v[1] == 1 && v[1] - v[2] == 1) || kqa;
  const bool trio = v[0] == v[2];
  const bool pair = !trio && (v[0] == v[1] || v[1] == v[2]);
  // K-Q-A ranks highest and 3-2-A second; the others go by their top card, which is at most 13 and
  // so below 99.
  const std::vector<int> straightRank{kqa ? 100 : a23 ? 99 : v[0]};
  std::vector<int> high;
  // Vectors compare from the front, so the leading 1 or 0 puts every ace hand above those without:
  // A-K-J is {1, 13, 11} and K-Q-9 is {0, 13, 12, 9}.
  if (v[2] == 1) {
    high = {1, v[0], v[1]};
  } else {
    high = {0, v[0], v[1], v[2]};
  }
  // Three aces count as 14, above the kings. The same holds for a pair of aces below, while an ace
  // as third card stays 1.
  if (trio) return {1, {v[0] == 1 ? 14 : v[0]}};
  if (flush && straight) return {2, straightRank};
  if (flush) return {3, high};
  if (straight) return {4, straightRank};
  if (pair) {
    // In sorted order the middle card belongs to the pair: 13, 9, 9 gives a pair of 9 with third
    // card 13.
    const int p = v[1];
    const int third = v[0] == v[1] ? v[2] : v[0];
    return {5, {p == 1 ? 14 : p, third}};
  }
  // Comes after the other tests, so a 5-3-2 of one suit is still a flush. Only a hand-made group
  // gets this type; for the hint it is a plain high-card hand.
  if (handMade && v == std::vector<int>{5, 3, 2}) return {7, {}};
  return {6, high};
}

TEST(TieRenOracle, EveryThreeCardSubsetIsClassifiedAsTheRuleBookSays) {
  const Cards deck = Deck();
  size_t checked = 0;
  for (size_t i = 0; i < deck.size(); ++i)
    for (size_t j = i + 1; j < deck.size(); ++j)
      for (size_t k = j + 1; k < deck.size(); ++k) {
        const Cards three{deck[i], deck[j], deck[k]};
        // Judged as hand-made, because ClassifyThree does recognise 5-3-2.
        ASSERT_EQ(CTieRenArrange::ClassifyThree(three), Judge(three, true).first) << Text(three);
        ++checked;
      }
  // 52 * 51 * 50 / 6 = 22100 sets, which shows that the loops left none out.
  EXPECT_EQ(checked, 22100u);
}

TEST(TieRenOracle, HintPicksTheBestGroupThreeAndTheBestTenAndAHalf) {
  // A fixed seed, so a failing hand comes up again on the next run. Each round shuffles the order
  // the last one left.
  std::mt19937 rng(5004);
  Cards deck = Deck();
  for (int round = 0; round < 3000; ++round) {
    std::shuffle(deck.begin(), deck.end(), rng);
    // Cut from a deck of distinct cards, so the board accepts the hand.
    const Cards hand(deck.begin(), deck.begin() + 6);
    // Brute force: the best three over all twenty triples.
    std::pair<int, std::vector<int>> best{99, {}};
    for (int a = 0; a < 6; ++a)
      for (int b = a + 1; b < 6; ++b)
        for (int c = b + 1; c < 6; ++c) {
          const auto judged = Judge(Cards{hand[a], hand[b], hand[c]}, false);
          // The lower type number wins, and within a type the higher rank. The starting type 99
          // loses to any real one.
          if (judged.first < best.first || (judged.first == best.first && judged.second > best.second))
            best = judged;
        }
    CTieRenArrange board;
    ASSERT_TRUE(board.StartMakeNiu(hand));
    ASSERT_TRUE(board.OnTipNiuClick());
    const Cards three{board.GetSlotCard(3), board.GetSlotCard(4), board.GetSlotCard(5)};
    // Compared by type and rank instead of by cards, because two different triples can be equally
    // good, for example with the same values in other suits.
    const auto got = Judge(three, false);
    ASSERT_EQ(got.first, best.first) << Text(hand);
    ASSERT_EQ(got.second, best.second) << Text(hand);
    ASSERT_EQ(board.GetJHType(), got.first) << Text(hand);
    // Group 2 is the best total of the three cards left that does not pass 10.5.
    const Cards rest{board.GetSlotCard(0), board.GetSlotCard(1), board.GetSlotCard(2)};
    // Stays at -1 when all three pairs pass 10.5, as with 9, 8 and 7.
    float bestTotal = -1;
    for (int a = 0; a < 3; ++a)
      for (int b = a + 1; b < 3; ++b) {
        const float t = TRSX::TenHalfPoints(rest[a]) + TRSX::TenHalfPoints(rest[b]);
        if (t <= 10.5f) bestTotal = std::max(bestTotal, t);
      }
    const float total = TRSX::TenHalfPoints(rest[1]) + TRSX::TenHalfPoints(rest[2]);
    // With every pair over the limit there is no best total to hold the board to, so the check is
    // skipped.
    if (bestTotal >= 0) {
      ASSERT_FLOAT_EQ(total, bestTotal) << Text(hand);
    }
    // Nothing lost, nothing doubled.
    Cards all{rest[0], rest[1], rest[2], three[0], three[1], three[2]};
    Cards sortedHand = hand;
    // Both sides are sorted because the slots hold the cards in another order than they were
    // dealt.
    std::sort(all.begin(), all.end());
    std::sort(sortedHand.begin(), sortedHand.end());
    ASSERT_EQ(all, sortedHand);
  }
}

}  // namespace
