// Global client state: the lobby's and game's screen state, the quick-start game,
// the server-time offset, default avatars and the once-a-day pop-up gate.
#pragma once

#include <cstdint>

class IGlobalData {
 public:
  // Created on first use, never freed.
  static IGlobalData* sharedGlobalData();

  virtual int32_t GetGameState() = 0;
  virtual void SetGameState(int32_t state) = 0;
  virtual int32_t GetLobbyState() = 0;
  virtual void SetLobbyState(int32_t state) = 0;
  virtual int32_t GetLobbyGameId() = 0;
  virtual void SetLobbyGameId(int32_t gameId) = 0;
  virtual int32_t GetQuickStartRoom() = 0;
  // Stores the game and persists it as "quickGame".
  virtual void SetQuickStartRoom(int32_t gameId) = 0;
  // Server time in seconds since 1970; keeps its offset to the device clock.
  virtual void setServerTime(int64_t serverTime) = 0;
  virtual int64_t getServerTime() = 0;
  virtual int32_t getServerTimeOffset() = 0;
  virtual int64_t ChangeLocalToServerTime(int64_t t) = 0;
  virtual int64_t ChangeServerToLocalTime(int64_t t) = 0;
  // The default head image of the local user's sex.
  virtual const char* GetDefaultHead() = 0;
  virtual const char* GetDefaultHead(int32_t sex) = 0;
  virtual const char* _GetDefaultHead(bool flag) = 0;
  virtual bool IsPumpShowchongToday() = 0;
  // False on the first call of each local day, true afterwards.
  virtual bool IsPumpSigninToday() = 0;

 protected:
  ~IGlobalData() = default;
};
