/*
 * Receives the table, fishing and match messages, keeps what they say and announces it on the bus.
 * MyData holds the seats, cannon sizes, stages and the local player's winnings, MyKmatch the state
 * of a match; init of each registers its listeners under its own host and clear unlinks them.
 * Chair numbers from messages are checked before they index a seat. Some events carry values,
 * others the address of the message itself. The order of storing and dispatching decides what
 * listeners see when they read the state back.
 */
#include "FishData.h"

#include "GameEngine/INetManage.h"
#include "GameEngine/IUser.h"
#include "GameEngine/NetEvent.h"
#include "util/MyLog.h"

namespace Fish {

namespace {

// The bus carries integers, so a message travels as its address. A listener must use it during the
// dispatch and copy what it needs later, since nothing here keeps the message alive.
int64_t Address(void* message) { return static_cast<int64_t>(reinterpret_cast<intptr_t>(message)); }

uint32_t LocalUserId() { return static_cast<uint32_t>(IUser::shareLocalUser()->getId()); }

}  // namespace

// The parameter is 64 bits wide so that a larger number is compared whole and not cut down to a
// valid chair first.
bool IsChair(int64_t chair, const char* what) {
  if (chair >= 0 && chair < kChairCount) return true;
  Kestov::MyLogError("Fish", "%s: refused chair %lld", what, static_cast<long long>(chair));
  return false;
}

// ---- MyData ----

void MyData::init() {
  m_previousStage = 1;
  m_currentStage = 1;
  // The table id, the local chair and m_seated are not reset here and may still describe the
  // previous table; this flag stays false until a table welcome names the local player.
  m_welcomedHere = false;
  for (SeatRecord& seat : m_seats) seat = SeatRecord();
  INetManage& net = *INetManage::shareNetMgr();
  using gameengine::ListenTyped;
  ListenTyped<trelon::MSG_TABLE_WELCOME_NOTIFY>(
      net, &m_host, [this](trelon::MSG_TABLE_WELCOME_NOTIFY& m) { onTableWelcomeNotify(m); });
  ListenTyped<trelon::MSG_TABLE_PLAYER_ENTER_NOTIFY>(
      net, &m_host,
      [this](trelon::MSG_TABLE_PLAYER_ENTER_NOTIFY& m) { onPlayerEnterNotify(m.player.Get()); });
  ListenTyped<trelon::MSG_TABLE_PLAYER_LEAVE_NOTIFY>(
      net, &m_host, [this](trelon::MSG_TABLE_PLAYER_LEAVE_NOTIFY& m) { onPlayerLeaveNotify(m); });
  ListenTyped<MSG_FISH_NOTIFY_WELCOME>(net, &m_host,
                                       [this](MSG_FISH_NOTIFY_WELCOME& m) { onWelcomNotify(m); });
  ListenTyped<MSG_FISH_NOTIFY_STAGE_CHANGED>(
      net, &m_host, [this](MSG_FISH_NOTIFY_STAGE_CHANGED& m) { onChangeStageNotify(m); });
  ListenTyped<MSG_FISH_ADJUST_PAO_NOTIFY>(net, &m_host,
                                          [this](MSG_FISH_ADJUST_PAO_NOTIFY& m) { onAdjustPaoNotify(m); });
  ListenTyped<MSG_FISH_NOTIFY_ADD_FISH>(net, &m_host,
                                        [this](MSG_FISH_NOTIFY_ADD_FISH& m) { onAddFishNotify(m); });
  ListenTyped<MSG_FISH_FIRE_NOTIFY>(net, &m_host, [this](MSG_FISH_FIRE_NOTIFY& m) { onFireNotify(m); });
  ListenTyped<MSG_FISH_CAPTURE_NOTIFY>(net, &m_host,
                                       [this](MSG_FISH_CAPTURE_NOTIFY& m) { onCaptureNotify(m); });
  ListenTyped<MSG_FISH_LOCK_NOTIFY>(net, &m_host, [this](MSG_FISH_LOCK_NOTIFY& m) { onLockNotify(m); });
}

void MyData::clear() {
  // Without sizes getNextPao hands back the current size, so no stale list can be stepped through
  // after leaving.
  m_sizes.clear();
  m_host.Unlink();
  m_welcomedHere = false;
}

int MyData::viewIdFromSeatId(int chair) const {
  // Players on chairs 2 and 3 see the table turned half round, which puts their own cannon at view
  // 0 or 1. With four chairs and local chair 3, chair 3 is shown at 1 and chair 0 at 2.
  if (m_localChair == 2 || m_localChair == 3) return (chair + 2) % kChairCount;
  return chair;
}

int MyData::getNextPao(int current, bool up) const {
  if (m_sizes.empty()) return current;
  // Expects m_sizes in ascending order, as the first match is taken for the nearest. With 10, 50
  // and 100, up from 50 gives 100, up from 100 wraps to 10 and down from 10 wraps to 100. A
  // current size missing from the list works as well: down from 60 gives 50.
  if (up) {
    for (int size : m_sizes)
      if (size > current) return size;
    return m_sizes.front();
  }
  for (auto it = m_sizes.rbegin(); it != m_sizes.rend(); ++it)
    if (*it < current) return *it;
  return m_sizes.back();
}

void MyData::setFishKinds(const MSG_FISH_KIND_LIST_REPLY& reply) {
  m_kinds.clear();
  for (const MSG_FISH_KIND_LIST_REPLY_FishItem& item : reply.kinds)
    m_kinds.emplace_back(item.kind, item.number);
}

void MyData::onPlayerGoldChanged(int chair, int gold) {
  if (!IsChair(chair, "gold")) return;
  // Stored before the event, so a listener that reads the seat finds the same gold as in the
  // argument.
  m_seats[static_cast<size_t>(chair)].gold = gold;
  Bus().DispatchEvent(kEvtGoldChanged, chair, gold);
}

const SeatRecord* MyData::localSeat() const {
  // A record does not prove that the player is still seated: leaving lowers m_seated but keeps
  // m_localChair.
  return m_localChair >= 0 && m_localChair < kChairCount ? &m_seats[static_cast<size_t>(m_localChair)]
                                                         : nullptr;
}

void MyData::onTableWelcomeNotify(const trelon::MSG_TABLE_WELCOME_NOTIFY& m) {
  // The local player is looked up before any event goes out, because viewIdFromSeatId depends on
  // m_localChair and listeners may place the other players with it. Winnings and kinds start
  // afresh with each such welcome.
  const uint32_t me = LocalUserId();
  for (const auto& entry : m.playersByUid) {
    const trelon::TGD_TABLE_PLAYER& player = entry.second;
    if (player.userId != me) continue;
    if (!IsChair(player.chair, "table welcome, local player")) continue;
    m_seated = true;
    m_welcomedHere = true;
    m_localChair = player.chair;
    m_totalWin = 0;
    m_kinds.clear();
    m_stats.clear();
  }
  // The old id is read before it is overwritten; the event's argument is 1 when the player comes
  // back to the same table. The seats are filled only after this event, one enter event per
  // player.
  const int previous = m_tableId;
  m_tableId = m.tableId;
  Bus().DispatchEvent(kEvtEnterTable, m_tableId == previous ? 1 : 0);
  for (const auto& entry : m.playersByUid) onPlayerEnterNotify(entry.second);
}

void MyData::onPlayerEnterNotify(const trelon::TGD_TABLE_PLAYER& player) {
  if (!IsChair(player.chair, "player enter")) return;
  SeatRecord& seat = m_seats[static_cast<size_t>(player.chair)];
  seat.userId = player.userId;
  seat.gold = player.gold;
  seat.vip = player.vipLevel;
  seat.nickname = player.nickName.Get();
  // A provisional size; the fish welcome or a cannon notice brings the real one.
  seat.size = firstSize();
  Bus().DispatchEvent(kEvtPlayerEnter, player.chair);
}

void MyData::onWelcomNotify(const MSG_FISH_NOTIFY_WELCOME& m) {
  m_previousStage = m_currentStage;
  m_currentStage = m.stage;
  // The new list must be complete before firstSize is asked, or the seats would be reset from the
  // old one. Seats the message does not mention keep that first size and get no event.
  m_sizes.clear();
  for (int size : m.sizes) m_sizes.push_back(size);
  for (SeatRecord& seat : m_seats) seat.size = firstSize();
  for (const auto& entry : m.seats) {
    const int chair = entry.first;
    if (!IsChair(chair, "fish welcome")) continue;
    m_seats[static_cast<size_t>(chair)].size = entry.second.size;
    // The second argument is 0 for a size learned on arrival and 1 in onAdjustPaoNotify for a
    // change during play. The size is stored first in both.
    Bus().DispatchEvent(kEvtPaoSizeSet, chair, 0);
    if (entry.second.lockFishId != 0) Bus().DispatchEvent(kEvtLockNotify, chair, entry.second.lockFishId);
  }
  // Sent last, when sizes and seats already belong to the new stage.
  Bus().DispatchEvent(kEvtStageSet, m_currentStage, m_previousStage);
}

void MyData::onChangeStageNotify(const MSG_FISH_NOTIFY_STAGE_CHANGED& m) {
  // Both stages are shifted before the event, so the stored pair agrees with its arguments. Fish
  // born in an earlier stage begin to hurry from their next update.
  m_previousStage = m_currentStage;
  m_currentStage = m.stage;
  Bus().DispatchEvent(kEvtStageSet, m_currentStage, m_previousStage);
}

void MyData::onAdjustPaoNotify(const MSG_FISH_ADJUST_PAO_NOTIFY& m) {
  if (!IsChair(m.chair, "cannon size")) return;
  m_seats[static_cast<size_t>(m.chair)].size = m.size;
  Bus().DispatchEvent(kEvtPaoSizeSet, m.chair, 1);
}

void MyData::onAddFishNotify(MSG_FISH_NOTIFY_ADD_FISH& m) { Bus().DispatchEvent(kEvtAddFish, Address(&m)); }

void MyData::onFireNotify(MSG_FISH_FIRE_NOTIFY& m) {
  if (!IsChair(m.chair, "fire")) return;
  Bus().DispatchEvent(kEvtFireNotify, Address(&m));
}

void MyData::onCaptureNotify(MSG_FISH_CAPTURE_NOTIFY& m) {
  if (!IsChair(m.chair, "capture")) return;
  // The chair is copied first: the listeners may not keep the message unchanged.
  const int chair = m.chair;
  Bus().DispatchEvent(kEvtCaptureNotify, Address(&m));
  // Only the local player's captures count towards the total and the tally by kind. Both are
  // updated after the dispatch, so listeners still read the values from before this capture.
  if (chair != m_localChair) return;
  // Held to 32 bits: the server's gold may be anything, the sum never wraps.
  const int64_t win = static_cast<int64_t>(m_totalWin) + m.gold;
  // With a total of 2147483000, a win of 1000 would give 2147484000 and is held at 2147483647.
  m_totalWin = static_cast<int>(win > INT32_MAX ? INT32_MAX : win < INT32_MIN ? INT32_MIN : win);
  for (const MSG_FISH_CAPTURE_NOTIFY_FishItem& fish : m.fishes) ++m_stats[fish.kind];
}

void MyData::onLockNotify(const MSG_FISH_LOCK_NOTIFY& m) {
  if (!IsChair(m.chair, "lock")) return;
  // The fish id is passed on even when it is 0, unlike in the fish welcome, where 0 raises no
  // event.
  Bus().DispatchEvent(kEvtLockNotify, m.chair, m.fishId);
}

void MyData::onPlayerLeaveNotify(const trelon::MSG_TABLE_PLAYER_LEAVE_NOTIFY& m) {
  if (!IsChair(m.chair, "player leave")) return;
  // Only the user id is cleared; gold, name and size stay in the record until the next player to
  // enter overwrites them.
  m_seats[static_cast<size_t>(m.chair)].userId = 0;
  Bus().DispatchEvent(kEvtPlayerLeave, m.chair);
  // Compared by user, not by chair, and only after the event, so listeners still find the local
  // player seated while they handle the departure.
  if (m.userId == LocalUserId()) m_seated = false;
}

// ---- MyKmatch ----

void MyKmatch::init() {
  INetManage& net = *INetManage::shareNetMgr();
  using gameengine::ListenTyped;
  ListenTyped<trelon::MSG_KMATCH_NOTIFY_RULES>(
      net, &m_host, [this](trelon::MSG_KMATCH_NOTIFY_RULES& m) { onNotifyRules(m); });
  ListenTyped<trelon::MSG_KMATCH_NOTIFY_STAGE_BEGIN>(
      net, &m_host, [this](trelon::MSG_KMATCH_NOTIFY_STAGE_BEGIN& m) { onNotifyStageBegin(m); });
  ListenTyped<trelon::MSG_KMATCH_NOTIFY_SCORE>(
      net, &m_host, [this](trelon::MSG_KMATCH_NOTIFY_SCORE& m) { onNotifyStageScore(m); });
  ListenTyped<trelon::MSG_KMATCH_NOTIFY_BE_OUT>(
      net, &m_host, [this](trelon::MSG_KMATCH_NOTIFY_BE_OUT& m) { onNotifyBeOut(m); });
}

void MyKmatch::clear() {
  m_host.Unlink();
  // Only the two flags fall. Rank, score and the rest keep their last values, so they mean
  // something only while a flag is up.
  m_inMatch = false;
  m_stageRunning = false;
}

void MyKmatch::onNotifyRules(const trelon::MSG_KMATCH_NOTIFY_RULES& m) {
  // The rules announce a match whose stage has not begun; until then the countdown shows the full
  // length.
  m_inMatch = true;
  m_stageRunning = false;
  m_matchName = m.matchName.Get();
  m_minutes = m.matchMinutes;
  // Minutes beyond what 32 bits of seconds hold are the server's noise: capped.
  const int64_t seconds = static_cast<int64_t>(m_minutes) * 60;
  // 5 minutes give 300 seconds, while 40000000 minutes would give 2400000000 and are held at
  // 2147483647.
  m_secondsLeft = static_cast<int>(seconds > INT32_MAX   ? INT32_MAX
                                   : seconds < INT32_MIN ? INT32_MIN
                                                         : seconds);
  Bus().DispatchEvent(kEvtMatchState);
}

void MyKmatch::onNotifyStageBegin(const trelon::MSG_KMATCH_NOTIFY_STAGE_BEGIN& m) {
  m_stageRunning = true;
  m_players = m.playersLeft;
  m_rank = m.rank;
  m_score = m.score;
  // The server's remaining time replaces the length worked out from the rules, as it does again
  // with each score of the local player.
  m_secondsLeft = m.secondsLeft;
  Bus().DispatchEvent(kEvtMatchState);
}

void MyKmatch::onNotifyStageScore(const trelon::MSG_KMATCH_NOTIFY_SCORE& m) {
  // Scores of other players are dropped without an event, so the rank and score held here are the
  // local player's.
  if (m.userId != LocalUserId()) return;
  m_rank = m.rank;
  m_score = m.score;
  m_boardValue = m.boardValue;
  m_secondsLeft = m.secondsLeft;
  Bus().DispatchEvent(kEvtMatchState);
}

void MyKmatch::onNotifyBeOut(trelon::MSG_KMATCH_NOTIFY_BE_OUT& m) {
  // The flags stay as they are; m_inMatch falls only in clear.
  Bus().DispatchEvent(kEvtMatchOut, Address(&m));
}

}  // namespace Fish
