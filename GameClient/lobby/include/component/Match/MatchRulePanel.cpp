/*
 * Puts the rules text on a full-window layer that takes touches ahead of what has a higher
 * priority number. init builds the sheet once from the profile, and the panel then stays until the
 * button or a tap beside the sheet leads to OnCloseClick, which removes it.
 */
#include "component/Match/MatchRulePanel.h"

#include "GameEngine/IGameEngine.h"
#include "UI/Button.h"
#include "engine/engine.h"

using engine::Point;

CMatchRulePanel* CMatchRulePanel::create(const MATCH_PROFILE& profile) {
  using Init = bool (CMatchRulePanel::*)(const MATCH_PROFILE&);
  return engine::createWith<CMatchRulePanel>(static_cast<Init>(&CMatchRulePanel::init), profile);
}

bool CMatchRulePanel::init(const MATCH_PROFILE& profile) {
  if (!CBaseLayer::init()) return false;
  setTouchPriority(-1000);
  const float s = m_scale = IGameEngine::shareGameEngine()->GetScreenScale();
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  const Point centre(win.width / 2, win.height / 2);
  if (engine::Sprite* bg = engine::Sprite::create("game/common/TableMatch/MatchRuleBg.png")) {
    bg->setScale(s);
    bg->setPosition(centre);
    addChild(bg);
  }
  // No width is given, so lines break only where RuleText puts a break. With the anchor at the top
  // left, further periods make the text grow downwards.
  m_pRule = engine::LabelTTF::create(match::RuleText(profile), "arial", 22 * s, engine::Size(),
                                     engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
  m_pRule->setColor(engine::Color3B(140, 85, 51));
  m_pRule->setAnchorPoint(Point(0, 1));
  m_pRule->setPosition(Point(centre.x - 246 * s, centre.y + 160 * s));
  addChild(m_pRule);
  CButton* close = CButton::create("game/common/TableMatch/RuleBtn.png");
  close->m_nPressStyle = 2;
  close->setScale(s);
  // Lower than the panel's -1000, so the button is asked before the panel, which claims whatever
  // reaches it.
  close->setPriority(-1001);
  close->setPosition(Point(centre.x, 100 * s));
  close->setButtonEvent(CButton::BtEvent_ReleasedInside, [this](CButton::BtEvent) { OnCloseClick(); });
  addChild(close);
  return true;
}

void CMatchRulePanel::OnCloseClick() { removeFromParentAndCleanup(true); }

bool CMatchRulePanel::onTouchBegan(engine::Touch*, engine::Event*) { return true; }

void CMatchRulePanel::onTouchEnded(engine::Touch* touch, engine::Event*) {
  const float s = m_scale;
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  // The sheet's area centred in the window. At s = 1 in a 1280 x 720 window it spans x 308 to 972
  // and y 13.5 to 706.5, so a tap at x 200 closes the panel and one at x 400, y 300 does not.
  const engine::Rect sheet(win.width / 2 - 332 * s, win.height / 2 - 346.5f * s, 664 * s, 693 * s);
  if (!sheet.containsPoint(convertTouchToNodeSpace(touch))) OnCloseClick();
}
