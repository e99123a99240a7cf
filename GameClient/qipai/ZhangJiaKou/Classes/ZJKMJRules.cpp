/*
 * Holds the variant's fixed data and its stateless helpers. Traits hands the core one shared
 * settings object, while the other functions turn server records into entries, texts or layout
 * steps without keeping anything. Operation records flow through MeldEntries, which decides which
 * tiles of a meld are seen and in what order; game-end records flow through ScoreItems and then
 * ScoreText. The distance functions give the steps that a seat adds up while it lays out its row.
 */
#include "ZJKMJRules.h"

#include <algorithm>

#include "util/StringFormat.h"

namespace ZJKMJ {

namespace {

// The line breaks are part of the text and some fall in mid sentence, so an edited passage needs
// its breaks set again.
const char* const kRulesText =
    "基本规则：\n1、 扣牌：摸牌的过程中可以选择扣牌。\n2、 明风：可以明4张风，东南西北，但不能同样。\n3、 "
    "追风：上家明了西风，自己也明了西风，那么第二张明的\n西风，叫追风。\n4、 "
    "所有牌型胡牌必须一门够八张。\n5、 "
    "包风胡：点别人明了的风，如果形成胡牌。\n6、 包龙胡：123、456、789 "
    "吃了其中的两句，打出第三\n句话导致别人胡牌"
    "需要包胡。\n7、 胡牌需12分以上才能胡牌。\n牌型介绍：\n260分\n1、 "
    "十三幺：由3种序数牌的一、九牌，7种字牌及其中"
    "一对\n作将组成的和牌。\n160分\n1、 "
    "至尊超级豪华七对：7个对子中有6对是由三种4张一样的\n牌构成的。\n100分\n1、 "
    "风一色：全部由风牌构成。\n2、 "
    "四归一：胡牌中，有4张相同的牌归于一家的顺子、刻子、\n对子、将牌中。\n80分\n1、 "
    "超级豪华七对：7个对子中有4对是由两种4张一样的牌构\n成的。\n40分\n1、 "
    "豪华七对：7个对子中有4张一样的牌构成的"
    "两对。\n30分\n1、 清一色：全部由一种花色构成。\n20分\n1、 明风：抓牌过程中明风。\n2、 "
    "一条龙：胡牌时有1至9组成"
    "的同种花色的牌即为一条龙。\n3、 七对：由7个对子组成的胡牌。\n10分\n1、 "
    "门清：胡牌时没有吃、碰、明杠过。\n2、 "
    "混一色：由一种花色序数牌及字牌组成的和牌。\n3、 捉五魁：手中有4万和6万，胡5万。\n4、 "
    "碰碰胡：由刻子或杠组成"
    "胡牌。\n5分\n1、 点炮：任意玩家打出的牌，导致其他玩家胡牌。\n4分\n1、 "
    "平胡：由顺子、刻字或杠组成的牌。\n2、 "
    "暗杠：打牌过程中，四相同的牌全部自己摸到，并且开\n杠。\n2分\n1、 扣一张：每扣一张牌多加2分。\n2、 "
    "缺一门：胡牌"
    "时，条饼万缺少一门。\n3、 花牌：即春夏秋冬，梅兰竹菊。\n4、 "
    "明杠：自己拥有3张一样的牌，其他人打出第4张该牌，"
    "\n开杠为明杠。\n1番\n1、 提溜：自己摸牌时，摸到的牌组成胡牌。\n2、 白陀：类似花牌。\n2番\n1、 "
    "海底捞：从尾墩摸"
    "到的牌时构成胡牌牌型。\n2、 杠上开花：当本家开杠时，从尾敦摸得牌和手上的牌构\n成胡牌。";

MJCore::RuleTraits MakeTraits() {
  // Starts from the core's defaults; a field not assigned below keeps its default.
  MJCore::RuleTraits t;
  t.gameId = kGameId;
  t.title = "张家口麻将";
  t.rulesText = kRulesText;
  t.folder = "game/zjkmj/";
  t.cardStyle = 4;
  t.buttonStyle = 0;
  t.tableButtons = "game/common/TableButton/Wood/";
  t.drawAllowsDiscard = true;
  t.tableSide = "game/zjkmj/bk/table_side.png";
  t.baseGoldOffset = {9, -63};
  t.headBk0 = t.headBk1 = "game/zjkmj/head_bk.png";
  t.seat0LikeOthers = true;
  t.seatLayout.seat0HeadBK = {53, 211};
  t.seatLayout.handShift[2] = {-43, 0};  // the top row starts at W/2 + 170 s
  t.seatLayout.pileOverflow = true;
  t.seatLayout.topHeadUnscaled = true;
  t.flowerCounter = true;
  // These are the last digits of the full message ids: 13 stands for 60160013 and 51 for 60160051.
  // They must agree with the ids in ZJKMJMessages.h.
  MJCore::MessageNumbers& n = t.numbers;
  n.gameStart = 10;
  n.pickCard = 0;  // its own layout, heard by the table
  n.pushCard = 13;
  n.operate = 15;
  n.operateNotify = 16;
  n.gameEnd = 17;
  n.reconnect = 18;
  n.autoPlay = 19;
  n.pushCardRequest = 51;
  n.operateRequest = 52;
  n.autoRequest = 53;
  n.ownOffers = true;
  t.tingTileScale = 0.7f;
  return t;
}

bool ByTile(const Entry& a, const Entry& b) { return a.tile < b.tile; }

// The meld order: set-aside before shown before hand tiles.
int MarkRank(int mark) { return mark == kHandMark ? 2 : mark == kMingMark ? 1 : 0; }

// A count of the server's times its points, however large the count.
long long Times(int count, int points) { return static_cast<long long>(count) * points; }

// A range test, so it relies on the set-aside mark lying between the hand mark and the shown mark.
bool KnownMark(int mark) { return mark >= kHandMark && mark <= kMingMark; }

}  // namespace

const MJCore::RuleTraits& Traits() {
  // Built on the first call and then shared, so the returned reference stays valid for callers
  // that keep it.
  static const MJCore::RuleTraits traits = MakeTraits();
  return traits;
}

const char* WindName(int wind) {
  static const char* const kNames[4] = {"东风", "南风", "西风", "北风"};
  // The wind test guards the index: 0x33 gives 2 and so 西风, and a byte that is no wind gives an
  // empty string.
  return IsWind(wind) ? kNames[wind - 0x31] : "";
}

// The server's kind number is the index, so the order of the names is fixed: kind 0 is the
// banker's point and kind 5 is 一条龙. Inserting a name in the middle would shift those after it.
const char* GetFanTypeName(int kind) {
  static const char* const kNames[] = {
      "庄1分",      "清一色30分",   "风一色100分",      "混一色10分",    "门清10分",
      "一条龙20分", "碰碰胡10分",   "缺门2分",          "捉五魁10分",    "四归一10分",
      "七对子20分", "豪华七对40分", "超级豪华七对80分", "至尊七对160分", "十三幺260分",
      "提溜×2",     "海底捞×4",     "杠上开×4"};
  if (kind < 0 || kind >= static_cast<int>(sizeof kNames / sizeof kNames[0])) return "";
  return kNames[kind];
}

// Picks the visible tiles first, sorts them next and drops unknown marks last. With showMarked
// false, set-aside and shown tiles are left out, as they are already displayed before the melds.
std::vector<Entry> MeldEntries(const trelon::ZJKMJ_OPERATE& op, bool showMarked, bool reveal) {
  std::vector<Entry> entries;
  const int type = op.op.Get();
  const uint8_t claimed = static_cast<uint8_t>(op.card.Get());
  // At most one tile shows its face: the first hand tile with a known byte. Four hand tiles 0x11
  // become 0, 0, 0, 0x11, since later ones go in front as byte 0. If no byte is known, all stay
  // face down.
  if (type == MJCore::kOpConcealedGang) {
    bool faceShown = false;
    for (size_t i = 0; i < op.cards.size(); ++i) {
      Entry e{static_cast<uint8_t>(op.cards[i].tile.Get()), op.cards[i].mark.Get()};
      if (!showMarked && (e.mark == kKouMark || e.mark == kMingMark)) continue;
      if (!faceShown && e.tile != 0 && e.mark == kHandMark) {
        faceShown = true;
        entries.push_back(e);
      } else {
        entries.insert(entries.begin(), Entry{0, e.mark});
      }
    }
  } else {
    // The claimed tile is not in op.cards, so it is added here as a hand tile. A peng with claimed
    // 0x25, one set-aside and one hand tile gives three entries with showMarked and two without.
    if (claimed != 0) entries.push_back({claimed, kHandMark});
    for (size_t i = 0; i < op.cards.size(); ++i) {
      Entry e{static_cast<uint8_t>(op.cards[i].tile.Get()), op.cards[i].mark.Get()};
      if (showMarked || e.mark == kHandMark) entries.push_back(e);
    }
  }
  // Revealed melds read purely by tile byte; otherwise the marks group the tiles first and the
  // byte orders them within a group.
  if (reveal) {
    std::stable_sort(entries.begin(), entries.end(), ByTile);
  } else {
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
      if (MarkRank(a.mark) != MarkRank(b.mark)) return MarkRank(a.mark) < MarkRank(b.mark);
      return a.tile < b.tile;
    });
  }
  // MarkRank puts an unknown mark in the lowest group, which does no harm because such entries are
  // removed here.
  entries.erase(
      std::remove_if(entries.begin(), entries.end(), [](const Entry& e) { return !KnownMark(e.mark); }),
      entries.end());
  return entries;
}

// The strings carry raw tile bytes, not text. Equal tiles keep the order hand, set-aside, shown
// because the sort is stable: hand 0x13 0x15 with set-aside 0x14 gives 0x13, 0x14, 0x15.
std::vector<Entry> OpenHandEntries(const std::string& hand, const std::string& kou, const std::string& ming) {
  std::vector<Entry> entries;
  for (char c : hand) entries.push_back({static_cast<uint8_t>(c), kHandMark});
  for (char c : kou) entries.push_back({static_cast<uint8_t>(c), kKouMark});
  for (char c : ming) entries.push_back({static_cast<uint8_t>(c), kMingMark});
  std::stable_sort(entries.begin(), entries.end(), ByTile);
  return entries;
}

std::vector<std::string> ScoreItems(const trelon::MSG_ZJKMJ_GAMEEND& m) {
  using Kestov::string_format2_t;
  std::vector<std::string> items;
  // Without a winner there is nothing to list, not even the base points.
  if (m.outcome.Get() == 0) return items;
  items.push_back("起胡4分");
  // On a self-drawn win the winner and the discarder are the same chair, so this item is left out.
  if (m.winner.Get() != m.discarder.Get()) items.push_back("点炮5分");
  // Times returns long long, which must stay paired with %lld here and in the items below.
  if (m.kouCount.Get() > 0) items.push_back(string_format2_t("扣牌%lld分", Times(m.kouCount.Get(), 2)));
  for (size_t i = 0; i < m.mingFeng.size(); ++i) {
    const trelon::ZJKMJ_MINGFENG& wind = m.mingFeng[i];
    const int points = wind.points.Get();
    // The points choose the word: wind 0x32 with 20 points reads 明南风20分, and any other value is
    // written as a chased wind with 追.
    items.push_back(
        string_format2_t(points == 20 ? "明%s%d分" : "追%s%d分", WindName(wind.wind.Get()), points));
  }
  if (m.flowers.Get() > 0) items.push_back(string_format2_t("花牌%lld分", Times(m.flowers.Get(), 2)));
  // A kind without a name adds an empty item, which still takes one of the five places in a
  // ScoreText row.
  for (size_t i = 0; i < m.fans.size(); ++i) items.push_back(GetFanTypeName(m.fans[i].Get()));
  if (m.whites.Get() > 0) items.push_back(string_format2_t("白坨×%lld", Times(m.whites.Get(), 2)));
  if (m.exposedGangs.Get() > 0)
    items.push_back(string_format2_t("明杠%lld分", Times(m.exposedGangs.Get(), 2)));
  if (m.concealedGangs.Get() > 0)
    items.push_back(string_format2_t("暗杠%lld分", Times(m.concealedGangs.Get(), 4)));
  return items;
}

std::string ScoreText(const std::vector<std::string>& items) {
  std::string text;
  for (size_t i = 0; i < items.size(); ++i) {
    text += items[i] + "   ";
    // Breaks after each fifth item: seven items give rows of five and two, and exactly five end
    // with a line break.
    if ((i + 1) % 5 == 0) text += "\n";
  }
  return text;
}

std::string SignedValue(int value) {
  // Only gains need a sign added; a negative value brings its own and zero stays bare.
  if (value > 0) return Kestov::string_format2_t("+%d", value);
  return Kestov::string_format2_t("%d", value);
}

uint8_t FirstTile(const trelon::ZJKMJ_OPERATE& o) {
  // 0 stands for a record without tiles, so callers need no size check of their own.
  return o.cards.size() > 0 ? static_cast<uint8_t>(o.cards[0].tile.Get()) : 0;
}

bool AnyOp(const std::vector<trelon::ZJKMJ_OPERATE>& offers, int bits) {
  for (const trelon::ZJKMJ_OPERATE& o : offers)
    if (o.op.Get() & bits) return true;
  return false;
}

// Compares the whole value, not bits, so a discard combined with another operation counts as
// beyond the turn. An empty list gives false.
bool AnyBeyondTurn(const std::vector<trelon::ZJKMJ_OPERATE>& offers) {
  for (const trelon::ZJKMJ_OPERATE& o : offers)
    if (o.op.Get() != MJCore::kOpDiscard) return true;
  return false;
}

int CountMark(const trelon::ZJKMJ_OPERATE& o, int mark) {
  int n = 0;
  for (size_t i = 0; i < o.cards.size(); ++i) n += o.cards[i].mark.Get() == mark ? 1 : 0;
  return n;
}

// Gives the bytes in record order, in the same form that OpenHandEntries reads. Use the string's
// size, since a face-down tile is a zero byte.
std::string TilesOfMark(const trelon::ZJKMJ_OPERATE& o, int mark) {
  std::string tiles;
  for (size_t i = 0; i < o.cards.size(); ++i)
    if (o.cards[i].mark.Get() == mark) tiles.push_back(static_cast<char>(o.cards[i].tile.Get()));
  return tiles;
}

// The claimed tile goes only into card; listing it in cards as well would make MeldEntries show it
// twice.
trelon::ZJKMJ_OPERATE MakeOperate(int op, const std::vector<Entry>& cards, int claimed) {
  trelon::ZJKMJ_OPERATE o;
  o.op = op;
  for (const Entry& e : cards) {
    trelon::ZJKMJ_CARD c;
    c.tile = e.tile;
    c.mark = e.mark;
    o.cards.Get().push_back(c);
  }
  o.card = claimed;
  return o;
}

// Rows run towards +x, +y, -x and -y for views 0 to 3. The local seat's gap is a fixed 10 while
// the others scale theirs: at s = 0.5, view 0 steps 35 + 10 = 45 and view 1 steps 14 + 5 = 19.
MJCore::Point HandCardDis(int view, float s, bool gap) {
  switch (view) {
    case 0:
      return {70 * s + (gap ? 10.f : 0.f), 0};
    case 1:
      return {0, 28 * s + (gap ? 10 * s : 0.f)};
    case 2:
      return {-35 * s - (gap ? 5 * s : 0.f), 0};
    default:
      return {0, -28 * s - (gap ? 10 * s : 0.f)};
  }
}

MJCore::Point KouMingCardDis(int view, float s) {
  static const MJCore::Point kSteps[4] = {{70, 0}, {0, 30}, {-35, 0}, {0, -30}};
  // The mask keeps the index within the four entries for any view number.
  const MJCore::Point p = kSteps[view & 3];
  // Only the rows along x follow the scale.
  return {p.x * s, p.y};
}

MJCore::Point OpGapDis(int view) {
  static const MJCore::Point kGaps[4] = {{5, 0}, {0, 5}, {-2, 0}, {0, -3}};
  return kGaps[view & 3];
}

MJCore::Point OPCardDis(int view, int tiles) {
  // Four tiles take the length of three, so a peng that grows into a gang does not push the rest
  // of the row: for view 0 both give 70 * 3 + 5 = 215.
  const float n = static_cast<float>(tiles == 4 ? 3 : tiles);
  switch (view) {
    case 0:
      return {70 * n + 5, 0};
    case 1:
      return {0, 30 * n + 5};
    case 2:
      return {-37 * n - 2, 0};
    default:
      return {0, -30 * n - 3};
  }
}

// Measured from the flower icon, or from the head position when there is no icon.
MJCore::Point BaiOffset(int view) {
  static const MJCore::Point k[4] = {{69, 0}, {69, 0}, {-6, -49}, {0, -30}};
  return k[view & 3];
}

}  // namespace ZJKMJ
