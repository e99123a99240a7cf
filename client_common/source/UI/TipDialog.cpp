/*
 * Builds a window-sized layer with a label and buttons inside one nine-slice box, and turns button
 * clicks, the back key and outside touches into a single callback. init creates the buttons and
 * the label first, because the button count and the measured text decide the size of the box they
 * are then added to. Every outcome passes through sendEvent, which calls the callback and then
 * removes the dialog if its flags ask for that.
 */
#include "UI/TipDialog.h"

#include <algorithm>

#include "UI/Sprite9.h"
#include "UI/UiScale.h"
#include "engine/engine.h"

namespace {

// In the order of CSprite9::Piece, since init copies these names by index.
const char* const kBoxImages[9] = {
    "common/tip/topLeft.png",    "common/tip/topMid.png",    "common/tip/topRight.png",
    "common/tip/midLeft.png",    "common/tip/mid.png",       "common/tip/midRight.png",
    "common/tip/bottomLeft.png", "common/tip/bottomMid.png", "common/tip/bottomRight.png",
};

float minimumTextWidth(size_t buttons) {
  switch (buttons) {
    case 0:
      return 100;
    case 1:
      return 170;
    case 2:
      return 400;
    default:
      return 0;  // no caller builds three buttons: no minimum
  }
}

}  // namespace

CTipDialog* CTipDialog::create(const char* text, unsigned short flags, float width) {
  using Init = bool (CTipDialog::*)(const char*, unsigned short, float);
  return engine::createWith<CTipDialog>(static_cast<Init>(&CTipDialog::init), text, flags, width);
}

// The callback and both orders are set before the dialog is attached. With a null parent it is
// returned unattached, and the caller has to add it.
CTipDialog* CTipDialog::popup(engine::Node* parent, const char* text, unsigned short flags,
                              const Callback& callback, int zOrder, int touchOrder, float width) {
  CTipDialog* dialog = create(text, flags, width);
  if (!dialog) return nullptr;
  dialog->setCallback(callback);
  dialog->setZOrder(zOrder);
  dialog->setTouchOrder(touchOrder);
  if (parent) parent->addChild(dialog, zOrder);
  return dialog;
}

CTipDialog* CTipDialog::popupWithOK(engine::Node* parent, const char* text, const Callback& callback,
                                    int zOrder, int touchOrder, float width) {
  return popup(parent, text, FLAG_OK | FLAG_DIM | FLAG_AUTO_REMOVE, callback, zOrder, touchOrder, width);
}

CTipDialog* CTipDialog::popupWithOKCancel(engine::Node* parent, const char* text, const Callback& callback,
                                          int zOrder, int touchOrder, float width) {
  return popup(parent, text, FLAG_OK | FLAG_CANCEL | FLAG_DIM | FLAG_AUTO_REMOVE, callback, zOrder,
               touchOrder, width);
}

CTipDialog::~CTipDialog() {
  // Balances the retain made for each button in init.
  for (CButton* button : m_buttons) button->release();
}

bool CTipDialog::init(const char* text, unsigned short flags, float) {
  engine::Resources::ScopedCaller caller("CTipDialog::init");
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  // Without FLAG_DIM the layer is fully transparent but still covers the window and claims
  // touches.
  const uint8_t opacity = (flags & FLAG_DIM) ? 127 : 0;
  if (!engine::LayerColor::initWithColor(engine::Color4B(0, 0, 0, opacity), win.width, win.height))
    return false;
  // Stored before the loop below, because hasButton reads m_flags.
  m_flags = flags;
  const float s = uikit::ScreenScale();

  struct ButtonKind {
    unsigned short flag;
    const char* image;
    engine::SEL_MenuHandler handler;
  };
  const ButtonKind kinds[] = {
      {FLAG_OK, "common/tip/ok.png", menu_selector(CTipDialog::OnOKClick)},
      {FLAG_CANCEL, "common/tip/cancel.png", menu_selector(CTipDialog::OnCancelClick)},
      {FLAG_RETRY, "common/tip/retry.png", menu_selector(CTipDialog::OnRetryClick)},
  };
  // Buttons are stored in table order, which decides their sides: FLAG_CANCEL | FLAG_RETRY puts
  // Cancel on the left and Retry on the right.
  for (const ButtonKind& kind : kinds) {
    if (!hasButton(kind.flag)) continue;
    CButton* button = CButton::create(kind.image);
    button->m_nPressStyle = 2;
    button->setButtonEvent(CButton::BtEvent_ReleasedInside, this, kind.handler);
    button->retain();  // a button left off the box (a third one) must outlive the frame
    m_buttons.push_back(button);
  }

  m_pLabel = engine::LabelTTF::create(text ? text : "", "arial", 26);
  if (!m_pLabel) return false;
  m_pLabel->setColor(engine::Color3B(125, 75, 55));
  m_pLabel->setAnchorPoint(engine::Point(0.5f, 0));
  m_pLabel->setVerticalAlignment(engine::TextVAlignment::BOTTOM);
  m_pLabel->setHorizontalAlignment(engine::TextHAlignment::CENTER);
  const engine::Size textSize = m_pLabel->getContentSize();
  // For 150 x 30 text and one button, tw is 170, W is 298 and H is 158 + 103 = 261. The casts
  // below drop fractions, so the box has whole-number sides.
  const float tw = std::max(textSize.width, minimumTextWidth(m_buttons.size()));
  const float th = textSize.height;
  const float W = static_cast<float>(static_cast<int>(tw + 128));
  float H = static_cast<float>(static_cast<int>(th + 128));
  if (!m_buttons.empty()) H += 103;

  SPRITE9_INFO info;
  info.keepLayout = 0;
  info.size = engine::Size(W, H);
  for (int i = 0; i < 9; ++i) info.images[i] = kBoxImages[i];
  m_pBox = CSprite9::create(info);
  if (!m_pBox) return false;
  m_pBox->setAnchorPoint(engine::Point(0.5f, 0.5f));
  m_pBox->setPosition(engine::Point(win.width / 2, win.height / 2));
  m_pBox->setScale(s);
  addChild(m_pBox);

  const float halfW = static_cast<float>(static_cast<int>(W / 2));
  if (m_buttons.size() == 1) {
    m_buttons[0]->setPosition(engine::Point(halfW, 100));
    m_pBox->addChild(m_buttons[0]);
  } else if (m_buttons.size() >= 2) {
    // Two buttons with short text give W = 528, so their positions are x = 149 and x = 379.
    m_buttons[0]->setPosition(engine::Point(halfW - 115, 100));
    m_buttons[1]->setPosition(engine::Point(halfW + 115, 100));
    m_pBox->addChild(m_buttons[0]);
    m_pBox->addChild(m_buttons[1]);
  }
  // The label is anchored at its bottom middle, so taller text grows upward from y: 64 without
  // buttons, or 166 to stay above the button row at y = 100.
  m_pLabel->setPosition(engine::Point(halfW, m_buttons.empty() ? 64 : 166));
  m_pBox->addChild(m_pLabel);
  m_boxSize = engine::Size(W, H);
  return true;
}

void CTipDialog::setCallback(const Callback& callback) { m_callback = callback; }

void CTipDialog::setTouchOrder(int order) {
  setTouchPriority(order);
  // An order of -200 gives the buttons -201. This includes a button that was left off the box.
  for (CButton* button : m_buttons) button->setPriority(order - 1);
}

void CTipDialog::setZOrder(int zOrder) { KeyBackLayerT::setZOrder(zOrder); }

bool CTipDialog::onTouchBegan(engine::Touch*, engine::Event*) {
  return true;  // modal: every touch that reaches it stops here
}

void CTipDialog::onTouchEnded(engine::Touch* touch, engine::Event*) {
  if (!hasButton(FLAG_CLICK_OUTSIDE)) return;
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  const float s = uikit::ScreenScale();
  // The box is drawn scaled about the window centre, so its touch rectangle needs the same scale.
  // A 298 x 261 box at scale 2 in a 2048 x 1536 window covers 596 x 522 from (726, 507).
  const engine::Rect box(win.width / 2 - m_boxSize.width * s / 2, win.height / 2 - m_boxSize.height * s / 2,
                         m_boxSize.width * s, m_boxSize.height * s);
  if (!box.containsPoint(convertTouchToNodeSpace(touch))) SendClickOutside();
}

// Sends one event at most: Cancel comes before Close, and Close before OK. With none of these
// three flags the key does nothing.
void CTipDialog::onBackKeyClicked() {
  if (hasButton(FLAG_CANCEL))
    OnCancelClick(nullptr);
  else if (hasButton(FLAG_BACK_CLOSE))
    OnCloseClick(nullptr);
  else if (hasButton(FLAG_OK))
    OnOKClick(nullptr);
}

void CTipDialog::OnOKClick(engine::Ref*) { sendEvent(OK); }

void CTipDialog::OnCancelClick(engine::Ref*) { sendEvent(Cancel); }

void CTipDialog::OnRetryClick(engine::Ref*) { sendEvent(Retry); }

void CTipDialog::OnCloseClick(engine::Ref*) { sendEvent(Close); }

void CTipDialog::SendClickOutside() { sendEvent(ClickOutside); }

void CTipDialog::sendEvent(EventType event) {
  // The callback may remove the dialog itself: keep it alive to the end.
  retain();
  // The copy keeps the running function alive if the callback replaces m_callback through
  // setCallback.
  Callback callback = m_callback;
  if (callback) callback(event);
  if (hasButton(FLAG_AUTO_REMOVE)) removeFromParentAndCleanup(true);
  release();
}
