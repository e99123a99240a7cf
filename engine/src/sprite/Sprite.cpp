/*
 * Holds what a sprite shows: a texture, the rectangle cut from it, a rotation flag and, if the
 * picture came from a frame, that frame and its name. The initialisers all pass through one path
 * that sets the texture and then the rectangle with the content size; setDisplayFrame() later
 * updates the same fields. The sprite retains its texture and frame and releases them when
 * destroyed. SpriteBatchNode is a parent node tied to one texture, and logs children that do not
 * match it.
 */
#include "engine/Sprite.h"

#include "engine/Animation.h"
#include "engine/Log.h"

namespace engine {

namespace {
// Shared two-phase construction: init does the work that may fail. On success the caller gets an
// autoreleased sprite; a sprite whose init fails is deleted at once and null is returned.
template <class Fn>
Sprite* build(Fn init) {
  auto* s = new Sprite();
  if (init(s)) {
    s->autorelease();
    return s;
  }
  delete s;
  return nullptr;
}
}  // namespace

Sprite* Sprite::create() {
  return build([](Sprite* s) { return s->init(); });
}
Sprite* Sprite::create(const std::string& file) {
  return build([&](Sprite* s) { return s->initWithFile(file); });
}
Sprite* Sprite::create(const std::string& file, const Rect& rect) {
  return build([&](Sprite* s) { return s->initWithFile(file, rect); });
}
Sprite* Sprite::createWithTexture(Texture2D* texture) {
  return build([&](Sprite* s) { return s->initWithTexture(texture); });
}
Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
  return build([&](Sprite* s) { return s->initWithTexture(texture, rect); });
}
Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
  return build([&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}
Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
  return build([&](Sprite* s) { return s->initWithSpriteFrameName(frameName); });
}

Sprite::Sprite() { anchorPoint_ = Point(0.5f, 0.5f); }

Sprite::~Sprite() {
  safeRelease(texture_);
  safeRelease(frame_);
}

// The overload with a rect accepts a null texture, so a sprite may start without a picture, while
// initWithTexture(texture) alone refuses null.
bool Sprite::init() { return initWithTexture(nullptr, Rect()); }

bool Sprite::initWithFile(const std::string& file) {
  Texture2D* tex = TextureCache::getInstance()->addImage(file);
  if (!tex) return false;
  return initWithTexture(tex, Rect(Point(), tex->getContentSize()));
}

bool Sprite::initWithFile(const std::string& file, const Rect& rect) {
  Texture2D* tex = TextureCache::getInstance()->addImage(file);
  if (!tex) return false;
  return initWithTexture(tex, rect);
}

bool Sprite::initWithTexture(Texture2D* texture) {
  if (!texture) return false;
  return initWithTexture(texture, Rect(Point(), texture->getContentSize()));
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) {
  return initWithTexture(texture, rect, false);
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
  // Initialising an existing sprite again puts anchor and flips back to these defaults.
  anchorPoint_ = Point(0.5f, 0.5f);
  flipX_ = flipY_ = false;
  setTexture(texture);
  setTextureRect(rect, rotated, rect.size);
  return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
  if (!frame) return false;
  // Through the two-argument funnel, so that subclasses hooking it see every
  // initialisation.
  if (!initWithTexture(frame->getTexture(), frame->getRect())) return false;
  // The call above left rotation off and the content size equal to the rect; this adds the frame's
  // rotation, original size and name.
  setDisplayFrame(frame);
  return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName) {
  SpriteFrame* frame = SpriteFrameCache::getInstance()->spriteFrameByName(frameName);
  return frame && initWithSpriteFrame(frame);
}

void Sprite::setTexture(Texture2D* texture) {
  // A texture other than the shown frame's replaces the frame as the source.
  if (frame_ && texture != frame_->getTexture()) {
    safeRelease(frame_);
    frame_ = nullptr;
    frameName_.clear();
  }
  assignRetained(texture_, texture);
}

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
  rect_ = rect;
  rectRotated_ = rotated;
  setContentSize(untrimmedSize);
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
  if (!frame) {
    log("Sprite::setDisplayFrame: null frame");
    return;
  }
  // frame_ is replaced before setTexture() runs, so the check there finds the new frame's own
  // texture and keeps frame_ and frameName_.
  assignRetained(frame_, frame);
  frameName_ = frame->getName();
  if (frame->getTexture() != texture_) setTexture(frame->getTexture());
  // The content size is the untrimmed size: a 20x30 rect cut from a 32x32 picture gives a 32x32
  // node, which keeps its size while differently trimmed frames of that picture size follow each
  // other.
  setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

// Compares texture and rect, not pointer or name, so another frame object for the same area also
// counts as displayed.
bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
  if (!frame) return false;
  return frame->getTexture() == texture_ && frame->getRect() == rect_;
}

// Builds a fresh frame from the sprite's present state instead of returning frame_, so it also
// works for a sprite set up from a plain texture. The result is autoreleased and has a zero
// offset.
SpriteFrame* Sprite::displayFrame() const {
  SpriteFrame* f = SpriteFrame::createWithTexture(texture_, rect_, rectRotated_, Point(), contentSize_);
  if (f) f->setName(frameName_);
  return f;
}

void Sprite::setDisplayFrameWithAnimationName(const std::string& animationName, int frameIndex) {
  Animation* a = AnimationCache::getInstance()->animationByName(animationName);
  if (!a) {
    Resources::getInstance()->recordMissing(animationName, "animation",
                                            "Sprite::setDisplayFrameWithAnimationName");
    return;
  }
  const auto& frames = a->getFrames();
  // Indices start at 0, so 4 frames allow 0 to 3; anything else is logged and the sprite stays as
  // it was.
  if (frameIndex < 0 || static_cast<std::size_t>(frameIndex) >= frames.size()) {
    log("Sprite::setDisplayFrameWithAnimationName: no frame %d in \"%s\"", frameIndex, animationName.c_str());
    return;
  }
  setDisplayFrame(frames[static_cast<std::size_t>(frameIndex)]->getSpriteFrame());
}

SpriteBatchNode* Sprite::getBatchNode() const { return dynamic_cast<SpriteBatchNode*>(parent_); }

std::string Sprite::getTextureSource() const {
  if (!frameName_.empty()) return "frame:" + frameName_;
  if (texture_) return texture_->getPath();
  return "";
}

void Sprite::describeExtra(std::string& out) const {
  std::string src = getTextureSource();
  if (!src.empty()) out += " tex=\"" + src + "\"";
  if (flipX_) out += " flipX";
  if (flipY_) out += " flipY";
}

// --- SpriteBatchNode ---

SpriteBatchNode* SpriteBatchNode::create(const std::string& file, unsigned int capacity) {
  Texture2D* tex = TextureCache::getInstance()->addImage(file);
  if (!tex) return nullptr;
  return createWithTexture(tex, capacity);
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, unsigned int capacity) {
  auto* b = new SpriteBatchNode();
  if (b->initWithTexture(texture, capacity)) {
    b->autorelease();
    return b;
  }
  delete b;
  return nullptr;
}

SpriteBatchNode::~SpriteBatchNode() { safeRelease(texture_); }

bool SpriteBatchNode::initWithTexture(Texture2D* texture, unsigned int capacity) {
  if (!texture) return false;
  assignRetained(texture_, texture);
  capacity_ = capacity;
  return true;
}

void SpriteBatchNode::addChild(Node* child, int zOrder, int tag) {
  auto* sprite = dynamic_cast<Sprite*>(child);
  // Both checks just log: the child goes on to Node::addChild() in either case.
  if (!sprite) {
    log("SpriteBatchNode::addChild: only sprites belong in a batch");
  } else if (sprite->getTexture() != texture_) {
    log("SpriteBatchNode::addChild: sprite of another texture (%s)", sprite->getTextureSource().c_str());
  }
  Node::addChild(child, zOrder, tag);
}

void SpriteBatchNode::describeExtra(std::string& out) const {
  if (texture_) out += " tex=\"" + texture_->getPath() + "\"";
}

}  // namespace engine
