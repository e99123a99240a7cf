/*
 * Keeps one seat's picture in step with the table's calls: tiles come from the host's factories,
 * become children of the layer, are listed as hand, discards or melds, and take their places from
 * the layout maths. The lists hold bare pointers to nodes the scene keeps alive, so a tile must
 * leave its list and its parent together. The local seat adds a turn: an offer opens discarding
 * and may put up a bar, touches and bar buttons send requests, and tiles move between the lists
 * only when the table reports the result.
 */
#include "MJPlayer.h"

#include <algorithm>

#include "GameEngine/IGameEngine.h"
#include "GameEngine/ITablePlayer.h"
#include "MJMessages.h"
#include "MJPlace.h"
#include "MJOffers.h"
#include "UI/Button.h"
#include "component/headgold/HeadGold.h"
#include "component/userhead/AsynUserHead.h"
#include "engine/Log.h"
#include "util/Checked.h"
#include "util/StringFormat.h"
#include "util/Utf8.h"
#include "engine/Director.h"

using namespace engine;

using MJCore::Drop;
using MJCore::ToEngine;

MJPlayer* MJPlayer::create(MJSeatHost* host, int view) {
  return MJCreateSeat<MJPlayer0, MJPlayer1, MJPlayer2, MJPlayer3>(host, view);
}

// A null host fails here and the create template then deletes the seat, which is why the other
// methods use host_ unchecked.
bool MJPlayer::init(MJSeatHost* host) {
  if (!Layer::init() || host == nullptr) return false;
  host_ = host;
  setTouchMode(TouchMode::OneByOne);
  setTouchEnabled(true);
  return true;
}

float MJPlayer::S() const { return IGameEngine::shareGameEngine()->GetScreenScale(); }

// Built afresh at each call from the current window and scales. Parts already placed keep their
// positions until something lays them out again.
MJCore::SeatLayout MJPlayer::Layout() const {
  IGameEngine* ge = IGameEngine::shareGameEngine();
  Size win = Director::getInstance()->getWinSize();
  MJCore::Screen screen{win.width, win.height, ge->GetScreenScale(), ge->GetScreenScaleW()};
  return MJCore::SeatLayout(screen, view_, host_->GetTraits().seatLayout);
}

Point MJPlayer::GetReadyPos() const { return ToEngine(Layout().GetReadyPos()); }
Point MJPlayer::GetHeadBKPos() const { return ToEngine(Layout().GetHeadBKPos()); }
Point MJPlayer::GetPushCardSignPos() const { return ToEngine(Layout().GetPushCardSignPos()); }

bool MJPlayer::LocalStyleWidgets() const { return view_ == 0 && !host_->GetTraits().seat0LikeOthers; }

// Byte 0 is a face-down tile, so it never counts as wild, even while GetLaiZi() returns 0.
bool MJPlayer::IsWild(uint8_t card) const {
  return host_->GetTraits().wildTile && card != 0 && card == host_->GetLaiZi();
}

bool MJPlayer::IsKaiKou() const {
  for (const Meld& meld : melds_)
    if (meld.op != MJCore::kOpConcealedGang) return true;
  return false;
}

// Takes back what MarkWild sets with an overlay: the flag, the sort key 0 and the lock on
// selection. The keys have changed, so the hand is sorted again.
void MJPlayer::ClearLaiZiSign() {
  for (BaseMJCard* tile : hand_) {
    if (!tile->IsLaiZi()) continue;
    tile->SetIsLaiZi(false);
    tile->SetSortKey(tile->GetCard());
    tile->SetSelectable(true);
  }
  ResetHandCardPos(true);
}

// Only hand tiles stop being marked after kai-kou. Discards go straight to MarkWild, so a wild
// tile thrown later still gets its overlay.
void MJPlayer::MarkHandWild(BaseMJCard* tile, bool overlay) {
  if (host_->GetTraits().kaiKouClearsWild && IsKaiKou()) return;
  MarkWild(tile, overlay);
}

void MJPlayer::MarkWild(BaseMJCard* tile, bool overlay) {
  if (tile == nullptr || !IsWild(tile->GetCard())) return;
  // The sort key changes even without an overlay, so wild tiles sort together; the flag and the
  // lock on selection come only with the overlay.
  tile->SetSortKey(0);
  if (!overlay) return;
  tile->SetIsLaiZi(true);
  if (host_->GetTraits().wildUnplayable) tile->SetSelectable(false);
}

// The new tile belongs to the layer once added, and the caller still has to list it and place it.
// On null nothing was added, and callers skip the tile.
BaseMJCard* MJPlayer::MakeTile(uint8_t card, int type) {
  BaseMJCard* tile = host_->CreateSeatCard(card, view_, type);
  if (tile == nullptr) return nullptr;
  tile->setScale(S());
  addChild(tile);
  return tile;
}

// Clears the round, not the seated player: head, name, gold and the ready mark stay.
void MJPlayer::Reset() {
  handOpened_ = false;
  ClearHandCard();
  ClearPushCard();
  ClearOperCard();
  CleanPushCardPanel();
  SetIsBanker(false);
  huaCount_ = 0;
  if (huaCounter_ != nullptr) huaCounter_->setString("0");
}

void MJPlayer::OnUserEnter(ITablePlayer* player) {
  // Leaving first lets a second call replace the old widgets instead of stacking new ones on them,
  // and makes a null player simply empty the seat.
  OnUserLeave();
  player_ = player;
  if (player == nullptr) return;
  const MJCore::RuleTraits& traits = host_->GetTraits();
  const float s = S();
  const Point p = GetHeadBKPos();
  const bool local = LocalStyleWidgets();
  headBk_ = Sprite::create(view_ == 0 ? traits.headBk0 : traits.headBk1);
  if (headBk_ != nullptr) {
    headBk_->setScale(s);
    headBk_->setPosition(p);
    addChild(headBk_);
  }
  avatar_ = CAsynUserHead::create(player->GetHead(), player->GetLocalHead());
  // For a head point of (200, 100) and a scale of 0.5, the local avatar lands at (173, 102) and
  // another seat's at (200, 115).
  Point avatarAt = local ? Point(p.x - 54 * s, p.y + 4 * s) : Point(p.x, p.y + 30 * s);
  if (avatar_ != nullptr) {
    avatar_->setScale(traits.avatarScale * (traits.avatarScaleTimesS ? s : 1.f));
    avatar_->setPosition(avatarAt);
    addChild(avatar_);
  }
  vip_ = Sprite::create("common/head_vip.png");
  if (vip_ != nullptr) {
    vip_->setScale(s);
    const MJCore::Point from = local ? traits.vipSignFromHead0 : traits.vipSignFromHead1;
    // With the trait, the offset runs from the head point and follows the scale; otherwise it is a
    // fixed 37 units left of and above the avatar.
    vip_->setPosition(traits.vipSignFromHead ? Point(p.x + from.x * s, p.y + from.y * s)
                                             : Point(avatarAt.x - 37, avatarAt.y + 37));
    vip_->setVisible(player->IsVip());
    addChild(vip_);
  }
  gold_ = CGameHeadGold::create();
  if (gold_ != nullptr) {
    gold_->setScale(s);
    gold_->setPosition(local ? Point(p.x - 5 * s, p.y - 17 * s) : Point(p.x, p.y - 54 * s));
    // Types 1 and 2 show a score in place of gold. UpdateGold makes the same split to pick the
    // number, so change both together.
    int showType = player->GetHeadShowType();
    if (showType == 1 || showType == 2) gold_->SetShowCoinType(1);
    if (local) gold_->SetAlign(0);
    addChild(gold_);
    UpdateGold();
  }
  const char* nick = player->GetNickName();
  name_ = LabelTTF::create(
      traits.shortNames ? NameToShortName(nick) : std::string(nick != nullptr ? nick : ""), "arial", 20 * s);
  const uint8_t* vipRgb = traits.vipNameColor;
  name_->setColor(player->IsVip() ? Color3B(vipRgb[0], vipRgb[1], vipRgb[2]) : Color3B(255, 255, 255));
  name_->setPosition(local ? Point(p.x - 5 * s, p.y + 17 * s) : Point(p.x, p.y - 28 * s));
  if (local) {
    name_->setHorizontalAlignment(TextHAlignment::LEFT);
    name_->setAnchorPoint(Point(0, 0.5f));
  }
  addChild(name_);
  if (traits.flowerCounter) AddFlowerCounter();
}

void MJPlayer::AddFlowerCounter() {
  const MJCore::RuleTraits& traits = host_->GetTraits();
  // From the head background's top-left corner, by its own (unscaled) size.
  Point corner = GetHeadBKPos();
  // A 200 by 100 background centred at (300, 100) gives the corner (200, 150). Without a
  // background the head point itself serves as the corner.
  if (headBk_ != nullptr) {
    const Size size = headBk_->getContentSize();
    corner = Point(corner.x - size.width / 2, corner.y + size.height / 2);
  }
  // By the place the seat is laid out at (a facing seat 1 sits at the top).
  const int place = Layout().view();
  const MJCore::Point icon = MJCore::HuaIconOffset(place), sign = MJCore::HuaMultiplyOffset(place);
  huaIcon_ = Sprite::create(traits.Res("HuaIcon.png"));
  if (huaIcon_ != nullptr) {
    huaIcon_->setAnchorPoint(Point(0, 1));
    huaIcon_->setPosition(Point(corner.x + icon.x, corner.y + icon.y));
    addChild(huaIcon_);
  }
  huaSign_ = Sprite::create(traits.Res("HuaX.png"));
  float signWidth = 0;
  if (huaSign_ != nullptr) {
    huaSign_->setAnchorPoint(Point(0, 1));
    huaSign_->setPosition(Point(corner.x + sign.x, corner.y + sign.y));
    signWidth = huaSign_->getContentSize().width;
    addChild(huaSign_);
  }
  huaCounter_ = LabelAtlas::create("0", traits.Res("HuaNumber.png"), 14, 18, '0');
  if (huaCounter_ != nullptr) {
    huaCounter_->setAnchorPoint(Point(0, 1));
    // The digits start where the multiply sign ends; if that image did not load, signWidth is 0
    // and they take its place.
    huaCounter_->setPosition(Point(corner.x + sign.x + signWidth, corner.y + sign.y));
    addChild(huaCounter_);
  }
}

void MJPlayer::AddHuaCard() { AddHuaCards(1); }

void MJPlayer::AddHuaCards(int n) {
  if (n <= 0) return;
  huaCount_ = Kestov::SaturatingAdd(huaCount_, n);
  // The count rises even when no counter is on show, so GetHuaCount() does not depend on the
  // flower counter trait.
  if (huaCounter_ != nullptr) huaCounter_->setString(Kestov::string_format2_t("%d", huaCount_));
}

// Drop also nulls each pointer, which is what UpdateGold and HitTestHead test before touching a
// widget. The banker mark is not part of the player and stays until SetIsBanker(false).
void MJPlayer::OnUserLeave() {
  player_ = nullptr;
  Drop(headBk_);
  Drop(avatar_);
  Drop(vip_);
  Drop(gold_);
  Drop(name_);
  Drop(ready_);
  Drop(huaIcon_);
  Drop(huaSign_);
  Drop(huaCounter_);
}

void MJPlayer::OnGameStart() { SetIsReady(false); }

void MJPlayer::UpdateGold() {
  if (player_ == nullptr || gold_ == nullptr) return;
  int showType = player_->GetHeadShowType();
  int value = showType == 1   ? player_->GetMatchScore()
              : showType == 2 ? player_->GetQipaiScore()
                              : player_->GetGold();
  gold_->SetNum(value, false);
}

void MJPlayer::SetIsReady(bool ready) {
  if (!ready) {
    Drop(ready_);
    return;
  }
  // A repeated "ready" keeps the mark already shown, so one Drop is enough to remove it.
  if (ready_ != nullptr) return;
  ready_ = Sprite::create("common/head_ok.png");
  if (ready_ == nullptr) return;
  ready_->setScale(S());
  ready_->setPosition(GetReadyPos());
  addChild(ready_, host_->GetTraits().readyZ);
}

void MJPlayer::SetIsOffline(bool) {}

void MJPlayer::SetIsBanker(bool on) {
  if (!on) {
    Drop(banker_);
    return;
  }
  if (banker_ != nullptr) return;
  banker_ = Sprite::create(host_->GetTraits().Res("banker.png"));
  if (banker_ == nullptr) return;
  const float s = S();
  Point p = GetHeadBKPos();
  banker_->setScale(s);
  banker_->setPosition(LocalStyleWidgets() ? Point(p.x - 20 * s, p.y - 26 * s)
                                           : Point(p.x + 30 * s, p.y + 10 * s));
  addChild(banker_);
}

void MJPlayer::SetIsAuto(bool) {}

// Adds to whatever the hand holds, so an old hand must be cleared first. Null bytes give `count`
// face-down tiles. Nothing is sorted or marked wild here; ApplyLaiZiEffect does both later.
void MJPlayer::FirstSetHandCard(const uint8_t* bytes, int count) {
  for (int i = 0; i < count; ++i) {
    BaseMJCard* tile = MakeTile(bytes != nullptr ? bytes[i] : 0, MJCore::kHand);
    if (tile != nullptr) hand_.push_back(tile);
  }
  LayoutHand(false);
}

void MJPlayer::SetHandCard(const uint8_t* bytes, int count, bool revealed) {
  for (int i = 0; i < count; ++i) {
    BaseMJCard* tile = MakeTile(bytes != nullptr ? bytes[i] : 0, revealed ? MJCore::kOper : MJCore::kHand);
    if (tile == nullptr) continue;
    // Another seat's wild tile gets only the sort key here, while the local seat's also gets the
    // overlay.
    MarkHandWild(tile, view_ == 0);
    hand_.push_back(tile);
  }
  ResetHandCardPos(true);
}

void MJPlayer::AddHandCard(uint8_t card, bool revealed) {
  // The tile the server sent: 0 is a face-down tile.
  BaseMJCard* tile = MakeTile(card, revealed ? MJCore::kOper : MJCore::kHand);
  if (tile != nullptr) {
    MarkHandWild(tile, true);
    hand_.push_back(tile);
  }
  ResetHandCardPos(true);
}

void MJPlayer::ApplyLaiZiEffect() {
  for (BaseMJCard* tile : hand_) MarkHandWild(tile, true);
  ResetHandCardPos(true);
}

void MJPlayer::SetPushCard(const uint8_t* bytes, int count) {
  // Discards always lie face up, so null bytes mean nothing to show, unlike in the hand setters,
  // where they mean face-down tiles.
  if (bytes == nullptr) return;
  for (int i = 0; i < count; ++i) {
    BaseMJCard* tile = MakeTile(bytes[i], MJCore::kPush);
    if (tile == nullptr) continue;
    MarkWild(tile, true);
    discards_.push_back(tile);
  }
  ResetPushCardPos();
}

void MJPlayer::AddPushCard(uint8_t card) {
  RemoveOneHandCard(card);
  // With the played tile gone, the drawn one is sorted in: 14 - 1 = 13 and 13 % 3 is 1, so no tile
  // is held apart any more.
  ResetHandCardPos(true);
  BaseMJCard* tile = MakeTile(card, MJCore::kPush);
  if (tile != nullptr) {
    tile->SetLastSign();
    MarkWild(tile, true);
    discards_.push_back(tile);
  }
  ResetPushCardPos();

  // Also stops the earlier pop-up's timer, which could otherwise take the new pop-up away before
  // its two seconds are over.
  CleanPushCardPanel();
  Node* table = host_->GetTableNode();
  popup_ = Sprite::create("game/common/mahjong/MJCard/pushcardBg.png");
  if (popup_ != nullptr && table != nullptr) {
    popup_->setScale(S());
    popup_->setPosition(GetPushCardSignPos());
    table->addChild(popup_, host_->GetTraits().pushSignZ);
    // Whichever seat played, the pop-up shows an upright tile of view 0. It is a child of the
    // pop-up, goes away with it and is in none of the seat's lists.
    if (BaseMJCard* big = host_->CreateSeatCard(card, 0, MJCore::kHand)) {
      big->setPosition(Point(53, 68));
      popup_->addChild(big);
    }
  } else {
    // A sprite that was not added to the table is not kept, or CleanPushCardPanel would later act
    // on a node that no parent holds.
    popup_ = nullptr;
  }
  // The pop-up hangs on the table node, not on this layer, so clearing the seat's tiles does not
  // remove it. This timer, the next discard, a claim or Reset does.
  scheduleOnce([this](float) { CleanPushCardPanel(); }, 2.0f, "MJPlayer.popup");
}

void MJPlayer::CleanPushCardPanel() {
  unschedule("MJPlayer.popup");
  Drop(popup_);
}

void MJPlayer::OnOtherOper(uint8_t, bool wasSource) {
  // The claimed tile is the last of the row, so the others keep their indices and places and no
  // new layout is needed.
  if (wasSource && !discards_.empty()) {
    discards_.back()->removeFromParent();
    discards_.pop_back();
  }
  for (BaseMJCard* tile : discards_) tile->CleanLastSign();
  CleanPushCardPanel();
}

bool MJPlayer::RemoveOneHandCard(uint8_t card) {
  // Another seat's hand is face down: a face-down tile goes whatever was
  // played. A hand laid open (a xiao), or one the rule set may show, gives
  // up the byte itself, and a face-down tile only when it holds none of it.
  const bool byByte = view_ == 0 || handOpened_ || host_->GetTraits().remoteHandsShown;
  // For another seat whose bytes count, playing 0x15 looks for 0x15 first and then for a face-down
  // 0. The local seat makes one pass by byte, and a hidden hand one pass for 0.
  const uint8_t wanted[2] = {byByte ? card : uint8_t(0), 0};
  const int tries = view_ != 0 && byByte ? 2 : 1;
  for (int i = 0; i < tries; ++i) {
    for (auto it = hand_.begin(); it != hand_.end(); ++it) {
      if ((*it)->GetCard() != wanted[i]) continue;
      BaseMJCard* tile = *it;
      hand_.erase(it);
      // Must run before the removal, which may free the tile: the local seat compares the pointer
      // here and lets go of a tile it is holding.
      ForgetHandTile(tile);
      tile->removeFromParent();
      return true;
    }
  }
  return false;
}

void MJPlayer::OnOperate(int op, uint8_t card) {
  // A pass (0) and a bare 0x80 (hu) take no tiles and lay no meld, so both leave the hand and the
  // melds as they are.
  if ((op & ~0x80) == 0) return;
  for (uint8_t taken : MJCore::TilesTakenByOperation(op, card, host_->GetTraits().fourWindsGang))
    RemoveOneHandCard(taken);
  // An added gang grows out of the peng of the same tile and takes over its entry, so the meld
  // keeps its place in the row. The new node is made before the old one is removed; if the rule
  // set draws none, the peng stays.
  if (op == MJCore::kOpAddGang) {
    for (Meld& meld : melds_) {
      if (meld.op != MJCore::kOpPeng || meld.card != card) continue;
      Node* gang = host_->CreateSeatMeld(view_, card, op);
      if (gang == nullptr) break;
      meld.node->removeFromParent();
      gang->setScale(S());
      addChild(gang);
      meld = {gang, op, card};
      break;
    }
  } else if (Node* node = host_->CreateSeatMeld(view_, card, op)) {
    node->setScale(S());
    addChild(node);
    melds_.push_back({node, op, card});
  }
  ResetHandCardPos(host_->GetTraits().meldLaysApart);
}

// Only lays the meld down: unlike OnOperate, it takes no tiles from the hand and does not turn an
// earlier peng into a gang.
void MJPlayer::AddOperCard(const MJ_OPERATE& meld) {
  uint8_t card = static_cast<uint8_t>(meld.card);
  if (Node* node = host_->CreateSeatMeld(view_, card, meld.op)) {
    node->setScale(S());
    addChild(node);
    melds_.push_back({node, meld.op, card});
  }
  ResetHandCardPos(true);
}

void MJPlayer::OnNextPushCard(const std::vector<MJ_OPERATE>&) {}
void MJPlayer::OnNextOperate(const std::vector<MJ_OPERATE>&) {}

bool MJPlayer::HitTestHead(const Point& point) const {
  if (player_ == nullptr || headBk_ == nullptr) return false;
  const float s = S();
  // The content size is unscaled, so it is scaled by hand. A 200 by 100 image at (300, 80), centre
  // anchor and scale 0.5, covers x 250 to 350 and y 55 to 105.
  Size size = headBk_->getContentSize();
  size.width *= s;
  size.height *= s;
  Point anchor = headBk_->getAnchorPoint();
  Point pos = headBk_->getPosition();
  return Rect(pos.x - size.width * anchor.x, pos.y - size.height * anchor.y, size.width, size.height)
      .containsPoint(point);
}

void MJPlayer::LayoutHand(bool apart) {
  std::vector<MJCore::SeatLayout::Slot> meldSlots, tileSlots;
  // Melds and hand tiles are placed by one call because the space the melds take decides where the
  // hand can go; slot i belongs to entry i of its list, so the order in hand_ is the order on
  // screen.
  Layout().LayoutHand(static_cast<int>(melds_.size()), static_cast<int>(hand_.size()), apart, meldSlots,
                      tileSlots);
  for (size_t i = 0; i < melds_.size(); ++i) {
    melds_[i].node->setPosition(ToEngine(meldSlots[i].pos));
    melds_[i].node->setZOrder(meldSlots[i].z);
  }
  for (size_t j = 0; j < hand_.size(); ++j) {
    Point at = ToEngine(tileSlots[j].pos);
    // A raised tile keeps its raise over the new place.
    if (hand_[j]->IsSelected()) at.y += hand_[j]->GetSelectYPos();
    hand_[j]->setPosition(at);
    hand_[j]->setZOrder(tileSlots[j].z);
  }
}

void MJPlayer::ResetHandCardPos(bool apart) {
  // A hand of 3n + 2 tiles has one more than it rests with, and the last is taken as the fresh
  // draw: with 14 tiles the first 13 are sorted and the last stays at the end. With 13 all are
  // sorted.
  auto end = hand_.size() % 3 == 2 ? hand_.end() - 1 : hand_.end();
  std::stable_sort(hand_.begin(), end, [](const BaseMJCard* a, const BaseMJCard* b) {
    return MJCore::SortKeyLess(a->GetSortKey(), b->GetSortKey());
  });
  LayoutHand(apart);
}

void MJPlayer::ResetPushCardPos() {
  MJCore::SeatLayout layout = Layout();
  for (size_t i = 0; i < discards_.size(); ++i) {
    discards_[i]->setPosition(ToEngine(layout.GetPushCardPos(static_cast<int>(i))));
    discards_[i]->setZOrder(layout.GetCardDepth(static_cast<int>(i)));
  }
}

void MJPlayer::ClearHandCard() {
  std::vector<BaseMJCard*> gone;
  // The hand is already empty when ForgetHandTile runs, so an override never sees a half-cleared
  // list.
  gone.swap(hand_);
  for (BaseMJCard* tile : gone) {
    ForgetHandTile(tile);
    tile->removeFromParent();
  }
}

void MJPlayer::ClearPushCard() {
  for (BaseMJCard* tile : discards_) tile->removeFromParent();
  discards_.clear();
}

void MJPlayer::ClearOperCard() {
  for (Meld& meld : melds_) meld.node->removeFromParent();
  melds_.clear();
}

void MJPlayer::CloseCard() {}
void MJPlayer::OpenCard() {}

bool MJPlayer::HeadTouchBegan(Touch* touch) { return HitTestHead(convertTouchToNodeSpace(touch)); }

void MJPlayer::HeadTouchEnded(Touch* touch) {
  // Tested again on release, so sliding off the head cancels the click. The callback receives the
  // view number, not the chair.
  if (HitTestHead(convertTouchToNodeSpace(touch)) && clickHead_) clickHead_(view_);
}

bool MJPlayer::onTouchBegan(Touch* touch, Event*) { return HeadTouchBegan(touch); }
void MJPlayer::onTouchEnded(Touch* touch, Event*) { HeadTouchEnded(touch); }

// ---- the local seat ----

void MJPlayer0::Reset() {
  // Clearing the hand already releases a held tile through ForgetHandTile. The turn and bar
  // counters are left running, so their numbers do not start over with a new round.
  MJPlayer::Reset();
  discardAllowed_ = false;
  picked_ = nullptr;
  Drop(drag_);
  ClearOperBtn();
  RemoveAutoOverlay();
}

void MJPlayer0::CloseCard() {
  for (BaseMJCard* tile : hand_) tile->CloseCard();
}

void MJPlayer0::OpenCard() {
  for (BaseMJCard* tile : hand_) tile->OpenCard();
}

void MJPlayer0::RemoveAutoOverlay() {
  Drop(autoStrip_);
  Drop(autoButton_);
}

void MJPlayer0::SetIsAuto(bool on) {
  // A second "on" replaces the overlay rather than stacking another on it.
  RemoveAutoOverlay();
  if (!on) return;
  const float s = S();
  Size win = Director::getInstance()->getWinSize();
  const MJCore::RuleTraits& traits = host_->GetTraits();
  autoStrip_ = Sprite::create(traits.Res("operBtn/autoBg.png"));
  if (autoStrip_ != nullptr) {
    autoStrip_->setAnchorPoint(Point(0, 0));
    autoStrip_->setPosition(Point(0, 0));
    autoStrip_->setScaleX(win.width / 10);
    autoStrip_->setScaleY(s);
    addChild(autoStrip_, 200);
  }
  autoButton_ = CButton::createOrNull(traits.Res("operBtn/auto.png").c_str());
  if (autoButton_ != nullptr) {
    autoButton_->setScale(s);
    autoButton_->setPosition(Point(win.width / 2, 70 * s));
    autoButton_->m_nPressStyle = 2;
    autoButton_->setButtonEvent(CButton::BtEvent_ReleasedInside, [this](CButton::BtEvent) { OnAutoClick(); });
    addChild(autoButton_, 200);
  }
}

// Only asks the server to end auto play; the overlay stays until the table calls SetIsAuto(false).
void MJPlayer0::OnAutoClick() {
  const MJCore::RuleTraits& traits = host_->GetTraits();
  trelon::MJMessage<trelon::MJMSG_AUTO_REQUEST> request(traits.Opcode(traits.numbers.autoRequest));
  request.autoPlay = false;
  host_->SendTableRequest(request);
}

void MJPlayer0::ForgetHandTile(BaseMJCard* tile) {
  // The held tile leaves with its hand, whoever takes it: no later touch
  // reaches it, and its drag copy goes too.
  if (tile != picked_) return;
  picked_ = nullptr;
  Drop(drag_);
}

void MJPlayer0::LowerAll() {
  for (BaseMJCard* tile : hand_) tile->SetIsSelect(false);
}

// Call this before clearing picked_: onTouchMoved hides the real tile, and once the pointer is
// gone nothing here would show it again.
void MJPlayer0::EndDrag() {
  if (picked_ != nullptr) picked_->setVisible(true);
  Drop(drag_);
}

void MJPlayer0::AddPushCard(uint8_t card) {
  EndDrag();
  picked_ = nullptr;
  // Tiles are lowered before the base lays out the hand, because LayoutHand adds the raise to the
  // place of a selected tile.
  LowerAll();
  MJPlayer::AddPushCard(card);
  // The server's notice ends the turn, not the sending of the request, so a discard made by auto
  // play closes it too.
  discardAllowed_ = false;
  ClearOperBtn();
}

void MJPlayer0::Offer(const std::vector<MJ_OPERATE>& offers, bool isDraw) {
  // The two parts of an offer are independent: with barBits 0xFFF, an op of 0x8008 opens the
  // discard and brings a bar, while 0x8000 alone only opens the discard.
  if (MJCore::AllowsDiscard(offers) || (isDraw && host_->GetTraits().drawAllowsDiscard)) AllowDiscard();
  if (!MJCore::NeedsBar(offers, host_->GetTraits().barBits)) return;
  // A new offer takes the place of an earlier bar: no stale choice is left to send.
  ClearOperBtn();
  BaseMJBtn* bar = host_->CreateOperateBar(offers);
  Node* table = host_->GetTableNode();
  if (bar == nullptr || table == nullptr) return;
  bar->SetResultCallback([this](const MJ_OPERATE& choice) { OnOperBtnClicked(choice); });
  table->addChild(bar);
  bar_ = bar;
  barOnDraw_ = isDraw;
  ++barSerial_;
}

void MJPlayer0::OnNextPushCard(const std::vector<MJ_OPERATE>& offers) { Offer(offers, true); }
void MJPlayer0::OnNextOperate(const std::vector<MJ_OPERATE>& offers) { Offer(offers, false); }

void MJPlayer0::ClearOperBtn() { Drop(bar_); }

void MJPlayer0::OnOperBtnClicked(const MJ_OPERATE& choice) {
  // The host compares the choice with the bar's own offers, so without a bar it is not asked and
  // the choice goes to the server.
  const bool taken = bar_ != nullptr && host_->TakeLocalChoice(choice, bar_->GetOffers());
  if (!taken) {
    const MJCore::RuleTraits& traits = host_->GetTraits();
    trelon::MJMessage<trelon::MJMSG_OPERATE_REQUEST> request(traits.Opcode(traits.numbers.operateRequest));
    request.op = choice.op;
    request.card = choice.card;
    host_->SendTableRequest(request);
  }
  // Where the rule set keeps the bar, it waits for OnOperate to remove it. A pass on the seat's
  // own draw is the exception and takes the bar down now.
  if (!taken && host_->GetTraits().barStaysUntilNotice && !(barOnDraw_ && choice.op == 0)) return;
  // After a pass, or a choice the host took, the player may still have to discard, so the turn
  // stays open and the raised tile and ting arrows remain.
  if (choice.op != 0 && !taken) {
    discardAllowed_ = false;
    for (BaseMJCard* tile : hand_) {
      tile->SetIsSelect(false);
      tile->ClearTingArrow();
    }
  }
  // The bar may be what called us: it goes at the end of the frame.
  if (bar_ != nullptr) {
    BaseMJBtn* bar = bar_;
    bar_ = nullptr;
    // The extra reference carries the bar through removeFromParent, and autorelease gives it up
    // only after this callback has returned. A plain Drop could free the bar while its own code is
    // still running.
    bar->retain();
    bar->removeFromParent();
    bar->autorelease();
  }
}

void MJPlayer0::OnOperate(int op, uint8_t card) {
  ClearOperBtn();
  EndDrag();
  if (op == 0) return;
  discardAllowed_ = false;
  picked_ = nullptr;
  LowerAll();
  // Sorts the last tile as well, which the base would leave alone: a peng taking 2 of 13 tiles
  // leaves 11, and 11 % 3 is 2, so the base's sort skips the last one.
  std::stable_sort(hand_.begin(), hand_.end(), [](const BaseMJCard* a, const BaseMJCard* b) {
    return MJCore::SortKeyLess(a->GetSortKey(), b->GetSortKey());
  });
  MJPlayer::OnOperate(op, card);
}

BaseMJCard* MJPlayer0::GetHandCardFromPt(const Point& point) const {
  // IsTouchInside is given world coordinates, while callers pass a point in this layer's space.
  Point gl = convertToWorldSpace(point);
  for (BaseMJCard* tile : hand_)
    if (tile->IsTouchInside(gl)) return tile;
  return nullptr;
}

void MJPlayer0::SendDiscard(uint8_t card) { host_->SendDiscardRequest(card); }

bool MJPlayer0::onTouchBegan(Touch* touch, Event*) {
  picked_ = nullptr;
  Drop(drag_);
  if (discardAllowed_) {
    Point at = convertTouchToNodeSpace(touch);
    BaseMJCard* tile = GetHandCardFromPt(at);
    if (tile != nullptr && tile->IsSelectable()) {
      // The table hears of the tile either here, at touch down, or in onTouchEnded once the tile
      // is raised; the trait picks one of the two.
      if (!host_->GetTraits().selectOnRaise) host_->OnPlayerSelectCard(tile);
      picked_ = tile;
      Node* table = host_->GetTableNode();
      drag_ = host_->CreateSeatCard(tile->GetCard(), 0, MJCore::kHand);
      if (drag_ != nullptr && table != nullptr) {
        // The copy stays hidden until the finger moves, so a plain tap shows no second tile.
        drag_->setVisible(false);
        table->addChild(drag_);
      } else {
        drag_ = nullptr;
      }
      // Keeps the tile from jumping to the finger: a touch at (210, 60) on a tile at (200, 50)
      // stores (10, 10), and moving to (300, 200) puts the copy at (290, 190).
      grab_ = Point(at.x - tile->getPositionX(), at.y - tile->getPositionY());
      for (BaseMJCard* other : hand_)
        if (other != tile) other->SetIsSelect(false);
      return true;
    }
  }
  return HeadTouchBegan(touch);
}

void MJPlayer0::onTouchMoved(Touch* touch, Event*) {
  if (picked_ == nullptr) return;
  picked_->setVisible(false);
  if (drag_ == nullptr) return;
  Point at = convertTouchToNodeSpace(touch);
  drag_->setVisible(true);
  drag_->setPosition(Point(at.x - grab_.x, at.y - grab_.y));
}

void MJPlayer0::onTouchEnded(Touch* touch, Event*) {
  // The turn can end while the finger is down, so it is checked again here; the release then
  // counts only as a head touch.
  if (!discardAllowed_) {
    HeadTouchEnded(touch);
  } else if (picked_ != nullptr && drag_ != nullptr) {
    // The real tile shows again even when it is being discarded, since it stays in the hand until
    // the server's notice arrives.
    picked_->setVisible(true);
    drag_->setVisible(false);
    // The copy's height decides, not the finger's: at y 190 the tile is discarded, at exactly 150
    // it is not.
    if (drag_->getPositionY() > 150) {
      SendDiscard(picked_->GetCard());
    } else {
      BaseMJCard* under = GetHandCardFromPt(convertTouchToNodeSpace(touch));
      if (under == picked_) {
        // The first tap raises the tile and a second tap on it discards it. Letting go over
        // another tile, or over none, changes nothing.
        if (picked_->IsSelected()) {
          SendDiscard(picked_->GetCard());
        } else {
          picked_->SetIsSelect(true);
          for (BaseMJCard* other : hand_)
            if (other != picked_) other->SetIsSelect(false);
          if (host_->GetTraits().selectOnRaise) host_->OnPlayerSelectCard(picked_);
        }
      }
    }
  } else {
    HeadTouchEnded(touch);
  }
  picked_ = nullptr;
  Drop(drag_);
}
