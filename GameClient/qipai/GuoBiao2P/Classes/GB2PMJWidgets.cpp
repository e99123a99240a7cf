/*
 * Builds the visible pieces of the two-player table from sprites, labels and buttons. The tile is
 * the base piece: the meld view is assembled from tiles, and the operation bar and ting panel
 * receive the meld and tile factories, so the core's widgets show this game's images. The
 * background and the win-or-double panel place their children relative to the window or to their
 * own plate. Sprites and buttons that could not be made are mostly left out one by one, so
 * pointers kept here can be null.
 */
#include "GB2PMJWidgets.h"

#include "GB2PMJRules.h"
#include "GameEngine/IGameEngine.h"
#include "MJPlace.h"
#include "MJTile.h"
#include "UI/Button.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "util/StringFormat.h"

using namespace engine;

namespace GB2PMJ {

using MJCore::AddPlaced;
using MJCore::ScreenScale;
using MJCore::WinSize;

// ---- the tile ----

bool GB2PMJCard::init() {
  // The opponent sits at the top: its tiles are the top seat's images, the
  // face turned round, raised by 7 and at half size; the seat stays as made.
  const int seat = seat_;
  // Any view other than 0 passes as 2 while the base init runs, so view 1 gets the top seat's
  // look. The result is held in a variable so that the real view is restored on failure too;
  // GetLastSignLift reads it later.
  seat_ = seat == 0 ? 0 : 2;
  const bool made = MJStyledCard<4>::init();
  seat_ = seat;
  return made;
}

// ---- the meld ----

GB2PMJOPCard* GB2PMJOPCard::create(int seat, uint8_t card, int op) {
  return MJInitCreate<GB2PMJOPCard>(seat, card, op);
}

bool GB2PMJOPCard::init(int seat, uint8_t card, int op) {
  std::vector<uint8_t> tiles = MJCore::MeldTiles(op, card);
  // An operation that is no meld yields no tiles and is refused here, before any child exists.
  if (tiles.empty() || !Sprite::init()) return false;
  seat_ = seat;
  card_ = card;
  op_ = op;
  const bool local = seat == 0;
  for (size_t i = 0; i < tiles.size(); ++i) {
    BaseMJCard* tile = GB2PMJCard::create(tiles[i], seat, MJCore::kOper);
    // A tile that cannot be made is skipped, so cards_ may be shorter than tiles and its indexes
    // may shift. Positions come from i, so the remaining tiles still stand in their own places.
    if (tile == nullptr) continue;
    tile->setAnchorPoint(Point(0, 0));
    // The third tile (i = 2) lands at x = 140 on the local seat and at x = -74 on the opponent's.
    const float step = local ? 70.f : -37.f;
    // A gang's fourth tile lies on the second.
    const Point at = i == 3 ? (local ? Point(70, 22) : Point(-37, 13)) : Point(step * i, 0);
    tile->setPosition(at);
    addChild(tile, 10);
    cards_.push_back(tile);
  }
  // The size is that of the first tile alone. It does not give the width of the whole meld, which
  // on the opponent's seat also extends to the left of the origin.
  if (!cards_.empty()) setContentSize(cards_[0]->getContentSize());
  return true;
}

// ---- the background ----

bool GB2PMJBK::init() {
  if (!Layer::init()) return false;
  const Size win = WinSize();
  const float s = ScreenScale();
  // The plate, the countdown and both lights share this centre, so moving it moves them together.
  const Point plate(win.width / 2, win.height / 2 + 50 * s);
  AddFeltAndLogo();
  AddPlaced(this, Sprite::create(ResTableTimerBK()), s, plate, Point(0.5f, 0.5f));
  baseGold_ = AddPlaced(this, LabelAtlas::create("0", ResTableBaseGold(), 13, 20, '0'), s, PosBaseGold(),
                        Point(0, 0.5f));
  timer_ =
      AddPlaced(this, LabelAtlas::create("00", ResTableTimerRes(), 25, 37, '0'), s, plate, Point(0.5f, 0.5f));
  const char* lights[2] = {ResLight0(), ResLight1()};
  for (int i = 0; i < 2; ++i) {
    lights_[i] = AddPlaced(this, Sprite::create(lights[i]), s, plate, Point(0.5f, 0.5f));
    if (lights_[i] == nullptr) continue;
    lights_[i]->setVisible(false);
    // The pulse is attached once, one second up to 255 and one second down to 127, and repeats for
    // good. Turning a light on or off therefore needs no more than setVisible.
    lights_[i]->runAction(
        RepeatForever::create(Sequence::create(FadeTo::create(1.0f, 255), FadeTo::create(1.0f, 127))));
  }
  scheduleUpdate();
  return true;
}

Point GB2PMJBK::PosBaseGold() const {
  const Size win = WinSize();
  return Point(win.width / 2 + 11, win.height / 2 - 60);
}

// ---- bar, ting panel ----

GB2PMJBtn::GB2PMJBtn() : MJRuleBtn(Traits().buttonStyle, &GB2PMJOPCard::createNode) {}

GB2PMJHuPanel::GB2PMJHuPanel() : MJRuleHuPanel(&GB2PMJCard::create, Traits().tingTileScale) {}

// ---- the win-or-double panel ----

GB2PMJGuoHuPanel* GB2PMJGuoHuPanel::create(bool own, int gold, int fans, bool noDouble) {
  return MJInitCreate<GB2PMJGuoHuPanel>(own, gold, fans, noDouble);
}

bool GB2PMJGuoHuPanel::init(bool own, int gold, int fans, bool noDouble) {
  if (!Layer::init()) return false;
  own_ = own;
  const Size win = WinSize();
  bg_ = Sprite::create(own ? "game/gb2pmj/GuoHu/BGSelf.png" : "game/gb2pmj/GuoHu/BGOther.png");
  // A missing background still counts as success: the panel exists but is empty, and its label and
  // button getters return null.
  if (bg_ == nullptr) return true;
  bg_->setPosition(Point(win.width / 2, win.height / 2));
  addChild(bg_);
  // Children are placed by their top left corner, measured down from the plate's top edge: h - 88
  // puts the gold 88 below it.
  const float h = bg_->getContentSize().height;
  gold_ = AddPlaced(bg_,
                    LabelAtlas::create(Kestov::string_format2_t("%d", gold),
                                       "game/gb2pmj/GuoHu/NumberGold.png", 21, 31, '0'),
                    1.f, own ? Point(214, h - 88) : Point(202, h - 209), Point(0, 1));
  if (!own) return true;  // the opponent's offer: watched, no buttons
  question_ = LabelTTF::create(Kestov::string_format2_t("合计 %d 番，您要加倍吗？", fans), "arial", 24);
  question_->setColor(Color3B(255, 255, 255));
  AddPlaced(bg_, question_, 1.f, Point(122, h - 162), Point(0, 1));
  jiaBei_ = CButton::createOrNull("game/gb2pmj/GuoHu/button_jiabei.png");
  if (jiaBei_ != nullptr) {
    jiaBei_->m_nPressStyle = 2;
    jiaBei_->setPosition(Point(152, 63));
    jiaBei_->setEnabled(!noDouble);
    // The handler looks up callback_ when the click comes, so SetCallback may be called after
    // create; a click without a callback does nothing.
    jiaBei_->setButtonEvent(CButton::BtEvent_ReleasedInside, [this](CButton::BtEvent) { OnJiaBeiClicked(); });
    bg_->addChild(jiaBei_);
  }
  hu_ = CButton::createOrNull("game/gb2pmj/GuoHu/button_hu.png");
  if (hu_ != nullptr) {
    hu_->m_nPressStyle = 2;
    hu_->setPosition(Point(361, 63));
    hu_->setButtonEvent(CButton::BtEvent_ReleasedInside, [this](CButton::BtEvent) { OnHuClicked(); });
    bg_->addChild(hu_);
  }
  return true;
}

}  // namespace GB2PMJ
