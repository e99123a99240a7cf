/*
 * Builds a menu picture inside a clip and slides it down into view and back up out of it. Touches
 * enter at onTouchBegan, which starts open or close; each runs a move that ends in its Finished
 * method, and m_bOpen changes only there. m_bAnimating covers the time between, so a touch cannot
 * start a second slide while one runs. The item buttons end in notify, which passes the item's
 * number to the callback and does not itself close the menu.
 */
#include "component/pumpmenu/TablePumpMenu.h"

#include "UI/Button.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/ClippingNode.h"
#include "engine/Layer.h"
#include "engine/Ref.h"
#include "engine/ResourceManifest.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/Types.h"

namespace {

constexpr float kSlideTime = 0.5f;
// The trigger's hit square: 46 units each way around the layer's origin.
const engine::Rect kTriggerRect(-46, -46, 92, 92);

}  // namespace

CTablePumpMenu* CTablePumpMenu::create() { return create(TablePumpMenuData()); }

CTablePumpMenu* CTablePumpMenu::create(const TablePumpMenuData& data) {
  using Init = bool (CTablePumpMenu::*)(const TablePumpMenuData&);
  // init is overloaded, because the class also brings in Layer::init, so the cast picks the one
  // createWith calls.
  return engine::createWith<CTablePumpMenu>(static_cast<Init>(&CTablePumpMenu::init), data);
}

bool CTablePumpMenu::init(const TablePumpMenuData& data) {
  engine::Resources::ScopedCaller caller("CTablePumpMenu::init");
  if (!engine::Layer::init()) return false;
  engine::Sprite* stencil = engine::Sprite::create(data.stencilImage);
  if (stencil) stencil->setAnchorPoint(engine::Point(0.5f, 1));
  engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
  clip->setPosition(engine::Point(0, data.clipHeight));
  clip->setAlphaThreshold(0);
  addChild(clip);

  m_pMenu = engine::Sprite::create(data.menuImage);
  if (!m_pMenu) return false;  // nothing to slide
  m_pMenu->setAnchorPoint(engine::Point(0.5f, 1));
  m_pMenu->setPosition(engine::Point(0, 0));
  // (0, 0) is the open position, so until open is called the picture is kept out of sight by this
  // flag alone.
  m_pMenu->setVisible(false);
  clip->addChild(m_pMenu);

  if (engine::Sprite* trigger = engine::Sprite::create(data.triggerImage)) {
    trigger->setPosition(engine::Point(0, 0));
    addChild(trigger);
  }

  const engine::Size menu = m_pMenu->getContentSize();
  // The order must match itemImages and pressedImages, since one index picks the pictures and the
  // method.
  void (CTablePumpMenu::*clicks[3])() = {&CTablePumpMenu::OnSettingClick, &CTablePumpMenu::OnChatClick,
                                         &CTablePumpMenu::OnBackClick};
  for (int i = 0; i < 3; ++i) {
    CButton* item = CButton::create(data.itemImages[i].c_str(), data.pressedImages[i].c_str());
    // Items are measured down from the picture's top: with the default data their centres lie 150,
    // 250 and 350 below it.
    item->setPosition(
        engine::Point(menu.width / 2, menu.height - data.firstItemBelowTop - i * data.itemSpacing));
    // A copy made in each pass, so each button keeps its own method after the loop ends.
    auto click = clicks[i];
    item->setButtonEvent(CButton::BtEvent_ReleasedInside,
                         [this, click](CButton::BtEvent) { (this->*click)(); });
    m_pMenu->addChild(item);
  }

  setTouchEnabled(true);
  setTouchMode(engine::TouchMode::OneByOne);
  setContentSize(engine::Size(0, 0));
  ignoreAnchorPointForPosition(true);
  return true;
}

bool CTablePumpMenu::onTouchBegan(engine::Touch* touch, engine::Event*) {
  if (!isVisibleInHierarchy()) return false;
  // m_bOpen still holds the old state during a slide, so without this check a touch while closing
  // would start close again.
  if (m_bAnimating) return true;
  if (m_bOpen) {
    close();
    return true;
  }
  if (!kTriggerRect.containsPoint(convertTouchToNodeSpace(touch))) return false;
  open();
  return true;
}

// Does not check the state; the caller must make sure that no slide is running, as onTouchBegan
// does.
void CTablePumpMenu::open() {
  m_pMenu->setVisible(true);
  // One picture height up puts the bottom edge on the clip's origin, where the stencil's top edge
  // is, so the slide starts above the stencil.
  m_pMenu->setPosition(engine::Point(0, m_pMenu->getContentSize().height));
  m_bAnimating = true;
  m_pMenu->runAction(engine::Sequence::create(
      engine::EaseExponentialOut::create(engine::MoveTo::create(kSlideTime, engine::Point(0, 0))),
      engine::CallFunc::create(this, callfunc_selector(CTablePumpMenu::OnOpenFinished)), nullptr));
}

void CTablePumpMenu::close() {
  m_bAnimating = true;
  m_pMenu->runAction(engine::Sequence::create(
      engine::EaseExponentialOut::create(
          engine::MoveTo::create(kSlideTime, engine::Point(0, m_pMenu->getContentSize().height))),
      engine::CallFunc::create(this, callfunc_selector(CTablePumpMenu::OnCloseFinished)), nullptr));
}

void CTablePumpMenu::OnOpenFinished() {
  m_bOpen = true;
  m_bAnimating = false;
}

void CTablePumpMenu::OnCloseFinished() {
  m_bOpen = false;
  m_bAnimating = false;
  // Hidden only after the slide has ended, or the upward move would not be seen.
  m_pMenu->setVisible(false);
}

void CTablePumpMenu::notify(int item) {
  // Calling an empty std::function throws, so without a callback the click is dropped.
  if (m_callback) m_callback(item);
}

void CTablePumpMenu::OnSettingClick() { notify(Item_Setting); }
void CTablePumpMenu::OnChatClick() { notify(Item_Chat); }
void CTablePumpMenu::OnBackClick() { notify(Item_Back); }
