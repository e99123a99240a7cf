/*
 * Keeps a small picture with the match name and rank up to date from two network notifications,
 * and turns a tap on it into the callback. The rules notification builds the picture and its
 * label; the stage notification only rewrites that label, so it has no effect before the rules
 * have come. m_pBg and m_pName are shared by the handlers and the touch test, and are either both
 * set or both null.
 */
#include "component/KMatch/KMatchStatusPanel.h"

#include "GameEngine/INetManage.h"
#include "GameEngine/NetEvent.h"
#include "component/KMatch/KMatchWidgets.h"
#include "util/StringFormat.h"
#include "util/Utf8.h"

CKMatchStatusPanel* CKMatchStatusPanel::create(const char* image) {
  using Init = bool (CKMatchStatusPanel::*)(const char*);
  return engine::createWith<CKMatchStatusPanel>(static_cast<Init>(&CKMatchStatusPanel::init), image);
}

CKMatchStatusPanel::CKMatchStatusPanel() {
  gameengine::ListenTyped<trelon::MSG_KMATCH_NOTIFY_RULES>(
      *INetManage::shareNetMgr(), &m_weakHost,
      [this](const trelon::MSG_KMATCH_NOTIFY_RULES& rules) { OnKMatchNotifyRules(rules); });
  gameengine::ListenTyped<trelon::MSG_KMATCH_NOTIFY_STAGE_BEGIN>(
      *INetManage::shareNetMgr(), &m_weakHost,
      [this](const trelon::MSG_KMATCH_NOTIFY_STAGE_BEGIN& stage) { OnKMatchNotifyStateBegin(stage); });
}

// The handlers capture this, so they are unlinked before the members they use go away.
CKMatchStatusPanel::~CKMatchStatusPanel() { m_weakHost.Unlink(); }

bool CKMatchStatusPanel::init(const char* image) {
  if (!engine::Layer::init()) return false;
  if (image && *image) m_image = image;
  setTouchEnabled(true);
  setTouchMode(engine::TouchMode::OneByOne);
  setContentSize(engine::Size(0, 0));
  return true;
}

std::string CKMatchStatusPanel::GetShortName(const std::string& text) {
  std::string cut = Kestov::utf8_to_limited_printable_chars(text, 16);
  // Sizes are in bytes: a shorter result means something was cut. The dots come on top of the 16
  // columns.
  if (cut.size() < text.size()) cut += "..";
  return cut;
}

void CKMatchStatusPanel::OnKMatchNotifyRules(const trelon::MSG_KMATCH_NOTIFY_RULES& rules) {
  // The label is a child of the picture and goes with it, so both pointers are cleared together.
  if (m_pBg) {
    m_pBg->removeFromParentAndCleanup(true);
    m_pBg = nullptr;
    m_pName = nullptr;
  }
  m_matchName = rules.matchName.Get();
  m_pBg = engine::Sprite::create(m_image);
  if (!m_pBg) return;
  addChild(m_pBg);
  m_pName = kmatch::MakeLabel(GetShortName(m_matchName), 20, engine::Color3B::WHITE);
  m_pName->setHorizontalAlignment(engine::TextHAlignment::CENTER);
  m_pName->setPosition(engine::Point(100, 33));
  m_pBg->addChild(m_pName);
}

void CKMatchStatusPanel::OnKMatchNotifyStateBegin(const trelon::MSG_KMATCH_NOTIFY_STAGE_BEGIN& stage) {
  if (!m_pName) return;
  // Built from the stored name, not from the label's text, so a new rank replaces the old line.
  m_pName->setString(GetShortName(m_matchName) +
                     Kestov::string_format2_t("\n名次：%d/%d", stage.rank.Get(), stage.playersLeft.Get()));
}

void CKMatchStatusPanel::OnPumpRulePanel() {
  if (m_callback) m_callback();
}

bool CKMatchStatusPanel::isInsideBackground(engine::Touch* touch) const {
  if (!m_pBg) return false;
  const engine::Point p = convertTouchToNodeSpace(touch);
  const engine::Size& size = m_pBg->getContentSize();
  // The picture is centred on the layer's origin: one of 200 by 60 spans x -100 to 100 and y -30
  // to 30.
  return engine::Rect(-size.width / 2, -size.height / 2, size.width, size.height).containsPoint(p);
}

bool CKMatchStatusPanel::onTouchBegan(engine::Touch* touch, engine::Event*) {
  return isVisibleInHierarchy() && isInsideBackground(touch);
}

void CKMatchStatusPanel::onTouchEnded(engine::Touch* touch, engine::Event*) {
  // A finger that slid off the picture before lifting opens nothing.
  if (isInsideBackground(touch)) OnPumpRulePanel();
}
