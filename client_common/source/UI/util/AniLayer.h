// AniLayerT<Base>: a full-screen panel that slides in from the left on opening
// and out to the left on closing.
//
// Opening: the running scene moves right by one window width over 0.5 s while
// the content layer waits at (-W, 0); at the end both snap back to their rest
// positions together, so the content appears to come in from the left.
// Closing: the scene jumps to (W, 0) while the content jumps to (-W, 0) (the
// content stays where it is on the screen), then the scene slides back over
// 0.5 s; only then is the close callback called (once) and the panel removed.
// A second close request while closing is ignored.
#pragma once

#include <functional>

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Types.h"

template <class Base>
class AniLayerT : public Base {
 public:
  using CloseCallback = std::function<void()>;

  bool init() override {
    if (!Base::init()) return false;
    const float W = engine::Director::getInstance()->getWinSize().width;
    m_pContentLayer = engine::Layer::create();
    m_pContentLayer->setAnchorPoint(engine::Point(0.5f, 0.5f));
    this->addChild(m_pContentLayer);
    m_pContentLayer->setPosition(engine::Point(-W, 0));
    engine::Node* scene = engine::Director::getInstance()->getRunningScene();
    engine::FiniteTimeAction* finished =
        engine::CallFunc::create(this, callfunc_selector(AniLayerT::OnInitFinished));
    if (scene) {
      scene->runAction(engine::Sequence::create(engine::MoveTo::create(0.5f, engine::Point(W, 0)),
                                                engine::Place::create(engine::Point(0, 0)), finished,
                                                nullptr));
      m_pContentLayer->runAction(engine::Sequence::create(
          engine::DelayTime::create(0.5f), engine::Place::create(engine::Point(0, 0)), nullptr));
    } else {
      // Built before any scene runs: nothing to slide, the content comes in on time.
      m_pContentLayer->runAction(engine::Sequence::create(
          engine::DelayTime::create(0.5f), engine::Place::create(engine::Point(0, 0)), finished, nullptr));
    }
    return true;
  }

  void OnInitFinished() { m_bOpened = true; }

  void StartCloseAction() {
    if (m_bClosing) return;
    m_bClosing = true;
    const float W = engine::Director::getInstance()->getWinSize().width;
    engine::FiniteTimeAction* finished =
        engine::CallFunc::create(this, callfunc_selector(AniLayerT::OnCloseActionFinished));
    engine::Node* scene = engine::Director::getInstance()->getRunningScene();
    m_pContentLayer->setPosition(engine::Point(-W, 0));
    if (scene) {
      scene->runAction(engine::Sequence::create(engine::Place::create(engine::Point(W, 0)),
                                                engine::MoveTo::create(0.5f, engine::Point(0, 0)), finished,
                                                nullptr));
    } else {
      this->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f), finished, nullptr));
    }
  }

  void OnCloseActionFinished() {
    this->retain();  // the callback may drop the opener's last reference
    CloseCallback callback = m_closeCallback;
    if (callback) callback();
    this->removeFromParentAndCleanup(true);
    this->release();
  }

  void setCloseCallback(const CloseCallback& callback) { m_closeCallback = callback; }
  engine::Layer* getContentLayer() const { return m_pContentLayer; }
  bool isOpened() const { return m_bOpened; }
  bool isClosing() const { return m_bClosing; }

 protected:
  engine::Layer* m_pContentLayer = nullptr;
  CloseCallback m_closeCallback;
  bool m_bClosing = false;
  bool m_bOpened = false;
};
