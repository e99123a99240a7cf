/*
 * Draws a seat of the table and, for the local player, turns touches into an arrangement of six
 * cards in six slots. CTieRenPlayer does what the seats share, CTieRenPlayer0 adds the arrangement
 * board, and the per-view specialisations supply positions. On the board the model m_arrange holds
 * the card bytes and decides; touches and the tip button change the model, then FollowModel
 * rebuilds m_slotCards and m_handCards from it and moves the sprites. Those two lists and m_cards
 * hold a reference per card, while m_dragCards holds plain pointers and must be emptied when the
 * cards go. StartMakeNiu opens the board, Submit sends the result, and ShowNiu reveals stages 1, 2
 * and 3 in that order.
 */
#include "TieRenPlayer.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "BankerTableWidgets.h"
#include "GameEngine/IGameEngine.h"
#include "GameEngine/INetManage.h"
#include "TRSX/trsx_messages.h"
#include "component/headgold/HeadGold.h"
#include "component/userhead/AsynUserHead.h"
#include "util/MyLog.h"
#include "util/StringFormat.h"
#include "util/Utf8.h"
#include "engine/ActionInstant.h"
#include "engine/Director.h"

using engine::Point;

namespace TRSX {

namespace {

void Effect(const char* file) { IGameEngine::shareGameEngine()->PlaySndEffect(file); }

// Slot frames of the board, x offsets from the window's centre (times s).
const float kSlotX[6] = {-232, -121, -36, 75, 160, 246};

// A node's bounding box in window coordinates.
engine::Rect WorldBox(const engine::Node* node) {
  // Slot frames are children of the seat and revealed cards are children of the hand layer, so
  // boxes are compared in window coordinates. Two opposite corners are converted and put in order
  // again with min and abs, which keeps the size positive even under a parent that mirrors an
  // axis.
  const engine::Rect box = node->getBoundingBox();
  const engine::Node* parent = node->getParent();
  if (!parent) return box;
  const Point a = parent->convertToWorldSpace(box.origin);
  const Point b = parent->convertToWorldSpace(Point(box.getMaxX(), box.getMaxY()));
  return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

// Null entries are allowed because a slot list keeps its empty places.
void Retain(const std::vector<CTieRenCard*>& cards) {
  for (CTieRenCard* card : cards) {
    if (card) card->retain();
  }
}

// Clearing the list along with the references makes a second call harmless, so the reset, the
// cleanup and the destructor may all release the same list.
void Release(std::vector<CTieRenCard*>& cards) {
  for (CTieRenCard* card : cards) {
    if (card) card->release();
  }
  cards.clear();
}

}  // namespace

engine::Node* CreateScoreText(int score, float digitsX) {
  return nnfamily::CreateScoreText("game/tierensanxiang/gameend/", score, digitsX);
}

const nnfamily::SeatStyle CTieRenPlayer::kStyle = {
    "game/tierensanxiang/head_ok.png", 0.9f, "GameSound/trsx/effect/SendCard.mp3", 0.4f, 180.0f, 6};

CTieRenPlayer::~CTieRenPlayer() {
  Release(m_slotCards);
  if (m_pGroupAnimation) m_pGroupAnimation->release();
}

// Returns the cards with the highest key first and writes the key into each card. Nulls are
// dropped, and of several cards with the same key only the first is kept. No reference is added,
// so a caller that stores the result must retain it before releasing its old list, as SortHandCard
// does.
std::vector<CTieRenCard*> CTieRenPlayer::SortCard(const std::vector<CTieRenCard*>& cards,
                                                  CARD_SORT_TYPE type) {
  std::map<int, int> sameValue;
  for (CTieRenCard* card : cards) {
    if (card) ++sameValue[CardValue(card->GetCard())];
  }
  std::vector<CTieRenCard*> sorted;
  for (CTieRenCard* card : cards) {
    if (!card) continue;
    int key = card->GetSortKey();
    if (type == CARD_SORT_BY_BYTE) key = card->GetCard();
    // The count outweighs the byte, which is at most 255: the cards of a triple get 3000 plus
    // their byte and those of a pair 2000 plus theirs, so the triple comes first and the byte
    // orders the cards within it.
    if (type == CARD_SORT_BY_SAME_VALUE) key = card->GetCard() + 1000 * sameValue[CardValue(card->GetCard())];
    card->SetSortKey(key);
    const bool seen = std::any_of(sorted.begin(), sorted.end(),
                                  [key](const CTieRenCard* other) { return other->GetSortKey() == key; });
    if (!seen) sorted.push_back(card);
  }
  std::stable_sort(sorted.begin(), sorted.end(), [](const CTieRenCard* a, const CTieRenCard* b) {
    return a->GetSortKey() > b->GetSortKey();
  });
  return sorted;
}

// Returns null when the sprite can't be created. The seat's child list owns the sprite and the
// returned pointer carries no extra reference, so callers test it before use and must not release
// it.
engine::Sprite* CTieRenPlayer::AddSprite(const char* file, const Point& at, float scale, int z) {
  engine::Sprite* sprite = engine::Sprite::create(file);
  if (!sprite) return nullptr;
  sprite->setPosition(at);
  sprite->setScale(scale);
  addChild(sprite, z);
  return sprite;
}

void CTieRenPlayer::ReAddChild(engine::Node* node) {
  if (!node) return;
  // This reference keeps the node alive between its removal and its return. Removing without
  // cleanup lets its running actions go on.
  node->retain();
  if (node->getParent()) node->removeFromParentAndCleanup(false);
  // The highest z is taken over the other children, with 0 as the floor. Added last at that z, the
  // node is drawn above those that share it.
  int top = 0;
  for (engine::Node* child : getChildren()) top = std::max(top, child->getZOrder());
  addChild(node, top);
  node->release();
}

// The cards leave the screen first and lose this list's reference last, so the pointers stay valid
// throughout the loop.
void CTieRenPlayer::RemoveSlotCards() {
  for (CTieRenCard* card : m_slotCards) {
    if (!card) continue;
    card->stopAllActions();
    card->removeFromParentAndCleanup(true);
  }
  Release(m_slotCards);
}

void CTieRenPlayer::Reset() {
  SetBanker(false);
  setSpriteNormal();
  RemoveNode(m_pSelectMark);
  RemoveHandCards();
  RemoveSlotCards();
  if (m_pGroupAnimation) {
    // The seat's own reference keeps this pointer valid even if the hand layer has already dropped
    // the animation. It is set to null so that the next ShowNiu or the destructor does not release
    // it again.
    m_pGroupAnimation->removeFromParentAndCleanup(true);
    m_pGroupAnimation->release();
    m_pGroupAnimation = nullptr;
  }
}

void CTieRenPlayer::OnUserEnter(ITablePlayer* player) {
  if (!player) return;
  OnUserLeave();  // a new player on an occupied seat replaces every widget
  m_pPlayer = player;
  const float s = S();
  const Point p = GetHeadBKPos();
  m_pHeadFrame = AddSprite("game/tierensanxiang/head_bk.png", p, s);
  AddAvatar(p, 0.65f);
  m_pVipMark = AddSprite("game/tierensanxiang/head_vip.png", Point(p.x - 25 * s, p.y + 39 * s), s);
  if (m_pVipMark) m_pVipMark->setVisible(player->IsVip());
  m_pGold = CGameHeadGold::create();
  if (m_pGold) {
    m_pGold->setScale(0.8f * s);
    m_pGold->setPosition(Point(p.x, p.y - 70 * s));
    m_pGold->SetNum(player->GetGold(), true);
    addChild(m_pGold);
  }
  m_pNameLabel = engine::LabelTTF::create(NameToShortName(player->GetNickName()), "arial", 20 * s);
  m_pNameLabel->setColor(player->IsVip() ? engine::Color3B(255, 0, 0) : engine::Color3B(255, 255, 255));
  m_pNameLabel->setPosition(Point(p.x, p.y + 60 * s));
  addChild(m_pNameLabel);
  scheduleUpdate();
  // The mark is created hidden and without a position. GetInitNextHandCardPos places it beside the
  // cards as the deal asks for their places.
  m_pFinishMark = engine::Sprite::create("game/tierensanxiang/finish.png");
  if (m_pFinishMark) {
    m_pFinishMark->setScale(s);
    m_pFinishMark->setVisible(false);
    addChild(m_pFinishMark, 255);
  }
}

void CTieRenPlayer::OnUserLeave() {
  unscheduleUpdate();
  CBankerSeat::OnUserLeave();
  RemoveNode(m_pSelectMark);
  RemoveNode(m_pFinishMark);
}

// May be called repeatedly with the same value: a second true finds the mark and adds nothing.
void CTieRenPlayer::SetBanker(bool banker) {
  m_bBanker = banker;
  if (!banker) {
    RemoveNode(m_pBankerMark);
    return;
  }
  if (!m_pBankerMark) {
    const float s = S();
    m_pBankerMark =
        AddSprite("game/tierensanxiang/banker.png", GetHeadBKPos() + Point(0.5f * s, 5.5f * s), s, 1);
  }
}

// The select mark is created once and afterwards only shown or hidden. The animation does not
// depend on show, and with animate the seat becomes banker only when the movement completes, not
// at the call.
void CTieRenPlayer::ShowSelectBanker(bool show, bool animate) {
  const float s = S();
  if (!m_pSelectMark) m_pSelectMark = AddSprite("game/tierensanxiang/select_banker.png", GetHeadBKPos(), s);
  if (m_pSelectMark) m_pSelectMark->setVisible(show);
  if (!animate) return;
  engine::Armature* armature = engine::Armature::create("selbankerAnimation");
  armature->setPosition(GetHeadBKPos());
  armature->setScale(s);
  addChild(armature);
  armature->getAnimation()->setMovementEventCallFunc([this](engine::Armature* a,
                                                            engine::MovementEventType type,
                                                            const std::string&) {
    if (type != engine::MovementEventType::COMPLETE) return;
    a->getAnimation()->stop();
    // The armature is removed by an action a moment later and not here, because this callback is
    // still being run by it.
    a->runAction(engine::Sequence::create(engine::DelayTime::create(0.01f), engine::RemoveSelf::create()));
    // The armature is the seat's child: it dies with the seat, never after it.
    SetBanker(true);
  });
  armature->getAnimation()->play("playAnimation");
}

// The place comes from GetNextHandCardPos, which advances with the number of cards in the hand. It
// must therefore be read before the push, and the cards must be added in the order in which they
// lie. The retain is the hand list's own reference, beside the layer's.
CTieRenCard* CTieRenPlayer::AddRevealedCard(uint8_t byte, const Point& offset) {
  if (!m_pHandLayer) return nullptr;
  CTieRenCard* card = CTieRenCard::CreateCard(byte, false);
  if (!card) return nullptr;
  card->setScale(0.6f * S());
  card->setPosition(GetNextHandCardPos() + offset);
  m_pHandLayer->addChild(card);
  card->retain();
  m_handCards.push_back(card);
  return card;
}

// The fallback gives a usable place when the reveal has not reached card i.
Point CTieRenPlayer::HandCardPosOr(size_t i) {
  return i < m_handCards.size() ? m_handCards[i]->getPosition() : GetNextHandCardPos();
}

// Byte 0 of the string is the first group, bytes 1 and 2 the second, bytes 3 to 5 the third. Stage
// 1 empties the hand and the later stages append to it, so their places and card indices are right
// only when the stages run in order. Any other stage just greys the seat.
void CTieRenPlayer::ShowNiu(int jhType, const std::string& cards, int stage) {
  setSpriteGray();
  const float s = S();
  // A string that is too short yields 0 for the missing places instead of a read past its end.
  auto byte = [&cards](size_t i) { return i < cards.size() ? static_cast<uint8_t>(cards[i]) : uint8_t{0}; };
  const char* movement = nullptr;
  Point at;
  switch (stage) {
    case 1:
      if (m_pFinishMark) m_pFinishMark->setVisible(false);
      RemoveSlotCards();
      RemoveHandCards();
      AddRevealedCard(byte(0), Point(0, 0));
      return;
    case 2: {
      // The offsets turn one running row into three centred ones. At the local seat, in units of s
      // from the window's centre, the first card lies at 0, the second group at 55 - 82 = -27 and
      // 110 - 82 = 28, and the third at 165 - 220 = -55, 0 and 55.
      AddRevealedCard(byte(1), Point(-82 * s, -45 * s));
      AddRevealedCard(byte(2), Point(-82 * s, -45 * s));
      const float total = TenHalfPoints(byte(1)) + TenHalfPoints(byte(2));
      // 10.5 is exact in binary, so whole and half points can be compared without a tolerance.
      if (total == 10.5f) movement = "shidianban";
      at = HandCardPosOr(1) + Point(33 * s, -10 * s);
      break;
    }
    case 3: {
      for (size_t i = 3; i < 6; ++i) AddRevealedCard(byte(i), Point(-220 * s, -90 * s));
      static const char* const kMovements[8] = {nullptr,  "baozi", "tonghuashun", "jinhua",
                                                "shunzi", "duizi", nullptr,       nullptr};
      // Must come before the table is indexed. The cards have already been added, so an unknown
      // type still shows them and only the animation is left out; types 0, 6 and 7 have none
      // either.
      if (jhType < 0 || jhType > 7) return;
      movement = kMovements[jhType];
      at = HandCardPosOr(3) + Point(52 * s, -25 * s);
      break;
    }
    default:
      return;
  }
  if (!movement || !m_pHandLayer) return;
  engine::Armature* armature = engine::Armature::create("niuniuAnimation");
  armature->setPosition(at);
  armature->setScale(0.8f * s);
  m_pHandLayer->addChild(armature);
  armature->getAnimation()->play(movement, -1, -1, 0);
  // Only the newest animation is referenced here. The one from the stage before stays on the hand
  // layer as its child.
  if (m_pGroupAnimation) m_pGroupAnimation->release();
  armature->retain();
  m_pGroupAnimation = armature;
}

void CTieRenPlayer::ShowScoreNum(int score, int stage, int) {
  if (!m_pHandLayer) return;
  const float s = S();
  engine::Node* text = CreateScoreText(score, 23);
  // The group's last card; before that group is shown, where it will be shown.
  static const size_t kCard[4] = {0, 0, 2, 5};
  // Views 1 and 2 sit at the right, so their score goes to the left of the group. For stage 3 the
  // text is 75 - 255 = -180 from card 5, and card 3 is 110 left of card 5, so it stands 70 left of
  // the group's first card.
  static const float kShift[4] = {0, -140, -200, -255};
  Point at(0, 0);
  if (stage >= 1 && stage <= 3) {
    at = HandCardPosOr(kCard[stage]) + Point(75 * s, 10 * s);
    if (m_nViewId == 1 || m_nViewId == 2) at = at + Point(kShift[stage] * s, 0);
  }
  text->setPosition(at);
  m_pHandLayer->addChild(text);
  text->runAction(engine::MoveBy::create(0.5f, Point(0, 10 * s)));
}

// The flag is ignored here: any call shows the mark, and it goes again at stage 1 of the reveal or
// in CleanCardsAndButton. The local seat's override obeys the flag.
void CTieRenPlayer::ShowFinish(bool) {
  if (m_pFinishMark) m_pFinishMark->setVisible(true);
}

// The head stays grey afterwards, until Reset restores its colours.
void CTieRenPlayer::CleanCardsAndButton() {
  setSpriteGray();
  if (m_pFinishMark) m_pFinishMark->setVisible(false);
  RemoveSlotCards();
  RemoveHandCards();
}

void CTieRenPlayer::setSpriteGray() {
  const engine::Color3B gray(166, 166, 166);
  if (m_pHeadFrame) m_pHeadFrame->setColor(gray);
  if (m_pAvatar) m_pAvatar->setColor(gray);
  if (m_pVipMark) m_pVipMark->setColor(gray);
  if (m_pBankerMark) m_pBankerMark->setColor(gray);
}

void CTieRenPlayer::setSpriteNormal() {
  const engine::Color3B white(255, 255, 255);
  if (m_pHeadFrame) m_pHeadFrame->setColor(white);
  if (m_pAvatar) m_pAvatar->setColor(white);
  if (m_pVipMark) m_pVipMark->setColor(white);
  if (m_pBankerMark) m_pBankerMark->setColor(white);
}

// ---- the local seat: the arrangement board ----

// A table that leaves with the board open still holds the board's cards.
CTieRenPlayer0::~CTieRenPlayer0() { Release(m_cards); }

void CTieRenPlayer0::Reset() {
  CTieRenPlayer::Reset();
  RemoveNode(m_pCallBtn);
  RemoveNode(m_pChipBtn);
  RemoveBoard();
  m_arrange.Reset();
  // The dragged cards are plain pointers to cards just released. With the drag ended, a finger
  // still on the screen can't reach them through onTouchMoved or onTouchEnded.
  m_bDragging = false;
  m_dragCards.clear();
  m_nDropSlot = -1;
  m_nTouchSource = -1;
}

// Releasing m_cards gives back only the board's references; cards still in the hand or slot lists
// live on through those.
void CTieRenPlayer0::RemoveBoard() {
  RemoveNode(m_pCardBtn);
  RemoveNode(m_pBoardFrame);
  for (engine::Sprite*& frame : m_pSlotFrames) RemoveNode(frame);
  Release(m_cards);
}

void CTieRenPlayer0::StartMakeNiu(int type, const std::string&, bool) {
  // The board opens over the six dealt cards only, face up: the model refuses
  // anything else (logged).
  Cards bytes;
  for (CTieRenCard* card : m_handCards) bytes.push_back(card->GetCard());
  if (!m_arrange.StartMakeNiu(bytes)) return;
  // The matching phase may begin while the deal still flies: the cards land at
  // once, so that the row's places are where they lie.
  for (CTieRenCard* card : m_handCards) card->Land();
  const float s = S();
  const float W = Win().width, H = Win().height;
  for (size_t i = 0; i < 6; ++i) m_homePos[i] = m_handCards[i]->getPosition();
  // Slots, frames and button of an earlier board go before new ones are made, so a repeated start
  // does not leave a second set. The slot list then has six null places, one for each frame.
  RemoveSlotCards();
  m_slotCards.assign(6, nullptr);
  RemoveBoard();
  m_pBoardFrame =
      AddSprite("game/tierensanxiang/getframe.png", Point(W / 2 + 7 * s, H / 2 - 10 * s), 1.05f * s);
  // The x offsets show the groups: neighbours within a group are 85 or 86 apart, and the steps to
  // the next group, from -232 to -121 and from -36 to 75, are 111.
  for (int i = 0; i < 6; ++i) {
    m_pSlotFrames[i] = AddSprite("game/tierensanxiang/select_banker.png",
                                 Point(W / 2 + kSlotX[i] * s, H / 2 + 7 * s), 0.3f * s);
    // The frames are never shown. They serve as geometry: onTouchEnded tests the dropped card
    // against their boxes and cards in the slots take their positions.
    if (m_pSlotFrames[i]) m_pSlotFrames[i]->setVisible(false);
  }
  // Holds all six cards for as long as the board is open, whichever list a card is in at the
  // moment, so CardOfByte can find the sprite for any byte the model names.
  m_cards = m_handCards;
  Retain(m_cards);
  for (CTieRenCard* card : m_handCards) {
    // Reordering at an unchanged z puts the card behind its siblings in arrival order, so later
    // cards of the hand are drawn over earlier ones, as GetHandCardFromPt assumes.
    if (card->getParent()) card->getParent()->reorderChild(card, card->getZOrder());
  }
  m_pCardBtn = CTieRenCardBtn::create(type);
  if (m_pCardBtn) {
    m_pCardBtn->SetCallBack(this, &CTieRenPlayer0::OnMakeNiuBtnClick);
    addChild(m_pCardBtn);
  }
}

// Byte 0 stands for an empty slot in the model and gives null.
CTieRenCard* CTieRenPlayer0::CardOfByte(uint8_t byte) const {
  if (byte == 0) return nullptr;
  for (CTieRenCard* card : m_cards) {
    if (card->GetCard() == byte) return card;
  }
  return nullptr;
}

// Gives the slot index, or -1 for a card that is in no slot. A null card would match an empty
// slot, so callers rule that out first.
int CTieRenPlayer0::isLocationWithCard(const CTieRenCard* card) const {
  for (size_t k = 0; k < m_slotCards.size(); ++k) {
    if (m_slotCards[k] == card) return static_cast<int>(k);
  }
  return -1;
}

// Brings the sprite lists into line with the model after each change. With seconds of 0 or more,
// cards new to a slot glide there and the hand is laid out again; a negative value updates the
// lists and moves nothing.
void CTieRenPlayer0::FollowModel(float seconds) {
  std::vector<CTieRenCard*> slots(6, nullptr), hand;
  for (int k = 0; k < 6; ++k) {
    CTieRenCard* card = CardOfByte(m_arrange.GetSlotCard(static_cast<size_t>(k)));
    slots[k] = card;
    // isLocationWithCard still reads the old slot list, so a card that kept its slot is left
    // alone. The lists may therefore be replaced only after this loop.
    if (!card || seconds < 0 || isLocationWithCard(card) == k || !m_pSlotFrames[k]) continue;
    card->stopAllActions();
    // The frame's position is in the seat's space and is used unchanged in the space of the card's
    // parent, so the two must share origin and scale.
    card->runAction(engine::MoveTo::create(seconds, m_pSlotFrames[k]->getPosition()));
  }
  for (uint8_t byte : m_arrange.GetHandRow()) {
    if (CTieRenCard* card = CardOfByte(byte)) hand.push_back(card);
  }
  // The new lists are retained before the old ones are released, so a card that changes lists
  // never loses its last reference in between.
  Retain(slots);
  Retain(hand);
  Release(m_slotCards);
  Release(m_handCards);
  m_slotCards = slots;
  m_handCards = hand;
  if (seconds >= 0) SortHandCard();
}

void CTieRenPlayer0::SortHandCard() {
  std::vector<CTieRenCard*> sorted = SortCard(m_handCards, CARD_SORT_BY_BYTE);
  Retain(sorted);
  Release(m_handCards);
  m_handCards = sorted;
  ResetHandCardPos();
}

// The remaining cards fill the dealt places from the first on, without gaps: with four cards left,
// places 0 to 3 are used and 4 and 5 stay empty. The sprites' z order is renewed to match.
void CTieRenPlayer0::ResetHandCardPos() {
  for (size_t i = 0; i < m_handCards.size() && i < 6; ++i) {
    CTieRenCard* card = m_handCards[i];
    card->stopAllActions();
    card->setPosition(m_homePos[i]);
    card->SetIsSelect(false, false);
    card->setScale(0.8f * S());
    if (card->getParent()) card->getParent()->reorderChild(card, card->getZOrder());
  }
}

// The model chooses the arrangement; if it returns false, sprites and lists stay as they are.
bool CTieRenPlayer0::OnTipNiuClick() {
  if (!m_arrange.OnTipNiuClick()) return false;
  FollowModel(0.5f);
  return true;
}

void CTieRenPlayer0::SortPutCard() {
  m_arrange.SortPutCard();
  FollowModel(0.2f);
}

CTieRenCard* CTieRenPlayer0::GetHandCardFromPt(const Point& point) {
  // The topmost first: the last laid card lies above the others.
  for (auto it = m_handCards.rbegin(); it != m_handCards.rend(); ++it) {
    if ((*it)->IsTouchInside(point)) return *it;
  }
  return nullptr;
}

CTieRenCard* CTieRenPlayer0::GetPutCardFromPt(const Point& point) {
  for (CTieRenCard* card : m_slotCards) {
    if (card && card->IsTouchInside(point)) return card;
  }
  return nullptr;
}

int CTieRenPlayer0::GetSelHandCardCnt() const {
  return static_cast<int>(std::count_if(m_handCards.begin(), m_handCards.end(),
                                        [](const CTieRenCard* card) { return card->IsSelected(); }));
}

// The base class gets the touch first. While arranging, the hand is searched before the slots, and
// a touch that hits no card is not claimed. Source 1 means the card came from the hand, 2 that it
// came from a slot.
bool CTieRenPlayer0::onTouchBegan(engine::Touch* touch, engine::Event* event) {
  m_nTouchSource = -1;
  if (CTieRenPlayer::onTouchBegan(touch, event)) return true;
  const Point at = touch->getLocation();
  if (m_arrange.IsArranging()) {
    CTieRenCard* card = GetHandCardFromPt(at);
    int source = 1;
    if (!card) {
      card = GetPutCardFromPt(at);
      source = 2;
    }
    if (!card) return false;
    // While a hand card is selected, only a selected card can be picked up, so a second one can't
    // be raised beside it.
    if (!card->IsSelected() && GetSelHandCardCnt() > 0) return false;
    card->SetIsSelect(!card->IsSelected(), false);
    m_dragCards.assign(1, card);
    m_bDragging = true;
    m_nTouchSource = source;
  }
  m_touchStart = at;
  m_touchPoint = at;
  return true;
}

void CTieRenPlayer0::onTouchMoved(engine::Touch* touch, engine::Event*) {
  m_touchPoint = touch->getLocation();
  if (m_arrange.IsArranging() && m_bDragging) SetCatchCardsFollow(m_touchPoint, true);
}

void CTieRenPlayer0::SetCatchCardsFollow(const Point& point, bool) {
  for (CTieRenCard* card : m_dragCards) {
    // The touch is in window coordinates and must be converted for the card's parent.
    card->setPosition(card->getParent() ? card->getParent()->convertToNodeSpace(point) : point);
  }
}

void CTieRenPlayer0::onTouchEnded(engine::Touch* touch, engine::Event* event) {
  if (!m_arrange.IsArranging() || !m_bDragging || m_dragCards.empty()) {
    CTieRenPlayer::onTouchEnded(touch, event);
    return;
  }
  m_bDragging = false;
  CTieRenCard* card = m_dragCards[0];
  const engine::Rect box = WorldBox(card);
  m_nDropSlot = -1;
  // The first frame touched wins, not the nearest: a card that overlaps slots 1 and 2 lands in
  // slot 1.
  for (int k = 0; k < 6 && m_nDropSlot < 0; ++k) {
    if (m_pSlotFrames[k] && WorldBox(m_pSlotFrames[k]).intersectsRect(box)) m_nDropSlot = k;
  }
  const Cards& row = m_arrange.GetHandRow();
  // The model wants the index in its own row. m_handCards is sorted by byte and may be in another
  // order, so the card is looked up by its byte. For a card from a slot the result is the row's
  // size and is not used.
  const size_t handIndex =
      static_cast<size_t>(std::find(row.begin(), row.end(), card->GetCard()) - row.begin());
  const int from = isLocationWithCard(card);
  if (m_nDropSlot >= 0) {
    Effect("GameSound/trsx/effect/putOn.mp3");
    card->stopAllActions();
    // Needed for a card dropped back on its own slot: FollowModel sees no change there and would
    // leave it where the finger let go.
    card->setPosition(m_pSlotFrames[m_nDropSlot]->getPosition());
    card->SetIsSelect(false, false);
    if (m_nTouchSource == 1) {
      m_arrange.PutHandCard(handIndex, static_cast<size_t>(m_nDropSlot));
    } else if (from >= 0 && from != m_nDropSlot) {
      m_arrange.MoveSlotCard(static_cast<size_t>(from), static_cast<size_t>(m_nDropSlot));
    }
  } else if (from >= 0) {
    // A slot card dropped outside the slots goes back to the hand. For a hand card the model does
    // not change, and FollowModel returns it to its place in the row.
    m_arrange.ReturnSlotCard(static_cast<size_t>(from));
  }
  card->SetIsSelect(false, false);
  FollowModel(0.2f);
  m_dragCards.clear();
}

void CTieRenPlayer0::OnMakeNiuBtnClick(CTieRenCardBtn::TieRenCardEvent* event) {
  if (!event) return;
  if (event->m_nIndex == 1) {
    OnTipNiuClick();
    return;
  }
  if (event->m_nIndex != 0) return;
  Arrangement arrangement;
  if (!m_arrange.Finish(arrangement)) return;  // a slot is empty: the board stays
  Submit(arrangement);
}

void CTieRenPlayer0::OnTimeOverSendFinish() {
  Arrangement arrangement;
  if (!m_arrange.OnTimeOverSendFinish(arrangement)) return;
  // Must run before Submit, which animates the cards in m_slotCards and not those of the
  // arrangement it is given.
  FollowModel(-1);  // the cards go from where they lie
  Submit(arrangement);
}

void CTieRenPlayer0::Submit(const Arrangement& arrangement) {
  trelon::MSG_TRSX_SHOWFINISH_REQUEST request;
  request.chair = GetChairId();
  request.finished = true;
  request.cards = std::string(arrangement.cards.begin(), arrangement.cards.end());
  request.jhType = static_cast<int>(arrangement.type);
  INetManage::shareNetMgr()->SendToTable(request);
  // The button is hidden and not removed, since Submit may be running inside its click callback.
  // RemoveBoard takes it away later.
  if (m_pCardBtn) m_pCardBtn->setVisible(false);
  RemoveNode(m_pBoardFrame);
  for (engine::Sprite*& frame : m_pSlotFrames) RemoveNode(frame);
  const float s = S();
  const Point base = GetNextHandCardPos();
  for (size_t i = 0; i < m_slotCards.size(); ++i) {
    CTieRenCard* card = m_slotCards[i];
    if (!card) continue;
    card->stopAllActions();
    // With the hand empty the base is the window's centre, so the six cards form a row from 90 to
    // 90 + 5 * 63 = 405 right of it, in units of s, while shrinking from the board's size.
    card->runAction(engine::Spawn::create(
        engine::MoveTo::create(0.2f, base + Point((90 + 63 * static_cast<float>(i)) * s, 0)),
        engine::ScaleTo::create(0.2f, 0.6f * s)));
  }
  ShowFinish(true);
}

// Lays out a finished hand from m_handCards, with no board. With six cards the base is 330 right
// of the centre, so the row runs from 330 - 420 = -90 to 225, in units of s.
void CTieRenPlayer0::ShowHandReconnect() {
  const float s = S();
  const Point base = GetNextHandCardPos();
  for (size_t i = 0; i < 6 && i < m_handCards.size(); ++i) {
    m_handCards[i]->setScale(0.6f * s);
    m_handCards[i]->setPosition(base + Point((63 * static_cast<float>(i) - 420) * s, 0));
  }
  ShowFinish(true);
  // The shift is relative to where the mark stands, so each further call moves it again unless
  // GetInitNextHandCardPos has placed it anew.
  if (m_pFinishMark) m_pFinishMark->setPosition(m_pFinishMark->getPosition() + Point(-510 * s, 0));
}

void CTieRenPlayer0::ShowFinish(bool finished) {
  if (m_pFinishMark) m_pFinishMark->setVisible(finished);
}

void CTieRenPlayer0::ShowNiu(int jhType, const std::string& cards, int stage) {
  // Arranging ends before any card is removed, so later touches no longer look for cards on the
  // board. The board's references go only after the base class has cleared the hand.
  m_arrange.EndArranging();
  CTieRenPlayer::ShowNiu(jhType, cards, stage);
  RemoveBoard();
  RemoveSlotCards();
  m_bDragging = false;
  m_dragCards.clear();
}

void CTieRenPlayer0::CleanCardsAndButton() {
  // As in ShowNiu, the model is closed first, and the drag is emptied once the cards are released.
  m_arrange.EndArranging();
  CTieRenPlayer::CleanCardsAndButton();
  RemoveBoard();
  m_bDragging = false;
  m_dragCards.clear();
}

// ---- geometry ----

Point CTieRenPlayer0::GetHeadBKPos() { return Point(Win().width / 2 - 396 * S(), 96 * S()); }
Point CTieRenPlayer0::GetHeadPos() { return Point(60 * S(), 96 * S()); }
Point CTieRenPlayer0::GetReadyPos() { return GetHeadPos() + Point(60 * S(), -30 * S()); }
// Not a pure getter: it also moves the finish mark to 250 right of the place it returns. Places
// are 85 apart, from -220 for an empty hand to -220 + 5 * 85 = 205 for the sixth card, in units of
// s from the centre.
Point CTieRenPlayer0::GetInitNextHandCardPos() {
  const float s = S(), n = static_cast<float>(m_handCards.size());
  const Point at(Win().width / 2 - 220 * s + 85 * s * n, 84 * s);
  if (m_pFinishMark) m_pFinishMark->setPosition(at + Point(250 * s, -10 * s));
  return at;
}
// Has no side effect, so reveals, score texts and Submit may ask for it at any time. It rests only
// on the hand's size.
Point CTieRenPlayer0::GetNextHandCardPos() {
  const float s = S(), n = static_cast<float>(m_handCards.size());
  return Point(Win().width / 2 + 55 * s * n, 280 * s);
}

Point CTieRenOtherPlayer::GetInitNextHandCardPos() {
  const Point at = DealtCardPos(static_cast<float>(m_handCards.size()));
  if (m_pFinishMark) m_pFinishMark->setPosition(at + Point(-50 * S(), 0));
  return at;
}

// View 1 is at the right edge, 2 at the top right, 3 at the top left and 4 at the left edge.
// Offsets are taken from those edges, so 1 mirrors 4 and 2 mirrors 3 for the head frame.
template <>
Point CTieRenPlayerAt<1>::GetHeadBKPos() {
  return Point(Win().width - 66 * SW(), Win().height / 2 + 40 * S());
}
template <>
Point CTieRenPlayerAt<1>::GetHeadPos() {
  return Point(Win().width - 122 * S(), Win().height / 2 + 40 * S());
}
template <>
Point CTieRenPlayerAt<1>::GetReadyPos() {
  return GetHeadPos() + Point(60 * S(), -30 * S());
}
// Dealt cards overlap, 25 apart, so six of them span 125; revealed ones are 55 apart.
template <>
Point CTieRenPlayerAt<1>::DealtCardPos(float n) {
  return Point(Win().width - 160 * SW() + 25 * S() * n, Win().height / 2 - 112 * S());
}
// With both scales at 1, the first card is at 207 from the right edge and the third group runs
// from 262 to 152, which leaves the head at 66 free.
template <>
Point CTieRenPlayerAt<1>::GetNextHandCardPos() {
  const float n = static_cast<float>(m_handCards.size());
  return Point(Win().width - 152 * SW() - 55 * S() + 55 * S() * n, Win().height / 2 - 22 * S());
}

template <>
Point CTieRenPlayerAt<2>::GetHeadBKPos() {
  return Point(Win().width - 169 * SW(), Win().height - 120 * S());
}
template <>
Point CTieRenPlayerAt<2>::GetHeadPos() {
  return GetHeadBKPos();
}
template <>
Point CTieRenPlayerAt<2>::GetReadyPos() {
  return GetHeadBKPos() + Point(0, -29 * S());
}
template <>
Point CTieRenPlayerAt<2>::DealtCardPos(float n) {
  return Point(Win().width - 390 * SW() + 25 * S() * n, Win().height - 220 * S());
}
template <>
Point CTieRenPlayerAt<2>::GetNextHandCardPos() {
  const float n = static_cast<float>(m_handCards.size());
  return Point(Win().width - 303 * SW() + 55 * S() * n, Win().height - 166 * S());
}

template <>
Point CTieRenPlayerAt<3>::GetHeadBKPos() {
  return Point(169 * SW(), Win().height - 120 * S());
}
template <>
Point CTieRenPlayerAt<3>::GetHeadPos() {
  return Point(224 * S(), Win().height - 120 * S());
}
template <>
Point CTieRenPlayerAt<3>::GetReadyPos() {
  return GetHeadPos() + Point(-55 * S(), -30 * S());
}
template <>
Point CTieRenPlayerAt<3>::DealtCardPos(float n) {
  return Point(280 * SW() + 25 * S() * n, Win().height - 220 * S());
}
template <>
Point CTieRenPlayerAt<3>::GetNextHandCardPos() {
  const float n = static_cast<float>(m_handCards.size());
  return Point(303 * SW() + 55 * S() * n, Win().height - 166 * S());
}

template <>
Point CTieRenPlayerAt<4>::GetHeadBKPos() {
  return Point(66 * SW(), Win().height / 2 + 40 * S());
}
template <>
Point CTieRenPlayerAt<4>::GetHeadPos() {
  return Point(122 * S(), Win().height / 2 + 40 * S());
}
template <>
Point CTieRenPlayerAt<4>::GetReadyPos() {
  return GetHeadPos() + Point(-55 * S(), -30 * S());
}
template <>
Point CTieRenPlayerAt<4>::DealtCardPos(float n) {
  return Point(40 * SW() + 25 * S() * n, Win().height / 2 - 112 * S());
}
// With both scales at 1, the third group starts at 200 + 165 - 220 = 145 and ends at 255, to the
// right of the head at 66.
template <>
Point CTieRenPlayerAt<4>::GetNextHandCardPos() {
  const float n = static_cast<float>(m_handCards.size());
  return Point(200 * SW() + 55 * S() * n, Win().height / 2 - 22 * S());
}

// After the seats' geometry: building them instantiates it.
CTieRenPlayer* CTieRenPlayer::create(int viewId) {
  return nnfamily::CreateSeat<CTieRenPlayer, CTieRenPlayer0, CTieRenPlayer1, CTieRenPlayer2, CTieRenPlayer3,
                              CTieRenPlayer4>(viewId);
}

}  // namespace TRSX
