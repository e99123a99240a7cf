/*
 * Names what two cards show and keeps the table's player pointers. A hand is sorted by value and
 * looked up among the named combinations first; only when none fits are its points added up and
 * named. The picture table also decides which bytes count as cards. The player slots are static
 * and shared by the whole client, so initPlayer has to run before a new table relies on them.
 */
#include "TYGLogic.h"

#include <cstdio>

#include "GameEngine/ITablePlayer.h"
#include "util/MyLog.h"

namespace TYG {

namespace {

struct CardPicture {
  uint8_t card;
  const char* picture;
};

// Serves as both picture lookup and membership list: IsGameCard accepts exactly the bytes listed
// here.
const CardPicture kPictures[] = {
    {0x22, "PokerCard_202.png"}, {0x42, "PokerCard_002.png"}, {0x14, "PokerCard_304.png"},
    {0x24, "PokerCard_204.png"}, {0x34, "PokerCard_104.png"}, {0x44, "PokerCard_004.png"},
    {0x15, "PokerCard_305.png"}, {0x35, "PokerCard_105.png"}, {0x16, "PokerCard_306.png"},
    {0x26, "PokerCard_206.png"}, {0x36, "PokerCard_106.png"}, {0x46, "PokerCard_006.png"},
    {0x17, "PokerCard_307.png"}, {0x27, "PokerCard_207.png"}, {0x37, "PokerCard_107.png"},
    {0x47, "PokerCard_007.png"}, {0x18, "PokerCard_308.png"}, {0x28, "PokerCard_208.png"},
    {0x38, "PokerCard_108.png"}, {0x48, "PokerCard_008.png"}, {0x19, "PokerCard_309.png"},
    {0x39, "PokerCard_109.png"}, {0x1a, "PokerCard_310.png"}, {0x2a, "PokerCard_210.png"},
    {0x3a, "PokerCard_110.png"}, {0x4a, "PokerCard_010.png"}, {0x1b, "PokerCard_311.png"},
    {0x3b, "PokerCard_111.png"}, {0x2c, "PokerCard_212.png"}, {0x4c, "PokerCard_012.png"},
    {0x1d, "PokerCard_114.png"}, {0x3d, "PokerCard_014.png"},
};

// Indexed directly by the server's code, so the order is fixed; entry 0 is blank because codes
// start at 1.
const char* const kTypeNames[] = {
    "",     "皇上", "天九王", "对天", "对地", "对人", "对鹅", "麻窝", "板凳", "铜锤",
    "平十", "长三", "斧头",   "高七", "杂九", "杂五", "杂八", "杂七", "天杠", "地杠",
    "九点", "八点", "七点",   "六点", "五点", "四点", "三点", "二点", "一点", "毙十",
};

const char* const kPointNames[10] = {"bishi",  "yidian",  "liangdian", "sandian", "sidian",
                                     "wudian", "liudian", "qidian",    "badian",  "jiudian"};

struct Named {
  const char* effect;
  int voice;
};

// The pairs by value: black pair, red pair (a null effect: no such class, count points).
struct PairNames {
  uint8_t value;
  Named black;
  Named red;
};

// Searched by value, so row order does not matter. Two red 5s, 9s or jacks have no name and carry
// a null effect, which sends them to the points count.
const PairNames kColourPairs[] = {
    {4, {"bandeng", 21}, {"duie", 23}},  {6, {"tongchui", 22}, {"changsan", 17}},
    {7, {"ZAQI", 12}, {"gaoqi", 19}},    {8, {"ZABA", 13}, {"duiren", 24}},
    {10, {"mawo", 20}, {"pingshi", 16}}, {5, {"ZAWU", 14}, {nullptr, 0}},
    {9, {"ZAJIU", 15}, {nullptr, 0}},    {11, {"futou", 18}, {nullptr, 0}},
};

std::string Voice(int n) {
  char path[64];
  std::snprintf(path, sizeof path, "GameSound/tuiyiguo/CrdModle/%d.mp3", n);
  return path;
}

// The named hand of the two cards, or {nullptr, 0} for a plain points hand.
Named Classify(uint8_t low, uint8_t high) {
  // The tests below expect the lower value first, so callers must sort the cards; 12 with 9 in the
  // wrong order would match nothing.
  const uint8_t l = CardValue(low);
  const uint8_t h = CardValue(high);
  if (l == 13 && h == 13) return {"huangshang", 28};
  if (l == 9 && h == 12) return {"tianjiuwang", 27};
  if (l == 8 && h == 12) return {"tiangang", 11};
  if (l == 2 && h == 8) return {"digang", 10};
  if (l != h) return {nullptr, 0};
  // Queens and 2s exist only in red, so these pairs need no colour test.
  if (l == 12) return {"duitian", 26};
  if (l == 2) return {"duidi", 25};
  for (const PairNames& pair : kColourPairs) {
    // A pair of mixed colour has no name: 0x14 with 0x24 falls through and counts as 8 points.
    if (pair.value != l || !SameColour(low, high)) continue;
    const bool black = (CardSuit(low) & 1) == 1;
    return black ? pair.black : pair.red;
  }
  return {nullptr, 0};
}

bool ValidPlace(unsigned short place, const char* what) {
  if (place < kPlayerSlots) return true;
  // An empty place is normal and stays out of the log; any other value from 30 up is reported.
  if (place != kNoChair) Kestov::MyLogError("TYG", "refused %s %u: out of range", what, place);
  return false;
}

}  // namespace

const char* const kHandEffects[kHandEffectCount] = {
    "huangshang", "tianjiuwang", "tiangang", "digang", "duitian",  "duidi",     "bandeng", "tongchui",
    "ZAQI",       "ZABA",        "mawo",     "duie",   "changsan", "gaoqi",     "duiren",  "pingshi",
    "ZAWU",       "ZAJIU",       "futou",    "bishi",  "yidian",   "liangdian", "sandian", "sidian",
    "wudian",     "liudian",     "qidian",   "badian", "jiudian",
};

ITablePlayer* TYGLogic::m_player[kPlayerSlots] = {};
ITablePlayer* TYGLogic::m_testPlayer[kPlayerSlots] = {};

bool IsGameCard(uint8_t card) {
  for (const CardPicture& entry : kPictures) {
    if (entry.card == card) return true;
  }
  return false;
}

uint8_t GetCardNum(uint8_t card) {
  // Both jokers have value 13, so they are told apart by the whole byte. For the rest, a 10 counts
  // 0, a jack 1 and a queen 2.
  if (card == 0x1D) return 6;
  if (card == 0x3D) return 3;
  return CardValue(card) % 10;
}

std::string TYGLogic::getCard(uint8_t card) {
  for (const CardPicture& entry : kPictures) {
    if (entry.card == card) return std::string("poker/") + entry.picture;
  }
  return " ";
}

std::string TYGLogic::getCardPoint(uint8_t a, uint8_t b, bool voice) {
  // The lower value first; on equal values the order given.
  const bool swap = CardValue(b) < CardValue(a);
  const uint8_t low = swap ? b : a;
  const uint8_t high = swap ? a : b;
  const Named named = Classify(low, high);
  if (named.effect != nullptr) {
    return voice ? Voice(named.voice) : named.effect;
  }
  // 0x19 with 0x2a makes 9 + 0, so "jiudian" and voice 9. Voices 0 to 9 belong to points and 10 to
  // 28 to the named hands, so the two ranges never collide.
  const int points = (GetCardNum(low) + GetCardNum(high)) % 10;
  return voice ? Voice(points) : kPointNames[points];
}

std::string TYGLogic::getCardType(uint16_t code) {
  if (code >= 1 && code < sizeof kTypeNames / sizeof kTypeNames[0]) return kTypeNames[code];
  return "";
}

// Handles each game column by itself. With banker code 20 and doors 19, 25 and 20, only the first
// door is flagged: 25 is weaker and the equal 20 goes to the banker.
void TYGLogic::setwinerdate(bool flags[kTrendRows][kTrendColumns],
                            const uint16_t types[kTrendRows][kTrendColumns]) {
  for (int i = 0; i < kTrendColumns; ++i) {
    const uint16_t banker = types[0][i];
    bool anyDoor = false;
    bool wins[kTrendRows] = {};
    for (int k = 1; k < kTrendRows; ++k) {
      wins[k] = HandTypeBeats(types[k][i], banker);  // equal codes go to the banker
      anyDoor = anyDoor || wins[k];
    }
    // A banker code of 0 means no result in that column. No unsigned code is below 0, so all four
    // flags become false.
    if (anyDoor || banker == 0) {
      flags[0][i] = false;
      for (int k = 1; k < kTrendRows; ++k) flags[k][i] = wins[k];
    } else {
      // The door rows are not written in this branch, which is why they must be false beforehand.
      flags[0][i] = true;
    }
  }
}

void TYGLogic::initPlayer() {
  for (int i = 0; i < kPlayerSlots; ++i) {
    m_player[i] = nullptr;
    m_testPlayer[i] = nullptr;
  }
}

// Stores the bare pointer and never deletes it, so the slot has to be reset before the player
// object goes away.
void TYGLogic::setIPlayer(ITablePlayer* player, unsigned short chair) {
  if (ValidPlace(chair, "chair")) m_player[chair] = player;
}

ITablePlayer* TYGLogic::getIPlayer(unsigned short chair) {
  return ValidPlace(chair, "chair") ? m_player[chair] : nullptr;
}

void TYGLogic::setTestIPlayer(ITablePlayer* player, unsigned short view) {
  if (ValidPlace(view, "view")) m_testPlayer[view] = player;
}

ITablePlayer* TYGLogic::getTestIPlayer(unsigned short view) {
  return ValidPlace(view, "view") ? m_testPlayer[view] : nullptr;
}

namespace {
// Takes an int and checks it itself, so sorting with odd chair values neither wraps to another
// slot nor fills the log.
ITablePlayer* HeldBy(int chair) {
  return chair >= 0 && chair < kPlayerSlots ? TYGLogic::m_player[chair] : nullptr;
}
}  // namespace

bool compare(int a, int b) {
  ITablePlayer* pa = HeldBy(a);
  ITablePlayer* pb = HeldBy(b);
  // Tested first so that two empty chairs compare false both ways; a sort needs that to treat them
  // as equal.
  if (!pa) return false;
  if (!pb) return true;
  return pa->GetGold() > pb->GetGold();
}

}  // namespace TYG
