/*
 * Shows the mission text on a banner that slides in and out by relative moves. Two flags steer it:
 * m_moving is set for the length of a slide, and m_open changes only when the slide has ended.
 * Taps, the self-close timer and the mission's result all lead to Open or Close, and the end of
 * each opening starts the timer anew.
 */
#include "LordMission.h"

#include <cstdio>

#include "UI/UiScale.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"

namespace {

// Indexed by mission type. Types 1 and 10 take a card name and a number, the others only the
// number, so the entries must agree with the branches in setMission. Type n + 9 is the winning
// form of type n, for n from 1 to 9.
const char* const kMissionFormats[19] = {
    "",
    "游戏中出对%s X %d倍",
    "游戏中出三张 X %d倍",
    "游戏中出三带单 X %d倍",
    "游戏中出三带对 X %d倍",
    "游戏中出单顺 X %d倍",
    "游戏中出双顺 X %d倍",
    "游戏中出飞机带翅膀 X %d倍",
    "游戏中出四带二 X %d倍",
    "游戏中出炸弹 X %d倍",
    "出对%s时获胜 X %d倍",
    "出三张时获胜 X %d倍",
    "出三带单时获胜 X %d倍",
    "出三带对时获胜 X %d倍",
    "出单顺时获胜 X %d倍",
    "出双顺时获胜 X %d倍",
    "出飞机带翅膀时获胜 X %d倍",
    "出四带二时获胜 X %d倍",
    "出炸弹时获胜 X %d倍",
};

// Names the timer, so that Close can cancel what init or Open scheduled.
const char kSelfClose[] = "CLordMission.selfClose";

}  // namespace

bool CLordMission::init() {
  if (!engine::Layer::init()) return false;
  const float s = uikit::ScreenScale();
  if (engine::Sprite* back = engine::Sprite::create("game/Lord/missionBk.png")) {
    back->setAnchorPoint(engine::Point(0, 0));
    back->setScale(1.1f * s);
    addChild(back);
  }
  m_title = engine::LabelTTF::create("任务提示", "arial", 20, engine::Size(135, 72),
                                     engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
  m_title->setAnchorPoint(engine::Point(0, 1));
  m_title->setPosition(80, 72);
  m_title->setScale(s);
  addChild(m_title);
  // The stamp is optional: without its picture m_stamp stays null, and each use checks for that.
  m_stamp = engine::Sprite::create("game/Lord/taskFinish.png");
  if (m_stamp != nullptr) {
    m_stamp->setPosition(50, 40);
    m_stamp->setScale(1.8f * s);
    m_stamp->setVisible(false);
    addChild(m_stamp);
  }
  setTouchMode(engine::TouchMode::OneByOne);
  setTouchEnabled(true);
  scheduleOnce([this](float dt) { SelfClose(dt); }, 3.0f, kSelfClose);
  return true;
}

const char* CLordMission::GetCardValueName(uint8_t value) {
  static char name[8];
  // The remainder runs from 0 to 13, so b - 10 stays within the four faces. For example 11 gives
  // 0, an ace; 6 gives 9, shown as 10; 7 gives 10, the jack.
  const int b = (value + 3) % 14;
  if (b == 0) {
    std::snprintf(name, sizeof name, "A");
  } else if (b <= 9) {
    std::snprintf(name, sizeof name, "%d", b + 1);
  } else {
    static const char* const kFaces[] = {"J", "Q", "K", "King"};
    std::snprintf(name, sizeof name, "%s", kFaces[b - 10]);
  }
  return name;
}

void CLordMission::setMission(uint8_t type, uint16_t multiple, uint16_t cardValue) {
  char text[128] = "";
  // Only the low byte of cardValue is used. Type 1 with multiple 2 and value 11 gives "游戏中出对A X
  // 2倍"; type 0 or anything above 18 keeps the empty text.
  if (type == 1 || type == 10) {
    std::snprintf(text, sizeof text, kMissionFormats[type], GetCardValueName(cardValue & 0xFF), multiple);
  } else if (type >= 1 && type <= 18) {
    std::snprintf(text, sizeof text, kMissionFormats[type], multiple);
  }
  m_title->setString(text);
}

const std::string& CLordMission::GetTitle() const { return m_title->getString(); }
bool CLordMission::IsStampShown() const { return m_stamp != nullptr && m_stamp->isVisible(); }

void CLordMission::SelfClose(float) { Close(); }

void CLordMission::Close() {
  // Cancels the pending self-close, or a banner closed by a tap would be moved again when the
  // timer fires.
  unschedule(kSelfClose);
  m_moving = true;
  runAction(
      engine::Sequence::create(engine::MoveBy::create(0.5f, engine::Point(140 * uikit::ScreenScale(), 0)),
                               engine::CallFunc::create([this] {
                                 m_moving = false;
                                 m_open = false;
                               })));
}

void CLordMission::Open() {
  m_moving = true;
  runAction(
      engine::Sequence::create(engine::MoveBy::create(0.5f, engine::Point(-140 * uikit::ScreenScale(), 0)),
                               engine::CallFunc::create([this] {
                                 m_moving = false;
                                 m_open = true;
                                 // Started at the end of the slide, so the 3 s count from the
                                 // moment the banner is fully out.
                                 scheduleOnce([this](float dt) { SelfClose(dt); }, 3.0f, kSelfClose);
                               })));
}

void CLordMission::OpenLater() {
  if (!m_open) {
    Open();
  } else {
    runAction(engine::Sequence::create(engine::DelayTime::create(0.5f),
                                       engine::CallFunc::create([this] { Open(); })));
  }
}

void CLordMission::setMissionFinished() {
  if (m_stamp != nullptr) {
    m_stamp->setVisible(true);
    m_stamp->runAction(engine::ScaleTo::create(0.1f, 0.8f));
  }
  OpenLater();
}

void CLordMission::setMissionFailed() { OpenLater(); }

bool CLordMission::onTouchBegan(engine::Touch* touch, engine::Event*) {
  // A tap during a slide is ignored, because a second relative move would add to the running one
  // and leave the banner in the wrong place.
  if (m_moving) return false;
  const engine::Point local = convertTouchToNodeSpace(touch);
  // The area is in the banner's own coordinates, so it travels with the slide.
  if (engine::Rect(0, 0, 250, 120).containsPoint(local)) {
    if (m_open) {
      Close();
    } else {
      Open();
    }
  }
  return false;
}
