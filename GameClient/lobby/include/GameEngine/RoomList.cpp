#include "GameEngine/RoomList.h"

#include "GameEngine/Catalogue.h"
#include "GameEngine/INetManage.h"
#include "GameEngine/NetEvent.h"
#include "GameEngine/ServiceClock.h"
#include "util/ClientEvents.h"

void RoomList::Attach(INetManage& net) {
  weakHost_.Unlink();
  net.AddListener(
      trelon::MSG_KMATCH_NOTIFY_SIGNED::kOpcode,
      [this](int32_t, int32_t, int64_t a, int64_t) {
        trelon::MSG_KMATCH_NOTIFY_SIGNED notify;
        if (!gameengine::ParseEvent(a, notify)) return;
        for (const auto& id : notify.roundIds) signedRounds_.insert(id.Get());
      },
      &weakHost_, 0);
  net.AddListener(
      Kestov::CLIENT_EVENT_DISCONNECTED,
      [this](int32_t, int32_t, int64_t, int64_t) { signedRounds_.clear(); }, &weakHost_, 0);
}

void RoomList::Clear() {
  weakHost_.Unlink();
  kinds_.clear();
  matches_.clear();
  signedRounds_.clear();
}

void RoomList::Reset(const trelon::TGD_ROOM_LIST& rooms) {
  if (!kinds_.empty()) return;
  for (const trelon::TGD_ROOM& room : rooms.rooms) {
    std::vector<GameInfo>& games = kinds_[room.kind];
    GameInfo* game = nullptr;
    for (GameInfo& g : games) {
      if (g.gameId == room.gameId) game = &g;
    }
    if (!game) {
      games.push_back(GameInfo{room.gameId, {}});
      game = &games.back();
    }
    game->rooms.push_back(room);
  }
}

const RoomList::GameInfo* RoomList::GetGameInfoByGameId(int32_t gameId) const {
  for (const auto& kind : kinds_) {
    for (const GameInfo& g : kind.second) {
      if (g.gameId == gameId) return &g;
    }
  }
  return nullptr;
}

const trelon::TGD_ROOM* RoomList::GetGameInfoFromId(int32_t gameId, int32_t value) const {
  for (const auto& kind : kinds_) {
    for (const GameInfo& g : kind.second) {
      if (g.gameId != gameId) continue;
      for (const trelon::TGD_ROOM& room : g.rooms) {
        if (room.grade == value) return &room;
      }
    }
  }
  return nullptr;
}

int32_t RoomList::GetKindIdByGameId(int32_t gameId) const {
  for (const auto& kind : kinds_) {
    for (const GameInfo& g : kind.second) {
      if (g.gameId == gameId) return kind.first;
    }
  }
  return 1;
}

void RoomList::Reset(int32_t gameId, const trelon::TGD_KMATCH_ROUND_LIST& rounds) {
  for (auto it = matches_.begin(); it != matches_.end(); ++it) {
    if (it->gameId == gameId) {
      matches_.erase(it);
      break;
    }
  }
  if (rounds.rounds.empty()) return;
  MatchInfo info;
  info.gameId = gameId;
  info.fetchTime = gameengine::NowSeconds();
  info.rounds.assign(rounds.rounds.begin(), rounds.rounds.end());
  matches_.push_back(std::move(info));
}

const RoomList::MatchInfo* RoomList::GetMatchInfoByGameId(int32_t gameId) const {
  for (const MatchInfo& m : matches_) {
    if (m.gameId == gameId) return &m;
  }
  return nullptr;
}

bool RoomList::MatchDataExpires(int32_t gameId) const {
  const MatchInfo* m = GetMatchInfoByGameId(gameId);
  return !m || m->fetchTime + kMatchDataLifetime <= gameengine::NowSeconds();
}

const trelon::TGD_KMATCH_ROUND_LIST_Item* RoomList::GetMatchInfoByMatchId(int32_t gameId,
                                                                          int32_t roundId) const {
  const MatchInfo* m = GetMatchInfoByGameId(gameId);
  if (!m) return nullptr;
  for (const auto& item : m->rounds) {
    if (item.roundId == roundId) return &item;
  }
  return nullptr;
}

const trelon::TGD_KMATCH_ROUND_LIST_Item* RoomList::GetMatchItem(int32_t gameId, int32_t roundId) const {
  return GetMatchInfoByMatchId(gameId, roundId);
}

trelon::TGD_KMATCH_ROUND_LIST_Item* RoomList::FindRound(int32_t gameId, int32_t roundId) {
  return const_cast<trelon::TGD_KMATCH_ROUND_LIST_Item*>(GetMatchInfoByMatchId(gameId, roundId));
}

void RoomList::UpdateMatchData(const trelon::MSG_KMATCH_ROUND_STATES_REPLY& states) {
  for (const auto& item : states.states) {
    trelon::TGD_KMATCH_ROUND_LIST_Item* round = FindRound(states.gameId, item.roundId);
    if (!round) continue;
    round->startTime = item.startTime.Get();
    round->signedCount = item.signedCount.Get();
  }
}

void RoomList::MatchSignup(int32_t gameId, int32_t roundId, uint32_t value5, int32_t value7) {
  signedRounds_.insert(roundId);
  if (trelon::TGD_KMATCH_ROUND_LIST_Item* round = FindRound(gameId, roundId)) {
    round->startTime = value5;
    round->signedCount = value7;
  }
}

void RoomList::MatchSignoff(int32_t gameId, int32_t roundId, uint32_t value5, int32_t value7) {
  signedRounds_.erase(roundId);
  if (trelon::TGD_KMATCH_ROUND_LIST_Item* round = FindRound(gameId, roundId)) {
    round->startTime = value5;
    round->signedCount = value7;
  }
}

void RoomList::MatchSignoff(int32_t, int32_t roundId) { signedRounds_.erase(roundId); }

bool RoomList::IsMatchIdSigned(int32_t roundId) const { return signedRounds_.count(roundId) != 0; }
