/*
 * Runs the local seat's set-aside tiles and creates the seats of views 1 to 3. In the phase a
 * stage's tiles go into the hand and are shown once more as candidates; touches or SetOnceKou
 * choose candidates, getkoudate lists the chosen bytes, and op_koutohand carries the choice over
 * to the hand tiles by index. For that the phase has to be on before FirstSetHandCard, which then
 * records the stage's hand tiles. The close flag on a tile is the lasting state, and laying out or
 * opening the hand puts the closed backs on again from it.
 */
#include "FBPlayer.h"

#include <algorithm>

#include "GameEngine/IGameEngine.h"
#include "engine/Log.h"
#include "util/StringFormat.h"
#include "engine/Director.h"

using namespace engine;

namespace MJFamilyB {

namespace {

Card* AsCard(BaseMJCard* tile) { return dynamic_cast<Card*>(tile); }

// Another seat never sorts its hand.
template <class Seat>
class UnsortedSeat : public Seat {
 public:
  void ResetHandCardPos(bool apart) override { this->LayoutHand(apart); }
};

}  // namespace

MJPlayer* CreateOtherSeat(MJSeatHost* host, int view) {
  if (view < 1 || view > 3) return nullptr;
  // The local seat is the family's own (Player0::create).
  return MJCreateSeat<MJPlayer0, UnsortedSeat<MJPlayer1>, UnsortedSeat<MJPlayer2>, UnsortedSeat<MJPlayer3>>(
      host, view);
}

Player0* Player0::create(MJSeatHost* host, bool drawnTileApart) {
  Player0* seat = new Player0();
  seat->drawnApart_ = drawnTileApart;
  if (seat->init(host)) {
    seat->autorelease();
    return seat;
  }
  delete seat;
  return nullptr;
}

bool Player0::IsAside(const BaseMJCard* tile) {
  const Card* card = dynamic_cast<const Card*>(tile);
  return card != nullptr && card->GetIsClose();
}

void Player0::Reset() {
  clear_koucarddate();
  stageTiles_.clear();
  kouState_ = false;
  kouBack_.clear();
  MJPlayer0::Reset();
}

// The default back serves until SetHandCardForKou fills kouBack_. AsCard needs no null check here,
// since IsAside is true just for a family Card.
void Player0::CloseAsideTiles() {
  for (BaseMJCard* tile : hand_) {
    if (!IsAside(tile)) continue;
    if (kouBack_.empty())
      tile->CloseCard();
    else
      AsCard(tile)->SetClosedBack(kouBack_);
  }
}

void Player0::FirstSetHandCard(const uint8_t* bytes, int count) {
  const size_t before = hand_.size();
  MJPlayer0::FirstSetHandCard(bytes, count);
  // Remembers the tiles this call appended: with 4 held before and 8 after, indexes 4 to 7 become
  // the stage's tiles. The min keeps the start inside the hand if the base call left it shorter.
  if (kouState_)
    stageTiles_.assign(hand_.begin() + static_cast<long>(std::min(before, hand_.size())), hand_.end());
  CloseAsideTiles();
}

void Player0::AddHandCard(uint8_t card, bool revealed) {
  MJPlayer0::AddHandCard(card, revealed);
  if (drawnApart_ && !revealed) SetLastCard();
}

void Player0::ResetHandCardPos(bool apart) {
  // A hand of 3k + 2 tiles ends in a drawn tile, which is kept out of the sort: of 14 tiles the
  // first 13 are sorted, while a hand of 13 is sorted whole.
  auto end = hand_.size() % 3 == 2 ? hand_.end() - 1 : hand_.end();
  std::stable_sort(hand_.begin(), end, [](const BaseMJCard* a, const BaseMJCard* b) {
    return MJCore::SortKeyLess(a->GetSortKey(), b->GetSortKey());
  });
  // Set-aside tiles first; the drawn tile is never one of them and stays last.
  std::stable_partition(hand_.begin(), hand_.end(), [](const BaseMJCard* t) { return IsAside(t); });
  // Every layout lowers the hand.
  for (BaseMJCard* tile : hand_)
    if (Card* card = AsCard(tile)) card->Reset_All_sta();
  LayoutHand(apart);
  CloseAsideTiles();
}

void Player0::OpenCard() {
  MJPlayer0::OpenCard();
  CloseAsideTiles();
}

void Player0::SetLastCard() {
  if (hand_.size() < 2) return;
  BaseMJCard* drawn = hand_.back();
  const BaseMJCard* before = nullptr;
  // Starts at the tile before the drawn one and walks back past set-aside tiles. If all of them
  // are set aside, the drawn tile stays where it is.
  for (size_t i = hand_.size() - 1; i-- > 0;)
    if (!IsAside(hand_[i])) {
      before = hand_[i];
      break;
    }
  if (before == nullptr) return;
  const MJCore::Point step = Layout().GetHandCardDis(true);
  drawn->setPosition(Point(before->getPositionX() + step.x, before->getPositionY() + step.y));
}

// ---- the set-aside phase ----

void Player0::PlaceCandidates() {
  const Size win = Director::getInstance()->getWinSize();
  const float s = IGameEngine::shareGameEngine()->GetScreenScale();
  const float step = 75 * s;
  // Centres the row on the window: at scale 1 four candidates stand at -112.5, -37.5, 37.5 and
  // 112.5 from the middle.
  const float left = win.width / 2 - step * (static_cast<float>(candidates_.size()) - 1) / 2;
  for (size_t j = 0; j < candidates_.size(); ++j) {
    BaseMJCard* tile = candidates_[j];
    tile->setAnchorPoint(Point(0.5f, 0.5f));
    tile->setPosition(
        Point(left + step * j, win.height / 2 - 60 * s + (tile->IsSelected() ? tile->GetSelectYPos() : 0)));
  }
}

void Player0::FirstSetKouCard(const uint8_t* bytes, int count) {
  clear_koucarddate();
  if (bytes == nullptr) return;
  const float s = IGameEngine::shareGameEngine()->GetScreenScale();
  for (int j = 0; j < count && j < 4; ++j) {
    BaseMJCard* tile = host_->CreateSeatCard(bytes[j], 0, MJCore::kHand);
    if (tile == nullptr) continue;
    tile->setScale(s);
    addChild(tile, 300);
    candidates_.push_back(tile);
  }
  PlaceCandidates();
}

BaseMJCard* Player0::GetKouCardFromPt(const Point& point) const {
  const Point gl = convertToWorldSpace(point);
  for (BaseMJCard* tile : candidates_)
    if (tile->IsTouchInside(gl)) return tile;
  return nullptr;
}

int Player0::GetKouCardSize() const {
  int n = 0;
  for (const BaseMJCard* tile : candidates_)
    if (tile->IsSelected()) ++n;
  return n;
}

bool Player0::GetIsKouCard(int n) const {
  // Rule 0 accepts any count, zero included; rule 1 needs at least one; rules 2 and 3 also need
  // fewer than bound_, so a bound of 3 takes 1 or 2. Any other rule refuses every count.
  switch (rule_) {
    case 0:
      return true;
    case 1:
      return n >= 1;
    case 2:
    case 3:
      return n >= 1 && n < bound_;
    default:
      return false;
  }
}

void Player0::SetOnceKou() {
  for (BaseMJCard* tile : candidates_) {
    tile->SetIsSelect(true);
    if (Card* card = AsCard(tile)) card->SetIsClose(true);
  }
}

std::string Player0::getkoudate() const {
  std::string out;
  for (const BaseMJCard* tile : candidates_)
    if (tile->IsSelected()) out.push_back(static_cast<char>(tile->GetCard()));
  return out;
}

void Player0::op_koutohand(bool skip) {
  if (skip) return;
  // Candidate j is paired with stageTiles_[j] by index and not by byte, so of two equal tiles the
  // one that was chosen takes the mark.
  for (size_t j = 0; j < candidates_.size() && j < stageTiles_.size(); ++j) {
    if (!candidates_[j]->IsSelected()) continue;
    // Only a tile the hand still holds takes the mark.
    BaseMJCard* tile = stageTiles_[j];
    if (std::find(hand_.begin(), hand_.end(), tile) == hand_.end()) continue;
    if (Card* card = AsCard(tile)) {
      card->SetIsClose(true);
      card->SetIsSelect(false);
      card->SetSelectable(false);
    }
  }
  ResetHandCardPos(false);
}

void Player0::clear_koucarddate() {
  for (BaseMJCard* tile : candidates_) tile->removeFromParent();
  candidates_.clear();
  touchedCandidate_ = nullptr;
}

void Player0::SetKouCard(const uint8_t* bytes, int n, int handCount, bool) {
  if (bytes == nullptr || n <= 0) return;
  // The bytes still to be matched; the explicit length keeps a zero byte from ending the list. A
  // list of 5, 5 against a hand of 5, 5, 5 marks the first two tiles. A tile already set aside
  // uses up no entry.
  std::string left(reinterpret_cast<const char*>(bytes), static_cast<size_t>(n));
  const int count = std::min(handCount, static_cast<int>(hand_.size()));
  for (int i = 0; i < count && !left.empty(); ++i) {
    Card* card = AsCard(hand_[i]);
    if (card == nullptr || card->GetIsClose()) continue;
    const size_t at = left.find(static_cast<char>(card->GetCard()));
    if (at == std::string::npos) continue;
    left.erase(at, 1);
    card->SetIsClose(true);
    card->SetSelectable(false);
  }
  ResetHandCardPos(false);
}

void Player0::SetHandCardForKou() {
  kouBack_ = Kestov::string_format2_t("game/agmj/mahjongCard/bg_p%d_oper_b.png", GetViewId());
  CloseAsideTiles();
}

// ---- touches ----

bool Player0::onTouchBegan(Touch* touch, Event* event) {
  // Once discarding is allowed the core's touch handling applies, even with the phase flag still
  // on.
  if (discardAllowed_ || !kouState_) return MJPlayer0::onTouchBegan(touch, event);
  touchedCandidate_ = nullptr;
  if (HeadTouchBegan(touch)) return true;
  touchedCandidate_ = GetKouCardFromPt(convertTouchToNodeSpace(touch));
  return touchedCandidate_ != nullptr;
}

void Player0::onTouchMoved(Touch* touch, Event* event) {
  // A candidate is never dragged.
  if (discardAllowed_ || !kouState_) MJPlayer0::onTouchMoved(touch, event);
}

void Player0::onTouchEnded(Touch* touch, Event* event) {
  if (discardAllowed_ || !kouState_) {
    MJPlayer0::onTouchEnded(touch, event);
    return;
  }
  BaseMJCard* touched = touchedCandidate_;
  touchedCandidate_ = nullptr;
  // With no candidate taken at the start, the touch was the head's, which onTouchBegan tries
  // first.
  if (touched == nullptr) {
    HeadTouchEnded(touch);
    return;
  }
  // The finger has to lift on the tile it pressed, and a rule above 3 locks the choice, as
  // GetIsKouCard refuses such rules too.
  if (GetKouCardFromPt(convertTouchToNodeSpace(touch)) != touched || rule_ > 3) return;
  const bool choose = !touched->IsSelected();
  touched->SetIsSelect(choose);
  if (Card* card = AsCard(touched)) card->SetIsClose(choose);
}

}  // namespace MJFamilyB
