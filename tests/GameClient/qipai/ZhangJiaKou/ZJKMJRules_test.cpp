// Zhangjiakou's pure rules: the entries a meld shows and their order, the
// open hand of a settlement, the score items and their text, names and
// values, and the seat's row steps.
#include <gtest/gtest.h>

#include "ZJKMJRules.h"

using namespace ZJKMJ;

namespace {

// Writes each entry as a two-digit hex tile, a slash, the decimal mark and a space, so one string
// comparison checks tiles, marks and order together. Tile 0x05 with mark 1 becomes "05/1 ", and an
// empty list gives "".
std::string Show(const std::vector<Entry>& entries) {
  std::string out;
  for (const Entry& e : entries) {
    char buf[16];
    snprintf(buf, sizeof buf, "%02x/%d ", e.tile, e.mark);
    out += buf;
  }
  return out;
}

// Equal seats mean a self-drawn win, outcome 2; different seats give outcome 1. The remaining
// fields keep their defaults, which add no score items.
trelon::MSG_ZJKMJ_GAMEEND Win(int winner, int discarder) {
  trelon::MSG_ZJKMJ_GAMEEND m;
  m.outcome = winner == discarder ? 2 : 1;
  m.winner = winner;
  m.discarder = discarder;
  return m;
}

trelon::ZJKMJ_MINGFENG Wind(int wind, int points) {
  trelon::ZJKMJ_MINGFENG w;
  w.wind = wind;
  w.points = points;
  return w;
}

}  // namespace

TEST(ZJKMJRules, MeldEntriesByTypeMarksAndView) {
  struct Case {
    const char* name;
    trelon::ZJKMJ_OPERATE op;
    bool showMarked, reveal;
    const char* shown;
  };
  // The claimed tile joins the entries with mark 0, and a claimed 0 adds none. Without showMarked
  // the set-aside and shown tiles are left out. A concealed gang is filtered and ordered first,
  // then all but its last entry become tile 0: marks 2, 0, 1, 0 on 0x32 end as "00/1 00/2 00/0
  // 32/0".
  const Case cases[] = {
      {"a peng on the table: the claimed tile and the hand tile",
       MakeOperate(8, {{0x05, kKouMark}, {0x05, kHandMark}}, 0x05), false, false, "05/0 05/0 "},
      {"the same peng marked: the set-aside tile first, face down",
       MakeOperate(8, {{0x05, kHandMark}, {0x05, kKouMark}}, 0x05), true, false, "05/1 05/0 05/0 "},
      {"marked and revealed: by byte", MakeOperate(1, {{0x16, kHandMark}, {0x15, kKouMark}}, 0x14), true,
       true, "14/0 15/1 16/0 "},
      {"set-aside before shown before hand tiles",
       MakeOperate(16, {{0x31, kHandMark}, {0x31, kMingMark}, {0x31, kKouMark}}, 0x31), true, false,
       "31/1 31/2 31/0 31/0 "},
      {"a concealed gang of four known tiles: three backs, one face",
       MakeOperate(64, {{0x22, 0}, {0x22, 0}, {0x22, 0}, {0x22, 0}}, 0), false, false,
       "00/0 00/0 00/0 22/0 "},
      {"a remote concealed gang: four backs", MakeOperate(64, {{0, 0}, {0, 0}, {0, 0}, {0, 0}}, 0), false,
       false, "00/0 00/0 00/0 00/0 "},
      {"a concealed gang without its set-aside and shown tiles",
       MakeOperate(64, {{0x32, kMingMark}, {0x32, kKouMark}, {0x32, 0}, {0x32, 0}}, 0), false, false,
       "00/0 32/0 "},
      {"a concealed gang marked keeps the marks face down",
       MakeOperate(64, {{0x32, kMingMark}, {0x32, 0}, {0x32, kKouMark}, {0x32, 0}}, 0), true, false,
       "00/1 00/2 00/0 32/0 "},
      {"an unknown mark is drawn nowhere", MakeOperate(8, {{0x05, 7}, {0x05, 0}}, 0x05), true, false,
       "05/0 05/0 "},
      {"nothing to draw", MakeOperate(8, {{0x05, 9}}, 0), true, true, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Show(MeldEntries(c.op, c.showMarked, c.reveal)), c.shown) << c.name;
  // A set-aside tile draws as 0, its back, until it is revealed; a shown wind has its face even
  // without that.
  EXPECT_EQ(DrawnTile({0x05, kKouMark}, false), 0);
  EXPECT_EQ(DrawnTile({0x05, kKouMark}, true), 0x05);
  EXPECT_EQ(DrawnTile({0x31, kMingMark}, false), 0x31);
}

TEST(ZJKMJRules, OpenHandByByteWithItsMarks) {
  // The arguments are the hand, set-aside and shown tiles, which get marks 0, 1 and 2. Here the
  // byte decides the order, not the mark, so 0x09 falls between 0x02 and 0x15.
  EXPECT_EQ(Show(OpenHandEntries("\x15\x02", "\x09", "\x31")), "02/0 09/1 15/0 31/2 ");
  EXPECT_EQ(Show(OpenHandEntries("", "", "")), "");
}

TEST(ZJKMJRules, ScoreItemsInTheirOrder) {
  trelon::MSG_ZJKMJ_GAMEEND m = Win(0, 3);
  m.kouCount = 3;
  m.mingFeng.Get() = {Wind(0x32, 20), Wind(0x32, 40), Wind(0x39, 20)};
  m.flowers = 2;
  m.fans.Get() = {0, 9, 17, 40};
  m.whites = 1;
  m.exposedGangs = 1;
  m.concealedGangs = 2;
  // Three set-aside tiles score 3 x 2 = 6, two flowers 2 x 2 = 4 and two concealed gangs 2 x 4 =
  // 8. Wind byte 0x39 has no name, so only its points appear. Fan 40 is unknown but still takes a
  // place as an empty item.
  EXPECT_EQ(ScoreItems(m), (std::vector<std::string>{"起胡4分", "点炮5分", "扣牌6分", "明南风20分",
                                                     "追南风40分", "明20分", "花牌4分", "庄1分", "四归一10分",
                                                     "杠上开×4", "", "白坨×2", "明杠2分", "暗杠8分"}));
  // Counts past what a hand holds are written as sent, not overflowed.
  trelon::MSG_ZJKMJ_GAMEEND huge = Win(1, 1);
  // Doubled this is 4294967294, and four times it is 8589934588; both exceed a signed 32-bit int,
  // so the products need a wider type.
  huge.flowers = 2147483647;
  huge.concealedGangs = 2147483647;
  EXPECT_EQ(ScoreItems(huge), (std::vector<std::string>{"起胡4分", "花牌4294967294分", "暗杠8589934588分"}));
  // A self-drawn win: no discard item; a drawn game: none at all.
  EXPECT_EQ(ScoreItems(Win(2, 2)), (std::vector<std::string>{"起胡4分"}));
  // The outcome stays at its default, and the wind added below must not produce an item without a
  // win.
  trelon::MSG_ZJKMJ_GAMEEND drawn;
  drawn.mingFeng.Get() = {Wind(0x31, 20)};
  EXPECT_TRUE(ScoreItems(drawn).empty());
}

TEST(ZJKMJRules, ScoreTextBreaksAfterEveryFifthItem) {
  // Three spaces follow each item, even the last, and the break comes straight after the fifth, so
  // exactly five items end in a newline.
  EXPECT_EQ(ScoreText({"a", "b", "c", "d", "e", "f"}), "a   b   c   d   e   \nf   ");
  EXPECT_EQ(ScoreText({"a", "b", "c", "d", "e"}), "a   b   c   d   e   \n");
  EXPECT_EQ(ScoreText({}), "");
}

TEST(ZJKMJRules, NamesAndValues) {
  EXPECT_STREQ(WindName(0x31), "东风");
  EXPECT_STREQ(WindName(0x34), "北风");
  // The bytes just outside 0x31..0x34 must give an empty string; EXPECT_STREQ would reject a null
  // pointer here.
  EXPECT_STREQ(WindName(0x30), "");
  EXPECT_STREQ(WindName(0x35), "");
  EXPECT_STREQ(GetFanTypeName(0), "庄1分");
  EXPECT_STREQ(GetFanTypeName(9), "四归一10分");  // 100 in the rules text, 10 here
  EXPECT_STREQ(GetFanTypeName(14), "十三幺260分");
  EXPECT_STREQ(GetFanTypeName(17), "杠上开×4");
  EXPECT_STREQ(GetFanTypeName(18), "");
  EXPECT_STREQ(GetFanTypeName(-1), "");
  EXPECT_EQ(SignedValue(5), "+5");
  EXPECT_EQ(SignedValue(-5), "-5");
  EXPECT_EQ(SignedValue(0), "0");
}

TEST(ZJKMJRules, AMeldOfFourStepsTheRowLikeOneOfThree) {
  for (int view = 0; view < 4; ++view) {
    EXPECT_EQ(OPCardDis(view, 4).x, OPCardDis(view, 3).x) << view;
    EXPECT_EQ(OPCardDis(view, 4).y, OPCardDis(view, 3).y) << view;
  }
  // View 0 steps towards positive x and view 2 towards negative x, so a sign change would lay a
  // row out backwards.
  EXPECT_EQ(OPCardDis(0, 2).x, 145);
  EXPECT_EQ(OPCardDis(2, 3).x, -113);
  EXPECT_EQ(HandCardDis(0, 1, true).x, 80);
  EXPECT_EQ(HandCardDis(2, 1, false).x, -35);
  EXPECT_EQ(KouMingCardDis(1, 2).y, 30);  // unscaled along y
}

TEST(ZJKMJRules, TraitsOfTheRuleSet) {
  const MJCore::RuleTraits& t = Traits();
  EXPECT_EQ(t.gameId, 6016);
  EXPECT_EQ(t.Opcode(t.numbers.pushCard), 60160013);
  EXPECT_EQ(t.Opcode(t.numbers.autoPlay), 60160019);
  EXPECT_EQ(t.Opcode(t.numbers.pushCardRequest), 60160051);
  EXPECT_EQ(t.Opcode(t.numbers.autoRequest), 60160053);
  EXPECT_TRUE(t.numbers.ownOffers);
  // This lets a player discard after a draw without an 0x8000 offer.
  EXPECT_TRUE(t.drawAllowsDiscard);
  EXPECT_STREQ(t.title, "张家口麻将");
}
