/*
 * Builds the local player's controls and turns touches into amounts and button types. The buy-in
 * dialog keeps a fraction from 0 to 1 and derives the amount from it, while the raise slider keeps
 * the amount itself and places its knob to match. The action bar owns at most one slider: a chip
 * button opens it in place of the bet button, further chip buttons raise its value, and a touch
 * outside closes it. Results leave through callbacks, which the owner has to set after create()
 * returns.
 */
#include "HoldemControls.h"

#include <algorithm>

#include "GameEngine/IGameEngine.h"
#include "HoldemText.h"
#include "UI/Button.h"
#include "engine/Director.h"
#include "util/StringFormat.h"

using namespace engine;

namespace {

Size Win() { return Director::getInstance()->getWinSize(); }

void PlayAllInSound() {
  IGameEngine::shareGameEngine()->PlaySndEffect("GameSound/Holdem/AddChipsToAllIn.mp3");
}

// The controls call this from inside their own touch and click handlers. The retain keeps the node
// alive through the removal, and the autorelease puts off its destruction until the running
// handler has returned. The caller still has to clear its own pointer.
void RemoveSafely(Node* node) {
  if (node == nullptr) return;
  node->retain();
  node->removeFromParent();
  node->autorelease();
}

// Returns null when the image cannot be loaded, so a caller that goes on to use the button must
// check. The position is in the parent's coordinates, and the click function is copied into the
// button.
CButton* AddButton(Node* parent, const char* image, Point at, std::function<void()> click) {
  CButton* button = CButton::createOrNull(image);
  if (button == nullptr) return nullptr;
  button->m_nPressStyle = 2;
  button->setPosition(at);
  button->setButtonEvent(CButton::BtEvent_ReleasedInside, [click](CButton::BtEvent) { click(); });
  parent->addChild(button);
  return button;
}

LabelTTF* Text(Node* parent, const std::string& text, Point at, Color3B colour,
               Point anchor = Point(0.5f, 0.5f)) {
  LabelTTF* label = LabelTTF::create(text, "arial", 26);
  label->setColor(colour);
  label->setAnchorPoint(anchor);
  label->setPosition(at);
  parent->addChild(label, 1);
  return label;
}

}  // namespace

// ---- the buy-in dialog ----

CHoldemTakein* CHoldemTakein::create(int minimum, int maximum, int gold) {
  return createWith<CHoldemTakein>(&CHoldemTakein::init, minimum, maximum, gold);
}

bool CHoldemTakein::init(int minimum, int maximum, int gold) {
  if (!Layer::init()) return false;
  m_min = minimum;
  m_max = maximum;
  m_gold = gold;
  if (Sprite* bk = Sprite::create("game/holdem/takein/bk.png")) {
    bk->setAnchorPoint(Point(0, 0));
    bk->setPosition(Point(0, 0));
    addChild(bk);
    setContentSize(bk->getContentSize());
  }
  // With the anchor honoured and set to the middle, the table can place the dialog by its centre.
  ignoreAnchorPointForPosition(false);
  setAnchorPoint(Point(0.5f, 0.5f));
  const Color3B grey(152, 139, 170);
  Text(this, Kestov::string_format2_t("账户余额：%d", gold), Point(286, 354), Color3B(255, 255, 255));
  // Two lines each: aligned, as well as anchored, to their own side of the track.
  Text(this, Kestov::string_format2_t("最小带入\n%d", minimum), Point(35, 255), grey, Point(0, 0))
      ->setHorizontalAlignment(engine::TextHAlignment::LEFT);
  Text(this, Kestov::string_format2_t("最大带入\n%d", maximum), Point(537, 255), grey, Point(1, 0))
      ->setHorizontalAlignment(engine::TextHAlignment::RIGHT);
  m_label = Text(this, "", Point(286, 255), Color3B(221, 221, 221), Point(0.5f, 0));
  if (Sprite* track = Sprite::create("game/holdem/takein/sliding_bk.png")) {
    track->setPosition(Point(286, 200));
    addChild(track);
  }
  m_knob = Sprite::create("game/holdem/takein/sliding_btn.png");
  if (m_knob != nullptr) {
    m_knob->setPosition(Point(286, 200));
    addChild(m_knob, 1);
  }
  AddButton(this, "game/holdem/takein/reduce.png", Point(64, 200), [this] { Reduce(); });
  AddButton(this, "game/holdem/takein/add.png", Point(512, 200), [this] { Add(); });
  AddButton(this, "game/holdem/takein/ok.png", Point(286, 80), [this] { Confirm(); });
  AddButton(this, "game/holdem/takein/close.png", Point(565, 390), [this] { Close(); });
  setTouchEnabled(true);
  setTouchMode(TouchMode::OneByOne);
  // Has to come after m_label is created, because Recompute writes to the label without a check.
  // The starting fraction of 0.5 puts the knob at 166 + 121 = 287.
  PlaceByFraction();
  return true;
}

// Moves down by a tenth of the track and stops at 0, so repeated presses at the end change
// nothing. Add() mirrors this up to 1.
void CHoldemTakein::Reduce() {
  m_p = std::max(0.0f, m_p - 0.1f);
  PlaceByFraction();
}

void CHoldemTakein::Add() {
  m_p = std::min(1.0f, m_p + 0.1f);
  PlaceByFraction();
}

void CHoldemTakein::Confirm() {
  // The callback runs before the removal, so the owner can drop its pointer while the dialog still
  // exists.
  if (onConfirm) onConfirm(m_amount);
  RemoveSafely(this);
}

void CHoldemTakein::Close() {
  if (onClose) onClose();
  RemoveSafely(this);
}

// The knob travels from x 166 at fraction 0 to x 408 at fraction 1, a span of 242. DragTo uses the
// same three numbers in reverse, so they must change together.
void CHoldemTakein::PlaceByFraction() {
  if (m_knob != nullptr) m_knob->setPositionX(166 + 242 * m_p);
  Recompute();
}

// The single place where the amount is worked out, so the number shown and the one Confirm reports
// stay equal whether the buttons or a drag moved the knob.
void CHoldemTakein::Recompute() {
  m_amount = Holdem::TakeinAmount(m_min, m_max, m_gold, m_p);
  m_label->setString(std::to_string(m_amount));
}

void CHoldemTakein::DragTo(float x) {
  x = std::min(408.0f, std::max(166.0f, x));
  if (m_knob != nullptr) m_knob->setPositionX(x);
  // The fraction is cut down to whole hundredths while the knob stays exactly under the finger. At
  // x 200, 34 / 242 gives 14.05 percent, which is kept as 0.14.
  m_p = static_cast<float>(static_cast<int>((x - 166) / 242 * 100)) / 100;
  Recompute();
}

// Accepts the touch wherever it lands, but starts a drag only on the knob. The knob's bounding box
// is in this layer's coordinates, so the touch is converted before the test.
bool CHoldemTakein::onTouchBegan(Touch* touch, Event*) {
  m_dragging = m_knob != nullptr && m_knob->getBoundingBox().containsPoint(convertTouchToNodeSpace(touch));
  return true;
}

void CHoldemTakein::onTouchMoved(Touch* touch, Event*) {
  if (m_dragging) DragTo(convertTouchToNodeSpace(touch).x);
}

void CHoldemTakein::onTouchEnded(Touch*, Event*) { m_dragging = false; }

// ---- the raise slider ----

CChipSlide* CChipSlide::create(int minimum, int maximum, int start) {
  return createWith<CChipSlide>(&CChipSlide::init, minimum, maximum, start);
}

bool CChipSlide::init(int minimum, int maximum, int start) {
  if (!Layer::init()) return false;
  m_min = minimum;
  m_max = maximum;
  // A start above the player's chips is lowered to them: with 600 chips, a start of 700 opens at
  // 600.
  m_value = std::min(maximum, start);
  if (Sprite* panel = Sprite::create("game/holdem/btn/chipslide_panel.png")) {
    panel->setAnchorPoint(Point(0.5f, 0));
    panel->setPosition(Point(0, 0));
    addChild(panel);
  }
  m_knob = Sprite::create("game/holdem/btn/chipslide_btn.png");
  if (m_knob != nullptr) addChild(m_knob, 1);
  // The label is a child of this box, so without the box image there is no label either, and the
  // methods that write the value test m_label first.
  m_box = Sprite::create("game/holdem/btn/chipslide_goldbk.png");
  if (m_box != nullptr) {
    m_box->setPositionX(-130);
    addChild(m_box, 1);
    m_label = LabelTTF::create("", "arial", 26);
    m_label->setPosition(Point(50, 45));
    m_box->addChild(m_label);
  }
  if (CButton* ok = AddButton(this, "game/holdem/btn/btn_green.png", Point(0, 0), [this] { Confirm(); })) {
    // The layer claims touches in the rectangle around this button, so the button has to rank
    // ahead of the layer's own -1.
    ok->setPriority(-2);
    Text(ok, "确 定", Point(ok->getContentSize().width / 2, ok->getContentSize().height / 2),
         Color3B(250, 217, 116));
  }
  setTouchEnabled(true);
  setTouchMode(TouchMode::OneByOne);
  setTouchPriority(-1);
  PlaceByValue();
  return true;
}

void CChipSlide::PlaceByValue() {
  const float y = Holdem::SlideY(m_min, m_max, m_value);
  if (m_knob != nullptr) m_knob->setPositionY(y);
  if (m_box != nullptr) m_box->setPositionY(y);
  if (m_label != nullptr) m_label->setString(Holdem::GetGoldText(m_value));
}

// The sum is taken in 64 bits so that it cannot overflow. Reaching or passing the maximum lands
// exactly on it: with a maximum of 3000, adding 500 to 2600 gives 3000. The all-in sound plays
// only on arrival, not on further presses at the top.
void CChipSlide::addChip(int increment) {
  if (static_cast<int64_t>(m_value) + increment < m_max) {
    m_value += increment;
  } else {
    if (m_value != m_max) PlayAllInSound();
    m_value = m_max;
  }
  PlaceByValue();
}

void CChipSlide::Confirm() {
  // The slider stays open after reporting; removing it is left to the owner.
  if (onConfirm) onConfirm(m_value);
}

// The knob is held between y 80 and y 490, and the value follows from its height. Here the knob
// position leads and the value is derived, the opposite of PlaceByValue.
void CChipSlide::DragTo(float y) {
  y = std::min(490.0f, std::max(80.0f, y));
  if (m_knob != nullptr) m_knob->setPositionY(y);
  if (m_box != nullptr) m_box->setPositionY(y);
  // Remembered so that dragging about at the top plays the all-in sound once, when the value first
  // becomes the maximum.
  const int previous = m_value;
  m_value = Holdem::SlideValue(m_min, m_max, y);
  if (m_value == m_max && previous != m_max) PlayAllInSound();
  if (m_label != nullptr) m_label->setString(Holdem::GetGoldText(m_value));
}

bool CChipSlide::onTouchBegan(Touch* touch, Event*) {
  const Point at = convertTouchToNodeSpace(touch);
  if (m_knob != nullptr && m_knob->getBoundingBox().containsPoint(at)) {
    m_dragging = true;
    return true;
  }
  if (Rect(-60, 0, 120, 570).containsPoint(at)) return true;
  // The action bar's callback drops the slider during this call; the object survives until the
  // return because RemoveSafely only autoreleases it. Returning false then leaves the touch
  // unclaimed.
  if (onOutside) onOutside();
  return false;
}

void CChipSlide::onTouchMoved(Touch* touch, Event*) {
  if (m_dragging) DragTo(convertTouchToNodeSpace(touch).y);
}

void CChipSlide::onTouchEnded(Touch*, Event*) { m_dragging = false; }

// ---- the bar outside the player's turn ----

CHoldemBtnNotInGame* CHoldemBtnNotInGame::create(bool seated) {
  return createWith<CHoldemBtnNotInGame>(&CHoldemBtnNotInGame::init, seated);
}

bool CHoldemBtnNotInGame::init(bool seated) {
  if (!Layer::init()) return false;
  const float w = Win().width;
  auto add = [this](const char* image, float x, BTN_TYPE type) {
    if (CButton* button = AddButton(this, image, Point(x, 40), [this, type] { Click(type); })) {
      // Anchored at the right edge, so the x values below are distances of that edge from the
      // right side of the window.
      button->setAnchorPoint(Point(1, 0.5f));
      m_buttons.push_back({type, button});
    }
  };
  if (seated) {
    add("game/holdem/btn/BuyChip.png", w - 20, BTN_BUY_CHIP);
    add("game/holdem/btn/Standup.png", w - 230, BTN_STAND_UP);
    add("game/holdem/btn/ChangeTable.png", w - 410, BTN_CHANGE_TABLE);
  } else {
    add("game/holdem/btn/ChangeTable.png", w - 20, BTN_CHANGE_TABLE);
  }
  return true;
}

// Gives null for a button that this variant of the bar lacks or whose image failed to load. A
// watcher's bar, for example, has no stand-up button.
CButton* CHoldemBtnNotInGame::GetButton(BTN_TYPE type) const {
  for (const auto& entry : m_buttons)
    if (entry.first == type) return entry.second;
  return nullptr;
}

void CHoldemBtnNotInGame::Click(BTN_TYPE type) {
  if (m_callback) m_callback(type);
}

// ---- the action bar ----

CHoldemBtnInGame* CHoldemBtnInGame::create(const std::vector<int>& buttons, int chips, int betAmount,
                                           int callAmount) {
  return createWith<CHoldemBtnInGame>(&CHoldemBtnInGame::init, buttons, chips, betAmount, callAmount);
}

bool CHoldemBtnInGame::init(const std::vector<int>& buttons, int chips, int betAmount, int callAmount) {
  if (!Layer::init()) return false;
  m_chips = chips;
  m_bet = betAmount;
  m_call = callAmount;
  const float w = Win().width;
  float x = w - 115;
  for (int type : buttons) {
    // An unknown type is skipped before x moves, so it leaves no gap in the row.
    if (type < BTN_CHECK || type > BTN_FOLD) continue;
    const bool green = type == BTN_BET || type == BTN_RAISE || type == BTN_ALL_IN;
    std::string text;
    switch (type) {
      case BTN_CHECK:
        text = "看 牌";
        break;
      case BTN_CALL:
        text = "跟注" + Holdem::GetGoldText(callAmount);
        break;
      case BTN_BET:
        text = "下注" + Holdem::GetGoldText(betAmount);
        break;
      case BTN_RAISE:
        text = "加注" + Holdem::GetGoldText(betAmount);
        break;
      case BTN_ALL_IN:
        text = "全 下";
        break;
      default:
        text = "弃 牌";
        break;
    }
    CButton* button =
        AddButton(this, green ? "game/holdem/btn/btn_green.png" : "game/holdem/btn/btn_blue.png",
                  Point(x, 40), [this, type] { Click(type); });
    // Moves on even when the button could not be created, so the remaining buttons keep their
    // places.
    x -= 215;
    if (button == nullptr) continue;
    m_buttons.push_back({type, button});
    // Pushed together with the entry in m_buttons: GetButtonLabel finds the index in one list and
    // uses it in the other.
    m_labels.push_back(Text(button, text, Point(97, 36), Color3B(250, 217, 116)));
    if (type == BTN_BET || type == BTN_RAISE) {
      m_betButton = button;
      m_betType = type;
    }
  }
  // Chip buttons only make sense with an amount to raise, so a bar without a bet or raise button
  // gets none.
  if (m_betButton != nullptr) {
    const int worth[4] = {500, 1000, 5000, 10000};
    for (int i = 0; i < 4; ++i) {
      const int increment = worth[i];
      const std::string image = "game/holdem/btn/chip" + std::to_string(i + 1) + ".png";
      if (CButton* chip = AddButton(this, image.c_str(), Point(50 + 100 * static_cast<float>(i), 40),
                                    [this, increment] { OnChipButtonClick(increment); }))
        m_chipButtons.push_back(chip);
    }
  }
  return true;
}

LabelTTF* CHoldemBtnInGame::GetButtonLabel(int type) const {
  for (size_t i = 0; i < m_buttons.size(); ++i)
    if (m_buttons[i].first == type) return m_labels[i];
  return nullptr;
}

void CHoldemBtnInGame::Click(int type) {
  if (!onAction) return;
  // Check, all-in and fold report 0; only a call and a bet or raise carry an amount.
  int amount = 0;
  if (type == BTN_CALL) amount = m_call;
  if (type == BTN_BET || type == BTN_RAISE) amount = m_bet;
  onAction(static_cast<BTN_TYPE>(type), amount);
}

// The first press opens the slider at the bet plus this increment; while it is open, later presses
// add to its value.
void CHoldemBtnInGame::OnChipButtonClick(int increment) {
  if (m_slide != nullptr) {
    m_slide->addChip(increment);
    return;
  }
  ReplaceChipSlide(increment);
}

void CHoldemBtnInGame::ReplaceChipSlide(int increment) {
  if (m_betButton == nullptr) return;
  m_slide = CChipSlide::create(
      m_bet, m_chips,
      static_cast<int>(std::min<int64_t>(static_cast<int64_t>(m_bet) + increment, INT32_MAX)));
  if (m_slide == nullptr) return;
  // The slider brings its own confirm button at the same place. If the slider could not be
  // created, the return above leaves the bet button visible.
  m_betButton->setVisible(false);
  m_slide->setPosition(m_betButton->getPosition());
  m_slide->onConfirm = [this](int amount) {
    if ((m_betType == BTN_BET || m_betType == BTN_RAISE) && onAction)
      onAction(static_cast<BTN_TYPE>(m_betType), amount);
  };
  m_slide->onOutside = [this] {
    if (m_betButton != nullptr) m_betButton->setVisible(true);
    // The member is cleared before the removal, so the next chip press opens a new slider instead
    // of using the old one.
    CChipSlide* slide = m_slide;
    m_slide = nullptr;
    RemoveSafely(slide);
  };
  addChild(m_slide, 2);
}
