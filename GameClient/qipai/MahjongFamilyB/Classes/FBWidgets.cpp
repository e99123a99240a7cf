/*
 * Adds the family's closed tiles, meld layout, table background with countdown, and gang choice to
 * the core's widgets. Btn gathers the offered bits into one row of buttons; its gang button
 * answers at once for a single gang or opens a GangLayer, whose pick returns through the callback
 * to Btn::CallFunc and on to the base bar. BK holds two countdown labels, and update shows one and
 * hides the other when the text changes, guided by the turn that SetCurPlayer recorded.
 */
#include "FBWidgets.h"

#include <algorithm>

#include "GameEngine/IGameEngine.h"
#include "MJLayout.h"
#include "UI/Sprite9.h"
#include "util/StringFormat.h"
#include "engine/Log.h"
#include "engine/Director.h"
#include "util/Checked.h"

using namespace engine;

namespace MJFamilyB {

namespace {

Size Win() { return Director::getInstance()->getWinSize(); }
float S() { return IGameEngine::shareGameEngine()->GetScreenScale(); }

}  // namespace

// ---- the tile ----

void Card::SetIsClose(bool aside) { aside_ = aside; }

void Card::CloseotherCard() { SetClosedBack(GetCardStyleResPath() + "bg_p1_oper_b.png"); }

void Card::SetClosedBack(const std::string& image) {
  // A tile with byte 0 keeps its present look. For others an earlier back is removed before the
  // new one is added, so repeated calls do not stack backs.
  if (card_ == 0) return;
  if (bg_ != nullptr) bg_->setVisible(false);
  if (face_ != nullptr) face_->setVisible(false);
  if (closed_ != nullptr) {
    closed_->removeFromParent();
    closed_ = nullptr;
  }
  closed_ = Sprite::create(image);
  if (closed_ == nullptr) return;
  closed_->setAnchorPoint(Point(0, 0));
  closed_->setPosition(Point(0, 0));
  addChild(closed_);
}

// ---- Anguo's meld ----

void SteppedOPCard::ProcessOpCard(std::vector<uint8_t>& tiles) {
  // Peng and the three gangs only: this family has no chi.
  const int op = GetOperate();
  // Whole values are compared, so an op that combines several bits empties the list as well.
  if (op != MJCore::kOpPeng && op != MJCore::kOpGang && op != MJCore::kOpAddGang &&
      op != MJCore::kOpConcealedGang)
    tiles.clear();
}

std::vector<MJCore::MeldSlot> SteppedOPCard::GetMeldSlots(int count) const {
  std::vector<MJCore::MeldSlot> slots = MJCore::MeldSlots(GetSeat(), count);
  if (GetSeat() != 0) return slots;
  // The local seat's first three tiles stand at x 0, 71 and 142; the fourth of a gang returns to
  // 71, in line with the middle one. The y values stay as the core gave them.
  for (int i = 0; i < count; ++i) slots[i].x = i == 3 ? 71.f : 71.f * i;
  return slots;
}

// ---- the background ----

bool BK::init() {
  if (!MJRuleBK::init()) return false;
  const Size win = Win();
  const float s = S();
  const Point c(win.width / 2, win.height / 2 + 50 * s);
  const std::string side = traits_.Res("bk/table_left.png");
  // One picture serves both edges: the second pass mirrors it and anchors it to the window's right
  // side.
  for (int right = 0; right < 2; ++right) {
    Sprite* strip = Sprite::create(side);
    if (strip == nullptr) continue;
    strip->setScale(s);
    strip->setFlipX(right == 1);
    strip->setAnchorPoint(Point(right ? 1.f : 0.f, 0));
    strip->setPosition(Point(right ? win.width : 0.f, 0));
    addChild(strip);
  }
  if (timer_ != nullptr) timer_->setPosition(Point(c.x - s, c.y));
  // Stays hidden until update swaps it with timer_ for the last seconds of the local turn.
  warning_ = LabelAtlas::create("00", traits_.Res("bk/timerRes1.png"), 25, 37, '0');
  if (warning_ != nullptr) {
    warning_->setScale(s);
    warning_->setAnchorPoint(Point(0.5f, 0.5f));
    warning_->setPosition(c);
    warning_->setVisible(false);
    addChild(warning_);
  }
  return true;
}

void BK::update(float dt) {
  if (remainTime_ > 0) remainTime_ -= dt;
  if (remainTime_ < 0) remainTime_ = 0;
  const std::string text = MJCore::CountdownText(remainTime_);
  // An unchanged text ends the call here, so the tick below sounds once per new text and not on
  // every update.
  if (text == shown_) return;
  shown_ = text;
  const int whole = Kestov::ClampTo<int>(remainTime_);
  // Covers the whole seconds 3, 2 and 1 of the local seat's turn; at 0 the plain timer returns.
  const bool warn = localTurn_ && whole >= 1 && whole <= 3;
  if (warn) IGameEngine::shareGameEngine()->PlaySndEffect(tickSound_);
  LabelAtlas* on = warn ? warning_ : timer_;
  LabelAtlas* off = warn ? timer_ : warning_;
  if (on != nullptr) {
    on->setString(text);
    on->setVisible(true);
  }
  if (off != nullptr) off->setVisible(false);
}

void BK::SetCurPlayer(int view) {
  MJRuleBK::SetCurPlayer(view);
  localTurn_ = view == 0;
}

void BK::OnGameEnd() {
  MJRuleBK::OnGameEnd();
  // With shown_ at "00", an update whose text is also "00" returns early and leaves the two labels
  // as they are set here.
  shown_ = "00";
  if (timer_ != nullptr) timer_->setVisible(true);
  if (warning_ != nullptr) warning_->setVisible(false);
}

Sprite* BK::setkoumianban() {
  // A repeated call returns the panel already shown, so panels do not stack. RemoveKouPanel nulls
  // the pointer, and the next call builds a new one.
  if (kouPanel_ != nullptr) return kouPanel_;
  const Size win = Win();
  kouPanel_ = Sprite::create(traits_.Res("button/mianban.png"));
  if (kouPanel_ == nullptr) return nullptr;
  kouPanel_->setScale(S());
  kouPanel_->setAnchorPoint(Point(0.5f, 1));
  kouPanel_->setPosition(
      Point(win.width / 2, win.height / 2 + 30 * IGameEngine::shareGameEngine()->GetScreenScaleH()));
  addChild(kouPanel_);
  return kouPanel_;
}

void BK::RemoveKouPanel() {
  if (kouPanel_ == nullptr) return;
  kouPanel_->removeFromParent();
  kouPanel_ = nullptr;
}

// ---- the gang chooser ----

int FirstGangBit(int op) {
  // The order decides for an op with several gang bits: plain and concealed together report the
  // plain gang. 0 means no gang at all.
  for (int bit : {MJCore::kOpGang, MJCore::kOpAddGang, MJCore::kOpConcealedGang})
    if (op & bit) return bit;
  return 0;
}

int GangBitCount(const std::vector<MJ_OPERATE>& offers) {
  int n = 0;
  // Counts bits and not offers, so one offer with two gang bits adds 2.
  for (const MJ_OPERATE& o : offers)
    for (int bit : {MJCore::kOpGang, MJCore::kOpAddGang, MJCore::kOpConcealedGang})
      if (o.op & bit) ++n;
  return n;
}

CGangCardBtn* CGangCardBtn::create(const char* image) {
  Sprite* normal = Sprite::create(image);
  if (normal == nullptr) return nullptr;
  CGangCardBtn* button = new CGangCardBtn();
  if (!button->init(normal, nullptr, nullptr)) {
    delete button;
    return nullptr;
  }
  button->autorelease();
  return button;
}

GangLayer* GangLayer::create(const std::vector<MJ_OPERATE>& offers, MJMeldFactory meld) {
  return MJInitCreate<GangLayer>(offers, meld);
}

bool GangLayer::init(const std::vector<MJ_OPERATE>& offers, MJMeldFactory meld) {
  if (!Layer::init()) return false;
  // Each gang bit adds 243 to the width: two make a frame of 2 * 243 + 30 = 516.
  const Size size(243.f * GangBitCount(offers) + 30, 170);
  SPRITE9_INFO info;
  MJTipFrameInfo(info, "common/tip/");
  info.size = size;
  if (CSprite9* frame = CSprite9::create(info)) {
    frame->setAnchorPoint(Point(0, 0));
    frame->setPosition(Point(0, 0));
    addChild(frame);
  }
  Point q(65, 85);
  for (const MJ_OPERATE& entry : offers) {
    if (FirstGangBit(entry.op) == 0) continue;
    // A meld the view refuses (an entry with more bits than one gang) is not
    // drawn; its button still answers with the bits as offered.
    if (Node* shown = meld != nullptr ? meld(0, static_cast<uint8_t>(entry.card), entry.op) : nullptr) {
      shown->setPosition(q);
      addChild(shown);
      ++melds_;
    }
    if (CGangCardBtn* pick = CGangCardBtn::create("game/common/mahjong/MJBtn/btn_chi_card.png")) {
      // The button carries its own op and tile, so one click handler serves all offers.
      pick->op = entry.op;
      pick->tile = entry.card;
      pick->setPosition(Point(q.x + 70, q.y));
      pick->setButtonEvent(CButton::BtEvent_ReleasedInside,
                           [this, pick](CButton::BtEvent) { OnGangClick(pick); });
      addChild(pick);
      buttons_.push_back(pick);
    }
    // The column advances even if the meld or button was not made, so entries keep their places at
    // x 65, 308, 551 and so on.
    q.x += 243;
  }
  setContentSize(size);
  return true;
}

void GangLayer::OnGangClick(CGangCardBtn* sender) {
  if (sender != nullptr && callback_) callback_(sender->op, sender->tile);
}

// ---- the operation bar ----

bool Btn::init(const std::vector<MJ_OPERATE>& offers) {
  if (!Layer::init()) return false;
  offers_ = offers;
  flags_ = 0;
  for (const MJ_OPERATE& o : offers) flags_ |= o.op;
  barTile_ = 0;
  const float s = S();
  // The core's row, by the offered bits rather than exact values: hu, one
  // gang for any gang bit, peng; no chi.
  std::vector<int> row;
  if (flags_ & MJCore::kOpHu) row.push_back(MJCore::kOpHu);
  if (flags_ & MJCore::kOpGangMask) row.push_back(MJCore::kOpGang);
  if (flags_ & MJCore::kOpPeng) row.push_back(MJCore::kOpPeng);
  for (const MJCore::BarSlot& slot : MJCore::BarButtons(row, Win().width, s)) {
    CButton* button =
        CButton::createOrNull(Kestov::string_format2_t(MJCore::BarButtonImage(slot.button),
                                                       MJCore::ButtonStyleWord(GetButtonStyle()))
                                  .c_str());
    if (button == nullptr) continue;
    button->setScale(s);
    button->m_nPressStyle = 2;
    button->setPosition(Point(slot.x, MJCore::kBarY * s));
    // Picks the handler by slot; a slot that is not hu, gang or peng acts as pass.
    void (Btn::*click)() = slot.button == MJCore::kBarHu     ? &Btn::OnHuClick
                           : slot.button == MJCore::kBarGang ? &Btn::OnGangClick
                           : slot.button == MJCore::kBarPeng ? &Btn::OnPengClick
                                                             : &Btn::OnPassClick;
    button->setButtonEvent(CButton::BtEvent_ReleasedInside,
                           [this, click](CButton::BtEvent) { (this->*click)(); });
    addChild(button);
    buttons_[slot.button] = button;
  }
  return true;
}

void Btn::CallFunc(int op, int tile) {
  // Recorded before the base call, so barTile_ already holds the answered tile while that call
  // runs.
  barTile_ = tile;
  BaseMJBtn::CallFunc({op, tile});
}

// The first offer sharing any of the given bits supplies the tile; 0 means that none matched.
int Btn::GetOperCard(int bits) const {
  for (const MJ_OPERATE& o : offers_)
    if (o.op & bits) return o.card;
  return 0;
}

void Btn::OnGangClick() {
  std::vector<MJ_OPERATE> gangs;
  // Reduces an offer to its first gang bit, so a lone offer of peng with gang is answered as the
  // gang alone.
  for (const MJ_OPERATE& o : offers_)
    if (int bit = FirstGangBit(o.op)) gangs.push_back({bit, o.card});
  if (gangs.empty()) return;
  if (gangs.size() == 1) {
    CallFunc(gangs[0].op, gangs[0].card);
    return;
  }
  // Pressing the gang button again closes the open chooser without giving an answer.
  if (gang_ != nullptr) {
    gang_->removeFromParent();
    gang_ = nullptr;
    return;
  }
  gang_ = GangLayer::create(offers_, meld_);
  if (gang_ == nullptr) return;
  const float s = S();
  gang_->setScale(s);
  gang_->setAnchorPoint(Point(0.5f, 0));
  // A Layer ignores its anchor when positioned unless told otherwise; without this its lower left
  // corner, not its bottom centre, would land on the chooser's point.
  gang_->ignoreAnchorPointForPosition(false);
  gang_->setCallback([this](int op, int tile) { CallFunc(op, tile); });
  CButton* button = buttons_[MJCore::kBarGang];
  const Point at = button != nullptr ? button->getPosition() : Point(0, 0);
  // The core's place over the pressed button, inside the window, in the
  // bar's scaled units; the frame counts every gang bit.
  const MJCore::ChooserGeometry g =
      MJCore::Chooser(GangBitCount(offers_), {at.x / s, at.y / s}, Win().width / s);
  gang_->setPosition(Point(g.anchorPos.x * s, g.anchorPos.y * s));
  addChild(gang_);
}

}  // namespace MJFamilyB
