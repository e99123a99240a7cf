/*
 * Builds the banner's nodes once and then drives itself with engine actions. While idle, update
 * polls the shared queue each frame and calls start; the item's action sequence ends in CheckNext,
 * which chains to switchToNext or calls stop. m_bRunning keeps update from starting a second chain
 * while one plays. Entries leave the queue in createItem, and m_pItem follows the newest item, so
 * an older one must remove itself.
 */
#include "component/trumpet/TrumpetPanel.h"

#include <algorithm>

#include "UI/UiLog.h"
#include "component/hypertext/HyperText.h"
#include "component/trumpet/TrumpetQueue.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/ClippingNode.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/ResourceManifest.h"
#include "engine/Sprite.h"
#include "engine/Types.h"
#include "util/MyLog.h"

namespace {

const char kTag[] = "TrumpetPanel";
const char kMask[] = "common/trumpet/mask.png";

constexpr float kSlideTime = 1;
constexpr float kScrollSpeed = 100;  // units a second

// The mask (a 1 x 1 image) stretched over a size; null when it is missing.
engine::Sprite* maskOf(const engine::Size& size) {
  engine::Sprite* mask = engine::Sprite::create(kMask);
  if (!mask) {
    MyLog(kTag, "no %s: nothing of the banner shows", kMask);
    return nullptr;
  }
  const engine::Size m = mask->getContentSize();
  // An image without an area stays unscaled, which avoids a division by zero. A 1 x 1 image over
  // 600 x 40 gets the scales 600 and 40.
  if (m.width > 0 && m.height > 0) mask->setScale(size.width / m.width, size.height / m.height);
  // Anchored at its lower left corner, the mask covers the clipping node from (0, 0) up to the
  // requested size.
  mask->setAnchorPoint(engine::Point(0, 0));
  return mask;
}

// Returns null for a missing image, so callers test the result before they place the piece; the
// rest of the banner is still built.
engine::Sprite* addPiece(engine::Node* parent, const char* file) {
  engine::Sprite* piece = engine::Sprite::create(file);
  if (!piece) {
    MyLog(kTag, "no %s: left out", file);
    return nullptr;
  }
  parent->addChild(piece);
  return piece;
}

// A missing piece counts as zero wide, which lets the layout sums below run without further tests.
float widthOf(const engine::Sprite* sprite) { return sprite ? sprite->getContentSize().width : 0; }

engine::LabelTTF* addLabel(engine::Node* item, const std::string& text, float fontSize,
                           const engine::Color3B& colour, float x, float y) {
  engine::LabelTTF* label = engine::LabelTTF::create(text, "arial", fontSize);
  label->setColor(colour);
  // Anchored at the middle of the left edge, so x is where the text begins and labels can be put
  // end to end by their widths.
  label->setAnchorPoint(engine::Point(0, 0.5f));
  label->setPosition(engine::Point(x, y));
  item->addChild(label);
  return label;
}

// The hold after the scroll: 2 s less the scroll time, never below 1 s.
float holdAfter(float overflow) { return std::max(1.0f, 2 - overflow / kScrollSpeed); }

}  // namespace

TrumpetPanel* TrumpetPanel::create(const engine::Size& size) {
  using Init = bool (TrumpetPanel::*)(const engine::Size&);
  return engine::createWith<TrumpetPanel>(static_cast<Init>(&TrumpetPanel::init), size);
}

bool TrumpetPanel::init(const engine::Size& size) {
  engine::Resources::ScopedCaller caller("TrumpetPanel::init");
  if (!engine::ClippingNode::init()) return false;
  const float w = size.width;
  const float h = size.height;
  setContentSize(size);
  setAnchorPoint(engine::Point(0.5f, 0.5f));
  setStencil(maskOf(size));

  m_pContent = engine::Node::create();
  m_pContent->setContentSize(size);
  // The content starts just above the strip, where the stencil hides it, until start slides it to
  // (0, 0).
  m_pContent->setPosition(engine::Point(0, h + 2));
  addChild(m_pContent);

  engine::Sprite* left = addPiece(m_pContent, "common/trumpet/bg_left.png");
  const float leftHeight = left ? left->getContentSize().height : 0;
  // Without its left background the banner keeps its design size.
  m_fScale = leftHeight > 0 ? h / leftHeight : 1;
  const float s = m_fScale;
  if (left) {
    left->setScale(s);
    left->setAnchorPoint(engine::Point(0, 0));
    left->setPosition(engine::Point(0, 0));
  }
  engine::Sprite* right = addPiece(m_pContent, "common/trumpet/bg_right.png");
  if (right) {
    right->setScale(s);
    right->setAnchorPoint(engine::Point(1, 0));
    right->setPosition(engine::Point(w, 0));
  }
  // The gap between the scaled end pieces: with w = 600, s = 0.8 and ends 100 and 50 wide, it is
  // 600 - 150 * 0.8 = 480.
  const float middle = w - (widthOf(left) + widthOf(right)) * s;
  // When the ends already meet or overlap, a middle piece would get a zero or negative scale, so
  // none is made.
  if (middle > 0) {
    if (engine::Sprite* mid = addPiece(m_pContent, "common/trumpet/bg_middile.png")) {
      const float midWidth = widthOf(mid);
      mid->setScale(midWidth > 0 ? middle / midWidth : 1, s);
      mid->setPosition(engine::Point(w / 2, h / 2));
    }
  }
  if (engine::Sprite* icon = addPiece(m_pContent, "common/trumpet/trumpet.png")) {
    icon->setScale(s);
    icon->setAnchorPoint(engine::Point(0, 0.5f));
    icon->setPosition(engine::Point(15 * s, h / 2));
  }

  // Keeps 60 design units free on the left for the icon, and the right background's width on the
  // other side. With w = 600, s = 0.8 and a right piece 50 wide, the text gets 600 - 48 - 40 =
  // 512.
  m_fTextWidth = w - 60 * s - widthOf(right) * s;
  // A second clip inside the banner, so that scrolling text is cut off before it reaches the icon
  // or the right end.
  m_pTextArea = engine::ClippingNode::create(maskOf(engine::Size(m_fTextWidth, h)));
  m_pTextArea->setPosition(engine::Point(60 * s, 0));
  m_pContent->addChild(m_pTextArea);

  scheduleUpdate();
  return true;
}

void TrumpetPanel::update(float) {
  // CheckExists also creates the queue, so the first idle frame of a banner is what starts the
  // collecting of broadcasts.
  if (!m_bRunning && !TrumpetQueue::CheckExists()->empty()) start();
}

engine::Node* TrumpetPanel::createItem() {
  const float h = getContentSize().height;
  const float fontSize = 24 * m_fScale;
  engine::Node* item = engine::Node::create();
  TRUMPET_DATA entry;
  // With nothing to pop, the bare node has no width, hence no overflow, and the callers can still
  // place and run it.
  if (!TrumpetQueue::CheckExists()->popItem(entry)) return item;
  float width = 0;
  if (entry.type == TRUMPET_DATA::Type_Announce) {
    width = addLabel(item, entry.text, fontSize, engine::Color3B(255, 240, 190), 0, h / 2)
                ->getContentSize()
                .width;
  } else if (entry.type == TRUMPET_DATA::Type_Markup) {
    CHyperText* row = CHyperText::create(entry.text.c_str(), static_cast<int>(entry.text.size()), fontSize);
    row->setAnchorPoint(engine::Point(0, 0.5f));
    row->setPosition(engine::Point(0, h / 2));
    item->addChild(row);
    width = row->getContentSize().width;
  } else {
    engine::LabelTTF* name =
        addLabel(item, entry.name + "：", fontSize, engine::Color3B(255, 255, 0), 0, h / 2);
    const float nameWidth = name->getContentSize().width;
    // The text begins where the name ends, and the item's width is the sum of both labels.
    width = nameWidth + addLabel(item, entry.text, fontSize, engine::Color3B(255, 255, 255), nameWidth, h / 2)
                            ->getContentSize()
                            .width;
  }
  // overflowOf reads this width, so it must be set before the item is animated.
  item->setContentSize(engine::Size(width, h));
  return item;
}

// An item 560 wide over a text width of 512 overflows by 48: it scrolls for 0.48 s and is then
// held for 1.52 s. A shorter item gives 0 and does not move.
float TrumpetPanel::overflowOf(engine::Node* item) const {
  return std::max(0.0f, item->getContentSize().width - m_fTextWidth);
}

void TrumpetPanel::start() {
  if (m_bRunning || TrumpetQueue::CheckExists()->empty()) UIKIT_ASSERT_LOG();
  // The last item of the previous run is still in the text area, because stop leaves it there
  // while the banner slides away.
  if (m_pItem) m_pItem->removeFromParentAndCleanup(true);
  m_bRunning = true;
  m_pItem = createItem();
  m_pItem->setPosition(engine::Point(0, 0));
  m_pTextArea->addChild(m_pItem);
  const float o = overflowOf(m_pItem);
  // This runs at the same time as the content's slide below, so the first second of the 2 s delay
  // passes while the banner is still coming down.
  m_pItem->runAction(engine::Sequence::create(
      engine::DelayTime::create(2), engine::MoveTo::create(o / kScrollSpeed, engine::Point(-o, 0)),
      engine::DelayTime::create(holdAfter(o)),
      engine::CallFunc::create(this, callfunc_selector(TrumpetPanel::CheckNext)), nullptr));
  // stop clears m_bRunning before its slide has ended, so a new entry can arrive while the banner
  // is still rising. Without this the two moves would pull the content in opposite directions.
  m_pContent->stopAllActions();
  m_pContent->runAction(engine::MoveTo::create(kSlideTime, engine::Point(0, 0)));
}

void TrumpetPanel::CheckNext() {
  if (TrumpetQueue::CheckExists()->empty())
    stop();
  else
    switchToNext();
}

void TrumpetPanel::switchToNext() {
  // Both items travel this distance together: at a height of 40 the old one goes from 0 to 38 and
  // the new one from -38 to 0.
  const float rise = getContentSize().height - 2;
  // A relative move keeps the horizontal offset the old item has scrolled to. It removes itself at
  // the end, as m_pItem is about to point to its successor.
  if (m_pItem)
    m_pItem->runAction(engine::Sequence::create(engine::MoveBy::create(kSlideTime, engine::Point(0, rise)),
                                                engine::RemoveSelf::create(), nullptr));
  m_pItem = createItem();
  m_pItem->setPosition(engine::Point(0, -rise));
  m_pTextArea->addChild(m_pItem);
  const float o = overflowOf(m_pItem);
  // The steps are relative because the item starts at -rise: the first brings it to height 0, the
  // later one shifts it left by its overflow only.
  m_pItem->runAction(engine::Sequence::create(
      engine::MoveBy::create(kSlideTime, engine::Point(0, rise)), engine::DelayTime::create(1),
      engine::MoveBy::create(o / kScrollSpeed, engine::Point(-o, 0)), engine::DelayTime::create(holdAfter(o)),
      engine::CallFunc::create(this, callfunc_selector(TrumpetPanel::CheckNext)), nullptr));
}

void TrumpetPanel::stop() {
  if (!m_bRunning || !m_pItem) UIKIT_ASSERT_LOG();
  // From here on update may call start again, even before the slide out has finished.
  m_bRunning = false;
  m_pContent->runAction(engine::MoveTo::create(kSlideTime, engine::Point(0, getContentSize().height + 1)));
}
