/*
 * Stacks a background, a microphone and a clock label on one sprite, then lets a timer started in
 * init rewrite the clock from the time summed in m_fElapsed.
 */
#include "component/tablechat/VoiceChatTip.h"

#include <cstdio>

#include "UI/Animate/AnimatePacker.h"
#include "UI/Toast.h"
#include "util/MyLog.h"

namespace {

const engine::Size kSize(130, 130);

}  // namespace

bool CVoiceChatTip::init() {
  engine::Resources::ScopedCaller caller("CVoiceChatTip::init");
  if (!engine::Sprite::init()) return false;
  if (CToast* background = CToast::create(engine::Sprite::create(), true, kSize)) {
    background->setAnchorPoint(engine::Point(0, 0));
    background->setPosition(engine::Point(0, 0));
    addChild(background);
  }
  engine::Sprite* microphone = engine::Sprite::create();
  microphone->setAnchorPoint(engine::Point(0.5f, 0.5f));
  microphone->setPosition(engine::Point(65, 85));
  if (engine::Animate* animate = Singleton<AnimatePacker>::getInstance()->getAnimate("VoiceChatTip"))
    microphone->runAction(engine::RepeatForever::create(animate));
  else
    MyLog("CVoiceChatTip", "no animation VoiceChatTip: the microphone stays still");
  addChild(microphone);
  m_pClock = engine::LabelTTF::create("00:00", "arial", 26);
  m_pClock->setPosition(engine::Point(65, 30));
  addChild(m_pClock);
  setContentSize(kSize);
  setAnchorPoint(engine::Point(0.5f, 0.5f));
  // The first tick comes after a delay of one second, so the clock reads 00:00 until then.
  schedule(schedule_selector(CVoiceChatTip::onTimer), 1.0f, engine::kRepeatForever, 1.0f);
  return true;
}

void CVoiceChatTip::onTimer(float dt) {
  // Summing the real intervals keeps late ticks from slowing the clock. The fraction is cut off,
  // not rounded: 65.9 becomes 65 and shows as 01:05.
  m_fElapsed += dt;
  const int seconds = static_cast<int>(m_fElapsed);
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
  m_pClock->setString(text);
}
