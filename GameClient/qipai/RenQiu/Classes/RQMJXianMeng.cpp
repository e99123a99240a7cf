/*
 * Draws a dimmed layer with a framed strip and fills it with a row of tiles and their stamps. init
 * builds the backdrop and the frame, then SetGameEnd unpacks the message for SetTiles. Tiles and
 * stamps are children of the frame, so its scale and position carry them along. SetTiles adds to
 * what is there and clears nothing, so a panel is meant to be filled once.
 */
#include "RQMJXianMeng.h"

#include "GameEngine/IGameEngine.h"
#include "RQMJGame.h"
#include "UI/Sprite9.h"
#include "engine/Director.h"

using namespace engine;

namespace RQMJ {

namespace {

SPRITE9_INFO Pieces(const char* folder, Size size) {
  static const char* const kNames[9] = {"topLeft",  "topMid",     "topRight",  "midLeft",    "mid",
                                        "midRight", "bottomLeft", "bottomMid", "bottomRight"};
  SPRITE9_INFO info;
  info.size = size;
  // The folder must end in a slash, as the piece name is appended directly: "common/tip/" gives
  // "common/tip/topLeft.png".
  for (int i = 0; i < 9; ++i) info.images[i] = std::string(folder) + kNames[i] + ".png";
  return info;
}

}  // namespace

RQMJXianMeng* RQMJXianMeng::create() {
  RQMJXianMeng* made = new RQMJXianMeng();
  if (made->init()) {
    // Only a panel that initialised enters the autorelease pool, so the caller must add or retain
    // it. A failed one is deleted here instead.
    made->autorelease();
    return made;
  }
  delete made;
  return nullptr;
}

bool RQMJXianMeng::init() {
  if (!LayerColor::initWithColor(Color4B(0, 0, 0, 127))) return false;
  const Size win = Director::getInstance()->getWinSize();
  const float s = IGameEngine::shareGameEngine()->GetScreenScale();
  frame_ = CSprite9::create(Pieces("common/tip/", Size(837, 161)));
  // Without a frame the panel still counts as created and just dims the table; SetTiles then does
  // nothing.
  if (frame_ == nullptr) return true;
  frame_->setScale(s);
  frame_->ignoreAnchorPointForPosition(false);
  frame_->setAnchorPoint(Point(0.5f, 0.5f));
  frame_->setPosition(Point(win.width / 2, win.height / 2 - 100));
  addChild(frame_);
  if (CSprite9* inner = CSprite9::create(Pieces("common/tipInner/", Size(789, 111)))) {
    inner->ignoreAnchorPointForPosition(false);
    inner->setAnchorPoint(Point(0, 0));
    // 24 + 789 + 24 fills the frame's width of 837. In height, 24 + 111 leaves 26 of the 161
    // above.
    inner->setPosition(Point(24, 24));
    frame_->addChild(inner);
  }
  if (Sprite* title = Sprite::create("game/rqmj/XianMengTitle.png")) {
    title->setAnchorPoint(Point(0.5f, 0));
    title->setPosition(Point(418.5f, 137));
    frame_->addChild(title);
  }
  return true;
}

void RQMJXianMeng::SetGameEnd(const trelon::MSG_RQMJ_GAMEEND& message) {
  std::vector<int> meng;
  for (size_t i = 0; i < message.meng.size(); ++i) meng.push_back(message.meng[i]);
  SetTiles(message.xianMeng.Get(), meng);
}

void RQMJXianMeng::SetTiles(const std::string& tiles, const std::vector<int>& meng) {
  if (frame_ == nullptr) return;
  for (size_t i = 0; i < tiles.size(); ++i) {
    BaseMJCard* tile = RQMJCard::create(static_cast<uint8_t>(tiles[i]), 0, MJCore::kHand);
    if (tile == nullptr) continue;
    tile->setAnchorPoint(Point(0, 1));
    // The place follows the index in the message, so a tile that could not be made leaves a gap
    // and the stamps still match. Index 2 lies at 38 + 128 = 166.
    tile->setPosition(Point(38 + 64.f * i, 123));
    tile->setScale(0.8f);
    frame_->addChild(tile);
    tiles_.push_back(tile);
  }
  // Stamps are added after the tiles so that they are drawn on top of them.
  for (int k : meng) {
    Sprite* stamp = Sprite::create("game/rqmj/XianMengStamp.png");
    if (stamp == nullptr) continue;
    stamp->setAnchorPoint(Point(0, 1));
    // Same step of 64 as the tiles, 14 further right and 46 lower: position 2 gives 180, against
    // the tile's 166.
    stamp->setPosition(Point(52 + 64.f * k, 77));
    frame_->addChild(stamp);
    stamps_.push_back(stamp);
  }
}

}  // namespace RQMJ
