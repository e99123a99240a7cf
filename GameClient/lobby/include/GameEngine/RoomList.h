// The client's view of the platform's games: kinds, games and rooms from the login
// reply (filled once per process), the knock-out rounds fetched per game, and the
// rounds the local user signed up for. Reached through
// Kestov::SingletonObjectT<RoomList>::instance().
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "GameEngine/Catalogue.h"
#include "util/EventDispatcher.h"

class INetManage;

class RoomList {
 public:
  struct GameInfo {
    int32_t gameId = 0;
    std::vector<trelon::TGD_ROOM> rooms;
  };
  struct MatchInfo {
    int32_t gameId = 0;
    int64_t fetchTime = 0;
    std::vector<trelon::TGD_KMATCH_ROUND_LIST_Item> rounds;
  };
  // A game's rounds are fetched again once this old.
  static constexpr int64_t kMatchDataLifetime = 600;

  RoomList() = default;
  ~RoomList() { weakHost_.Unlink(); }

  // Follows the knock-out sign-ups and the disconnections of the network manager
  // (the services do this once built; again after their reset).
  void Attach(INetManage& net);
  // Forgets everything and stops listening (the services' reset).
  void Clear();

  // Fills the kinds from the login reply's rooms, only while none is stored.
  void Reset(const trelon::TGD_ROOM_LIST& rooms);
  const GameInfo* GetGameInfoByGameId(int32_t gameId) const;
  // The first room of the game whose grade (field 4) is value.
  const trelon::TGD_ROOM* GetGameInfoFromId(int32_t gameId, int32_t value) const;
  // 1 when no kind has the game.
  int32_t GetKindIdByGameId(int32_t gameId) const;
  const std::map<int32_t, std::vector<GameInfo>>& kinds() const { return kinds_; }

  // Replaces the game's rounds (none when the list is empty).
  void Reset(int32_t gameId, const trelon::TGD_KMATCH_ROUND_LIST& rounds);
  const MatchInfo* GetMatchInfoByGameId(int32_t gameId) const;
  bool MatchDataExpires(int32_t gameId) const;
  const trelon::TGD_KMATCH_ROUND_LIST_Item* GetMatchInfoByMatchId(int32_t gameId, int32_t roundId) const;
  const trelon::TGD_KMATCH_ROUND_LIST_Item* GetMatchItem(int32_t gameId, int32_t roundId) const;
  void UpdateMatchData(const trelon::MSG_KMATCH_ROUND_STATES_REPLY& states);
  void MatchSignup(int32_t gameId, int32_t roundId, uint32_t value5, int32_t value7);
  void MatchSignoff(int32_t gameId, int32_t roundId, uint32_t value5, int32_t value7);
  void MatchSignoff(int32_t gameId, int32_t roundId);
  bool IsMatchIdSigned(int32_t roundId) const;

 private:
  trelon::TGD_KMATCH_ROUND_LIST_Item* FindRound(int32_t gameId, int32_t roundId);

  Kestov::WeakHost weakHost_;
  std::map<int32_t, std::vector<GameInfo>> kinds_;
  std::vector<MatchInfo> matches_;
  std::set<int32_t> signedRounds_;
};
