/*
 * Shows the promotion as a stack of pictures around the window centre, each running its own
 * endless animation from init on. The animations need no further control; after init the dialog
 * only reacts to the pay button, the close button and taps outside the frame. Star timings are
 * random, so the stars twinkle out of step.
 */
#include "ShouChongLayer.h"

#include <cstdlib>

#include "GameEngine/IAgent.h"
#include "GameEngine/ServiceClock.h"
#include "UI/Button.h"
#include "util/StringFormat.h"

using engine::Point;

// The span is the distance between a and b, and b itself is never drawn: (1, 4) gives 1, 2 or 3.
// With b below a the result still counts up from a, so (4, 1) gives 4, 5 or 6.
int CShouChongLayer::RandA2B(int a, int b) {
  const long span = std::labs(static_cast<long>(b) - a);
  // Equal bounds would otherwise mean a remainder by zero.
  if (span == 0) return a;
  return a + static_cast<int>(gameengine::RandomDraw() % span);
}

bool CShouChongLayer::init() {
  if (!CLobbyDialog::init()) return false;
  const engine::Size win = LobbyWinSize();
  const float s = LobbyScale();
  const Point centre(win.width / 2, win.height / 2);
  AddPicture(m_pContent, "ShouChong/bk.png", centre, s);
  CButton* pay = AddButton(m_pContent, "ShouChong/btn.png", Point(win.width / 2, win.height / 2 - 220 * s), s,
                           [this] { OnPayClick(); });
  if (engine::Sprite* light = AddPicture(pay, "ShouChong/btn_light.png", Point(87, 38), 1, -1)) {
    light->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::FadeTo::create(1.5f, 0), engine::FadeTo::create(1.5f, 255))));
  }
  if (engine::Sprite* title = AddPicture(m_pContent, "ShouChong/title_light.png", centre, s)) {
    // Hidden to begin with, so the title light shows only during its two flashes, which take half
    // a second and are followed by a 2 second pause.
    title->setVisible(false);
    title->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::Blink::create(0.5f, 2), engine::DelayTime::create(2.0f))));
  }
  if (engine::Sprite* x2 = AddPicture(m_pContent, "ShouChong/x2_light.png", centre, s)) {
    x2->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::FadeOut::create(2.0f), engine::FadeIn::create(2.0f))));
  }
  // One round lasts 2 + 1 + 2 + 0.5 = 5.5 seconds, against 4 for the x2 mark, so the two drift
  // apart.
  if (engine::Sprite* light = AddPicture(m_pContent, "ShouChong/light.png", centre, s)) {
    light->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::FadeIn::create(2.0f), engine::DelayTime::create(1.0f),
                                 engine::FadeOut::create(2.0f), engine::DelayTime::create(0.5f))));
  }
  // The centre of this button lies inside the frame tested in onTouchEnded, whose half size is 395
  // x 290 before scaling.
  AddButton(m_pContent, "ShouChong/close.png", Point(win.width / 2 + 378 * s, win.height / 2 + 273 * s), s,
            [this] { OnCloseClick(); });
  for (int i = 1; i <= 4; ++i) {
    const std::string file = Kestov::string_format2_t("ShouChong/star%d.png", i);
    engine::Sprite* star = AddPicture(m_pContent, file.c_str(), centre, s);
    if (!star) continue;
    // Both pauses are drawn once per star and then repeat. With pauses of 1 to 3 seconds and two
    // fades of 1 second, a star's round takes 4 to 8 seconds.
    const float d1 = static_cast<float>(RandA2B(1, 4));
    const float d2 = static_cast<float>(RandA2B(1, 4));
    star->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::DelayTime::create(d1), engine::FadeTo::create(1.0f, 0),
                                 engine::DelayTime::create(d2), engine::FadeTo::create(1.0f, 255))));
  }
  return true;
}

void CShouChongLayer::OnPayClick() { IAgent::sharedAgent()->GoPayVip(); }

void CShouChongLayer::onTouchEnded(engine::Touch* touch, engine::Event*) {
  const engine::Size win = LobbyWinSize();
  const float s = LobbyScale();
  const float w = 790 * s;
  const float h = 580 * s;
  // For a 1024 x 768 window and a scale of 1 the frame spans x from 117 to 907 and y from 94 to
  // 674. Only the point where the touch ends counts.
  const engine::Rect frame(win.width / 2 - w / 2, win.height / 2 - h / 2, w, h);
  if (!frame.containsPoint(touch->getLocation())) DoClose();
}

engine::Point CShouChongLayer::ClosePoint() const { return Point(0, LobbyWinSize().height / 2 + 50); }
