/*
 * Fills and animates the result panel shown when a game is over. init builds the buttons;
 * SetGameEnd then stores the callback and the result, loads the exported layout, fills its rows
 * and starts the gold numbers floating. The layout's opening action ends in OnShowResultAni, which
 * picks the armature from the stored result, so the result has to be set before that action runs.
 * Button clicks all pass through Raise, which hands the event to the table's callback; the panel
 * itself decides nothing about what follows.
 */
#include "TsdcGameEnd.h"

#include <cstdio>
#include <cstdlib>

#include "ClimbPanels.h"
#include "UI/Button.h"
#include "UI/UiScale.h"
#include "engine/ActionInstant.h"
#include "engine/Director.h"

namespace TSDC {

namespace {

const char kLayout[] = "game/tsdc/gameEnd/GameEnd_1.csb";

// Builds a numbered child name, such as "name2" from "name%d" and 2, and looks it up below the
// parent. A null parent gives null, so lookups can be chained without a check at each step.
engine::ui::Widget* Child(engine::ui::Widget* parent, const char* format, int i) {
  if (parent == nullptr) return nullptr;
  char name[32];
  std::snprintf(name, sizeof name, format, i);
  return engine::ui::Helper::seekWidgetByName(parent, name);
}

// Only ever turns a child on. Nothing here hides one again, so signs and labels that do not apply
// have to be hidden in the layout itself.
void ShowChild(engine::ui::Widget* parent, const char* format, int i) {
  if (engine::ui::Widget* child = Child(parent, format, i)) child->setVisible(true);
}

// The layout may use a plain label or a digit atlas for a field, so both types are tried. A widget
// of another type is only made visible, and null is ignored.
void SetText(engine::ui::Widget* widget, const std::string& text) {
  if (auto* label = dynamic_cast<engine::ui::Text*>(widget)) {
    label->setString(text);
  } else if (auto* atlas = dynamic_cast<engine::ui::TextAtlas*>(widget)) {
    atlas->setString(text);
  }
  if (widget != nullptr) widget->setVisible(true);
}

}  // namespace

bool CTsdcGameEnd::init() {
  const ClimbPanels::EndButton buttons[4] = {
      {"game/tsdc/gameEnd/share.png", -285, [this] { OnShareClick(); }},
      {"game/tsdc/gameEnd/backBtn.png", -65, [this] { OnBackClick(); }},
      {"game/tsdc/gameEnd/changeBtn.png", 125, [this] { OnChangeTableClick(); }},
      {"game/tsdc/gameEnd/startBtn.png", 315, [this] { OnContinueClick(); }},
  };
  return ClimbPanels::InitEndPanel(this, buttons, 80);
}

bool CTsdcGameEnd::onTouchBegan(engine::Touch*, engine::Event*) { return true; }

// Meant to be called once per panel, since a call adds another layout and another set of gold
// numbers without removing earlier ones. If the layout fails to load, the gold numbers still
// appear, but the rows and the result armature do not.
void CTsdcGameEnd::SetGameEnd(const GameEndData& data, int localResult, const Callback& callback) {
  m_callback = callback;
  m_result = localResult > 0 ? RESULT_WIN : (localResult == 0 ? RESULT_DRAW : RESULT_LOSE);
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  const float s = uikit::ScreenScale();

  m_root = engine::ui::LayoutReader::widgetFromFile(kLayout);
  if (m_root != nullptr) {
    engine::ui::TouchGroup* group = engine::ui::TouchGroup::create();
    group->setPosition(win.width / 2, win.height / 2);
    group->addWidget(m_root);
    addChild(group, 2);
    m_root->setScale(0.1f * s);
    // The armature waits until the layout has finished growing for 0.2 s, while the rows below are
    // filled at once.
    m_root->runAction(engine::Sequence::create(engine::ScaleTo::create(0.2f, 1.0f),
                                               engine::CallFunc::create([this] { OnShowResultAni(); })));
    for (int row = 0; row < 4; ++row) FillRow(row, data);
  }

  static const ClimbPanels::GoldItemLook kLook = {"game/tsdc/gameEnd/jia.png", "game/tsdc/gameEnd/jian.png",
                                                  "game/tsdc/gameEnd/winNum.png",
                                                  "game/tsdc/gameEnd/loseNum.png"};
  const engine::Point places[4] = {
      engine::Point(15 * s, 260 * s), engine::Point(win.width - 20 * s, win.height - 220 * s),
      engine::Point(305 * s, win.height - 120 * s), engine::Point(20 * s, win.height - 220 * s)};
  // These amounts are indexed by view id, unlike the rows, which follow the finishing order; the
  // two arrays must not be swapped.
  for (int view = 0; view < 4; ++view) {
    engine::Node* item = ClimbPanels::GoldItem(data.goldsByView[view], kLook);
    // View 1 stands at the right edge, so its number is anchored by its right side and grows
    // inwards.
    item->setAnchorPoint(view == 1 ? engine::Point(1, 0.5f) : engine::Point(0, 0.5f));
    item->setPosition(places[view]);
    addChild(item);
    item->runAction(engine::MoveBy::create(1.0f, engine::Point(0, 100 * s)));
  }
}

// Layout names count from 1 while the data counts from 0, so row 0 fills "infor1", "name1" and so
// on. A layout without the row's "infor" child leaves that row untouched.
void CTsdcGameEnd::FillRow(int row, const GameEndData& data) {
  const int i = row + 1;
  engine::ui::Widget* panel =
      m_root != nullptr ? engine::ui::Helper::seekWidgetByName(m_root, "Panel_3") : nullptr;
  engine::ui::Widget* info = Child(panel, "infor%d", i);
  if (info == nullptr) return;
  SetText(Child(info, "name%d", i), data.nickNames[row]);
  const int32_t gold = data.golds[row];
  char text[24];
  // The sign is a separate image, so only the magnitude is printed: -300 shows "signjian" and
  // "300" in the losing digits. Widening to long long first keeps the lowest int32_t value from
  // overflowing when negated.
  std::snprintf(text, sizeof text, "%lld", std::llabs(static_cast<long long>(gold)));
  if (gold > 0) {
    ShowChild(info, "signjia%d", i);
    SetText(Child(info, "numberW%d", i), text);
  } else if (gold == 0) {
    // Zero uses the winning digits but shows no sign.
    SetText(Child(info, "numberW%d", i), "0");
  } else {
    ShowChild(info, "signjian%d", i);
    SetText(Child(info, "numberL%d", i), text);
  }
  switch (data.labels[row]) {
    case 1:
      ShowChild(info, "quanjian%d", i);
      break;
    case 2:
      ShowChild(info, "banjian%d", i);
      break;
    case 3:
      ShowChild(info, "touxiang%d", i);
      break;
    default:
      break;
  }
}

// Loads the armature's data before creating it by name, and puts it at order 3, above the layout's
// group at 2. Returns null when the armature cannot be created, so callers must check.
engine::Armature* CTsdcGameEnd::AddArmature(const char* file, const char* name, const engine::Point& at) {
  engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(file);
  engine::Armature* armature = engine::Armature::create(name);
  if (armature == nullptr) return nullptr;
  armature->setPosition(at);
  armature->setScale(uikit::ScreenScale());
  addChild(armature, 3);
  return armature;
}

void CTsdcGameEnd::OnShowResultAni() {
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  const float s = uikit::ScreenScale();
  if (m_result == RESULT_WIN) {
    engine::Armature* armature = AddArmature("game/tsdc/gameEnd/win.csb", "win",
                                             engine::Point(win.width / 2 + 20 * s, win.height / 2 + 190 * s));
    if (armature == nullptr) return;
    armature->getAnimation()->setMovementEventCallFunc(
        [this](engine::Armature* a, engine::MovementEventType type, const std::string& name) {
          animationEvent(a, type, name);
        });
    // Played looping so that the end of its first pass reports LOOP_COMPLETE, which animationEvent
    // waits for. The draw and lose animations have no handler and are not replaced.
    armature->getAnimation()->play("winsuofang", -1, -1, 1, 10000);
  } else if (m_result == RESULT_DRAW || m_result == RESULT_LOSE) {
    engine::Armature* armature = AddArmature("game/tsdc/gameEnd/lose.csb", "lose",
                                             engine::Point(win.width / 2, win.height / 2 + 175 * s));
    if (armature == nullptr) return;
    armature->getAnimation()->play(m_result == RESULT_DRAW ? "pingju" : "lose", -1, -1, 0);
  }
}

// Swaps the opening win animation for the idle one at the same place. The name is tested before
// the armature is removed, and the old armature is not touched afterwards; the new one gets no
// handler, so this happens once.
void CTsdcGameEnd::animationEvent(engine::Armature* armature, engine::MovementEventType type,
                                  const std::string& name) {
  if (type != engine::MovementEventType::LOOP_COMPLETE || name != "winsuofang") return;
  armature->getAnimation()->stop();
  armature->removeFromParent();
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  const float s = uikit::ScreenScale();
  if (engine::Armature* idle = AddArmature("game/tsdc/gameEnd/win.csb", "win",
                                           engine::Point(win.width / 2 + 20 * s, win.height / 2 + 190 * s))) {
    idle->getAnimation()->play("windongtai", -1, -1, -1, 0);
  }
}

void CTsdcGameEnd::Raise(EventType type) {
  // A copy: continuing or changing the table removes this panel.
  const Callback callback = m_callback;
  if (callback) callback(type);
}

void CTsdcGameEnd::OnShareClick() { Raise(EVENT_SHARE); }
void CTsdcGameEnd::OnBackClick() { Raise(EVENT_BACK); }
void CTsdcGameEnd::OnChangeTableClick() { Raise(EVENT_CHANGE_TABLE); }
void CTsdcGameEnd::OnContinueClick() { Raise(EVENT_CONTINUE); }

}  // namespace TSDC
