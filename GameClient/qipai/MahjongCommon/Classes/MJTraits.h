// What one mahjong rule set of the core changes: a record of data that the
// shared table, seats, widgets and settlement read instead of being copied
// per rule set. Behaviour that a rule set adds (a phase, a panel) goes into
// the table's hooks, not here.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "MJLayout.h"
#include "MJSettle.h"

namespace MJCore {

// Message numbers n of the family (opcode = game id x 10000 + n).
struct MessageNumbers {
  // pickCard or operate 0: the rule set's own draw or offer layout, heard by
  // the rule set; xiao 0: no xiao message (the number is another one's).
  int gameStart = 10, pushCard = 11, pickCard = 12, operate = 13, operateNotify = 14, gameEnd = 15,
      reconnect = 16, autoPlay = 17, xiao = 18;
  int pushCardRequest = 50, operateRequest = 51, autoRequest = 52;
  // Offers and their notices carry records of the family's own (a meld's
  // whole tiles): the rule set hears operate and operateNotify itself.
  bool ownOffers = false;
};

struct RuleTraits {
  int gameId = 0;
  // The id the table base keeps for its match features, when not the game id.
  int tableBaseId = 0;
  const char* title = "";  // the rules panel's title
  const char* rulesText = "";
  std::string folder;   // "game/bzmj/": seat, background and result images
  int cardStyle = 0;    // tile backs
  int buttonStyle = 0;  // operation bar
  int seatCount = 4;
  std::string tableButtons = "game/common/TableButton/Brown/";  // Back, Help, Voice1/2, Chat
  float lowerButtonsDown = 0;  // the task shortcut, voice and chat buttons this much lower

  // The wild tile: the reveal, the plate, the marks and sort key 0.
  bool wildTile = false;
  // Op 256 is the four-winds gang (leaves the hand, its own meld).
  bool fourWindsGang = false;
  // Every draw lets the drawer discard, whatever its offers say.
  bool drawAllowsDiscard = false;
  // The bar stays after a choice until the server's notice of the seat's own
  // operation (or a new offer) removes it; only a pass on a draw removes it
  // at once.
  bool barStaysUntilNotice = false;
  // The operation bits that call for a bar.
  int barBits = 0xFFF;
  // The deal ends when the local hand opens: the wall is shown then, without
  // the step a reveal would take (a rule set without a wild tile).
  bool dealEndsOnOpen = false;
  // Ting and xiao chosen on the bar are declared with the next discard (its
  // request carries the flags); the xiao message opens a chair's hand.
  bool declareWithDiscard = false;
  // A wild tile in the local hand is never thrown, but as the discard of a
  // ting hint while declaring ting.
  bool wildUnplayable = false;
  // Kai-kou: once a seat melds other than a concealed gang, its hand tiles
  // are wild no more (discards stay marked).
  bool kaiKouClearsWild = false;

  // Background.
  const char* tableSide = nullptr;  // side strips, none when null
  const char* laiZiBG = nullptr;    // the wild-tile plate, none when null
  int baseGoldItemWidth = 15, baseGoldItemHeight = 19;
  Point baseGoldOffset{9, -55};  // from the window centre, times s

  // Seats.
  SeatLayoutParams seatLayout;
  std::string headBk0, headBk1;  // head backgrounds of seat 0 and seats 1..3
  bool seat0LikeOthers = false;  // seat 0 uses the widget offsets of seats 1..3
  int readyZ = 100;              // the ready sign's depth in its seat
  bool shortNames = true;        // a long nickname is cut short at the head
  int pushSignZ = 1;             // the latest discard's pop-up's depth in the table
  // The hand after a meld is laid out with the drawn tile apart.
  bool meldLaysApart = false;
  // The table hears of a tile the local player chose (its waiting tiles) when
  // a lowered tile is raised, not at every touch on one.
  bool selectOnRaise = false;
  // A flower counter beside each head ("HuaIcon.png", "HuaX.png" and the
  // digits "HuaNumber.png" of the folder).
  bool flowerCounter = false;
  float avatarScale = 0.5f;
  bool avatarScaleTimesS = false;
  // The VIP sign from the head background, times s (local seat, others); unset:
  // beside the avatar. A VIP's name colour.
  bool vipSignFromHead = false;
  Point vipSignFromHead0{-80, 30}, vipSignFromHead1{-26, 60};
  uint8_t vipNameColor[3] = {255, 32, 32};

  // Flow.
  float settlementDelay = 2.0f;
  float bannerScale = 1.0f;  // times s
  float bubble0X = 105;      // the local seat's chat bubbles, times s
  float tingTileScale = 0.8f;
  // The ting button after the local discard only for a VIP (the panel is
  // always for VIPs only).
  bool tingButtonVipOnly = false;
  float tingButtonY = 0;  // unscaled; 0: the core's place (110, times s unless declaring)
  MessageNumbers numbers;
  // The national-standard sounds: "GameSound/Mahjong/" with one voice per
  // operation, its deal sound and music; the twelve common phrases, voiced
  // under "GameSound/Phrase/common/".
  bool plainVoices = false;
  // A reconnect adds to the seats as they are, instead of clearing them first.
  bool reconnectKeepsSeats = false;
  // A reconnect lays each hand out with the drawn tile apart (false: evenly).
  bool reconnectHandApart = true;
  // Another seat's hand may show its faces (a reconnect's or a shown hand's
  // bytes): a reconnect builds it from the record's bytes, and a removal
  // looks for the byte itself before a face-down tile.
  bool remoteHandsShown = false;

  // Settlement.
  const char* shareText = nullptr;  // the share button's text; the mahjong one when null
  float scoreX = 740;
  int fanItemsPerLine = 5;  // the fan line breaks after every n-th item
  bool gangColumn = false;
  MarkRules marks;
  ScoreColumns columns;
  std::vector<std::pair<std::string, Point>> scoreHeads;  // column heads beside name and gold

  int32_t Opcode(int n) const { return gameId * 10000 + n; }
  std::string Res(const char* name) const { return folder + name; }
};

// The phrases of the mahjong chat dialog, ids 0..8.
const std::vector<std::string>& MahjongPhrases();
// The national-standard tables' phrases, ids 0..11.
const std::vector<std::string>& CommonPhrases();
// The share text of the settlement.
extern const char* const kMahjongShareText;

// A rule set's traits, made on first use and kept:
// const RuleTraits& Traits() { return MJCore::MadeOnce<MakeTraits>(); }
template <RuleTraits (*Make)()>
const RuleTraits& MadeOnce() {
  static const RuleTraits traits = Make();
  return traits;
}

}  // namespace MJCore
