/*
 * Assembles the end-of-game dialog in full before it is on stage, then shows it with a sound, a
 * falling stamp and a shake of the scene. create() runs init(), which leaves m_outcome and
 * m_stampPlace for show() to use; delayShow() merely calls show() later. A button press goes to
 * onButton(), which closes the panel before the event reaches its listeners.
 */
#include "ResultPanel.h"

#include <cstdio>

#include "GameEngine/IUser.h"
#include "ZHZCommon.h"
#include "component/userhead/AsynUserHead.h"
#include "engine/FileUtils.h"
#include "engine/ResourceManifest.h"
#include "engine/Action.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"

namespace ZedIdeDer {

namespace {

engine::LabelTTF* AddLabel(engine::Node* parent, const std::string& text, const engine::Point& at,
                           const engine::Color3B& colour) {
  engine::LabelTTF* label = engine::LabelTTF::create(text, "arial", 24);
  label->setAnchorPoint(engine::Point(0, 0));
  label->setColor(colour);
  label->setPosition(at);
  parent->addChild(label);
  return label;
}

bool ImageExists(const std::string& path) {
  return engine::Resources::getInstance()->manifest().find(path) != nullptr ||
         engine::FileUtils::getInstance()->isFileExist(
             engine::FileUtils::getInstance()->fullPathForFilename(path));
}

}  // namespace

ResultPanel* ResultPanel::create(int outcome, int stamp, int kills, int losses, int score) {
  ResultPanel* panel = new ResultPanel();
  panel->init(outcome, stamp, kills, losses, score);
  panel->autorelease();
  return panel;
}

void ResultPanel::init(int outcome, int stamp, int kills, int losses, int score) {
  const Screen s = ZHZ_screen();
  initWithColor(engine::Color4B(0, 0, 0, 180), s.W, s.H);
  m_outcome = outcome;
  m_panel = engine::Sprite::create(ZHZ_resPath("result/panel.png"));
  // An empty sprite takes the place of a missing picture, because everything below is added to
  // m_panel.
  if (m_panel == nullptr) m_panel = engine::Sprite::create();
  m_panel->setPosition(s.cx, s.cy + 51 * s.sy);
  addChild(m_panel);

  // Outcomes 2 and 4 share the loss title; a value outside 1 to 4 leaves the panel untitled.
  const char* title = outcome == 1                   ? "result/title_win.png"
                      : outcome == 3                 ? "result/title_draw.png"
                      : outcome == 2 || outcome == 4 ? "result/title_loss.png"
                                                     : nullptr;
  if (title != nullptr) {
    if (engine::Sprite* sprite = engine::Sprite::create(ZHZ_resPath(title))) {
      sprite->setPosition(496, 484);
      m_panel->addChild(sprite);
    }
  }

  if (engine::Sprite* frame = engine::Sprite::create(ZHZ_resPath("player/head_frame.png"))) {
    frame->setPosition(362, 323);
    m_panel->addChild(frame, 1);
    IUser* user = IUser::shareLocalUser();
    if (CAsynUserHead* head = CAsynUserHead::create(user->getFaceAddr(), nullptr)) {
      head->setScaleX(frame->getContentSize().width / 160);
      head->setScaleY(frame->getContentSize().height / 160);
      head->setPosition(frame->getPosition());
      m_panel->addChild(head);
    }
  }

  const engine::Color3B caption(0, 224, 242);
  const engine::Color3B white(255, 255, 255);
  engine::LabelTTF* lost = AddLabel(m_panel, "阵亡:", engine::Point(321, 239), caption);
  // Both numbers start at this x, so they line up: a caption 60 wide gives 321 + 60 + 5 = 386.
  const float numberX = 321 + lost->getContentSize().width + 5;
  AddLabel(m_panel, std::to_string(losses), engine::Point(numberX, 239), white);
  AddLabel(m_panel, "歼敌:", engine::Point(321, 201), caption);
  AddLabel(m_panel, std::to_string(kills), engine::Point(numberX, 201), white);

  // The stamps are whatever the server numbers; an unknown one shows none.
  const std::string stampPath = ZHZ_resPathFormat("result/stamp%d.png", stamp);
  if (ImageExists(stampPath)) m_stamp = engine::Sprite::create(stampPath);
  m_stampPlace = engine::Point(548, 257);
  if (m_stamp != nullptr) {
    m_stamp->setPosition(m_stampPlace);
    m_panel->addChild(m_stamp, 2);
  }

  char text[24];
  // The sign is always printed: 100 becomes "+100" and 0 becomes "+0".
  std::snprintf(text, sizeof text, "%+d", score);
  m_scoreText = text;
  // The digit picture is cut into cells of 24 x 22 in character order from '+', so '-' is cell 2
  // and '0' is cell 5, counting from 0.
  engine::LabelAtlas* number =
      engine::LabelAtlas::create(text, ZHZ_resPath("result/number.png"), 24, 22, '+');
  if (number != nullptr) {
    number->setAnchorPoint(engine::Point(1, 0.5f));
    number->setPosition(602, 152);
    m_panel->addChild(number);
  }

  struct ButtonLook {
    const char* face;
    int kind;
    float x;
    int event;
  };
  const ButtonLook looks[3] = {{"result/bt_exit.png", BUTTON_BLUE, 127, EVENT_RESULT_EXIT},
                               {"result/bt_peizhuo.png", BUTTON_BLUE, 329, EVENT_RESULT_PEIZHUO},
                               {"result/bt_continue.png", BUTTON_YELLOW, 531, EVENT_RESULT_CONTINUE}};
  for (int i = 0; i < 3; ++i) {
    CButton* button = ui_createButton(looks[i].face, looks[i].kind);
    button->setPosition(looks[i].x, 61);
    // The closure outlives the local table, so it takes the id by value. It holds a plain this,
    // since a counted reference would keep the panel and its button alive through each other.
    const int event = looks[i].event;
    button->setButtonEvent(CButton::BtEvent_ReleasedInside,
                           [this, event](CButton::BtEvent) { onButton(event); });
    m_panel->addChild(button);
    m_buttons[i] = button;
  }
}

void ResultPanel::onButton(int event) {
  // Removal can drop the last reference while the button's callback is still running; self keeps
  // the panel until the listeners have returned.
  engine::RefPtr<ResultPanel> self(this);
  removeFromParentAndCleanup(true);
  Events().DispatchEvent(event);
}

void ResultPanel::delayShow(float seconds) {
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  if (scene == nullptr) return;
  // The panel has no parent yet, so the reference captured by the callback keeps it alive through
  // the wait. The action runs on the scene because a node off stage runs none.
  engine::RefPtr<ResultPanel> self(this);
  scene->runAction(engine::Sequence::create(engine::DelayTime::create(seconds),
                                            engine::CallFunc::create([self] { self->show(); })));
}

void ResultPanel::show() {
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  if (scene == nullptr || getParent() != nullptr) return;
  const char* sound = m_outcome == 1   ? "end_win.mp3"
                      : m_outcome == 2 ? "end_loss.mp3"
                      : m_outcome == 3 ? "end_draw.mp3"
                                       : nullptr;
  if (sound != nullptr) sound_play(sound);
  scene->addChild(this, 100);
  if (m_stamp != nullptr) {
    // The stamp starts 1000 to the right and 2000 up at 20 times its size, then speeds up to land
    // on its place after 0.5 s.
    m_stamp->setPosition(m_stampPlace + engine::Point(1000, 2000));
    m_stamp->setScale(20);
    m_stamp->runAction(engine::EaseIn::create(
        engine::Spawn::create(engine::MoveTo::create(0.5f, m_stampPlace), engine::ScaleTo::create(0.5f, 1)),
        2));
  }
  std::vector<engine::FiniteTimeAction*> shake;
  // The shake waits out the stamp's 0.5 s flight. Each step is followed by its opposite, so the
  // scene ends where it began; six pairs of 0.03 s moves take 0.36 s.
  shake.push_back(engine::DelayTime::create(0.5f));
  const engine::Point steps[] = {engine::Point(10, 40), engine::Point(6, 30), engine::Point(4, 16),
                                 engine::Point(3, 12),  engine::Point(2, 8),  engine::Point(1, 4)};
  for (const engine::Point& step : steps) {
    shake.push_back(engine::MoveBy::create(0.03f, step));
    shake.push_back(engine::MoveBy::create(0.03f, engine::Point(-step.x, -step.y)));
  }
  scene->runAction(engine::Sequence::create(shake));
}

}  // namespace ZedIdeDer
