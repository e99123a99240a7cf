/*
 * Looks up the name and button image of each game id in a table of cases, covering ids with
 * entries of their own and ids that fall back to a default.
 */
#include "GameEngine/GameTraits.h"

#include <gtest/gtest.h>

namespace {

TEST(GameTraits, NamesAndIcons) {
  struct Case {
    int id;
    const char* name;
    const char* icon;
  } cases[] = {
      {5001, "斗地主", "lobby/gameIcon/Lord.png"},
      {5008, "得州扑克", "lobby/gameIcon/DeZhouPuKe.png"},
      {6008, "大同麻将", "lobby/gameIcon/DaTongMj.png"},
      {6019, "保定麻将", "lobby/gameIcon/ZhaJinHua.png"},  // a name but no icon of its own
      {6030, "大众麻将", "lobby/gameIcon/GBMJ.png"},
      {7003, "深海捕鱼", "lobby/gameIcon/Fish.png"},
      {1234, "未知", "lobby/gameIcon/ZhaJinHua.png"},
      {0, "未知", "lobby/gameIcon/ZhaJinHua.png"},
  };
  // The id is streamed so that a failing row can be identified.
  for (const Case& c : cases) {
    EXPECT_STREQ(GameTraits::GetGameName(c.id), c.name) << c.id;
    EXPECT_STREQ(GameTraits::GetGameButtonImage(c.id), c.icon) << c.id;
  }
}

}  // namespace
