/*
 * Builds the table's panels from layout files or widgets and turns button releases into event
 * numbers for a stored callback. LoadLayout attaches a layout, LayoutChild finds children by name,
 * and the file-local helpers scale, move, fill and wire them, passing over a null layout or a
 * missing child. A release goes through Press or Click, which hold a reference to the panel
 * because the callback may remove it. The endgame list works differently: a choice there needs
 * both a button release and a cell touch, in either order, and then calls the table directly.
 */
#include "ChessPanels.h"

#include <cstdio>

#include "ChessBoardGeometry.h"
#include "ChessEndgames.h"
#include "ChessGame.h"
#include "ChessRules.h"
#include "ChessStone.h"
#include "GameEngine/LayoutTraits.h"
#include "UI/Button.h"
#include "UI/UiScale.h"
#include "component/panelkit/CentredPanel.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/TableView.h"
#include "engine/Types.h"
#include "util/MyLog.h"
#include "util/SingletonObject.h"

namespace CCHESS {

namespace {

float S() { return uikit::ScreenScale(); }
float W() { return engine::Director::getInstance()->getWinSize().width; }
float H() { return engine::Director::getInstance()->getWinSize().height; }
const LayoutTraits& Traits() { return Kestov::SingletonObjectT<LayoutTraits>::instance(); }
float FX() { return Traits().scaleX; }
float FY() { return Traits().scaleY; }

// Multiplies the scale the layout file gave, so a second call on the same child would scale it
// again.
void ScaleChild(engine::ui::Widget* layout, const char* name) {
  if (engine::ui::Widget* child = LayoutChild(layout, name)) {
    child->setScaleX(child->getScaleX() * FX());
    child->setScaleY(child->getScaleY() * FY());
  }
}

// Moves the child without resizing it: with a scaleX of 1.5 an x of 240 becomes 360. Like
// ScaleChild it builds on the current value, so it must run once per loaded layout.
void MoveChild(engine::ui::Widget* layout, const char* name) {
  if (engine::ui::Widget* child = LayoutChild(layout, name)) {
    const engine::Point at = child->getPosition();
    child->setPosition(at.x * FX(), at.y * FY());
  }
}

// A layout button that reports on release over it.
void OnRelease(engine::ui::Widget* layout, const char* name, const std::function<void()>& action) {
  engine::ui::Widget* button = LayoutChild(layout, name);
  if (button == nullptr) return;
  button->setTouchEnabled(true);
  // The listener holds its own copy of the action, so the caller's temporary may go once this
  // returns.
  button->addTouchEventListener([action](engine::Ref*, engine::ui::TouchEventType type) {
    if (type == engine::ui::TouchEventType::ENDED) action();
  });
}

// A dynamic_cast of null gives null, so a missing child needs no test of its own. A child that is
// neither kind of label stays as it is.
void SetChildText(engine::ui::Widget* layout, const char* name, const std::string& text) {
  engine::ui::Widget* child = LayoutChild(layout, name);
  if (auto* label = dynamic_cast<engine::ui::Text*>(child)) label->setString(text);
  if (auto* atlas = dynamic_cast<engine::ui::TextAtlas*>(child)) atlas->setString(text);
}

void ShowChild(engine::ui::Widget* layout, const char* name, bool shown) {
  if (engine::ui::Widget* child = LayoutChild(layout, name)) child->setVisible(shown);
}

}  // namespace

// The null returned after a failed load may be stored and handed to the lookup helpers, but the
// caller must test it before using the layout directly.
engine::ui::Widget* LoadLayout(engine::Node* parent, const char* path, int order) {
  engine::ui::Widget* layout = engine::ui::LayoutReader::widgetFromFile(path);
  if (layout == nullptr) {
    Kestov::MyLogError(kLogTag, "layout %s missing", path);
    return nullptr;
  }
  layout->setPosition(0, 0);
  parent->addChild(layout, order);
  return layout;
}

engine::ui::Widget* LayoutChild(engine::ui::Widget* layout, const char* name) {
  return layout != nullptr ? layout->seekWidgetByName(name) : nullptr;
}

bool LayoutChildShown(engine::ui::Widget* layout, const char* name) {
  engine::ui::Widget* child = LayoutChild(layout, name);
  return child != nullptr && child->isVisible();
}

// An empty result means no such child, a child of another kind, or a label whose text is empty.
std::string LayoutText(engine::ui::Widget* layout, const char* name) {
  engine::ui::Widget* child = LayoutChild(layout, name);
  if (auto* label = dynamic_cast<engine::ui::Text*>(child)) return label->getString();
  if (auto* atlas = dynamic_cast<engine::ui::TextAtlas*>(child)) return atlas->getString();
  return std::string();
}

// ---- start menu ----

bool CChessGameStart::init() {
  if (!engine::Layer::init()) return false;
  setTouchEnabled(true);
  setTouchMode(engine::TouchMode::OneByOne);
  m_layout = LoadLayout(this, "game/chinesechess/GameStart/GameStart_1.csb", 2);
  // Only bk_layer is stretched. The children below are moved but keep their size, so they are not
  // distorted when the two factors differ.
  ScaleChild(m_layout, "bk_layer");
  for (const char* name : {"title", "redying", "btnLoading", "btnCrack", "btnNormal", "btnBack"})
    MoveChild(m_layout, name);
  OnRelease(m_layout, "btnLoading", [this] { Press(0); });
  OnRelease(m_layout, "btnCrack", [this] { Press(1); });
  OnRelease(m_layout, "btnNormal", [this] { Press(2); });
  OnRelease(m_layout, "btnBack", [this] { Press(3); });
  return true;
}

void CChessGameStart::Press(int event) {
  if (event == 2) {
    if (engine::ui::Widget* swing = LayoutChild(m_layout, "redying")) {
      using namespace engine;
      // RotateTo takes absolute angles: the child turns to -7, 14, -7 and 14 degrees over 0.5, 1,
      // 1 and 0.5 seconds. The callback below does not wait for these 3 seconds.
      swing->runAction(Sequence::create(RotateTo::create(0.5f, -7), RotateTo::create(1, 14),
                                        RotateTo::create(1, -7), RotateTo::create(0.5f, 14), nullptr));
    }
  }
  // The callback may remove this panel: keep it alive through the call.
  engine::RefPtr<CChessGameStart> self(this);
  // Calling an empty std::function throws, so this test covers a press before a callback is set.
  if (m_callback) m_callback(event);
}

// ---- endgame list ----

CChessCrack* CChessCrack::create(CChessGame* table) {
  return engine::createWith<CChessCrack>(&CChessCrack::initWithTable, table);
}

bool CChessCrack::initWithTable(CChessGame* table) {
  if (!engine::Layer::init()) return false;
  m_table = table;
  setTouchEnabled(true);
  setTouchMode(engine::TouchMode::OneByOne);
  m_layout = LoadLayout(this, "game/chinesechess/GameStart/GameBreak.csb", 2);
  ScaleChild(m_layout, "bk_layer");
  MoveChild(m_layout, "title");
  const float fx = FX(), fy = FY();
  // At a window height of 1280 and fy 1 the list is 1080 high, which leaves 200 units free above
  // it.
  m_tableView = engine::TableView::create(this, engine::Size(W() * fx, H() * fy - 200 * fy));
  m_tableView->setDirection(engine::ScrollView::Direction::VERTICAL);
  m_tableView->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TOP_DOWN);
  m_tableView->setPosition(10, 0);
  m_tableView->setDelegate(this);
  addChild(m_tableView, 3);
  // The direction, fill order and delegate are set before this, so the cells are laid out with
  // them.
  m_tableView->reloadData();
  // Order 4 draws the mask above the list at 3 and the layout at 2. Without the picture the list
  // still works.
  if (engine::Sprite* mask = engine::Sprite::create("game/chinesechess/zhezhao.png")) {
    mask->setAnchorPoint(engine::Point(0, 0));
    mask->setPosition(0, 0);
    mask->setScaleX(fx);
    mask->setScaleY(fy);
    addChild(mask, 4);
  }
  return true;
}

// The back button gets its listener here and not in initWithTable, so it does nothing until this
// call. The listener reads m_callback at the time of the press.
void CChessCrack::SetCarck(const PanelEvent& callback) {
  m_callback = callback;
  OnRelease(m_layout, "btnBackBreak", [this] {
    engine::RefPtr<CChessCrack> self(this);
    if (m_callback) m_callback(0);
  });
}

engine::Size CChessCrack::cellSizeForTable(engine::TableView*) {
  const float s = S();
  return engine::Size(365 * s, 415 * s);
}

engine::TableViewCell* CChessCrack::tableCellAtIndex(engine::TableView* table, unsigned int idx) {
  engine::TableViewCell* cell = table->dequeueCell();
  if (cell == nullptr) cell = engine::TableViewCell::create();
  // A dequeued cell still carries the buttons of the row it showed before, so they go first.
  cell->removeAllChildren();
  const float s = S(), fx = FX(), fy = FY();
  for (int k = 1; k <= 2; ++k) {
    // Rows count from 0 and boards from 1: row 10 holds boards 21 and 22. The test below leaves
    // the last row with one button when the boards run out.
    const int index = static_cast<int>(2 * idx) + k;
    if (index > kEndgameBoardCount - 1) break;
    engine::ui::Button* button = engine::ui::Button::create("game/chinesechess/qipudi.png");
    button->setScale9Enabled(true);
    // The two buttons of a row are centred at x 175 and 532, before scaling by fx.
    button->setPosition(engine::Point((357 * k - 182) * fx, 200 * fy));
    button->setTag(index - 1);
    button->setTouchEnabled(true);
    // The list scrolls under the button: the button lets the touch through.
    button->setSwallowTouches(false);
    button->addTouchEventListener([this, index](engine::Ref*, engine::ui::TouchEventType type) {
      if (type == engine::ui::TouchEventType::ENDED) {
        // The stored tag is one below the board index, so 0 is a valid choice and -1 can mean
        // none. If the cell touch came first, the game starts here; otherwise the tag waits for
        // tableCellTouched.
        m_pendingTag = index - 1;
        // GoGame takes the panel out of the scene and may end its life, so no member may be used
        // after it.
        if (m_marked) GoGame(m_pendingTag);
      }
    });
    cell->addChild(button);
    char head[16];
    // The 2 is a minimum width, not a limit: board 7 gives "07:" and board 151 gives "151:".
    std::snprintf(head, sizeof head, "%02d:", index);
    const char* name = EndgameName(index);
    engine::LabelTTF* label =
        engine::LabelTTF::create(std::string(head) + (name ? name : ""), "arial", 26 * s);
    label->setColor(engine::Color3B(255, 240, 190));
    label->setPosition(175, 360);
    button->addChild(label);
    const std::vector<int>& board = EndgameBoard(index);
    for (size_t i = 0; i < board.size(); ++i) {
      const int v = board[i];
      if (v == kEmptyCell) continue;
      // The list runs row by row, nine columns each, from the top of the picture, while y grows
      // upwards. Entry 22 gives c 4 and r 7, so its stone stands at x 179, y 257.
      const int c = static_cast<int>(i % 9), r = 9 - static_cast<int>(i / 9);
      const bool red = v < 11;
      // Red codes start at picture 0 and the codes from 11 at picture 7: code 3 takes entry 2,
      // code 13 takes entry 9.
      engine::Sprite* little = engine::Sprite::create(stoneLittle[red ? v - 1 : v - 11 + 7]);
      if (little == nullptr) continue;
      little->setPosition(34 * c + 43, 31 * r + 40);
      little->setScale(0.45f);
      button->addChild(little);
    }
  }
  return cell;
}

// The table view's half of a choice. Which cell was touched does not matter here, because the
// stored tag already names the board.
void CChessCrack::tableCellTouched(engine::TableView*, engine::TableViewCell*) {
  m_marked = true;
  // The button may have heard the release first.
  if (m_pendingTag >= 0) GoGame(m_pendingTag);
}

// Scrolling drops both halves of a choice, so a release or cell touch from before it cannot pair
// with one after it.
void CChessCrack::scrollViewDidScroll(engine::ScrollView*) {
  m_marked = false;
  m_pendingTag = -1;
}

void CChessCrack::GoGame(int tag) {
  if (!m_marked) return;
  // Cleared before the table is called, so one marked touch starts at most one game.
  m_marked = false;
  m_pendingTag = -1;
  // Removal from the parent may drop the last other reference; this one keeps the panel alive
  // until InitGaming returns.
  engine::RefPtr<CChessCrack> self(this);
  CChessGame* table = m_table;
  removeFromParent();
  // Undoes the offset of the tag: tag 20 starts board 21.
  if (table != nullptr) table->InitGaming(tag + 1);
}

// ---- background ----

bool CChessBK::init() {
  if (!engine::Layer::init()) return false;
  // Unlike the start menu, this layer does not enable touches for itself; only its back button is
  // wired.
  m_layout = LoadLayout(this, "game/chinesechess/GameStart/Gaming.csb", 2);
  ScaleChild(m_layout, "bk_layer");
  for (const char* name : {"gametitle", "qipan", "titlewords", "btnBack"}) MoveChild(m_layout, name);
  OnRelease(m_layout, "btnBack", [this] { Press(0); });
  return true;
}

void CChessBK::Press(int event) {
  engine::RefPtr<CChessBK> self(this);
  if (m_callback) m_callback(event);
}

void CChessBK::SetTitleWords(const std::string& text) { SetChildText(m_layout, "titlewords", text); }
std::string CChessBK::GetTitleWords() const { return LayoutText(m_layout, "titlewords"); }

// ---- rule card ----

CChessTop::~CChessTop() {
  // The frame cache is shared across the program, so the card takes out the frames its init put
  // in.
  engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(
      "game/chinesechess/PlayRule/PlayRule0.plist");
}

bool CChessTop::init() {
  if (!engine::Layer::init()) return false;
  setTouchEnabled(true);
  setTouchMode(engine::TouchMode::OneByOne);
  // Done in init, ahead of SetRule, so the frames are in the cache when the layout is built.
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(
      "game/chinesechess/PlayRule/PlayRule0.plist");
  return true;
}

void CChessTop::SetRule(const PanelEvent& callback) {
  m_callback = callback;
  // A repeated call keeps the layout and its listener. The listener reaches the callback through
  // Press, so the new one still takes effect.
  if (m_layout != nullptr) return;
  m_layout = LoadLayout(this, "game/chinesechess/PlayRule/PlayRule_1.csb", 2);
  if (m_layout != nullptr) {
    // LoadLayout places a layout at the origin; the centred anchor makes the position below the
    // middle of the card.
    m_layout->setAnchorPoint(engine::Point(0.5f, 0.5f));
    m_layout->setPosition(W() / 2, H() / 2);
  }
  OnRelease(m_layout, "sureButton", [this] { Press(0); });
}

void CChessTop::Press(int event) {
  engine::RefPtr<CChessTop> self(this);
  if (m_callback) m_callback(event);
}

// ---- help panel ----

CChessRulePanel* CChessRulePanel::create(const char* title, const char* text) {
  if (title == nullptr || text == nullptr) return nullptr;
  return engine::createWith<CChessRulePanel>(&CChessRulePanel::initWithText, title, text);
}

bool CChessRulePanel::initWithText(const char* title, const char* text) {
  if (!CBaseLayer::init()) return false;
  setColor(engine::Color3B(0, 0, 0));
  setOpacity(127);
  const float cx = W() / 2, cy = H() / 2;
  const engine::Color3B colour(102, 71, 51);
  if (CSprite9* sheet = panelkit::CreateTipFrame(engine::Size(700, 500))) {
    sheet->setAnchorPoint(engine::Point(0.5f, 0.5f));
    sheet->setPosition(cx, cy);
    addChild(sheet);
  }
  m_close = CButton::create("game/common/TableRule/close.png");
  m_close->m_nPressStyle = 2;
  // The frame is 700 by 500, so its corner is 350 and 250 from the centre and the button's centre
  // lies 30 and 10 inside it.
  m_close->setPosition(cx + 320, cy + 240);
  m_close->setButtonEvent(CButton::BtEvent_ReleasedInside,
                          [this](CButton::BtEvent) { removeFromParentAndCleanup(true); });
  addChild(m_close);
  if (engine::Sprite* picture = engine::Sprite::create("game/common/TableRule/title.png")) {
    picture->setPosition(cx, cy + 250);
    addChild(picture);
    // The heading is a child of the picture and placed by its size, so without the picture there
    // is no heading.
    engine::LabelTTF* heading = engine::LabelTTF::create(title, "arial", 36);
    heading->setColor(colour);
    const engine::Size p = picture->getContentSize();
    heading->setPosition(p.width / 2, p.height / 2 + 8);
    picture->addChild(heading);
  }
  engine::LabelTTF* body = engine::LabelTTF::create(text, "arial", 26);
  body->setColor(colour);
  body->setHorizontalAlignment(engine::TextHAlignment::LEFT);
  body->setAnchorPoint(engine::Point(0, 0));
  body->setPosition(0, 0);
  engine::Node* container = engine::Node::create();
  // The text stands at the container's bottom, so the extra 30 units become a margin above its
  // first line.
  container->setContentSize(engine::Size(650, body->getContentSize().height + 30));
  container->addChild(body);
  m_scroll = engine::ScrollView::create(engine::Size(650, 420), container);
  m_scroll->setDirection(engine::ScrollView::Direction::VERTICAL);
  m_scroll->setPosition(cx - 325, cy - 210);
  m_scroll->setTouchEnabled(true);
  // Offset 0 would show the bottom of the text. The minimum offset is the view height less the
  // container height: text 800 high gives 420 - 830 = -410, which brings the first line into view.
  m_scroll->setContentOffset(m_scroll->minContainerOffset());
  addChild(m_scroll);
  return true;
}

// ---- dialogs ----

CChessRequire::~CChessRequire() {
  engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(
      "game/chinesechess/PublicRequire/Require0.plist");
}

bool CChessRequire::init() {
  if (!engine::Layer::init()) return false;
  setTouchEnabled(true);
  setTouchMode(engine::TouchMode::OneByOne);
  // Loaded before SetRequire builds a layout and released again by the destructor.
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(
      "game/chinesechess/PublicRequire/Require0.plist");
  return true;
}

void CChessRequire::SetRequire(const PanelEvent& callback, int kind, const std::string& text) {
  m_callback = callback;
  m_kind = kind;
  // The kind decides which file is loaded, so a dialog used again drops its old layout instead of
  // keeping it as the rule card does.
  if (m_layout != nullptr) m_layout->removeFromParent();
  const char* path = kind <= 2   ? "game/chinesechess/PublicRequire/Require_1.csb"
                     : kind <= 5 ? "game/chinesechess/PublicRequire/Require_2.csb"
                                 : "game/chinesechess/PublicRequire/Require_3.csb";
  m_layout = LoadLayout(this, path, 2);
  // After a failed load the new kind and callback are already stored, but there are no buttons and
  // GetText returns an empty string.
  if (m_layout == nullptr) return;
  m_layout->setAnchorPoint(engine::Point(0.5f, 0.5f));
  m_layout->setPosition(W() / 2, H() / 2);
  SetChildText(m_layout, "ShowLabel", text);
  struct Choice {
    const char* name;
    int event;
  };
  // The name btn_sure occurs in two of these sets with different events: kSure when confirming,
  // kBack in a notice.
  const Choice confirm[] = {{"btn_cancel", kCancel}, {"btn_sure", kSure}};
  const Choice answer[] = {{"btn_refuse", kRefuse}, {"btn_agree", kAgree}};
  const Choice notice[] = {{"btn_sure", kBack}};
  // The bounds must match those that chose the file, or the names would not fit its buttons. The
  // count follows them too: notice has one entry, and a count of 2 would read past its end.
  const Choice* choices = kind <= 2 ? confirm : kind <= 5 ? answer : notice;
  const int count = kind <= 5 ? 2 : 1;
  for (int i = 0; i < count; ++i) {
    // Moving is right on each call because the layout is freshly loaded; on a kept one the factors
    // would apply twice.
    MoveChild(m_layout, choices[i].name);
    const int event = choices[i].event;
    OnRelease(m_layout, choices[i].name, [this, event] { Press(event); });
  }
}

void CChessRequire::Press(int event) {
  engine::RefPtr<CChessRequire> self(this);
  if (m_callback) m_callback(event);
}

// Has an effect only when the loaded layout has a label of this name.
void CChessRequire::SetTimerRefuse(const std::string& text) { SetChildText(m_layout, "timerRefuse", text); }
std::string CChessRequire::GetText() const { return LayoutText(m_layout, "ShowLabel"); }
std::string CChessRequire::GetTimerRefuse() const { return LayoutText(m_layout, "timerRefuse"); }

// ---- button bars ----

bool CChessButtonBar::initBar(const char* const images[3], float scale) {
  if (!engine::Layer::init()) return false;
  setPosition(W() / 2, 220 * FY());
  // Offsets from the bar's own position at half the width: at a width of 720 and FX 1 the buttons
  // are centred at x 120, 360 and 600.
  const float xs[3] = {-240 * FX(), 0, 240 * FX()};
  for (int i = 0; i < 3; ++i) {
    CButton* button = CButton::create(images[i]);
    button->m_nPressStyle = 2;
    button->setScale(scale);
    button->setPosition(xs[i], 0);
    // The index is captured by value, so each button keeps its own number, which Click reports as
    // the event.
    button->setButtonEvent(CButton::BtEvent_ReleasedInside, [this, i](CButton::BtEvent) { Click(i); });
    addChild(button);
    m_buttons[i] = button;
  }
  return true;
}

void CChessButtonBar::Click(int index) {
  engine::RefPtr<CChessButtonBar> self(this);
  if (m_callback) m_callback(index);
}

CChessCallBtn* CChessCallBtn::Create() {
  // The order is part of the contract: a picture's place in this list is the event its button
  // reports.
  static const char* const kImages[3] = {"game/chinesechess/btn/huanzhuo.png",
                                         "game/chinesechess/btn/zhihong.png",
                                         "game/chinesechess/btn/zhihei.png"};
  CChessCallBtn* bar = new CChessCallBtn();
  // Until autorelease is called the bar belongs to this function, so a failed one is deleted by
  // hand below.
  if (bar->initBar(kImages, 1.0f)) {
    bar->autorelease();
    return bar;
  }
  delete bar;
  return nullptr;
}

CChessPushBtn* CChessPushBtn::Create() {
  static const char* const kImages[3] = {"game/chinesechess/btn/renshu.png",
                                         "game/chinesechess/btn/qiuhe.png",
                                         "game/chinesechess/btn/huiqi.png"};
  CChessPushBtn* bar = new CChessPushBtn();
  // This bar scales its pictures with the screen, while the colour choice keeps them at 1.0.
  if (bar->initBar(kImages, S())) {
    bar->autorelease();
    return bar;
  }
  delete bar;
  return nullptr;
}

// GetButton returns null for an index outside 0 to 2, so such a call changes nothing, and
// IsBtnEnabled answers false for it.
void CChessPushBtn::SetBtnEnabled(int index, bool enabled) {
  if (CButton* button = GetButton(index)) button->setEnabled(enabled);
}

bool CChessPushBtn::IsBtnEnabled(int index) const {
  CButton* button = GetButton(index);
  return button != nullptr && button->isEnabled();
}

// ---- end panel ----

bool CChessGameEnd::init() {
  if (!engine::LayerColor::initWithColor(engine::Color4B(0, 0, 0, 127))) return false;
  setTouchEnabled(true);
  setTouchMode(engine::TouchMode::OneByOne);
  return true;
}

void CChessGameEnd::SetGameEnd(const ChessEndData& data, const PanelEvent& callback) {
  m_callback = callback;
  // A second call builds the panel anew, so nothing shown for an earlier result remains.
  if (m_layout != nullptr) m_layout->removeFromParent();
  m_layout = LoadLayout(this, "game/chinesechess/end/GameEnd_1.csb", 2);
  if (m_layout == nullptr) return;
  m_layout->setScale(S());
  m_layout->setAnchorPoint(engine::Point(0.5f, 0.5f));
  m_layout->setPosition(W() / 2, H() / 2);
  // Settled here because Press sees only the button's name: board 0 makes the again button report
  // 0, any other board 4.
  m_againEvent = data.boardIndex == 0 ? 0 : 4;
  OnRelease(m_layout, "changeBtn", [this] { Press("changeBtn"); });
  OnRelease(m_layout, "againBtn", [this] { Press("againBtn"); });
  OnRelease(m_layout, "endBackBtn", [this] { Press("endBackBtn"); });
  // Only the first result decides what is shown.
  const int result = data.results[0];
  // All five are hidden first, so the outcome does not depend on what the layout file leaves
  // visible.
  for (const char* name : {"win", "jia", "pingju", "lose", "jian"}) ShowChild(m_layout, name, false);
  // The sign is shown by a child of its own and left out of the number: 120 shows jia and writes
  // 120 to winNums, -120 shows jian and writes 120 to lostNums. A draw writes its 0 to lostNums.
  if (result > 0) {
    ShowChild(m_layout, "win", true);
    ShowChild(m_layout, "jia", true);
    SetChildText(m_layout, "winNums", std::to_string(result));
  } else if (result == 0) {
    ShowChild(m_layout, "pingju", true);
    SetChildText(m_layout, "lostNums", "0");
  } else {
    ShowChild(m_layout, "lose", true);
    ShowChild(m_layout, "jian", true);
    // Written as a wider integer: the absolute value of the lowest result fits.
    SetChildText(m_layout, "lostNums", std::to_string(-static_cast<long long>(result)));
  }
  const char* name = EndgameName(data.boardIndex);
  if (data.boardIndex == 0) {
    ShowChild(m_layout, "title", false);
    ShowChild(m_layout, "Label_9", false);
    ShowChild(m_layout, "titleNormal", true);
    SetChildText(m_layout, "titleNormal", name);
  } else {
    SetChildText(m_layout, "title", name != nullptr ? name : "");
  }
}

void CChessGameEnd::Press(const std::string& button) {
  engine::RefPtr<CChessGameEnd> self(this);
  // Any name other than the two tested here counts as the again button.
  int event = button == "changeBtn" ? 2 : button == "endBackBtn" ? 1 : m_againEvent;
  if (m_callback) m_callback(event);
}

}  // namespace CCHESS
