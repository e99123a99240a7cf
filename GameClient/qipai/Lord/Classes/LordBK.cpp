/*
 * Builds the table background from separate pictures, added from back to front: cloth, logo, top
 * strip, two corners and the middle piece. The cloth and the strip go through Tiled, which fills
 * an area by repeating the texture; the others are plain sprites scaled by s. A piece whose sprite
 * cannot be created is left out and init still succeeds.
 */
#include "LordBK.h"

#include "UI/UiScale.h"
#include "engine/Director.h"
#include "engine/Sprite.h"

namespace {

engine::Sprite* Tiled(const char* file, float width, float height, unsigned wrapT) {
  engine::Sprite* sprite = engine::Sprite::create(file, engine::Rect(0, 0, width, height));
  if (sprite == nullptr) return nullptr;
  engine::TexParams params;
  params.minFilter = GL_LINEAR;
  params.magFilter = GL_LINEAR;
  // The sprite's rect is the area to cover, not the picture's size, so where it runs past the
  // picture the repeat wrap fills the rest.
  params.wrapS = GL_REPEAT;
  params.wrapT = wrapT;
  if (sprite->getTexture() != nullptr) sprite->getTexture()->setTexParameters(params);
  return sprite;
}

}  // namespace

bool CLordBK::init() {
  if (!engine::Layer::init()) return false;
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  const float s = uikit::ScreenScale();
  if (engine::Sprite* cloth = Tiled("game/Lord/bk/tableBK.png", win.width, win.height, GL_REPEAT)) {
    cloth->setAnchorPoint(engine::Point(0, 0));
    cloth->setPosition(0, 0);
    addChild(cloth);
  }
  if (engine::Sprite* logo = engine::Sprite::create("game/Lord/bk/table_logo.png")) {
    logo->setScale(s);
    logo->setPosition(win.width / 2, win.height / 2);
    addChild(logo);
  }
  // The strip repeats sideways only. Clamping vertically keeps its lower edge from bleeding into
  // its upper one when filtered.
  if (engine::Sprite* top = Tiled("game/Lord/bk/table_top.png", win.width, 32, GL_CLAMP_TO_EDGE)) {
    top->setAnchorPoint(engine::Point(0, 1));
    top->setPosition(0, win.height);
    top->setScaleY(s);
    addChild(top);
  }
  if (engine::Sprite* left = engine::Sprite::create("game/Lord/bk/table_left.png")) {
    left->setAnchorPoint(engine::Point(0, 1));
    left->setPosition(0, win.height);
    left->setScale(s);
    addChild(left);
  }
  if (engine::Sprite* right = engine::Sprite::create("game/Lord/bk/table_left.png")) {
    // The right corner is the left picture mirrored, so it is anchored at its own top right.
    right->setFlipX(true);
    right->setAnchorPoint(engine::Point(1, 1));
    right->setPosition(win.width, win.height);
    right->setScale(s);
    addChild(right);
  }
  if (engine::Sprite* mid = engine::Sprite::create("game/Lord/bk/table_mid.png")) {
    mid->setAnchorPoint(engine::Point(0.5f, 0));
    mid->setScale(s);
    // The anchor is the bottom centre, so the piece rises from 72 s below the top edge.
    mid->setPosition(win.width / 2, win.height - 72 * s);
    addChild(mid);
  }
  return true;
}
