// Global client state (see IGlobalData.h).
#pragma once

#include "GameEngine/IGlobalData.h"

// Holds client-wide state in plain members for the rest of the client to read and set. The state
// setters defined inline only touch memory, while the quick-start game is loaded on demand. Time
// conversion rests on serverTimeOffset_, which is 0 until setServerTime runs, so server and local
// time are equal before that.
class CGlobalData : public IGlobalData {
 public:
  CGlobalData() = default;

  int32_t GetGameState() override { return gameState_; }
  void SetGameState(int32_t state) override { gameState_ = state; }
  int32_t GetLobbyState() override { return lobbyState_; }
  void SetLobbyState(int32_t state) override { lobbyState_ = state; }
  int32_t GetLobbyGameId() override { return lobbyGameId_; }
  void SetLobbyGameId(int32_t gameId) override { lobbyGameId_ = gameId; }
  int32_t GetQuickStartRoom() override;
  void SetQuickStartRoom(int32_t gameId) override;
  void setServerTime(int64_t serverTime) override;
  int64_t getServerTime() override;
  int32_t getServerTimeOffset() override { return serverTimeOffset_; }
  int64_t ChangeLocalToServerTime(int64_t t) override { return t + serverTimeOffset_; }
  int64_t ChangeServerToLocalTime(int64_t t) override { return t - serverTimeOffset_; }
  const char* GetDefaultHead() override;
  const char* GetDefaultHead(int32_t sex) override;
  const char* _GetDefaultHead(bool flag) override;
  bool IsPumpShowchongToday() override { return true; }
  bool IsPumpSigninToday() override;
  virtual ~CGlobalData() = default;

 private:
  int32_t gameState_ = 0;
  int32_t lobbyState_ = 0;
  int32_t lobbyGameId_ = 0;
  int32_t quickStartGame_ = 0;
  // Tells "not loaded yet" apart from a quick-start game whose id is 0.
  bool quickStartRead_ = false;
  int32_t serverTimeOffset_ = 0;
};
