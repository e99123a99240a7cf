/*
 * Turns what the table base raises into short texts that a test can compare, and watches that the
 * players it hands out are on its seats. Registration stores a chair count per pid, which the
 * module looks up when a table is wanted. Events that carry a player check that pointer against
 * the seats, count a mismatch in staleEvents and append their text to events, which the test reads
 * or takes.
 */
#include "testkit/ProbeTable.h"

#include <algorithm>
#include <map>

#include "GameEngine/CTableScene.h"
#include "engine/engine.h"

namespace {

std::map<trelon::PID, int32_t>& ProbeChairs() {
  static std::map<trelon::PID, int32_t> chairs;
  return chairs;
}

class ProbeModule : public IGameModule {
 public:
  // The chair count is read at each creation, so registering a pid again affects the next table
  // and not a running one; an unregistered pid gives null.
  CTableBase* CreateTable(trelon::PID pid) override {
    auto it = ProbeChairs().find(pid);
    return it == ProbeChairs().end() ? nullptr : ProbeTable::create(pid, it->second);
  }
};

IGameModule* ProbeModuleObject() {
  static ProbeModule module;
  return &module;
}

std::string Who(ITablePlayer* player) {
  return player ? std::to_string(player->GetUserId()) : std::string("null");
}

}  // namespace

void RegisterProbeModule(trelon::PID pid, int32_t chairCount) {
  ProbeChairs()[pid] = chairCount;
  if (!IsGameModuleBuilt(pid)) RegisterGameModule(pid, &ProbeModuleObject);
}

ProbeTable* ProbeTable::create(trelon::PID pid, int32_t chairCount) {
  auto* table = new ProbeTable;
  table->init(pid, chairCount);
  // A local player who is already on the table needs no matching request. The check comes after
  // init, which is given the pid and chair count.
  if (!table->IsLocalPlayerOnTable()) table->SendPeizhuoRequest();
  table->autorelease();
  return table;
}

ProbeTable* ProbeTable::Running() { return dynamic_cast<ProbeTable*>(CTableScene::RunningTable()); }

// Compares addresses and never reads the player, so even a pointer whose player is gone can be
// looked up.
bool ProbeTable::OnSeats(ITablePlayer* player) const {
  const auto& seats = GetSeats();
  return std::find(seats.begin(), seats.end(), player) != seats.end();
}

// A null player is recorded but not counted as stale here, unlike in OnEventUserEnter, where null
// counts as a fault.
void ProbeTable::Note(ITablePlayer* player, const std::string& text) {
  if (player && !OnSeats(player)) ++staleEvents;
  events.push_back(text);
}

void ProbeTable::OnEventUserEnter(ITablePlayer* player, bool ready, bool playing, bool bit0, bool isLocal) {
  if (!player || !OnSeats(player)) ++staleEvents;
  if (player) views[player->GetViewId()] = player;
  events.push_back("enter " + Who(player) + " chair " + std::to_string(player ? player->GetChairId() : -1) +
                   " view " + std::to_string(player ? player->GetViewId() : -1) + (ready ? " ready" : "") +
                   (playing ? " playing" : "") + (bit0 ? " bit0" : "") + (isLocal ? " local" : ""));
}

void ProbeTable::OnEventUserLeave(int32_t viewId, int32_t) {
  // The game lets go of the view's player here: it must still be on the seats.
  auto it = views.find(viewId);
  if (it != views.end() && !OnSeats(it->second)) ++staleEvents;
  // After a reset the view may have no entry; then nothing is checked or erased, but the event is
  // still recorded.
  views.erase(viewId);
  events.push_back("leave view " + std::to_string(viewId));
}

void ProbeTable::OnEventUserDisconnect(ITablePlayer* player) { Note(player, "disconnect " + Who(player)); }
void ProbeTable::OnEventUserReconnect(ITablePlayer* player) { Note(player, "reconnect " + Who(player)); }

void ProbeTable::OnEventUserGoldUpdate(ITablePlayer* player) {
  Note(player, "gold " + Who(player) + " " + std::to_string(player ? player->GetGold() : 0) + " score " +
                   std::to_string(player ? player->GetMatchScore() : 0));
}

void ProbeTable::OnEventUserReady(ITablePlayer* player) { Note(player, "ready " + Who(player)); }
void ProbeTable::OnEventUserReplace(ITablePlayer* player) { Note(player, "replace " + Who(player)); }
void ProbeTable::OnEventUpdateTableBaseGold() { events.push_back("base " + std::to_string(GetBaseScore())); }

// A null text counts as empty and leaves the trailing space: phrase 3 from user 8001 reads "phrase
// 8001 3 ".
void ProbeTable::OnEventPhraseChat(ITablePlayer* player, int32_t phraseId, const char* text) {
  Note(player, "phrase " + Who(player) + " " + std::to_string(phraseId) + " " + (text ? text : ""));
}

void ProbeTable::OnEventEFaceChat(ITablePlayer* player, int32_t expressionId) {
  Note(player, "face " + Who(player) + " " + std::to_string(expressionId));
}

void ProbeTable::OnEventAudioChat(ITablePlayer* player, int32_t durationMs) {
  Note(player, "audio " + Who(player) + " " + std::to_string(durationMs));
}

void ProbeTable::OnEventResetGame() {
  // The game clears its seats' views with the hand.
  views.clear();
  events.push_back("reset");
}

void ProbeTable::OnEventLeaveFailed(int32_t code) {
  // Recorded before the base class runs, so any event the base raises in turn is listed after this
  // one.
  events.push_back("leave failed " + std::to_string(code));
  CTableBase::OnEventLeaveFailed(code);
}

void ProbeTable::OnEventLocalUserPeizhuoSucc(int32_t code) {
  events.push_back("peizhuo ok " + std::to_string(code));
}

void ProbeTable::OnEventLocalUserPeizhuoFailed(int32_t code) {
  events.push_back("peizhuo failed " + std::to_string(code));
  CTableBase::OnEventLocalUserPeizhuoFailed(code);
}

void ProbeTable::startBKMusic(float) { events.push_back("music"); }

std::vector<int32_t> ProbeTable::SeatUserIds() const {
  std::vector<int32_t> ids;
  // Empty seats give 0 instead of being skipped, so an index in the result matches the same index
  // in GetSeats().
  for (ITablePlayer* player : GetSeats()) ids.push_back(player ? player->GetUserId() : 0);
  return ids;
}

std::vector<std::string> ProbeTable::TakeEvents() {
  std::vector<std::string> taken;
  taken.swap(events);
  return taken;
}
