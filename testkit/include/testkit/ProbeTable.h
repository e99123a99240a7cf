// ProbeTable: a game table with no game, for the framework's own tests and the
// hostile-server harness: it records every event the table base raises, as text,
// and checks each player pointer it is given against the seats it was told of.
//
//   RegisterProbeModule(trelon::PID_LORD, 3);   // before seating; at most once per id
//   env.SeatAt(trelon::PID_LORD, testkit::GameTableEnv::Opponents(3, 0, 2));
//   ProbeTable* probe = ProbeTable::Running();
//   EXPECT_EQ(probe->events[0], "reset");
#pragma once

#include <map>
#include <string>
#include <vector>

#include "GameEngine/CTableBase.h"
#include "GameEngine/IGameModule.h"

class ProbeTable : public CTableBase {
 public:
  static ProbeTable* create(trelon::PID pid, int32_t chairCount);
  // The probe table on the running scene, or null.
  static ProbeTable* Running();

  void OnEventUserEnter(ITablePlayer* player, bool ready, bool playing, bool bit0, bool isLocal) override;
  void OnEventUserLeave(int32_t viewId, int32_t reserved) override;
  void OnEventUserDisconnect(ITablePlayer* player) override;
  void OnEventUserReconnect(ITablePlayer* player) override;
  void OnEventUserGoldUpdate(ITablePlayer* player) override;
  void OnEventUserReady(ITablePlayer* player) override;
  void OnEventUserReplace(ITablePlayer* player) override;
  void OnEventUpdateTableBaseGold() override;
  void OnEventPhraseChat(ITablePlayer* player, int32_t phraseId, const char* text) override;
  void OnEventEFaceChat(ITablePlayer* player, int32_t expressionId) override;
  void OnEventAudioChat(ITablePlayer* player, int32_t durationMs) override;
  void OnEventResetGame() override;
  void OnEventLeaveFailed(int32_t code) override;
  void OnEventLocalUserPeizhuoSucc(int32_t code) override;
  void OnEventLocalUserPeizhuoFailed(int32_t code) override;
  void startBKMusic(float dt) override;

  // What the table exposes to games, for the tests.
  using CTableBase::GetBaseScore;
  using CTableBase::GetChairCount;
  using CTableBase::GetSeats;
  using CTableBase::GetTableId;
  using CTableBase::GetWelcomeValue;
  using CTableBase::IsInMatch;
  using CTableBase::IsLeavePending;

  // The user id on each view (0 for an empty one); in 5008 the list in order.
  std::vector<int32_t> SeatUserIds() const;
  // Events since the last call, and cleared.
  std::vector<std::string> TakeEvents();

  std::vector<std::string> events;
  // Each view as the "game" holds it: the player it was last given there.
  std::map<int32_t, ITablePlayer*> views;
  // A player pointer the base raised that is not on its seats (a fault).
  int staleEvents = 0;

 private:
  bool OnSeats(ITablePlayer* player) const;
  void Note(ITablePlayer* player, const std::string& text);
};

// Makes pid's module build probe tables of chairCount chairs.
void RegisterProbeModule(trelon::PID pid, int32_t chairCount);
