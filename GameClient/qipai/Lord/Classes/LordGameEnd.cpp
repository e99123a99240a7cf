/*
 * Builds the end panel in two steps: init lays out the buttons, then SetGameEnd stores the
 * callback and adds the win or lose picture and the three score changes. Each button handler goes
 * through Raise, which hands its event to that callback; the panel itself neither acts on the
 * choice nor closes itself. Offsets and scales are multiplied by the screen scale s, so the
 * numbers in the code are for a scale of 1.
 */
#include "LordGameEnd.h"

#include "ClimbPanels.h"
#include "UI/Button.h"
#include "UI/UiScale.h"
#include "engine/ActionEase.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"

bool CLordGameEnd::init() {
  // The offsets lie 190 apart and symmetric about 0, so adding or dropping a button means shifting
  // them all. The handlers capture this and must not be run once the panel is gone.
  const ClimbPanels::EndButton buttons[4] = {
      {"game/Lord/gameEnd/share.png", -285, [this] { OnShareClick(); }},
      {"game/Lord/gameEnd/backBtn.png", -95, [this] { OnBackClick(); }},
      {"game/Lord/gameEnd/changeBtn.png", 95, [this] { OnChangeTableClick(); }},
      {"game/Lord/gameEnd/startBtn.png", 285, [this] { OnContinueClick(); }},
  };
  return ClimbPanels::InitEndPanel(this, buttons, 200);
}

// Modal from the moment it is added, the spring effect's delay included: the hand
// is over, and nothing under the panel is to be touched until a choice is made.
bool CLordGameEnd::onTouchBegan(engine::Touch*, engine::Event*) { return true; }

// Only the local score picks the picture: 1 or more is a win, while 0 counts as lost. Each call
// adds new nodes and removes none, so a panel takes one call.
void CLordGameEnd::SetGameEnd(const GameEndData& data, const Callback& callback) {
  m_callback = callback;
  if (data.scores[0] >= 1) {
    CreateWin(data.delay);
  } else {
    CreateLose(data.delay);
  }
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  const float s = uikit::ScreenScale();
  // Indexed by view, like the scores. Each item then rises by 100 s within a second, so the local
  // one goes from y 260 s to 360 s.
  const engine::Point places[3] = {engine::Point(60 * s, 260 * s),
                                   engine::Point(win.width - 65 * s, win.height - 220 * s),
                                   engine::Point(65 * s, win.height - 220 * s)};
  for (int view = 0; view < 3; ++view) {
    engine::Node* item = CreateScoreItem(data.scores[view]);
    item->setPosition(places[view]);
    addChild(item);
    item->runAction(engine::MoveBy::create(1.0f, engine::Point(0, 100 * s)));
  }
}

engine::Node* CLordGameEnd::CreateScoreItem(int32_t score) {
  static const ClimbPanels::GoldItemLook kLook = {"game/Lord/gameEnd/jia.png", "game/Lord/gameEnd/jian.png",
                                                  "game/Lord/gameEnd/winNum.png",
                                                  "game/Lord/gameEnd/loseNum.png"};
  engine::Node* item = ClimbPanels::GoldItem(score, kLook);
  // Centred, so that the places in SetGameEnd mean the middle of the item however wide its number
  // is.
  item->setAnchorPoint(engine::Point(0.5f, 0.5f));
  return item;
}

void CLordGameEnd::AddBanner(const char* background, const char* title, float delay) {
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  const float s = uikit::ScreenScale();
  // A picture that cannot be loaded yields no sprite and is left out. Scale 0 keeps the background
  // invisible until the delay has passed.
  if (engine::Sprite* back = engine::Sprite::create(background)) {
    back->setPosition(win.width / 2, win.height / 2 + 50 * s);
    back->setScale(0);
    back->runAction(engine::Sequence::create(
        engine::DelayTime::create(delay), engine::EaseOut::create(engine::ScaleTo::create(2.0f, s), 3.0f)));
    addChild(back);
  }
  if (engine::Sprite* text = engine::Sprite::create(title)) {
    text->setPosition(win.width / 2, win.height / 2 + 175 * s);
    text->setScale(s);
    // The title falls from 175 s to 75 s above the middle, bouncing as it lands.
    text->runAction(engine::Sequence::create(
        engine::DelayTime::create(delay),
        engine::EaseBounceOut::create(engine::MoveBy::create(2.0f, engine::Point(0, -100 * s)))));
    addChild(text);
  }
}

void CLordGameEnd::CreateWin(float delay) {
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  const float s = uikit::ScreenScale();
  // Added before the banner, so it is drawn behind it. The first round grows from nothing; later
  // rounds pulse between 0.8 s and s.
  if (engine::Sprite* light = engine::Sprite::create("game/Lord/gameEnd/winLight.png")) {
    light->setPosition(win.width / 2, win.height / 2 + 50 * s);
    light->setScale(0);
    light->setOpacity(0);
    light->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::Spawn::create(engine::FadeTo::create(1.0f, 159), engine::ScaleTo::create(1.0f, 0.8f * s)),
        engine::Spawn::create(engine::FadeTo::create(1.0f, 255), engine::ScaleTo::create(1.0f, s)))));
    addChild(light);
  }
  AddBanner("game/Lord/gameEnd/winBG.png", "game/Lord/gameEnd/winText.png", delay);
}

void CLordGameEnd::CreateLose(float delay) {
  AddBanner("game/Lord/gameEnd/loseBG.png", "game/Lord/gameEnd/loseText.png", delay);
}

void CLordGameEnd::Raise(EventType type) {
  // A copy: continuing or changing the table removes this panel.
  const Callback callback = m_callback;
  // Touch no member after this call, as the panel may be gone by then.
  if (callback) callback(type);
}

void CLordGameEnd::OnShareClick() { Raise(EVENT_SHARE); }
void CLordGameEnd::OnBackClick() { Raise(EVENT_BACK); }
void CLordGameEnd::OnChangeTableClick() { Raise(EVENT_CHANGE_TABLE); }
void CLordGameEnd::OnContinueClick() { Raise(EVENT_CONTINUE); }
