/*
 * Builds text and picture toasts through one shared path, initWithContent, which centres the
 * content in a box over an optional background. makeText and makeSprite then pass the new toast to
 * placeOnParent, which sets its ending, positions it and attaches it. A timed ending is one action
 * sequence of delay, effect and OnRemoveTimer, which detaches the toast from its parent.
 */
#include "UI/Toast.h"

#include "UI/Sprite9.h"
#include "UI/UiScale.h"
#include "engine/engine.h"

namespace {

SPRITE9_INFO toastBackground(const engine::Size& size) {
  SPRITE9_INFO info;
  info.keepLayout = 0;
  info.size = size;
  // Files are numbered from 1 in CSprite9::Piece order: bg1 is the top-left corner, bg5 the centre
  // and bg9 the bottom-right corner.
  for (int i = 0; i < 9; ++i) info.images[i] = "common/Toast/bg" + std::to_string(i + 1) + ".png";
  return info;
}

// The forwarded arguments select the text or the sprite overload of init. A toast that fails is
// deleted directly, as it has not been autoreleased yet; a good one is autoreleased, so it must be
// attached or retained to live on.
template <class... Args>
CToast* buildToast(Args&&... args) {
  CToast* toast = new CToast();
  if (toast->init(std::forward<Args>(args)...)) {
    toast->autorelease();
    return toast;
  }
  delete toast;
  return nullptr;
}

void placeOnParent(CToast* toast, engine::Node* parent, const engine::Point& position, int zOrder, int mode,
                   float delay) {
  toast->SetReleaseMode(mode, delay);
  toast->setPosition(position);
  if (parent) parent->addChild(toast, zOrder);
}

}  // namespace

CToast* CToast::create(const char* text, const engine::Size& size, const engine::Color3B& colour,
                       float fontSize) {
  return buildToast(text, size, colour, fontSize);
}

CToast* CToast::create(engine::Sprite* sprite, bool withBackground, const engine::Size& size) {
  return buildToast(sprite, withBackground, size);
}

CToast* CToast::makeText(engine::Node* parent, const char* text, const engine::Size& size,
                         const engine::Point& position, const engine::Color3B& colour, float fontSize,
                         int zOrder, int releaseMode, float delay) {
  CToast* toast = create(text, size, colour, fontSize);
  if (toast) placeOnParent(toast, parent, position, zOrder, releaseMode, delay);
  return toast;
}

CToast* CToast::makeSprite(engine::Node* parent, engine::Sprite* sprite, const engine::Size& size,
                           const engine::Point& position, bool withBackground, int zOrder, int releaseMode,
                           float delay) {
  CToast* toast = create(sprite, withBackground, size);
  if (toast) placeOnParent(toast, parent, position, zOrder, releaseMode, delay);
  return toast;
}

bool CToast::init(const char* text, const engine::Size& size, const engine::Color3B& colour, float fontSize) {
  engine::LabelTTF* label = engine::LabelTTF::create(text ? text : "", "arial", fontSize);
  if (!label) return false;
  label->setHorizontalAlignment(engine::TextHAlignment::CENTER);
  label->setVerticalAlignment(engine::TextVAlignment::CENTER);
  label->setAnchorPoint(engine::Point(0.5f, 0.5f));
  label->setColor(colour);
  return initWithContent(label, true, size);
}

bool CToast::init(engine::Sprite* sprite, bool withBackground, const engine::Size& size) {
  if (!sprite) return false;
  return initWithContent(sprite, withBackground, size);
}

bool CToast::initWithContent(engine::Node* content, bool withBackground, const engine::Size& size) {
  engine::Resources::ScopedCaller caller("CToast::init");
  if (!engine::Sprite::init()) return false;
  // Lets a fade that runs on the toast reach the label or picture and the background.
  setCascadeOpacityEnabled(true);
  engine::Size box = size;
  // Only 0 x 0 means fit to the content: 100 x 20 text gives a 112 x 32 box, a margin of 6 on each
  // side. A size with just one zero side is used as given.
  if (box.width == 0 && box.height == 0) {
    const engine::Size inner = content->getContentSize();
    box = engine::Size(inner.width + 12, inner.height + 12);
  }
  const engine::Point centre(box.width / 2, box.height / 2);
  if (withBackground) {
    // If the background cannot be built, the toast is shown without it.
    if (CSprite9* bg = CSprite9::create(toastBackground(box))) {
      bg->setAnchorPoint(engine::Point(0.5f, 0.5f));
      bg->setPosition(centre);
      addChild(bg);
    }
  }
  content->setPosition(centre);
  addChild(content);
  setContentSize(box);
  setAnchorPoint(engine::Point(0.5f, 0.5f));
  return true;
}

void CToast::SetReleaseMode(int mode, float delay) {
  // Stops every action on the toast, not just a pending ending. It runs for mode 0 too, so a timed
  // toast can be made to stay by setting Stay before it goes.
  stopAllActions();
  const float s = uikit::ScreenScale();
  engine::FiniteTimeAction* ending = nullptr;
  switch (mode) {
    case Vanish:
      ending = engine::FadeOut::create(0);
      break;
    case FadeRise:
      // The fade and the move run together over the same time; at a screen scale of 2 the toast
      // rises 100.
      ending = engine::Spawn::createWithTwoActions(
          engine::FadeOut::create(m_fFadeTime),
          engine::MoveBy::create(m_fFadeTime, engine::Point(0, m_fMoveDistance * s)));
      break;
    case FadeSink:
      ending = engine::Spawn::createWithTwoActions(
          engine::FadeOut::create(m_fFadeTime),
          engine::MoveBy::create(m_fFadeTime, engine::Point(0, -m_fMoveDistance * s)));
      break;
    case FadeInPlace:
      ending = engine::FadeOut::create(m_fFadeTime);
      break;
    default:
      return;  // 0 and unknown modes: the toast stays
  }
  // Removal is the last step, so it waits for the whole effect. The final nullptr ends the
  // variable argument list.
  runAction(engine::Sequence::create(engine::DelayTime::create(delay), ending,
                                     engine::CallFunc::create(this, callfunc_selector(CToast::OnRemoveTimer)),
                                     nullptr));
}

void CToast::OnRemoveTimer() { removeFromParentAndCleanup(true); }
