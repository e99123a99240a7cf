/*
 * Turns server records into the tile nodes of a seat. Most changes run the same way: a node is
 * made and parented, its pointer goes into one of the lists (hand_, kou_, ming_, melds_), and
 * ResetHandCardPos then lays the whole row out again from the seat's start point. Marked tiles
 * that a meld takes are flagged used, not removed, so the counting and the layout read that flag
 * differently. The local seat wraps this with the offer bar: a bar is shown for an offer, its
 * choice is sent as a request, and the seat's tiles change when OnOperate is called.
 */
#include "ZJKMJPlayer.h"

#include <algorithm>

#include "GameEngine/IGameEngine.h"
#include "MJMessages.h"
#include "MJPlace.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "util/StringFormat.h"

using namespace engine;

namespace ZJKMJ {

namespace {

using MJCore::Drop;
using MJCore::ToEngine;

template <class N>
void DropAll(std::vector<N*>& nodes) {
  // The lists hold bare pointers, so a node and its entry go together; an entry left behind would
  // be used by the next relayout.
  for (N* node : nodes) node->removeFromParent();
  nodes.clear();
}

bool BySortKey(const BaseMJCard* a, const BaseMJCard* b) {
  return MJCore::SortKeyLess(a->GetSortKey(), b->GetSortKey());
}

}  // namespace

MJPlayer* ZJKMJPlayer::create(MJSeatHost* host, int view) {
  return MJCreateSeat<CMJPlayer0, CMJPlayer1, CMJPlayer2, CMJPlayer3>(host, view);
}

template <class Base>
ZJKMJCard* ZJKSeat<Base>::MakeZTile(uint8_t tile, int type) {
  // The tile is parented here but belongs to no list yet. The caller must store it, or no relayout
  // or clear will reach it.
  ZJKMJCard* card = ZJKMJCard::create(tile, this->view_, type);
  if (card == nullptr) return nullptr;
  card->setScale(this->S());
  this->addChild(card);
  return card;
}

template <class Base>
void ZJKSeat<Base>::Reset() {
  Base::Reset();
  // These three lists are this class's own, so they are emptied here beside the base's reset.
  DropAll(kou_);
  DropAll(ming_);
  DropAll(bai_);
}

template <class Base>
void ZJKSeat<Base>::OnUserEnter(ITablePlayer* player) {
  Base::OnUserEnter(player);
  // The white tiles hang off the flower icon or the head position, so they are placed again once
  // the base has handled the entry.
  PlaceBai();
}

template <class Base>
void ZJKSeat<Base>::AddHandCard(uint8_t tile, bool meld, bool gap, bool sort) {
  // A tile flagged as meld only gets the other tile type; it still joins hand_ and is counted and
  // laid out as a hand tile.
  if (ZJKMJCard* card = MakeZTile(tile, meld ? MJCore::kOper : MJCore::kHand)) this->hand_.push_back(card);
  ResetHandCardPos(gap, sort);
}

template <class Base>
void ZJKSeat<Base>::AddKouCard() {
  if (ZJKMJCard* card = MakeZTile(0, MJCore::kOper)) {
    card->ShowKouMark();
    kou_.push_back(card);
  }
  // Nothing is sorted here, so the hand keeps its order and only shifts along to make room for the
  // new tile.
  ResetHandCardPos(false, false);
}

template <class Base>
void ZJKSeat<Base>::AddMingCard(uint8_t tile) {
  if (ZJKMJCard* card = MakeZTile(tile, MJCore::kOper)) {
    card->ShowMingMark();
    ming_.push_back(card);
  }
  ResetHandCardPos(false, false);
}

template <class Base>
void ZJKSeat<Base>::AddBaiCard() {
  ZJKMJCard* card = ZJKMJCard::create(kWhiteTile, 0, MJCore::kPush);
  if (card == nullptr) return;
  card->setScale(0.5f);
  // With this anchor the position is the tile's top left corner, which is the point PlaceBai
  // computes.
  card->setAnchorPoint(Point(0, 1));
  this->addChild(card);
  bai_.push_back(card);
  PlaceBai();
}

template <class Base>
void ZJKSeat<Base>::PlaceBai() {
  // Without a flower icon the head position is the origin. Tiles then run to the right 21 apart,
  // so the third one sits at from.x + 42.
  const Point from = (this->huaIcon_ != nullptr ? this->huaIcon_->getPosition() : this->GetHeadBKPos()) +
                     ToEngine(BaiOffset(this->view_));
  for (size_t k = 0; k < bai_.size(); ++k) bai_[k]->setPosition(Point(from.x + 21.f * k, from.y));
}

template <class Base>
void ZJKSeat<Base>::AddMeld(ZJKMJOPCard* meld) {
  if (meld == nullptr) return;
  meld->setScale(this->S());
  this->addChild(meld);
  // Each node stored here is a ZJKMJOPCard. GetMelds, OnOperate and ResetHandCardPos cast back to
  // that type unchecked, so no other kind of node may enter melds_.
  this->melds_.push_back(
      {meld, MJOfferOp(meld->GetOperate()), static_cast<uint8_t>(meld->GetOperate().card.Get())});
}

template <class Base>
void ZJKSeat<Base>::AddOperCard(const trelon::ZJKMJ_OPERATE& op, bool showMarked, bool reveal) {
  // Only adds the meld; no tile leaves the hand here, unlike in OnOperate.
  AddMeld(ZJKMJOPCard::create(this->view_, op, showMarked, reveal));
  ResetHandCardPos(true, true);
}

template <class Base>
std::vector<ZJKMJOPCard*> ZJKSeat<Base>::GetMelds() const {
  std::vector<ZJKMJOPCard*> out;
  for (const MJPlayer::Meld& meld : this->melds_) out.push_back(static_cast<ZJKMJOPCard*>(meld.node));
  return out;
}

// Set-aside tiles are interchangeable, so their byte is ignored, while a shown wind must match.
// With unused winds 0x31 and 0x33 in ming_, a call for 0x33 flags the second. If nothing matches,
// nothing changes.
template <class Base>
void ZJKSeat<Base>::RemoveKouCard(uint8_t tile, int mark) {
  std::vector<ZJKMJCard*>& tiles = mark == kKouMark ? kou_ : ming_;
  for (ZJKMJCard* card : tiles) {
    if (card->IsUsed() || (mark == kMingMark && card->GetCard() != tile)) continue;
    card->SetUsed(true);
    return;
  }
}

template <class Base>
void ZJKSeat<Base>::OnOperate(const trelon::ZJKMJ_OPERATE& op) {
  const int type = op.op.Get();
  // With the win bit masked out, a plain win or a pass (0) leaves nothing to move and makes no
  // meld.
  if ((type & ~MJCore::kOpHu) == 0) return;
  // The record lists the tiles the seat gives up itself. A claimed tile is held apart in op.card,
  // so it is not looked for in the hand.
  for (size_t i = 0; i < op.cards.size(); ++i) {
    const uint8_t tile = static_cast<uint8_t>(op.cards[i].tile.Get());
    const int mark = op.cards[i].mark.Get();
    if (mark == kKouMark || mark == kMingMark)
      RemoveKouCard(tile, mark);
    else if (mark == kHandMark)
      this->RemoveOneHandCard(tile);
  }
  if (type == MJCore::kOpAddGang) {
    // The peng it grows from turns into the gang in its place; without tiles
    // there is no first tile to find it by.
    if (op.cards.size() > 0) {
      const trelon::ZJKMJ_CARD added = op.cards[0];
      for (MJPlayer::Meld& meld : this->melds_) {
        const trelon::ZJKMJ_OPERATE& peng = static_cast<ZJKMJOPCard*>(meld.node)->GetOperate();
        if (peng.op.Get() != MJCore::kOpPeng || peng.card.Get() != added.tile.Get()) continue;
        // The record is copied before the old node goes, because peng may refer into that node.
        // The new node is also made first, so a failed create leaves the peng on the table.
        trelon::ZJKMJ_OPERATE gang = peng;
        gang.op = MJCore::kOpAddGang;
        gang.cards.Get().push_back(added);
        ZJKMJOPCard* node = ZJKMJOPCard::create(this->view_, gang, false, false);
        if (node == nullptr) break;
        meld.node->removeFromParent();
        node->setScale(this->S());
        this->addChild(node);
        meld = {node, MJCore::kOpAddGang, static_cast<uint8_t>(gang.card.Get())};
        break;
      }
    }
  } else {
    AddMeld(ZJKMJOPCard::create(this->view_, op, false, false));
  }
  ResetHandCardPos(false, true);
}

// Tiles are appended to whatever the lists hold, so the seat must be empty before this call.
template <class Base>
void ZJKSeat<Base>::SetCardsOnReconnect(const uint8_t* hand, int length, int freeKou, int usedKou,
                                        const std::string& freeMing, const std::string& usedMing) {
  for (int i = 0; i < length; ++i)
    if (ZJKMJCard* card = MakeZTile(hand != nullptr ? hand[i] : 0, MJCore::kHand))
      this->hand_.push_back(card);
  // Unused tiles come first: with freeKou 1 and usedKou 2, index 0 stays free and indexes 1 and 2
  // are flagged used. The shown winds below follow the same split at freeMing.size().
  for (int i = 0; i < freeKou + usedKou; ++i) {
    ZJKMJCard* card = MakeZTile(0, MJCore::kOper);
    if (card == nullptr) continue;
    card->ShowKouMark();
    card->SetUsed(i >= freeKou);
    kou_.push_back(card);
  }
  const std::string ming = freeMing + usedMing;
  for (size_t i = 0; i < ming.size(); ++i) {
    ZJKMJCard* card = MakeZTile(static_cast<uint8_t>(ming[i]), MJCore::kOper);
    if (card == nullptr) continue;
    card->ShowMingMark();
    card->SetUsed(i >= freeMing.size());
    ming_.push_back(card);
  }
  ResetHandCardPos(true, true);
}

// All three groups go into hand_, with marks only as decoration, so that they stand as one row in
// tile order. Old tiles are not cleared and nothing is positioned here; the caller does both, the
// clearing first.
template <class Base>
void ZJKSeat<Base>::ShowCardsOnGameEnd(const std::string& hand, const std::string& kou,
                                       const std::string& ming) {
  for (const Entry& e : OpenHandEntries(hand, kou, ming)) {
    ZJKMJCard* card = MakeZTile(e.tile, MJCore::kOper);
    if (card == nullptr) continue;
    if (e.mark == kKouMark) card->ShowKouMark();
    if (e.mark == kMingMark) card->ShowMingMark();
    this->hand_.push_back(card);
  }
}

// The white tiles stay; Reset is what drops them.
template <class Base>
void ZJKSeat<Base>::ClearAllHandCards() {
  this->ClearHandCard();
  DropAll(kou_);
  DropAll(ming_);
}

template <class Base>
int ZJKSeat<Base>::GetAllHandCardsCount() const {
  int n = static_cast<int>(this->hand_.size());
  // A used tile is already part of a meld, so counting it would upset the modulo 3 test in
  // ResetHandCardPos.
  for (const ZJKMJCard* card : kou_) n += card->IsUsed() ? 0 : 1;
  for (const ZJKMJCard* card : ming_) n += card->IsUsed() ? 0 : 1;
  return n;
}

template <class Base>
void ZJKSeat<Base>::ResetHandCardPos(bool gap, bool sort) {
  std::vector<BaseMJCard*>& hand = this->hand_;
  // Melds account for tiles in threes, so a remainder of 2 means the seat holds a tile to discard:
  // 14 tiles, or 11 after a peng from 13, against 13 or 10 while waiting.
  const bool drawn = GetAllHandCardsCount() % 3 == 2;
  // The last tile is left out of the sort when one is in excess, so a fresh draw stays at the end.
  // The size test also keeps hand.end() - 1 valid for an empty hand.
  if (sort && hand.size() >= 2)
    std::stable_sort(hand.begin(), drawn ? hand.end() - 1 : hand.end(), BySortKey);
  const float s = this->S();
  const int v = this->view_;
  const MJCore::SeatLayout layout = this->Layout();
  MJCore::Point at = layout.GetHandCardPos();
  int i = 0;
  // One cursor runs through set-aside tiles, shown winds, melds and hand, with one depth index
  // across them. Used tiles keep their slot, so the row does not jump when a meld takes them.
  for (std::vector<ZJKMJCard*>* row : {&kou_, &ming_})
    for (ZJKMJCard* card : *row) {
      card->setPosition(ToEngine(at));
      card->setZOrder(layout.GetCardDepth(i++));
      at = at + KouMingCardDis(v, s);
    }
  at = at + OpGapDis(v);
  for (MJPlayer::Meld& meld : this->melds_) {
    meld.node->setPosition(ToEngine(at));
    meld.node->setZOrder(layout.GetCardDepth(i++));
    at = at + OPCardDis(v, static_cast<int>(static_cast<ZJKMJOPCard*>(meld.node)->GetCards().size()));
  }
  for (size_t j = 0; j < hand.size(); ++j) {
    Point p = ToEngine(at);
    // A raised tile keeps its raise over the new place.
    if (hand[j]->IsSelected()) p.y += hand[j]->GetSelectYPos();
    hand[j]->setPosition(p);
    hand[j]->setZOrder(layout.GetCardDepth(i + static_cast<int>(j)));
    // The wider step follows the second to last tile, which sets the last one apart: with 14 tiles
    // that is j = 12.
    at = at + HandCardDis(v, s, gap && j + 2 == hand.size() && drawn);
  }
}

// The member templates are defined only in this source, so the four seats are instantiated here
// for other sources to link against. This must stay below the definitions, since only members
// defined by then are instantiated.
template class ZJKSeat<MJPlayer0>;
template class ZJKSeat<MJPlayer1>;
template class ZJKSeat<MJPlayer2>;
template class ZJKSeat<MJPlayer3>;

// ---- the local seat ----

void CMJPlayer0::ShowBar(const std::vector<trelon::ZJKMJ_OPERATE>& offers) {
  // A new offer takes the place of an earlier bar and its chooser: no stale
  // choice is left to send.
  ClearOperBtn();
  ZJKMJBtn* bar = ZJKMJBtn::create(offers);
  Node* table = host_->GetTableNode();
  if (bar == nullptr || table == nullptr) return;
  // The callback holds a bare this while the bar hangs under the table, so the bar must be gone
  // before the seat is.
  bar->SetResultCallback([this](const trelon::ZJKMJ_OPERATE& choice) { OnOperBtnClicked(choice); });
  table->addChild(bar);
  zbar_ = bar;
  ++zbarSerial_;
}

void CMJPlayer0::OnNextPushCard(const std::vector<trelon::ZJKMJ_OPERATE>& offers) {
  AllowDiscard();
  // The turn itself allows the discard; a bar appears only when some offer is more than a plain
  // discard.
  if (AnyBeyondTurn(offers)) ShowBar(offers);
}

void CMJPlayer0::OnNextOperate(const std::vector<trelon::ZJKMJ_OPERATE>& offers) {
  if (AnyOp(offers, MJCore::kOpDiscard)) AllowDiscard();
  if (AnyOp(offers, MJCore::kOpButtonMask)) ShowBar(offers);
}

void CMJPlayer0::ClearOperBtn() {
  MJPlayer0::ClearOperBtn();
  // The bar may be what called us: it goes at the end of the frame.
  if (zbar_ == nullptr) return;
  ZJKMJBtn* bar = zbar_;
  // The member is cleared first, so a nested call finds no bar. The retain keeps the node alive
  // through removeFromParent, and autorelease gives that reference back later.
  zbar_ = nullptr;
  bar->retain();
  bar->removeFromParent();
  bar->autorelease();
}

void CMJPlayer0::OnOperBtnClicked(const trelon::ZJKMJ_OPERATE& choice) {
  const MJCore::RuleTraits& traits = host_->GetTraits();
  trelon::MSG_ZJKMJ_OPERATE_REQUEST request;
  request.operate = choice;
  (void)traits;
  host_->SendTableRequest(request);
  // A pass leaves discardAllowed_ as it was, so a player who declines a gang on their own turn can
  // still discard.
  if (choice.op.Get() != 0) {
    discardAllowed_ = false;
    for (BaseMJCard* tile : hand_) {
      tile->SetIsSelect(false);
      tile->ClearTingArrow();
    }
  }
  ClearOperBtn();
}

void CMJPlayer0::OnOperate(const trelon::ZJKMJ_OPERATE& op) {
  ClearOperBtn();
  EndDrag();
  // The picked tile may be among those removed below, so the pointer is dropped before the hand
  // changes.
  picked_ = nullptr;
  if (op.op.Get() == 0) return;
  discardAllowed_ = false;
  LowerAll();
  // The whole hand is sorted here because the later relayout may skip its last tile: a peng from
  // 13 leaves 11, and 11 % 3 is 2.
  std::stable_sort(hand_.begin(), hand_.end(), BySortKey);
  ZJKSeat<MJPlayer0>::OnOperate(op);
}

}  // namespace ZJKMJ
