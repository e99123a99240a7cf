/*
 * Draws the NiuNiu seats and, at the local one, turns button presses into server requests. The
 * base class puts up the player's widgets, the signs and the announced hand, and a bid sign, bet
 * sign or type animation is removed before its successor is drawn. The local seat adds three
 * button rows: a Start call puts one up, a press sends a request, and the matching OnUser or
 * ShowNiu call takes the row down. Its picks live in m_hand, which is rebuilt from the card
 * sprites and then drives them. Card positions depend on how many cards the seat already holds.
 */
#include "NiuNiuPlayer.h"

#include "GameEngine/IGameEngine.h"
#include "GameEngine/INetManage.h"
#include "NiuNiu/niuniu_messages.h"
#include "component/headgold/HeadGold.h"
#include "component/userhead/AsynUserHead.h"
#include "util/MyLog.h"
#include "util/StringFormat.h"
#include "util/Utf8.h"
#include "engine/ActionInstant.h"
#include "engine/Director.h"

using engine::Point;

const nnfamily::SeatStyle CNiuNiuPlayer::kStyle = {
    "game/niuniu/head_ok.png", 1.0f, "GameSound/NN/effect/SendCard.mp3", 0.5f, 0.0f, 4};

// Null when the picture cannot be created or there is no parent, so members set from it may stay
// null. The parent owns the sprite; the pointer handed back is only a handle.
engine::Sprite* CNiuNiuPlayer::AddSprite(const char* file, const Point& at, engine::Node* parent, int z) {
  engine::Sprite* sprite = engine::Sprite::create(file);
  if (!sprite || !parent) return nullptr;
  sprite->setPosition(at);
  sprite->setScale(S());
  parent->addChild(sprite, z);
  return sprite;
}

// Clears what one hand leaves behind. The head, name, VIP mark and gold are not touched, since
// they belong to the player and not to the hand.
void CNiuNiuPlayer::Reset() {
  SetBanker(false);
  CleanQiangSign();
  CleanDownChip();
  RemoveNode(m_pBankerHighlight);
  RemoveHandCards();
  RemoveNode(m_pTypeAnimation);
}

void CNiuNiuPlayer::OnUserEnter(ITablePlayer* player) {
  if (!player) return;
  OnUserLeave();  // a new player on an occupied seat replaces every widget
  m_pPlayer = player;
  const float s = S();
  const Point head = GetHeadBKPos();
  // The avatar's centre, the same point GetHeadPos gives for the seats below. The VIP mark, gold
  // and name are all placed from it, so a change of the 56 must be made in both places.
  const Point c = head + Point(-56 * s, 0);
  m_pHeadFrame = AddSprite("game/niuniu/head_bk.png", head, this);
  AddAvatar(c, 0.5f);
  m_pVipMark = AddSprite("game/niuniu/head_vip.png", c + Point(-25 * s, 39 * s), this);
  if (m_pVipMark) m_pVipMark->setVisible(player->IsVip());
  m_pGold = CGameHeadGold::create();
  if (m_pGold) {
    m_pGold->setScale(s);
    m_pGold->SetAlign(0);
    m_pGold->setPosition(c + Point(44 * s, -20 * s));
    m_pGold->SetNum(player->GetGold(), true);
    addChild(m_pGold);
  }
  m_pNameLabel = engine::LabelTTF::create(NameToShortName(player->GetNickName()), "arial", 20 * s);
  m_pNameLabel->setHorizontalAlignment(engine::TextHAlignment::LEFT);
  m_pNameLabel->setAnchorPoint(Point(0, 0.5f));
  m_pNameLabel->setPosition(c + Point(44 * s, 10 * s));
  if (player->IsVip()) m_pNameLabel->setColor(engine::Color3B(255, 0, 0));
  addChild(m_pNameLabel);
}

// The highlight hangs on the seat's parent, so it would stay on the table if only the seat's own
// children were removed.
void CNiuNiuPlayer::OnUserLeave() {
  CBankerSeat::OnUserLeave();
  RemoveNode(m_pBankerHighlight);
}

// StartCallBank, StartDownChip and StartMakeNiu are empty hooks here: the other seats have nothing
// to ask, and only the local seat overrides them to offer buttons.
void CNiuNiuPlayer::StartCallBank() {}

void CNiuNiuPlayer::OnUserCallBank(int bid) {
  // The old sign goes before the range check, so a bid outside 0..4 also clears what was shown.
  CleanQiangSign();
  if (bid < 0 || bid > 4) return;
  m_pQiangSign = AddSprite(Kestov::string_format2_t("game/niuniu/sign/qiang_%d.png", bid).c_str(),
                           GetQiangBankerPos(), this);
}

void CNiuNiuPlayer::CleanQiangSign() { RemoveNode(m_pQiangSign); }

void CNiuNiuPlayer::SetBanker(bool on) {
  m_bBanker = on;
  if (!on) {
    RemoveNode(m_pBankerMark);
    return;
  }
  // A second call with true keeps the existing mark. The mark needs the seat to be on the table
  // already: without a parent AddSprite gives null, and a later call tries again.
  if (!m_pBankerMark) {
    const float s = S();
    m_pBankerMark =
        AddSprite("game/niuniu/banker.png", GetHeadBKPos() + Point(80 * s, 50 * s), getParent(), 1001);
  }
}

// The highlight is created once and then only shown or hidden, so a caller can flash it between
// seats cheaply. It lies at z 1000, just under the banker mark at 1001.
void CNiuNiuPlayer::ShowSelectBanker(bool on, bool celebrate) {
  if (!m_pBankerHighlight) {
    m_pBankerHighlight = AddSprite("game/niuniu/select_banker.png", GetHeadBKPos(), getParent(), 1000);
  }
  if (m_pBankerHighlight) m_pBankerHighlight->setVisible(on);
  if (!celebrate) return;
  engine::Armature* armature = engine::Armature::create("selbankerAnimation");
  armature->setPosition(GetHeadBKPos());
  armature->setScale(S());
  addChild(armature);
  armature->getAnimation()->setMovementEventCallFunc([](engine::Armature* a, engine::MovementEventType type,
                                                        const std::string&) {
    // No member keeps this armature, so it must remove itself when its movement completes. The
    // short delay moves the removal out of the callback, which the armature's own animation is
    // still running.
    if (type != engine::MovementEventType::COMPLETE) return;
    a->getAnimation()->stop();
    a->runAction(engine::Sequence::create(engine::DelayTime::create(0.01f), engine::RemoveSelf::create()));
  });
  armature->getAnimation()->play("playAnimation");
}

void CNiuNiuPlayer::StartDownChip(uint8_t) {}

void CNiuNiuPlayer::OnUserDownChip(int bet) {
  CleanDownChip();
  // The bet becomes part of the picture's name, so only these five values get through. The sign
  // takes the same spot as the bid sign, whose removal is left to CleanQiangSign.
  if (bet != 5 && bet != 10 && bet != 15 && bet != 20 && bet != 25) return;
  m_pChipSign = AddSprite(Kestov::string_format2_t("game/niuniu/sign/chip_%d.png", bet).c_str(),
                          GetQiangBankerPos(), this);
}

void CNiuNiuPlayer::CleanDownChip() { RemoveNode(m_pChipSign); }

void CNiuNiuPlayer::StartMakeNiu(int, const std::string&, bool) {}

Point CNiuNiuPlayer::GetNiuCardMoveDistance(int type, int i) {
  // For niu 1 to niuniu the first three cards form the niu, so cards 3 and 4 move right to set the
  // other two apart. At scale 1 the step from card 2 to card 3 grows from 35 to 55; the later
  // steps stay at 35.
  return (type >= 1 && type <= 10 && i > 2) ? Point(20 * S(), 0) : Point(0, 0);
}

void CNiuNiuPlayer::ShowNiu(int type, const std::string& cards) {
  RemoveHandCards();
  const float s = S();
  for (int i = 0; i < 5 && m_pHandLayer; ++i) {
    // A missing byte is passed as 0, so a short string still asks for five cards.
    const uint8_t byte = static_cast<size_t>(i) < cards.size() ? static_cast<uint8_t>(cards[i]) : 0;
    CNiuNiuCard* card = CNiuNiuCard::CreateCard(byte, false);
    if (!card) continue;
    card->setScale(0.8f * s);
    // The position is read before the card joins m_handCards, whose size selects the slot. A card
    // that could not be created is skipped and leaves no gap.
    card->setPosition(GetNextHandCardPos() + GetNiuCardMoveDistance(type, i));
    m_pHandLayer->addChild(card);
    // The hand list holds plain pointers, so it takes its own reference beside the layer's.
    card->retain();
    m_handCards.push_back(card);
  }
  static const char* const kMovements[14] = {
      "niu0Animation",   "niu1Animation",      "niu2Animation",     "niu3Animation",     "niu4Animation",
      "niu5Animation",   "niu6Animation",      "niu7Animation",     "niu8Animation",     "niu9Animation",
      "niuniuAnimation", "zhadanniuAnimation", "wuhuaniuAnimation", "wuxiaoniuAnimation"};
  RemoveNode(m_pTypeAnimation);
  // The range check protects the index into the 14 movement names. For any other type the cards
  // are shown without an animation.
  if (type < 0 || type > 13) return;
  m_pTypeAnimation = engine::Armature::create("niuniuAnimation");
  // With five cards held this is the slot after the last one. At the local seat with scale 1 that
  // is 112 right of the window's middle, so the animation lands 12 right of it, close to the third
  // card at 7.
  m_pTypeAnimation->setPosition(GetNextHandCardPos() + Point(-100 * s, -40 * s));
  m_pTypeAnimation->setScale(s);
  addChild(m_pTypeAnimation);
  m_pTypeAnimation->getAnimation()->play(kMovements[type], -1, -1, 0);
}

// ---- the local seat ----

void CNiuNiuPlayer0::Reset() {
  CNiuNiuPlayer::Reset();
  RemoveNode(m_pCallBtn);
  RemoveNode(m_pChipBtn);
  RemoveNode(m_pCardBtn);
  m_hand.Clear();
}

void CNiuNiuPlayer0::StartCallBank() {
  // The bid is made on the four cards dealt first; with fewer on the table no row is offered.
  if (m_handCards.size() < 4) return;
  RemoveNode(m_pCallBtn);
  m_pCallBtn = CNiuNiuCallBtn::create();
  if (!m_pCallBtn) return;
  m_pCallBtn->SetCallBack(this, &CNiuNiuPlayer0::OnQiangBtnClick);
  addChild(m_pCallBtn);
}

void CNiuNiuPlayer0::OnUserCallBank(int bid) {
  CNiuNiuPlayer::OnUserCallBank(bid);
  // The row goes when the bid is announced, not when the button is pressed: the press handler only
  // sends the request.
  RemoveNode(m_pCallBtn);
}

void CNiuNiuPlayer0::StartDownChip(uint8_t) {
  // The banker never bets, whatever the server asks.
  if (IsBanker() || m_handCards.size() < 4) return;
  RemoveNode(m_pChipBtn);
  m_pChipBtn = CNiuNiuChipinBtn::create();
  if (!m_pChipBtn) return;
  m_pChipBtn->SetCallBack(this, &CNiuNiuPlayer0::OnChipInBtnClick);
  addChild(m_pChipBtn);
}

void CNiuNiuPlayer0::OnUserDownChip(int bet) {
  CNiuNiuPlayer::OnUserDownChip(bet);
  RemoveNode(m_pChipBtn);
}

void CNiuNiuPlayer0::StartMakeNiu(int type, const std::string& cards, bool restoring) {
  // The fifth card is turned up here, and this must precede RebuildModel, which reads the bytes
  // back from the sprites. When restoring, the cards are taken as they already stand.
  if (!restoring && m_handCards.size() >= 5 && cards.size() >= 5) {
    m_handCards[4]->ShowCard(static_cast<uint8_t>(cards[4]));
  }
  RemoveNode(m_pCardBtn);
  m_pCardBtn = CNiuNiuCardBtn::create(type);
  if (m_pCardBtn) {
    m_pCardBtn->SetCallBack(this, &CNiuNiuPlayer0::OnMakeNiuBtnClick);
    addChild(m_pCardBtn);
  }
  RebuildModel();
  // Types above 10 (bomb, five-flower, five-small) need no triple, so picking stays off for them.
  // The flag is set after the rebuild so that the type has the last word.
  m_hand.EnableSelection(type <= 10);
}

void CNiuNiuPlayer0::ShowNiu(int type, const std::string& cards) {
  // The base call replaces the sprites, so picks made on the old ones must not survive in the
  // model.
  m_hand.Clear();
  CNiuNiuPlayer::ShowNiu(type, cards);
  RemoveNode(m_pCardBtn);
}

// Sprites and model both start with nothing picked, and index i means the same card in each;
// Toggle and FollowModel rely on that.
void CNiuNiuPlayer0::RebuildModel() {
  m_hand.Clear();
  for (CNiuNiuCard* card : m_handCards) {
    card->SetIsSelect(false, false);
    m_hand.Add(card->GetCard());
  }
}

void CNiuNiuPlayer0::FollowModel() {
  // Bounded by both sizes, because the sprites can change before the model is rebuilt.
  for (size_t i = 0; i < m_handCards.size() && i < m_hand.size(); ++i) {
    m_handCards[i]->SetIsSelect(m_hand.IsSelected(i), false);
  }
  UpdateSelCard();
}

bool CNiuNiuPlayer0::onTouchBegan(engine::Touch* touch, engine::Event* event) {
  if (CNiuNiuPlayer::onTouchBegan(touch, event)) return true;
  if (!m_hand.IsSelectionEnabled()) return false;
  for (size_t i = 0; i < m_handCards.size(); ++i) {
    // The first card containing the point takes the tap, and the search ends there even if Toggle
    // refuses it as a fourth pick.
    if (!m_handCards[i]->IsTouchInside(touch->getLocation())) continue;
    if (m_hand.Toggle(i)) FollowModel();
    break;
  }
  // False even after a toggle, so the seat does not claim the touch for itself.
  return false;
}

void CNiuNiuPlayer0::UpdateSelCard() {
  if (m_pCardBtn) m_pCardBtn->UpdateMark(m_hand.SelectedMarks());
}

bool CNiuNiuPlayer0::OnTipNiuClick() {
  if (!m_hand.Hint()) return false;
  FollowModel();
  return true;
}

void CNiuNiuPlayer0::OnQiangBtnClick(CNiuNiuCallBtn::NiuNiuCallBtnEvent* event) {
  // Buttons 1 to 4 bid their own index; anything else, button 0 included, is sent as bid 0.
  const int bid = (event->m_nIndex >= 1 && event->m_nIndex <= 4) ? event->m_nIndex : 0;
  trelon::MSG_NN_QIANG_REQUEST request;
  request.bid = bid;
  INetManage::shareNetMgr()->SendToTable(request);
}

void CNiuNiuPlayer0::OnChipInBtnClick(CNiuNiuChipinBtn::NiuNiuChipinBtnEvent* event) {
  static const int kBets[5] = {5, 10, 15, 20, 25};
  // Button 2 bets 15, for example. Button 0 and any index out of range fall back to the lowest
  // bet, 5.
  const int bet = (event->m_nIndex >= 1 && event->m_nIndex <= 4) ? kBets[event->m_nIndex] : 5;
  trelon::MSG_NN_DOWNCHIP_REQUEST request;
  request.bet = bet;
  INetManage::shareNetMgr()->SendToTable(request);
}

void CNiuNiuPlayer0::OnMakeNiuBtnClick(CNiuNiuCardBtn::NiuNiuCardEvent* event) {
  const niuniu::Declaration d = m_hand.Declare(event->m_nIndex, IsVip());
  // Declare may have changed the picks for the hint button, so the sprites must catch up. For a
  // player who is not VIP the hint did not run and there is nothing to follow.
  if (event->m_nIndex == 2 && d.outcome != niuniu::Declaration::kNotVip) FollowModel();
  switch (d.outcome) {
    case niuniu::Declaration::kSend:
      SendShowCard(d.type, d.cards);
      break;
    case niuniu::Declaration::kNotVip:
      ShowNotVip();
      break;
    case niuniu::Declaration::kNothing:
      break;
  }
}

void CNiuNiuPlayer0::SendShowCard(int type, const std::string& cards) {
  trelon::MSG_NN_SHOWCARD_REQUEST request;
  request.cardType = type;
  request.cards = cards;
  INetManage::shareNetMgr()->SendToTable(request);
}

void CNiuNiuPlayer0::ShowNotVip() {
  const float s = S();
  engine::Sprite* notice = engine::Sprite::create("game/niuniu/notvip.png");
  if (!notice) return;
  notice->setAnchorPoint(Point(0.5f, 0.5f));
  notice->setScale(1.2f * s);
  notice->setPosition(Point(Win().width / 2, Win().height / 2 - 84 * s));
  addChild(notice, 100);
  // The notice fades for one second and then removes itself, so no member has to track it.
  notice->runAction(engine::Sequence::create(engine::FadeOut::create(1.0f), engine::RemoveSelf::create()));
}

// ---- geometry ----

Point CNiuNiuPlayer0::GetHeadBKPos() { return Point(Win().width / 2 - 396 * S(), 76 * S()); }
Point CNiuNiuPlayer0::GetHeadPos() { return GetHeadBKPos() + Point(-56 * S(), 0); }
Point CNiuNiuPlayer0::GetQiangBankerPos() { return GetHeadBKPos() + Point(0, 70 * S()); }
Point CNiuNiuPlayer0::GetReadyPos() { return GetQiangBankerPos(); }
Point CNiuNiuPlayer0::GetChipInPos() { return GetQiangBankerPos(); }
Point CNiuNiuPlayer0::GetInitNextHandCardPos() {
  const float k = static_cast<float>(m_handCards.size());
  // Dealt cards lie 110 apart and centred: at scale 1 the first is 220 left of the middle and the
  // fifth 220 right.
  return Point(Win().width / 2 - 220 * S() + 110 * S() * k, 84 * S());
}
Point CNiuNiuPlayer0::GetNextHandCardPos() {
  const float k = static_cast<float>(m_handCards.size());
  // The announced hand is laid closer, 35 apart and higher up. The other seats use one layout for
  // both.
  return Point(Win().width / 2 - 63 * S() + 35 * S() * k, 188 * S());
}

Point CNiuNiuOtherPlayer::GetReadyPos() { return GetQiangBankerPos() + Point(0, 49 * S()); }
Point CNiuNiuOtherPlayer::GetHeadPos() { return GetHeadBKPos() + Point(-56 * S(), 0); }

// Each view has its own three specialisations and there is no general body, so a new view needs
// all three.
template <>
Point CNiuNiuPlayerAt<1>::GetHeadBKPos() {
  return Point(Win().width - 116 * SW(), Win().height / 2 + 90 * S());
}
template <>
Point CNiuNiuPlayerAt<1>::GetQiangBankerPos() {
  // The signs lie towards the middle of the table: left of the head for views 1 and 2, right of it
  // for 3 and 4.
  return GetHeadBKPos() - Point(160 * S(), 29 * S());
}
template <>
Point CNiuNiuPlayerAt<1>::GetInitNextHandCardPos() {
  const float k = static_cast<float>(m_handCards.size());
  // The 140 is four steps of 35, so the fifth card ends at 172 * SW() from the right edge,
  // mirroring view 4, whose first card starts that far from the left.
  return Point(Win().width - 172 * SW() - 140 * S() + 35 * S() * k, Win().height / 2 - 22 * S());
}

template <>
Point CNiuNiuPlayerAt<2>::GetHeadBKPos() {
  return Point(Win().width - 278 * SW(), Win().height - 70 * S());
}
template <>
Point CNiuNiuPlayerAt<2>::GetQiangBankerPos() {
  return GetHeadBKPos() - Point(160 * S(), 29 * S());
}
template <>
Point CNiuNiuPlayerAt<2>::GetInitNextHandCardPos() {
  const float k = static_cast<float>(m_handCards.size());
  return Point(Win().width - 293 * SW() - 140 * S() + 35 * S() * k, Win().height - 181 * S());
}

template <>
Point CNiuNiuPlayerAt<3>::GetHeadBKPos() {
  return Point(278 * SW(), Win().height - 70 * S());
}
template <>
Point CNiuNiuPlayerAt<3>::GetQiangBankerPos() {
  return GetHeadBKPos() + Point(160 * S(), -29 * S());
}
template <>
Point CNiuNiuPlayerAt<3>::GetInitNextHandCardPos() {
  const float k = static_cast<float>(m_handCards.size());
  return Point(293 * SW() + 35 * S() * k, Win().height - 181 * S());
}

template <>
Point CNiuNiuPlayerAt<4>::GetHeadBKPos() {
  return Point(116 * SW(), Win().height / 2 + 90 * S());
}
template <>
Point CNiuNiuPlayerAt<4>::GetQiangBankerPos() {
  return GetHeadBKPos() + Point(160 * S(), -29 * S());
}
template <>
Point CNiuNiuPlayerAt<4>::GetInitNextHandCardPos() {
  const float k = static_cast<float>(m_handCards.size());
  return Point(172 * SW() + 35 * S() * k, Win().height / 2 - 22 * S());
}

// After the seats' geometry: building them instantiates it.
CNiuNiuPlayer* CNiuNiuPlayer::create(int viewId) {
  return nnfamily::CreateSeat<CNiuNiuPlayer, CNiuNiuPlayer0, CNiuNiuPlayer1, CNiuNiuPlayer2, CNiuNiuPlayer3,
                              CNiuNiuPlayer4>(viewId);
}
