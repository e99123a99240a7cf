/*
 * Puts a background, a spinner and a label over a dimmed window, in that order, so that later
 * children are drawn over earlier ones. Sizes and offsets follow the screen scale. An image that
 * fails to load only leaves its sprite out, and init fails only when the base layer's init does.
 */
#include "UI/WaitingLayer.h"

#include "UI/UiScale.h"
#include "engine/engine.h"

CWaitingLayer* CWaitingLayer::create(const char* text) {
  using Init = bool (CWaitingLayer::*)(const char*);
  // The cast picks the overload that takes a text, as init also names the base layer's.
  return engine::createWith<CWaitingLayer>(static_cast<Init>(&CWaitingLayer::init), text);
}

bool CWaitingLayer::init(const char* text) {
  engine::Resources::ScopedCaller caller("CWaitingLayer::init");
  if (!CBaseLayer::init()) return false;
  setColor(engine::Color3B(0, 0, 0));
  setOpacity(60);
  const float s = uikit::ScreenScale();
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  const engine::Point centre(win.width / 2, win.height / 2);

  if (engine::Sprite* bk = engine::Sprite::create("common/waitingBK.png")) {
    bk->setScale(s);
    bk->setPosition(centre);
    addChild(bk);
  }
  if (engine::Sprite* spinner = engine::Sprite::create("common/waitingAni.png")) {
    spinner->setScale(s);
    spinner->setPosition(centre);
    addChild(spinner);
    spinner->runAction(engine::RepeatForever::create(engine::RotateBy::create(2.0f, 360)));
  }
  m_pLabel = engine::LabelTTF::create(text ? text : "", "arial", 22 * s);
  if (m_pLabel) {
    m_pLabel->setPosition(engine::Point(win.width / 2, win.height / 2 - 70 * s));
    m_pLabel->setColor(engine::Color3B(1, 173, 255));
    addChild(m_pLabel);
  }
  return true;
}

void CWaitingLayer::setText(const char* text) {
  if (m_pLabel) m_pLabel->setString(text ? text : "");
}
