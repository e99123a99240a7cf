/*
 * Shows a phase picture with a countdown that lives in a static, so it carries over from one tip
 * to the next. Creating a tip may restart the count, and each frame's update lowers it and
 * refreshes the digits.
 */
#include "NiuNiuTip.h"

#include <algorithm>

#include "GameEngine/IGameEngine.h"
#include "util/StringFormat.h"
#include "engine/Director.h"

float CNiuNiuTip::m_leastTime = 0;

namespace {

struct TipInfo {
  const char* picture;
  float countdown;  // < 0: unchanged
  float digitsX;
};

const TipInfo kTips[5] = {
    {"game/niuniu/tip/nn_tip_qiang.png", 8, 68},      {"game/niuniu/tip/nn_tip_qiang_wait.png", -1, 136},
    {"game/niuniu/tip/nn_tip_downchip.png", 10, 120}, {"game/niuniu/tip/nn_tip_downchip_wait.png", -1, 136},
    {"game/niuniu/tip/nn_tip_selniu.png", 10, 68},
};

}  // namespace

CNiuNiuTip* CNiuNiuTip::create(int type, bool flag) {
  // Keeps the index into kTips within its five rows.
  if (type < 0 || type > 4) return nullptr;
  return engine::createWith<CNiuNiuTip>(&CNiuNiuTip::initWithType, type, flag);
}

bool CNiuNiuTip::initWithType(int type, bool flag) {
  if (!engine::Layer::init()) return false;
  m_type = static_cast<NN_TIP_TYPE>(type);
  const TipInfo& info = kTips[type];
  if (info.countdown >= 0) {
    m_leastTime = info.countdown;
  } else if (m_type == NN_TIP_DOWNCHIP_WAIT && flag) {
    m_leastTime = 10;
  }
  // The starting second counts as already shown, so a count set to 10 first appears as "09", once
  // a frame has taken it below 10.
  m_nShownSeconds = static_cast<int>(m_leastTime);

  const float s = IGameEngine::shareGameEngine()->GetScreenScale();
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  engine::Sprite* picture = engine::Sprite::create(info.picture);
  if (picture) {
    picture->setPosition(engine::Point(win.width / 2, win.height / 2 - 20 * s));
    picture->setScale(s);
    addChild(picture);
  }
  m_pDigits = engine::LabelAtlas::create("00", "game/niuniu/bk/timerRes.png", 23, 31, '0');
  if (m_pDigits) {
    m_pDigits->setScale(0.8f * s);
    m_pDigits->setAnchorPoint(engine::Point(0.5f, 0.5f));
    m_pDigits->setPosition(engine::Point(win.width / 2 + info.digitsX * s, win.height / 2 - 21 * s));
    addChild(m_pDigits);
  }
  scheduleUpdate();
  return true;
}

void CNiuNiuTip::update(float dt) {
  engine::Layer::update(dt);
  if (m_leastTime <= 0) return;
  // Every updating tip subtracts from the same value, so two live tips would make it run twice as
  // fast.
  m_leastTime = std::max(0.0f, m_leastTime - dt);
  const int seconds = static_cast<int>(m_leastTime);
  if (seconds != m_nShownSeconds) {
    m_nShownSeconds = seconds;
    if (m_pDigits) m_pDigits->setString(Kestov::string_format2_t("%02d", seconds));
  }
}
