// The fish shooter's state that outlives one table, and its own event bus.
//
// Server messages reach the game through two stores: MyData (seats, cannon
// sizes, stage, fish kinds, capture statistics) and MyKmatch (the knock-out
// match of the table). They parse what the network manager delivers, update
// their state and raise events on MyEvent, the game's bus; the widgets and
// managers of the table hear the bus only. User actions travel the other way:
// a widget raises a bus event and the table turns it into a request.
//
// Bus events carry two int64 arguments. Where an argument is an address it is
// that of a message object living only during the dispatch. Listeners of one
// event run in registration order (all at priority 0); the table builds its
// managers in a fixed order so that, say, a cannon fires before its bullet
// exists (FishTable.cpp).
//
// Chairs are 0..3. A message naming any other chair is refused and logged: a
// chair is never used as an index unchecked.
//
// Main thread only, like everything of the game.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Fish/fish_messages.h"
#include "protocol/trelon_messages.h"
#include "util/EventDispatcher.h"
#include "util/SingletonObject.h"
#include "util/SingletonTraits.h"

namespace Fish {

constexpr int kChairCount = 4;

// The events of the game's bus (arguments in brackets).
enum BusEvent : int32_t {
  kEvtEnterTable = 1,    // (1 same table id as before, 0 a new table)
  kEvtPlayerEnter = 11,  // (chair)
  kEvtPlayerLeave = 12,  // (chair)
  kEvtGoldChanged = 13,  // (chair, gold)
  kEvtMenuLeave = 20,    // left menu buttons 0..4
  kEvtMenuStats = 21,
  kEvtMenuKinds = 22,
  kEvtMenuSetting = 23,
  kEvtMenuChangeTable = 24,
  kEvtRightButton = 30,  // + index (1 on, 0 off)
  kEvtAutoFire = 31,
  kEvtFastFire = 32,
  kEvtLockMode = 33,
  kEvtPanelTapped = 40,    // (chair)
  kEvtAskPaoSize = 50,     // (size)
  kEvtPaoSizeSet = 51,     // (chair, 1 from a size notice, 0 from the welcome)
  kEvtStageSet = 55,       // (new stage, previous stage)
  kEvtFireWanted = 60,     // (angle)
  kEvtFireNotify = 61,     // (MSG_FISH_FIRE_NOTIFY*)
  kEvtCaptureWanted = 62,  // (MSG_FISH_CAPTURE_REQUEST*)
  kEvtCaptureNotify = 63,  // (MSG_FISH_CAPTURE_NOTIFY*)
  kEvtLockWanted = 64,     // (fish id or 0)
  kEvtLockNotify = 65,     // (chair, fish id)
  kEvtAddFish = 70,        // (MSG_FISH_NOTIFY_ADD_FISH*)
  kEvtFishGone = 71,       // (fish id)
  kEvtMatchState = 80,     // ()
  kEvtMatchOut = 81,       // (trelon::MSG_KMATCH_NOTIFY_BE_OUT*)
};

// True for a chair of the table; anything else is logged with what named it.
bool IsChair(int64_t chair, const char* what);

// The game's bus: one process-wide dispatcher, reset when a fish table enters
// and when it leaves the stage.
class MyEvent : public Kestov::SingletonTraitsT<MyEvent, Kestov::EventDispatcher> {
 public:
  MyEvent() = default;
};

inline Kestov::EventDispatcher& Bus() { return *MyEvent::getInstance(); }

// Registers handle(a, b) for a bus event under the listener's host (every
// listener of the game has one, so none outlives its object).
inline int32_t OnBus(int32_t event, Kestov::WeakHost* host,
                     std::function<void(int64_t a, int64_t b)> handle) {
  return Bus().AddListener(
      event, [handle](int32_t, int32_t, int64_t a, int64_t b) { handle(a, b); }, host);
}

struct SeatRecord {
  uint32_t userId = 0;  // 0: an empty chair
  std::string nickname;
  int size = 0;  // cannon size
  int gold = 0;
  int vip = 0;
};

class MyData {
 public:
  static MyData& instance() { return Kestov::SingletonObjectT<MyData>::instance(); }

  // Stages to 1, seats cleared, the network listeners registered.
  void init();
  // Sizes emptied and the listeners dropped. Local chair, seated flag, kinds,
  // statistics and total win stay until the next table welcome replaces them.
  void clear();

  // Views 0, 1 at the bottom, 2, 3 at the top (upside down): the local player is
  // always at the bottom.
  int viewIdFromSeatId(int chair) const;
  // The next size up (wrapping to the first) or down (wrapping to the last);
  // current unchanged with no sizes.
  int getNextPao(int current, bool up) const;
  void setFishKinds(const MSG_FISH_KIND_LIST_REPLY& reply);
  void onPlayerGoldChanged(int chair, int gold);

  // The handlers, in the order they arrive at a table.
  void onTableWelcomeNotify(const trelon::MSG_TABLE_WELCOME_NOTIFY& m);
  void onPlayerEnterNotify(const trelon::TGD_TABLE_PLAYER& player);
  void onWelcomNotify(const MSG_FISH_NOTIFY_WELCOME& m);
  void onChangeStageNotify(const MSG_FISH_NOTIFY_STAGE_CHANGED& m);
  void onAdjustPaoNotify(const MSG_FISH_ADJUST_PAO_NOTIFY& m);
  void onAddFishNotify(MSG_FISH_NOTIFY_ADD_FISH& m);
  void onFireNotify(MSG_FISH_FIRE_NOTIFY& m);
  void onCaptureNotify(MSG_FISH_CAPTURE_NOTIFY& m);
  void onLockNotify(const MSG_FISH_LOCK_NOTIFY& m);
  void onPlayerLeaveNotify(const trelon::MSG_TABLE_PLAYER_LEAVE_NOTIFY& m);

  // The seat of a chair (0..3; REQUIRES IsChair).
  const SeatRecord& seat(int chair) const { return m_seats[static_cast<size_t>(chair)]; }
  const std::vector<int>& sizes() const { return m_sizes; }
  const std::vector<std::pair<int, int>>& kinds() const { return m_kinds; }
  const std::map<int, int>& stats() const { return m_stats; }
  int totalWin() const { return m_totalWin; }
  int tableId() const { return m_tableId; }
  bool seated() const { return m_seated; }
  // Seated by the welcome of the table on the stage now: until then the local
  // chair and seat may be a previous table's, and the player may not act.
  bool seatedHere() const { return m_seated && m_welcomedHere; }
  int localChair() const { return m_localChair; }
  // The local seat, or null until a welcome named the local chair.
  const SeatRecord* localSeat() const;
  int previousStage() const { return m_previousStage; }
  int currentStage() const { return m_currentStage; }

 private:
  int firstSize() const { return m_sizes.empty() ? 1 : m_sizes.front(); }

  Kestov::WeakHost m_host;
  std::array<SeatRecord, kChairCount> m_seats;
  std::vector<int> m_sizes;
  std::vector<std::pair<int, int>> m_kinds;  // (kind, shown number)
  std::map<int, int> m_stats;                // kind -> captured by the local player
  int m_totalWin = 0;
  int m_tableId = 0;
  bool m_seated = false;
  bool m_welcomedHere = false;
  int m_localChair = -1;
  int m_previousStage = 1;
  int m_currentStage = 1;
};

// The knock-out match of the table on the stage.
class MyKmatch {
 public:
  static MyKmatch& instance() { return Kestov::SingletonObjectT<MyKmatch>::instance(); }

  void init();
  // Listeners dropped, in-match and stage-running cleared.
  void clear();

  void onNotifyRules(const trelon::MSG_KMATCH_NOTIFY_RULES& m);
  void onNotifyStageBegin(const trelon::MSG_KMATCH_NOTIFY_STAGE_BEGIN& m);
  void onNotifyStageScore(const trelon::MSG_KMATCH_NOTIFY_SCORE& m);
  void onNotifyBeOut(trelon::MSG_KMATCH_NOTIFY_BE_OUT& m);

  const std::string& matchName() const { return m_matchName; }
  bool inMatch() const { return m_inMatch; }
  bool stageRunning() const { return m_stageRunning; }
  int minutes() const { return m_minutes; }
  int players() const { return m_players; }
  int rank() const { return m_rank; }
  int score() const { return m_score; }
  int boardValue() const { return m_boardValue; }
  int secondsLeft() const { return m_secondsLeft; }

 private:
  Kestov::WeakHost m_host;
  std::string m_matchName;
  bool m_inMatch = false;
  bool m_stageRunning = false;
  int m_minutes = 0;
  int m_players = 0;
  int m_rank = 0;
  int m_score = 0;
  int m_boardValue = 0;
  int m_secondsLeft = 0;
};

}  // namespace Fish
