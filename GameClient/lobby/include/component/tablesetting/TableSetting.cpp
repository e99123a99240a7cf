/*
 * Shows three toggle buttons whose pictures mirror the mute switches kept by IGameEngine. A click
 * reads its switch, stores the opposite and calls flip, which puts a newly built button in place
 * of the old one. The Toggle value is the index shared by kTogglePlaces, m_buttons and the array
 * of states in init, so their order must stay the same.
 */
#include "component/tablesetting/TableSetting.h"

#include <algorithm>

#include "GameEngine/IGameEngine.h"
#include "UI/Button.h"
#include "component/panelkit/CentredPanel.h"
#include "engine/Director.h"
#include "engine/ResourceManifest.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/Types.h"
#include "util/MyLog.h"

namespace {

const char kOn[] = "game/common/TableSetting/btn_on.png";
const char kOff[] = "game/common/TableSetting/btn_off.png";
// Positions inside the content picture, so they scale with it.
const engine::Point kTogglePlaces[3] = {{353, 275}, {353, 176}, {353, 77}};

IGameEngine* services() { return IGameEngine::shareGameEngine(); }

}  // namespace

bool CTableSetting::init() {
  engine::Resources::ScopedCaller caller("CTableSetting::init");
  if (!CBaseLayer::init()) return false;
  setColor(engine::Color3B(0, 0, 0));
  setOpacity(127);
  const float s = services()->GetScreenScale();
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  const engine::Point centre(win.width / 2, win.height / 2);

  // The frame is only a backdrop and may be missing; the content picture below is required because
  // it carries the buttons.
  if (CSprite9* panel = panelkit::CreateTipFrame(m_panelSize)) {
    panel->setAnchorPoint(engine::Point(0.5f, 0.5f));
    panel->setPosition(centre);
    panel->setScale(s);
    addChild(panel);
  }
  m_pContent = engine::Sprite::create("game/common/TableSetting/content.png");
  if (!m_pContent) {
    MyLog("CTableSetting", "no content picture: no settings panel");
    return false;  // the toggles have nowhere to go
  }
  m_pContent->setPosition(centre);
  m_pContent->setScale(s);
  addChild(m_pContent);

  // Listed in the order of the Toggle values, because the loop uses the index as the toggle.
  const bool muted[3] = {IsBGMusicMute(), IsSndEffectMute(), IsVoiceChatMute()};
  for (int toggle = 0; toggle < 3; ++toggle) {
    CButton* button = makeToggle(toggle, muted[toggle]);
    m_pContent->addChild(button);
    m_buttons.push_back(button);
  }
  return true;
}

CButton* CTableSetting::makeToggle(int toggle, bool muted) {
  engine::Resources::ScopedCaller caller("CTableSetting");
  // The picture is chosen here once, from the state passed in; a later change of state needs a new
  // button.
  CButton* button = CButton::create(muted ? kOff : kOn);
  button->m_nPressStyle = 0;
  button->setPosition(kTogglePlaces[toggle]);
  button->setButtonEvent(CButton::BtEvent_ReleasedInside, [this, toggle](CButton::BtEvent) {
    if (toggle == Toggle_BGMusic)
      OnBGMusicClick();
    else if (toggle == Toggle_SndEffect)
      OnSndEffectClick();
    else
      OnVoiceChatClick();
  });
  return button;
}

void CTableSetting::flip(int toggle, bool muted) {
  CButton* old = m_buttons[toggle];
  CButton* button = makeToggle(toggle, muted);
  // A new button has not been through setTouchPriority, so it gets its priority here. With the
  // panel at -1000 it is -1001, and lower numbers are asked first.
  button->setPriority(getTouchPriority() - 1);
  old->removeFromParentAndCleanup(true);
  m_pContent->addChild(button);
  // The slot must be refilled, since setTouchPriority and GetToggle go through m_buttons and the
  // old button has been removed.
  m_buttons[toggle] = button;
}

void CTableSetting::OnBGMusicClick() {
  // Read once and used for both the switch and the picture, so the two cannot disagree.
  const bool mute = !IsBGMusicMute();
  SetBGMusicMute(mute);
  flip(Toggle_BGMusic, mute);
}

void CTableSetting::OnSndEffectClick() {
  const bool mute = !IsSndEffectMute();
  SetSndEffectMute(mute);
  flip(Toggle_SndEffect, mute);
}

void CTableSetting::OnVoiceChatClick() {
  const bool mute = !IsVoiceChatMute();
  SetVoiceChatMute(mute);
  flip(Toggle_VoiceChat, mute);
}

bool CTableSetting::IsBGMusicMute() { return services()->IsBGMusicMute(); }
bool CTableSetting::IsSndEffectMute() { return services()->IsSndEffectMute(); }
bool CTableSetting::IsVoiceChatMute() { return services()->IsVoiceChatMute(); }
void CTableSetting::SetBGMusicMute(bool mute) { services()->SetBGMusicMute(mute); }
void CTableSetting::SetSndEffectMute(bool mute) { services()->SetSndEffectMute(mute); }
void CTableSetting::SetVoiceChatMute(bool mute) { services()->SetVoiceChatMute(mute); }

void CTableSetting::setTouchPriority(int priority) {
  if (priority == getTouchPriority()) return;
  CBaseLayer::setTouchPriority(priority);
  for (CButton* button : m_buttons) button->setPriority(priority);
}

CButton* CTableSetting::GetToggle(int toggle) const {
  // Negative numbers give null as well, and so does every index before init has filled the list.
  return toggle >= 0 && toggle < static_cast<int>(m_buttons.size()) ? m_buttons[toggle] : nullptr;
}

// Claiming the touch is what brings its end to onTouchEnded, where a tap outside is detected.
bool CTableSetting::onTouchBegan(engine::Touch*, engine::Event*) { return true; }

void CTableSetting::onTouchEnded(engine::Touch* touch, engine::Event*) {
  const float s = services()->GetScreenScale();
  // Nothing may follow the removal, which can destroy the panel. Size and scale are the ones init
  // used for the frame.
  if (panelkit::IsOutsideCentredPanel(this, touch, m_panelSize, s)) removeFromParentAndCleanup(true);
}
