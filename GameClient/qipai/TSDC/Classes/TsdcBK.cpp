/*
 * Builds the fixed table background in init, cloth first so that the logo and corners added later
 * draw over it. A picture whose sprite cannot be created is left out without failing init.
 */
#include "TsdcBK.h"

#include "UI/UiScale.h"
#include "engine/Director.h"
#include "engine/Sprite.h"

namespace TSDC {

bool CTsdcBK::init() {
  if (!engine::Layer::init()) return false;
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  const float s = uikit::ScreenScale();
  if (engine::Sprite* cloth =
          engine::Sprite::create("game/tsdc/bk/tableBK.png", engine::Rect(0, 0, win.width, win.height))) {
    engine::TexParams params;
    params.minFilter = GL_LINEAR;
    params.magFilter = GL_LINEAR;
    // The sprite's rect is the whole window, so where that exceeds the image, repeat wrapping
    // tiles the cloth instead of stretching its edge pixels.
    params.wrapS = GL_REPEAT;
    params.wrapT = GL_REPEAT;
    if (cloth->getTexture() != nullptr) cloth->getTexture()->setTexParameters(params);
    cloth->setAnchorPoint(engine::Point(0, 0));
    cloth->setPosition(0, 0);
    addChild(cloth);
  }
  if (engine::Sprite* logo = engine::Sprite::create("game/tsdc/bk/table_logo.png")) {
    logo->setScale(s);
    logo->setPosition(win.width / 2, win.height / 2);
    addChild(logo);
  }
  if (engine::Sprite* left = engine::Sprite::create("game/tsdc/bk/table_left.png")) {
    left->setAnchorPoint(engine::Point(0, 1));
    left->setPosition(0, win.height);
    left->setScale(s);
    addChild(left);
  }
  if (engine::Sprite* right = engine::Sprite::create("game/tsdc/bk/table_left.png")) {
    // The left corner's image mirrored; anchored at its own top right, it scales inwards from the
    // window's corner.
    right->setFlipX(true);
    right->setAnchorPoint(engine::Point(1, 1));
    right->setPosition(win.width, win.height);
    right->setScale(s);
    addChild(right);
  }
  return true;
}

}  // namespace TSDC
