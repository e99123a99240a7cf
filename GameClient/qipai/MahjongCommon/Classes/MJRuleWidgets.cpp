/*
 * Fills the shared table background from one rule set's traits: the constructor builds the image
 * paths once, and the header's getters return pointers into them, valid as long as the widget
 * lives.
 */
#include "MJRuleWidgets.h"

#include "GameEngine/IGameEngine.h"
#include "engine/Director.h"

MJRuleBK::MJRuleBK(const MJCore::RuleTraits& traits, MJCardFactory factory)
    : MJWithCardFactory<BaseMJBK>(factory), traits_(traits) {
  // Order matters: the getters read res_ by fixed index, so "timerBK.png" must stay at 2 and
  // "light_0.png" at 7.
  static const char* const kNames[15] = {"tableBK.png",   "table_logo.png",  "timerBK.png",  "top_left.png",
                                         "top_right.png", "baseGoldRes.png", "timerRes.png", "light_0.png",
                                         "light_1.png",   "light_2.png",     "light_3.png",  "chair_0.png",
                                         "chair_1.png",   "chair_2.png",     "chair_3.png"};
  for (int i = 0; i < 15; ++i) res_[i] = traits.folder + "bk/" + kNames[i];
}

engine::Point MJRuleBK::PosBaseGold() const {
  engine::Size win = engine::Director::getInstance()->getWinSize();
  // Only the offset from the window's centre is scaled.
  const float s = IGameEngine::shareGameEngine()->GetScreenScale();
  return engine::Point(win.width / 2 + traits_.baseGoldOffset.x * s,
                       win.height / 2 + traits_.baseGoldOffset.y * s);
}
