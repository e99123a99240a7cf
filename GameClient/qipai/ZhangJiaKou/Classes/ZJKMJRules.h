// The Zhangjiakou rule set (game id 6016) as data and pure functions: its
// traits on the mahjong core, the order and marks of a meld's tiles, the
// tiles a settlement shows, the score items of a win and their text.
//
// A tile of an operation carries a mark: 0 a hand tile, 1 a set-aside tile
// (face down with the set-aside mark unless revealed), 2 a shown wind. A mark
// outside 0..2 is drawn nowhere.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "MJTile.h"
#include "MJTraits.h"
#include "ZJKMJMessages.h"

namespace ZJKMJ {

const int kGameId = 6016;
const uint8_t kWhiteTile = 0x50;

enum Mark { kHandMark = 0, kKouMark = 1, kMingMark = 2 };

const MJCore::RuleTraits& Traits();

inline bool IsWind(int tile) { return tile >= 0x31 && tile <= 0x34; }
// "东风" .. "北风" for 0x31 .. 0x34; "" for any other byte.
const char* WindName(int wind);
// ZJKMJFan: the hand kinds of the settlement ("庄1分" .. "杠上开×4"); "" for
// any other kind.
const char* GetFanTypeName(int kind);

struct Entry {
  uint8_t tile = 0;
  int mark = kHandMark;
};
inline bool operator==(const Entry& a, const Entry& b) { return a.tile == b.tile && a.mark == b.mark; }

// The entries a meld view shows of an operation, in display order.
// showMarked keeps the set-aside and shown tiles of the operation (the
// chooser and the settlement); without it a meld shows the claimed tile and
// the hand tiles only. A concealed gang shows one known tile face up and the
// rest face down. reveal orders by byte; else set-aside, shown, then hand
// tiles, each by byte. Entries with a mark outside 0..2 are left out.
std::vector<Entry> MeldEntries(const trelon::ZJKMJ_OPERATE& op, bool showMarked, bool reveal);
// The byte a meld draws for an entry: a set-aside tile only with reveal.
inline uint8_t DrawnTile(const Entry& e, bool reveal) { return e.mark == kKouMark && !reveal ? 0 : e.tile; }

// The hand tiles (mark 0), set-aside tiles (1) and shown winds (2) of an open
// hand, ordered by byte.
std::vector<Entry> OpenHandEntries(const std::string& hand, const std::string& kou, const std::string& ming);

// The score items of a win, in the settlement's order (empty for a drawn game).
std::vector<std::string> ScoreItems(const trelon::MSG_ZJKMJ_GAMEEND& m);
// Each item followed by three spaces, a line break after every fifth.
std::string ScoreText(const std::vector<std::string>& items);
// "+%d" above 0, "%d" below, "0".
std::string SignedValue(int value);

// The operation an offer stands for: its bits, its first tile (0 when it
// takes none) and the tile it claims.
inline int OpOf(const trelon::ZJKMJ_OPERATE& o) { return o.op.Get(); }
uint8_t FirstTile(const trelon::ZJKMJ_OPERATE& o);
bool AnyOp(const std::vector<trelon::ZJKMJ_OPERATE>& offers, int bits);
// Some offer is more than a bare 0x8000 turn.
bool AnyBeyondTurn(const std::vector<trelon::ZJKMJ_OPERATE>& offers);
// The meld tiles of a mark an operation takes.
int CountMark(const trelon::ZJKMJ_OPERATE& o, int mark);
std::string TilesOfMark(const trelon::ZJKMJ_OPERATE& o, int mark);

trelon::ZJKMJ_OPERATE MakeOperate(int op, const std::vector<Entry>& cards, int claimed);

// The seat's row steps by view (0 bottom, 1 right, 2 top, 3 left), s the
// screen scale: the hand tiles (gap: the drawn tile stands apart), the
// set-aside and shown tiles, the gap before the melds, a meld of n tiles
// (four count as three).
MJCore::Point HandCardDis(int view, float s, bool gap);
MJCore::Point KouMingCardDis(int view, float s);
MJCore::Point OpGapDis(int view);
MJCore::Point OPCardDis(int view, int tiles);
// The white tiles beside the head, from the flower icon.
MJCore::Point BaiOffset(int view);
// The most of anything one chair can be counted (flowers, whites, set-aside
// tiles): a count beyond it is the server's fault.
const int kMaxCount = 144;

}  // namespace ZJKMJ

namespace trelon {
// The offer bar's record lookup (MJOfferBar.h).
inline int MJOfferOp(const ZJKMJ_OPERATE& o) { return o.op.Get(); }
}  // namespace trelon
