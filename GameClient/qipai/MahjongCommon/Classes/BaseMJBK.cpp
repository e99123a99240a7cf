/*
 * Lays out a four-seat mahjong table once in init and afterwards works on the nodes it kept
 * pointers to: the per-frame update counts the turn time down, SetDirect moves the chair markers
 * and SetCurPlayer switches the lights. OnStartGame adds the wall counter and the wild plate, and
 * OnGameEnd takes them away again. Images and tiles come from the derived rule set and may fail to
 * load, so the kept pointers are tested for null before use.
 */
#include "BaseMJBK.h"

#include "MJPlace.h"
#include "util/StringFormat.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"

using namespace engine;

using MJCore::AddPlaced;
using MJCore::ScreenScale;
using MJCore::WinSize;

// The markers sit 56 scaled units from the centre: 0 below, 1 right, 2 above, any other value
// left. The centre must stay the same expression as in init, or the ring drifts off the timer
// plate. In a 1000 by 600 window at scale 1 the centre is (500, 350) and view 1 lands on (556,
// 350).
Point BaseMJBK::RingPoint(int i) const {
  Size win = WinSize();
  float s = ScreenScale();
  Point c(win.width / 2, win.height / 2 + 50 * s);
  switch (i) {
    case 0:
      return Point(c.x, c.y - 56 * s);
    case 1:
      return Point(c.x + 56 * s, c.y);
    case 2:
      return Point(c.x, c.y + 56 * s);
    default:
      return Point(c.x - 56 * s, c.y);
  }
}

void BaseMJBK::AddFeltAndLogo() {
  const Size win = WinSize();
  Sprite* felt = Sprite::create(ResTableBK(), Rect(0, 0, win.width, win.height));
  if (felt != nullptr) {
    if (felt->getTexture() != nullptr) {
      // The sprite's rect is as large as the window, so its texture coordinates can run past the
      // image; GL_REPEAT makes them wrap and tile the felt instead of smearing its edge pixels.
      TexParams params{GL_LINEAR, GL_LINEAR, GL_REPEAT, GL_REPEAT};
      felt->getTexture()->setTexParameters(params);
    }
    AddPlaced(this, felt, 1.f, Point(0, 0), Point(0, 0));
  }
  AddPlaced(this, Sprite::create(ResTableLogo()), ScreenScale(), Point(win.width / 2, win.height / 2),
            Point(0.5f, 0.5f));
}

bool BaseMJBK::init() {
  if (!Layer::init()) return false;
  Size win = WinSize();
  float s = ScreenScale();
  Point c(win.width / 2, win.height / 2 + 50 * s);
  AddFeltAndLogo();
  if (ResTableSide() != nullptr) {
    AddPlaced(this, Sprite::create(ResTableSide()), s, Point(10, win.height / 2), Point(0, 0.5f));
    AddPlaced(this, Sprite::create(ResTableSide()), s, Point(win.width - 10, win.height / 2), Point(1, 0.5f));
  }
  AddPlaced(this, Sprite::create(ResTableTopLeft()), s, Point(0, win.height), Point(0, 1));
  AddPlaced(this, Sprite::create(ResTableTopRight()), s, Point(win.width, win.height), Point(1, 1));
  AddPlaced(this, Sprite::create(ResTableTimerBK()), s, c, Point(0.5f, 0.5f));
  baseGold_ = AddPlaced(
      this, LabelAtlas::create("0", ResTableBaseGold(), BaseGoldItemWidth(), BaseGoldItemHeight(), '0'), s,
      PosBaseGold(), Point(0, 0.5f));
  timer_ =
      AddPlaced(this, LabelAtlas::create("00", ResTableTimerRes(), 25, 37, '0'), s, c, Point(0.5f, 0.5f));
  const char* lights[4] = {ResLight0(), ResLight1(), ResLight2(), ResLight3()};
  const char* chairs[4] = {ResChair0(), ResChair1(), ResChair2(), ResChair3()};
  for (int i = 0; i < 4; ++i) {
    lights_[i] = AddPlaced(this, Sprite::create(lights[i]), s, c, Point(0.5f, 0.5f));
    // The pulse is started once here, two seconds per cycle between 255 and 127, so SetCurPlayer
    // only has to flip visibility.
    if (lights_[i] != nullptr) {
      lights_[i]->setVisible(false);
      lights_[i]->runAction(
          RepeatForever::create(Sequence::create(FadeTo::create(1.0f, 255), FadeTo::create(1.0f, 127))));
    }
    chairs_[i] = AddPlaced(this, Sprite::create(chairs[i]), s, RingPoint(i), Point(0.5f, 0.5f));
  }
  // Without this the engine does not call update and the countdown stands still.
  scheduleUpdate();
  return true;
}

void BaseMJBK::update(float dt) {
  if (remainTime_ > 0) remainTime_ -= dt;
  // The last frame usually overshoots: 0.010 s left minus a 0.016 s frame gives -0.006, which is
  // pulled back to 0.
  if (remainTime_ < 0) remainTime_ = 0;
  std::string text = MJCore::CountdownText(remainTime_);
  if (timer_ != nullptr && timer_->getString() != text) timer_->setString(text);
}

void BaseMJBK::SetBaseGold(int gold) {
  if (baseGold_ != nullptr) baseGold_->setString(Kestov::string_format2_t("%d", gold));
}

// Goes through the view positions and asks which chair belongs at each. With d = 1, chair 1 moves
// to the bottom (view 0) and chair 0 to the left (view 3).
void BaseMJBK::SetDirect(int d) {
  for (int v = 0; v < 4; ++v) {
    Sprite* chair = chairs_[CalcChairId(v, d)];
    if (chair != nullptr) chair->setPosition(RingPoint(v));
  }
}

void BaseMJBK::SetCurPlayer(int view) {
  for (int i = 0; i < 4; ++i)
    if (lights_[i] != nullptr) lights_[i]->setVisible(i == view);
}

// A negative time counts as 0. The label follows at the next update, not here.
void BaseMJBK::StartTimer(float seconds) { remainTime_ = seconds > 0 ? seconds : 0; }

// Can run again without OnGameEnd in between: the wall tile and its counter are reused, while the
// wild plate is rebuilt because the wild tile may have changed. A wild of 0 means no plate, and
// the old one is already gone by then.
void BaseMJBK::OnStartGame(int remain, uint8_t wild) {
  Size win = WinSize();
  float s = ScreenScale();
  if (wallCard_ == nullptr)
    wallCard_ = AddPlaced(this, CreateMJCard(0, 2, MJCore::kOper), s, Point(28 * s, win.height - 108 * s),
                          Point(0.5f, 0.5f));
  if (remainLabel_ == nullptr)
    remainLabel_ = AddPlaced(this, LabelAtlas::create("0", ResRemainNum(), 16, 19, '0'), s,
                             Point(28 * s, win.height - 102 * s), Point(0.5f, 0.5f));
  if (remainLabel_ != nullptr) remainLabel_->setString(Kestov::string_format2_t("%d", remain));
  if (laiZiPlate_ != nullptr) {
    // The wild tile is a child of the plate and leaves with it, so both pointers are cleared
    // together.
    laiZiPlate_->removeFromParent();
    laiZiPlate_ = nullptr;
    laiZiCard_ = nullptr;
  }
  if (wild == 0 || ResLaiZiBG() == nullptr) return;
  laiZiPlate_ = AddPlaced(this, Sprite::create(ResLaiZiBG()), s, Point(98 * s, win.height - 124 * s),
                          Point(0.5f, 0.5f));
  if (laiZiPlate_ == nullptr) return;
  Size plate = laiZiPlate_->getContentSize();
  // Scale 1 here, since a child inherits the screen scale the plate already has.
  laiZiCard_ = AddPlaced(laiZiPlate_, CreateMJCard(wild, 0, MJCore::kPush), 1.f,
                         Point(plate.width / 2, plate.height / 2 + 10), Point(0.5f, 0.5f));
}

void BaseMJBK::UpdateRemainCard(int remain) {
  if (remainLabel_ != nullptr) remainLabel_->setString(Kestov::string_format2_t("%d", remain));
}

void BaseMJBK::OnGameEnd() {
  if (wallCard_ != nullptr) wallCard_->removeFromParent();
  if (remainLabel_ != nullptr) remainLabel_->removeFromParent();
  if (laiZiPlate_ != nullptr) laiZiPlate_->removeFromParent();
  // OnStartGame creates the wall tile and counter only when these are null, so a pointer left set
  // would keep them off the next game's table.
  wallCard_ = nullptr;
  remainLabel_ = nullptr;
  laiZiPlate_ = nullptr;
  laiZiCard_ = nullptr;
  remainTime_ = 0;
  if (timer_ != nullptr) timer_->setString("00");
  SetCurPlayer(-1);
}
