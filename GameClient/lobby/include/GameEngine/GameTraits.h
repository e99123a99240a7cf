// Display names and lobby icons of the game ids.
#pragma once

class GameTraits {
 public:
  // "未知" for an id without a name.
  static const char* GetGameName(int gameId);
  // "lobby/gameIcon/ZhaJinHua.png" for an id without an icon of its own.
  static const char* GetGameButtonImage(int gameId);
};
