/*
 * Places the seat-wind markers on a ring around the table centre and swaps the prevailing-wind
 * image. Markers are moved and hidden but kept, while the wind image is created anew for each hand
 * that shows one.
 */
#include "GBMJWidgets.h"

#include "engine/Director.h"

namespace GBMJ {

engine::Point GBMJBK::MenFengPoint(int i) {
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  // In a 1280 x 720 window the centre is (640, 410), so the four points are (640, 354), (696,
  // 410), (640, 466) and (584, 410).
  const engine::Point c(win.width / 2, win.height / 2 + 50);
  switch (MJCore::CalcChairId(i, 0)) {
    case 0:
      return engine::Point(c.x, c.y - 56);
    case 1:
      return engine::Point(c.x + 56, c.y);
    case 2:
      return engine::Point(c.x, c.y + 56);
    default:
      return engine::Point(c.x - 56, c.y);
  }
}

void GBMJBK::SetDirect(int d) {
  for (int i = 0; i < 4; ++i) {
    if (chairs_[i] == nullptr) continue;
    chairs_[i]->setPosition(MenFengPoint(MJCore::CalcChairId(d, i)));
    chairs_[i]->setVisible(true);
  }
}

void GBMJBK::HideMenFeng() {
  for (engine::Sprite* marker : chairs_)
    if (marker != nullptr) marker->setVisible(false);
}

void GBMJBK::ShowQuanFeng(int wind) {
  // Clearing first keeps two images from stacking, and an invalid wind still removes the old one.
  ClearQuanFeng();
  const char* image = WindImage(wind);
  if (image == nullptr) return;
  quanFeng_ = engine::Sprite::create(image);
  if (quanFeng_ == nullptr) return;
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  quanFeng_->setAnchorPoint(engine::Point(0.5f, 0));
  quanFeng_->setPosition(engine::Point(win.width / 2 + 300, 130));
  addChild(quanFeng_);
}

void GBMJBK::ClearQuanFeng() {
  if (quanFeng_ == nullptr) return;
  quanFeng_->removeFromParent();
  // The parent may have held the last reference, so the pointer must not outlive the removal.
  quanFeng_ = nullptr;
}

}  // namespace GBMJ
