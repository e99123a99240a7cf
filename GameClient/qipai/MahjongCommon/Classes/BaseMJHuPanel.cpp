/*
 * Lays out the hint panel as a fixed node tree: an outer frame, an inner frame, a horizontal
 * scroll view and a column per waiting tile, sized by the geometry MJCore::HuPanel derives from
 * the tile count. init builds the tree once; later calls just move the scroll offset or hide the
 * panel. The arrow handlers pass the current offset and the same geometry to the scroll helpers,
 * and the touch handlers ask InsideFrame where a touch lies.
 */
#include "BaseMJHuPanel.h"

#include "BaseMJBtn.h"
#include "GameEngine/IGameEngine.h"
#include "MJOffers.h"
#include "UI/Button.h"
#include "UI/Sprite9.h"
#include "util/StringFormat.h"
#include "engine/Director.h"

using namespace engine;

namespace {

const Color3B kTextColour(125, 74, 55);

LabelTTF* PanelLabel(const std::string& text, float x, float y) {
  LabelTTF* label = LabelTTF::create(text, "arial", 20);
  label->setColor(kTextColour);
  label->setAnchorPoint(Point(0, 0));
  label->setPosition(Point(x, y));
  return label;
}

}  // namespace

bool BaseMJHuPanel::init(const TingParam& param, bool modal) {
  if (!Layer::init()) return false;
  param_ = param;
  modal_ = modal;
  const int n = static_cast<int>(param.tiles.size());
  geometry_ = MJCore::HuPanel(n);
  const float s = IGameEngine::shareGameEngine()->GetScreenScale();
  Size win = Director::getInstance()->getWinSize();

  SPRITE9_INFO outer;
  MJTipFrameInfo(outer, "common/tip/");
  outer.size = Size(geometry_.frameWidth, 133);
  frame_ = CSprite9::create(outer);
  // The outer frame carries everything else, so failing to make it fails init. The inner frame may
  // be missing: the scroll view then hangs on the outer one.
  if (frame_ == nullptr) return false;
  frame_->ignoreAnchorPointForPosition(false);
  frame_->setAnchorPoint(Point(0.5f, 0));
  frame_->setPosition(Point(win.width / 2, 150 * s));
  addChild(frame_);
  if (Sprite* icon = Sprite::create("game/common/mahjong/MJHuPanel/hu.png")) {
    icon->setAnchorPoint(Point(0, 0));
    icon->setPosition(Point(23, 40));
    frame_->addChild(icon);
  }

  SPRITE9_INFO inner;
  MJTipFrameInfo(inner, "common/tipInner/");
  inner.size = Size(geometry_.innerWidth, 95);
  inner_ = CSprite9::create(inner);
  if (inner_ != nullptr) {
    inner_->ignoreAnchorPointForPosition(false);
    inner_->setAnchorPoint(Point(0, 0));
    inner_->setPosition(Point(83, 19));
    frame_->addChild(inner_, 0);
  }

  scroll_ = ScrollView::create(Size(geometry_.viewWidth, 95));
  scroll_->setDirection(ScrollView::Direction::HORIZONTAL);
  scroll_->setBounceable(false);
  scroll_->ignoreAnchorPointForPosition(false);
  scroll_->setAnchorPoint(Point(0, 0));
  scroll_->setPosition(Point(geometry_.viewX, 0));
  (inner_ != nullptr ? static_cast<Node*>(inner_) : frame_)->addChild(scroll_);

  if (geometry_.arrows) {
    CButton* left = CButton::create("game/common/mahjong/MJHuPanel/ArrowLeft.png");
    left->m_nPressStyle = 2;
    left->setPosition(Point(96, 68));
    left->setButtonEvent(CButton::BtEvent_ReleasedInside, [this](CButton::BtEvent) { OnLeftArrow(); });
    // At 1 the arrows lie over the inner frame, which is added at 0.
    frame_->addChild(left, 1);
    CButton* right = CButton::create("game/common/mahjong/MJHuPanel/ArrowRight.png");
    right->m_nPressStyle = 2;
    right->setPosition(Point(geometry_.frameWidth - 46, 68));
    right->setButtonEvent(CButton::BtEvent_ReleasedInside, [this](CButton::BtEvent) { OnRightArrow(); });
    frame_->addChild(right, 1);
  }

  const std::string fanWord = GetFanName();
  for (int i = 0; i < n; ++i) {
    // Columns are 110 apart: for i = 2 the tile sits at x 220 and its texts at 282. A tile that
    // cannot be made leaves its texts in place, so later columns do not shift.
    BaseMJCard* tile = CreateMJCard(static_cast<uint8_t>(param.tiles[i]), 0, MJCore::kHand);
    if (tile != nullptr) {
      tile->setAnchorPoint(Point(0, 0));
      tile->setPosition(Point(110.f * i, 6));
      tile->setScale(GetTileScale());
      scroll_->addChild(tile);
    }
    if (!fanWord.empty())
      scroll_->addChild(PanelLabel(
          Kestov::string_format2_t("%d%s", MJCore::TingFan(param, i), fanWord.c_str()), 110.f * i + 62, 53));
    scroll_->addChild(
        PanelLabel(Kestov::string_format2_t("%d张", MJCore::TingRemain(param, i)), 110.f * i + 62, 19));
  }
  scroll_->setContentSize(Size(geometry_.contentWidth, 95));

  if (!modal) {
    CButton* close = CButton::create("game/common/mahjong/MJHuPanel/CloseButton.png");
    close->m_nPressStyle = 2;
    Size fs = frame_->getContentSize();
    close->setPosition(Point(fs.width - 5, fs.height - 5));
    // Closing just hides the panel; it stays a child of its parent, and onTouchBegan refuses
    // touches while it is hidden.
    close->setButtonEvent(CButton::BtEvent_ReleasedInside, [this](CButton::BtEvent) { setVisible(false); });
    frame_->addChild(close);
  }
  // One-by-one mode makes the result of onTouchBegan decide whether this panel claims a touch and
  // hears its end.
  setTouchMode(TouchMode::OneByOne);
  setTouchEnabled(true);
  return true;
}

void BaseMJHuPanel::OnLeftArrow() {
  Point offset = scroll_->getContentOffset();
  scroll_->setContentOffset(Point(MJCore::HuPanelScrollLeft(offset.x, geometry_), offset.y), true);
}

void BaseMJHuPanel::OnRightArrow() {
  Point offset = scroll_->getContentOffset();
  scroll_->setContentOffset(Point(MJCore::HuPanelScrollRight(offset.x, geometry_), offset.y), true);
}

bool BaseMJHuPanel::InsideFrame(Touch* touch) const {
  // A missing frame or touch counts as outside, so in modal use it leads to the callback.
  if (frame_ == nullptr || touch == nullptr) return false;
  const float s = IGameEngine::shareGameEngine()->GetScreenScale();
  Size size = frame_->getContentSize();
  size.width *= s;
  size.height *= s;
  Point anchor = frame_->getAnchorPoint();
  Point pos = frame_->getPosition();
  // The anchor turns the position into the lower-left corner: at (0.5, 0) the rectangle reaches
  // half a width to either side of the position and upwards from it.
  Rect r(pos.x - size.width * anchor.x, pos.y - size.height * anchor.y, size.width, size.height);
  return r.containsPoint(convertTouchToNodeSpace(touch));
}

bool BaseMJHuPanel::onTouchBegan(Touch* touch, Event*) {
  if (!isVisible()) return false;
  if (modal_) return true;
  return InsideFrame(touch);
}

void BaseMJHuPanel::onTouchEnded(Touch* touch, Event*) {
  // The callback may drop this panel, so keep it the last thing done here.
  if (modal_ && callback_ && !InsideFrame(touch)) callback_();
}
