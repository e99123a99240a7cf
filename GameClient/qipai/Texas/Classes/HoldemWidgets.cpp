/*
 * Turns the table's calls into sprites and timed engine actions. A seat keeps lists of its hand
 * cards and bet chips and sends them to places looked up by view; a card reports back through a
 * callback when it has landed or turned, and the seat then takes the next step. Hand cards and bet
 * chips are placed in window coordinates, while the avatar, name and shown cards are children of
 * the seat, so a change of view has to place the first group again. Bets and pots both build their
 * chip stacks from Holdem::ChipImages.
 */
#include "HoldemWidgets.h"

#include <algorithm>

#include "GameEngine/IGameEngine.h"
#include "GameEngine/ITablePlayer.h"
#include "HoldemText.h"
#include "component/headgold/HeadGold.h"
#include "component/userhead/AsynUserHead.h"
#include "engine/ActionInstant.h"
#include "engine/Director.h"
#include "engine/OrbitCamera.h"
#include "util/Random.h"
#include "util/Utf8.h"
#include "util/Checked.h"

using namespace engine;

namespace {

Size Win() { return Director::getInstance()->getWinSize(); }
Point Centre() { return Point(Win().width / 2, Win().height / 2); }

void PlaySound(const char* path) { IGameEngine::shareGameEngine()->PlaySndEffect(path); }

// Removes a node that may be running the current callback: it stays alive to the
// end of the frame.
void RemoveSafely(Node* node) {
  if (node == nullptr) return;
  // The extra reference keeps the node alive once its parent has let go; autorelease gives it back
  // later, so the count balances.
  node->retain();
  node->removeFromParent();
  node->autorelease();
}

// seat and chips are offsets from the window's centre, but label is an offset from the chips;
// anchor belongs to the bet label.
struct SeatPlace {
  Point seat, chips, label, anchor;
};

// Indexed by view, with view 0 at the bottom centre. In a 1334 x 750 window the centre is (667,
// 375), so view 2 sits at (173, 318), its chips at (273, 378) and its bet label at (273, 348).
const SeatPlace kPlaces[9] = {
    {{0, -203}, {-40, -103}, {20, -4}, {0, 0.5f}},    {{-267, -203}, {-307, -103}, {20, -4}, {0, 0.5f}},
    {{-494, -57}, {-394, 3}, {0, -30}, {0.5f, 0.5f}}, {{-494, 164}, {-394, 124}, {0, -30}, {0.5f, 0.5f}},
    {{-267, 255}, {-307, 155}, {20, -4}, {0, 0.5f}},  {{267, 255}, {227, 155}, {20, -4}, {0, 0.5f}},
    {{494, 164}, {394, 124}, {0, -30}, {0.5f, 0.5f}}, {{494, -57}, {394, 3}, {0, -30}, {0.5f, 0.5f}},
    {{267, -203}, {227, -103}, {20, -4}, {0, 0.5f}},
};

// A view outside 0 to 8 falls back to place 0, so the index stays inside the table.
const SeatPlace& SeatPlaceOf(int view) { return kPlaces[view >= 0 && view < 9 ? view : 0]; }

struct StateText {
  const char* text;
  Color3B colour;
};

// Indexed by HOLDEM_PLAYER_STATE, so the order must follow that enum up to HPS_EMPTY at 11. The
// first entry is a filler: SetPlayerState writes the player's name for HPS_NAME.
const StateText kStates[12] = {
    {"", Color3B(255, 255, 255)},     {"等待下局", Color3B(255, 255, 255)}, {"大盲注", Color3B(255, 255, 0)},
    {"小盲注", Color3B(255, 255, 0)}, {"下注", Color3B(255, 255, 255)},     {"跟注", Color3B(255, 255, 255)},
    {"加注", Color3B(255, 255, 255)}, {"看牌", Color3B(255, 255, 255)},     {"弃牌", Color3B(255, 255, 255)},
    {"全下", Color3B(255, 255, 255)}, {"赢", Color3B(255, 255, 255)},       {"", Color3B(255, 255, 255)},
};

// A layer of its background's size, positioned by its centre.
Sprite* SizedBackground(Layer* layer, const char* image) {
  Sprite* bk = Sprite::create(image);
  // Without the image the layer keeps its former size and anchor, and the caller has to cope with
  // null.
  if (bk == nullptr) return nullptr;
  bk->setAnchorPoint(Point(0, 0));
  bk->setPosition(Point(0, 0));
  layer->addChild(bk);
  layer->setContentSize(bk->getContentSize());
  // Needed for the anchor set next to count when the layer is positioned.
  layer->ignoreAnchorPointForPosition(false);
  layer->setAnchorPoint(Point(0.5f, 0.5f));
  return bk;
}

}  // namespace

// ---- CHoldemCard ----

CHoldemCard* CHoldemCard::CreateCard(uint8_t card, int) {
  return createWith<CHoldemCard>(&CHoldemCard::init, card);
}

bool CHoldemCard::init(uint8_t card) {
  if (!Layer::init()) return false;
  m_card = card;
  m_first = Sprite::create(Holdem::CardResId(card));
  if (m_first == nullptr) return false;
  setContentSize(m_first->getContentSize());
  ignoreAnchorPointForPosition(false);
  setAnchorPoint(Point(0.5f, 0.5f));
  m_first->setPosition(Point(getContentSize().width / 2, getContentSize().height / 2));
  addChild(m_first);
  // Move fades the layer, not the sprites; the image follows only because opacity cascades to
  // children.
  setCascadeOpacityEnabled(true);
  return true;
}

// The sequence waits, raises the card, runs the four changes side by side and then calls back. The
// callback is kept in a member, so a later Move replaces the one still waiting.
void CHoldemCard::Move(const Point& to, float scale, float angle, uint8_t opacity, float duration,
                       float delay, std::function<void()> done) {
  m_moved = std::move(done);
  runAction(Sequence::create(
      DelayTime::create(delay), CallFunc::create([this] {
        if (Node* parent = getParent()) {
          // Taking the card out and adding it again at the same z order puts it above its siblings
          // of that order. The retain bridges the moment without a parent, and removal without
          // cleanup keeps this very sequence running.
          retain();
          const int z = getLocalZOrder();
          removeFromParentAndCleanup(false);
          parent->addChild(this, z);
          release();
        }
      }),
      Spawn::create(MoveTo::create(duration, to), RotateTo::create(duration, angle),
                    ScaleTo::create(duration, scale), FadeTo::create(duration, opacity), nullptr),
      CallFunc::create([this] {
        // Called through a copy, since the callback may start another Move, which would overwrite
        // m_moved while it is executing.
        std::function<void()> done = m_moved;
        if (done) done();
      }),
      nullptr));
}

// The flip has two halves of 0.3 s: the old image turns edge-on and hides, then the new one turns
// in from its edge. GetCard gives the new value at once, before the animation ends.
void CHoldemCard::ShowCard(uint8_t card, std::function<void()> done) {
  m_shown = std::move(done);
  m_card = card;
  if (m_face != nullptr) m_face->removeFromParent();
  m_face = Sprite::create(Holdem::CardResId(card));
  if (m_face == nullptr) return;
  m_face->setPosition(m_first->getPosition());
  // Hidden until the old image is edge-on at 0.3 s; otherwise both would be seen together.
  m_face->setVisible(false);
  addChild(m_face);
  m_first->runAction(
      Sequence::create(OrbitCamera::create(0.3f, 1, 0, 0, -90, 0, 0), Hide::create(), nullptr));
  m_face->runAction(Sequence::create(DelayTime::create(0.3f), Show::create(),
                                     OrbitCamera::create(0.3f, 1, 0, 90, -90, 0, 0), nullptr));
  // Runs on the layer in parallel with the two sprite sequences, so 0.6 s is their combined length
  // and must change with them.
  runAction(Sequence::create(DelayTime::create(0.6f), CallFunc::create([this] {
                               std::function<void()> shown = m_shown;
                               if (shown) shown();
                             }),
                             nullptr));
}

// ---- CHoldemPlayer ----

CHoldemPlayer* CHoldemPlayer::create(int chair, Node* table) {
  return createWith<CHoldemPlayer>(&CHoldemPlayer::init, chair, table);
}

CHoldemPlayer::~CHoldemPlayer() = default;

bool CHoldemPlayer::init(int chair, Node* table) {
  if (!Layer::init()) return false;
  m_table = table;
  m_chair = chair;
  // The view equals the chair until SetViewId assigns another.
  m_view = chair;
  setTouchEnabled(true);
  setTouchMode(TouchMode::OneByOne);
  m_headBk = Sprite::create("game/holdem/player/head_bk.png");
  if (m_headBk != nullptr) addChild(m_headBk);
  m_seatBk = Sprite::create("game/holdem/player/head_sitbk.png");
  if (m_seatBk != nullptr) {
    addChild(m_seatBk);
    if (Sprite* arrow = Sprite::create("game/holdem/player/head_sitarraw.png")) {
      arrow->setPosition(Point(50, 40));
      // Up 20 and down 20 in one second; the two moves cancel out, so the arrow doesn't drift.
      arrow->runAction(RepeatForever::create(Sequence::create(MoveBy::create(0.5f, Point(0, 20)),
                                                              MoveBy::create(0.5f, Point(0, -20)), nullptr)));
      m_seatBk->addChild(arrow);
    }
  }
  if (Sprite* ring = Sprite::create("game/holdem/player/head_timer.png")) {
    m_timer = ProgressTimer::create(ring);
    m_timer->setType(ProgressTimer::Type::RADIAL);
    m_timer->setReverseDirection(true);
    m_timer->setPercentage(100);
    m_timer->setVisible(false);
    addChild(m_timer);
  }
  m_shadow = Sprite::create("game/holdem/player/head_shadow.png");
  if (m_shadow != nullptr) {
    m_shadow->setVisible(false);
    addChild(m_shadow, 1);
  }
  UpdateMyPos();
  // Drives update, which colours the timer ring.
  scheduleUpdate();
  return true;
}

Point CHoldemPlayer::SeatOffset(int view) { return SeatPlaceOf(view).seat; }

// The result is in window coordinates, not relative to the seat. In a 1334 x 750 window at view 0
// the local player's second card (index 1) goes to (667 + 85, 172) = (752, 172); other players'
// cards lie closer together and 20 lower.
Point CHoldemPlayer::HandCardPos(size_t index) const {
  const Point seat = Centre() + SeatPlaceOf(m_view).seat;
  const float i = static_cast<float>(index);
  return m_local ? seat + Point(60 + 25 * i, 0) : seat + Point(60 + 10 * i, -20);
}

// Each chip lies 3 above the one before: at view 0 in a 1334 x 750 window the first is at (627,
// 272) and the third at (627, 278).
Point CHoldemPlayer::BetChipPos(size_t index) const {
  return Centre() + SeatPlaceOf(m_view).chips + Point(0, 3 * static_cast<float>(index));
}

void CHoldemPlayer::SetViewId(int view) {
  // A bad view is ignored, which keeps m_view within 0 to 8.
  if (view < 0 || view >= 9) return;
  m_view = view;
  UpdateMyPos();
}

// Places the seat and whatever it has put in window coordinates. The cards in m_shown are children
// of the seat and move along with it.
void CHoldemPlayer::UpdateMyPos() {
  const SeatPlace& place = SeatPlaceOf(m_view);
  setPosition(Centre() + place.seat);
  if (m_betLabel != nullptr) {
    m_betLabel->setAnchorPoint(place.anchor);
    m_betLabel->setPosition(Centre() + place.chips + place.label);
  }
  for (size_t k = 0; k < m_betChips.size(); ++k) m_betChips[k]->setPosition(BetChipPos(k));
  for (size_t i = 0; i < m_hand.size(); ++i) m_hand[i]->setPosition(HandCardPos(i));
}

void CHoldemPlayer::OnUserEnter(ITablePlayer* player, bool isLocal) {
  if (player == nullptr) return;
  // Clears a previous occupant. It has to come before the assignments below, because it resets
  // those same fields.
  OnUserLeave();
  m_userId = static_cast<uint32_t>(player->GetUserId());
  m_name = player->GetNickName() != nullptr ? player->GetNickName() : "";
  m_male = player->IsMale();
  m_vip = player->IsVip();
  m_local = isLocal;
  if (m_headBk != nullptr) m_headBk->removeFromParent();
  m_headBk = Sprite::create(isLocal ? "game/holdem/player/head_bk_me.png" : "game/holdem/player/head_bk.png");
  // Order -1 keeps the new background under the avatar and name, although it may be added after
  // other children.
  if (m_headBk != nullptr) addChild(m_headBk, -1);
  // The shadow stays on a newly seated player until OnStartGame hides it.
  if (m_shadow != nullptr) m_shadow->setVisible(true);
  if (m_seatBk != nullptr) m_seatBk->setVisible(false);
  if (CAsynUserHead* avatar = CAsynUserHead::create(player->GetHead(), player->GetLocalHead())) {
    avatar->setScale(0.5f);
    addChild(avatar);
    m_avatar = avatar;
  }
  m_vipIcon = Sprite::create("game/holdem/player/head_vip.png");
  if (m_vipIcon != nullptr) {
    m_vipIcon->setPosition(Point(-62, 70));
    m_vipIcon->setVisible(m_vip);
    addChild(m_vipIcon, 1);
  }
  m_gold = CGameHeadGold::create();
  if (m_gold != nullptr) {
    m_gold->SetAlign(1);
    m_gold->setPosition(Point(0, -60));
    m_gold->SetNum(0, true);
    addChild(m_gold);
  }
  m_state = LabelTTF::create(NameToShortName(m_name), "arial", 20);
  m_state->setPosition(Point(0, 60));
  m_state->setColor(m_vip ? Color3B(255, 0, 0) : Color3B(255, 255, 255));
  addChild(m_state);
}

// Empties the seat but keeps its chair and view, so the same object can take the next player.
void CHoldemPlayer::OnUserLeave() {
  m_userId = 0;
  m_name.clear();
  m_vip = false;
  m_male = true;
  m_local = false;
  if (m_headBk != nullptr) m_headBk->removeFromParent();
  m_headBk = Sprite::create("game/holdem/player/head_bk.png");
  if (m_headBk != nullptr) addChild(m_headBk, -1);
  if (m_shadow != nullptr) m_shadow->setVisible(false);
  for (Node** node : {&m_avatar, reinterpret_cast<Node**>(&m_vipIcon), reinterpret_cast<Node**>(&m_gold),
                      reinterpret_cast<Node**>(&m_state)}) {
    if (*node != nullptr) (*node)->removeFromParent();
    *node = nullptr;
  }
  // m_state is already null here, so the SetPlayerState call inside Reset returns without touching
  // the removed label.
  Reset();
  if (m_seatBk != nullptr) m_seatBk->setVisible(true);
}

// Clears what one hand leaves behind: dealer button, bet, state text, timer and cards. The player
// stays seated and the name returns to the label.
void CHoldemPlayer::Reset() {
  SetBanker(false);
  CleanDownChip(true);
  SetPlayerState(HPS_NAME);
  StopTimer();
  for (CHoldemCard* card : m_hand) RemoveSafely(card);
  for (CHoldemCard* card : m_shown) RemoveSafely(card);
  m_hand.clear();
  m_shown.clear();
}

void CHoldemPlayer::OnStartGame() {
  if (m_shadow != nullptr) m_shadow->setVisible(false);
}

// Call this before the local player's dealt cards land: the landing callback in SendHandCard turns
// them to these values, and Fold shows them again.
void CHoldemPlayer::SetHandCardValue(uint8_t first, uint8_t second) {
  m_holeCards[0] = first;
  m_holeCards[1] = second;
}

void CHoldemPlayer::UpdateGold(int amount) {
  if (m_gold != nullptr) m_gold->SetNum(amount, false);
}

void CHoldemPlayer::SetPlayerState(int state) {
  if (m_state == nullptr) return;
  // An unknown state is treated as HPS_NAME, which also keeps the index into kStates valid.
  if (state < 0 || state > HPS_EMPTY) state = HPS_NAME;
  if (state == HPS_NAME) {
    m_state->setString(NameToShortName(m_name));
    m_state->setColor(m_vip ? Color3B(255, 0, 0) : Color3B(255, 255, 255));
    return;
  }
  m_state->setString(kStates[state].text);
  m_state->setColor(kStates[state].colour);
}

// Borrows the state label and keeps its colour; the next SetPlayerState overwrites the text.
void CHoldemPlayer::SetPlayerCardType(const std::string& text) {
  if (m_state != nullptr) m_state->setString(text);
}

void CHoldemPlayer::SetBanker(bool on) {
  if (!on) {
    if (m_banker != nullptr) m_banker->removeFromParent();
    m_banker = nullptr;
    return;
  }
  if (m_banker != nullptr) return;
  m_banker = Sprite::create("game/holdem/player/banker.png");
  if (m_banker == nullptr) return;
  m_banker->setPosition(Point(62, 70));
  addChild(m_banker, 1);
}

void CHoldemPlayer::StartTimer() {
  if (m_timer == nullptr) return;
  // Ends a countdown still running, so that two actions don't drive the same percentage.
  m_timer->stopAllActions();
  m_timer->setVisible(true);
  m_timer->setPercentage(100);
  m_timer->runAction(ProgressFromTo::create(12, 100, 0));
}

void CHoldemPlayer::StopTimer() {
  if (m_timer == nullptr) return;
  m_timer->stopAllActions();
  m_timer->setVisible(false);
}

void CHoldemPlayer::update(float) {
  if (m_timer == nullptr || !m_timer->isVisible()) return;
  const float p = m_timer->getPercentage();
  // Over the 12 s of StartTimer the ring is green for the first 6 s, yellow until 9 s and red for
  // the last 3 s. Exactly 50 counts as yellow and exactly 25 as red.
  m_timer->setColor(p > 50 ? Color3B(0, 255, 0) : p > 25 ? Color3B(255, 255, 0) : Color3B(255, 0, 0));
}

// Fans out a full pair and leaves any other number of cards alone. Each landing calls it again,
// because a card's own flight rotates it back to 0.
void CHoldemPlayer::TurnHand() {
  if (m_hand.size() != 2) return;
  m_hand[0]->setRotation(-5);
  m_hand[1]->setRotation(8);
}

void CHoldemPlayer::SendHandCard(CHoldemCard* card, float delay) {
  if (card == nullptr) return;
  const size_t index = m_hand.size();
  // The card joins the hand before it flies, so a second call made at once already gets the next
  // place.
  m_hand.push_back(card);
  runAction(Sequence::create(DelayTime::create(delay),
                             CallFunc::create([] { PlaySound("GameSound/Holdem/SendCard.mp3"); }), nullptr));
  card->Move(HandCardPos(index), HandScale(), 0, 255, 0.3f, delay, [this, card, index] {
    if (!m_local) {
      TurnHand();
      return;
    }
    // The hand may have been cleared or refilled during the flight, so the card is turned only if
    // it still holds its slot. The index is held to 1 because there are just two stored values.
    if (index < m_hand.size() && m_hand[index] == card)
      card->ShowCard(m_holeCards[index < 2 ? index : 1], [this] { TurnHand(); });
  });
}

void CHoldemPlayer::SendHandCard(const std::vector<CHoldemCard*>& cards) {
  for (CHoldemCard* card : cards) {
    if (card == nullptr) continue;
    // The place comes from the current hand size, so a null entry leaves no gap.
    card->setPosition(HandCardPos(m_hand.size()));
    card->setScale(HandScale());
    m_hand.push_back(card);
  }
  TurnHand();
}

// Swaps the hand cards for two small ones attached to the seat. Both lists are emptied first, so
// repeated calls don't pile up cards.
void CHoldemPlayer::ShowHandCard(uint8_t first, uint8_t second) {
  for (CHoldemCard* card : m_hand) RemoveSafely(card);
  m_hand.clear();
  for (CHoldemCard* card : m_shown) RemoveSafely(card);
  m_shown.clear();
  const uint8_t cards[2] = {first, second};
  const Point at[2] = {Point(-12, 0), Point(11, 0)};
  for (int i = 0; i < 2; ++i) {
    CHoldemCard* card = CHoldemCard::CreateCard(cards[i]);
    if (card == nullptr) continue;
    card->setScale(0.5f);
    card->setPosition(at[i]);
    // Order 2 keeps the cards above the shadow, which is at 1.
    addChild(card, 2);
    m_shown.push_back(card);
  }
}

void CHoldemPlayer::Fold() {
  const Point to(Win().width / 2, Win().height / 2 + 150);
  for (CHoldemCard* card : m_hand) {
    card->Move(to, card->getScale(), 0, 127, 0.3f, 0);
    // The flight takes 0.3 s and the card removes itself at 0.6 s, since no list refers to it any
    // more.
    card->runAction(Sequence::create(DelayTime::create(0.6f), RemoveSelf::create(), nullptr));
  }
  // Must come before ShowHandCard, which removes whatever is still in m_hand and would cut the
  // flight short.
  m_hand.clear();
  if (m_local) ShowHandCard(m_holeCards[0], m_holeCards[1]);
  if (m_shadow != nullptr) m_shadow->setVisible(true);
}

void CHoldemPlayer::OnUserDownChip(int amount, bool animate) {
  // Counted before any animation, so GetBetTotal is right at once, even without a table.
  m_betTotal = Holdem::AddAmount(m_betTotal, amount);
  if (m_table == nullptr) return;
  const std::vector<int> images = Holdem::ChipImages(amount);
  const size_t before = m_betChips.size();
  const Point from = getPosition();
  for (size_t i = 0; i < images.size(); ++i) {
    Sprite* chip = Sprite::create(Holdem::ChipImagePath(images[i]));
    if (chip == nullptr) continue;
    m_table->addChild(chip, 3);
    m_betChips.push_back(chip);
    const Point to = BetChipPos(before + i);
    if (animate) {
      chip->setPosition(from);
      chip->runAction(Sequence::create(DelayTime::create(0.1f * static_cast<float>(i)),
                                       MoveTo::create(0.3f, to), nullptr));
    } else {
      chip->setPosition(to);
    }
  }
  if (!animate) {
    OnUserDownChipFinished();
    return;
  }
  PlaySound("GameSound/Holdem/chip.mp3");
  // Waits for the last chip: with three chips it leaves at 0.2 s and lands at 0.5 s, and the label
  // follows at 0.6 s.
  runAction(Sequence::create(DelayTime::create(0.3f + 0.1f * static_cast<float>(images.size())),
                             CallFunc::create([this] { OnUserDownChipFinished(); }), nullptr));
}

void CHoldemPlayer::OnUserDownChipFinished() {
  if (m_table == nullptr) return;
  if (m_betLabel == nullptr) {
    m_betLabel = LabelTTF::create("", "arial", 24);
    m_betLabel->setColor(Color3B(255, 255, 255));
    m_table->addChild(m_betLabel, 4);
    // Gives the new label its anchor and position, which depend on the view.
    UpdateMyPos();
  }
  // The total can be 0 here if the bet was cleared while the delayed call was waiting.
  if (m_betTotal == 0) {
    m_betLabel->setVisible(false);
    return;
  }
  m_betLabel->setString(Holdem::GetGoldText(m_betTotal));
  m_betLabel->setVisible(true);
  // At seven chips or more the stack is rebuilt from the total, so many small bets don't grow it
  // without end.
  if (m_betChips.size() < 7) return;
  for (Sprite* chip : m_betChips) chip->removeFromParent();
  m_betChips.clear();
  for (int image : Holdem::ChipImages(m_betTotal)) {
    Sprite* chip = Sprite::create(Holdem::ChipImagePath(image));
    if (chip == nullptr) continue;
    chip->setPosition(BetChipPos(m_betChips.size()));
    m_table->addChild(chip, 3);
    m_betChips.push_back(chip);
  }
}

// With remove false the sprites stay on the table layer and the seat merely forgets them, as
// TakeBetChips needs.
void CHoldemPlayer::CleanDownChip(bool remove) {
  if (remove)
    for (Sprite* chip : m_betChips) chip->removeFromParent();
  m_betChips.clear();
  m_betTotal = 0;
  if (m_betLabel != nullptr) m_betLabel->setVisible(false);
}

std::vector<Sprite*> CHoldemPlayer::TakeBetChips() {
  // Copied first, because CleanDownChip empties the list. From here on the caller must remove the
  // sprites from the table.
  std::vector<Sprite*> chips = m_betChips;
  CleanDownChip(false);
  return chips;
}

bool CHoldemPlayer::HitHead(Touch* touch) const {
  if (!isVisible() || m_headBk == nullptr) return false;
  // The touch is converted to the seat's own coordinates, the space in which the background's
  // bounding box is given.
  return m_headBk->getBoundingBox().containsPoint(convertTouchToNodeSpace(touch));
}

bool CHoldemPlayer::onTouchBegan(Touch* touch, Event*) { return HitHead(touch); }

// A click needs both press and release on the head, and reports the chair, not the view.
void CHoldemPlayer::onTouchEnded(Touch* touch, Event*) {
  if (HitHead(touch) && m_click) m_click(m_chair);
}

// ---- CHoldemGoldPool ----

CHoldemGoldPool* CHoldemGoldPool::create(int amount, bool side) {
  return createWith<CHoldemGoldPool>(&CHoldemGoldPool::init, amount, side);
}

bool CHoldemGoldPool::init(int amount, bool side) {
  if (!Layer::init()) return false;
  m_side = side;
  Sprite* bk =
      SizedBackground(this, side ? "game/holdem/bk/table_chip_bk2.png" : "game/holdem/bk/table_chip_bk.png");
  const Size size = bk != nullptr ? bk->getContentSize() : Size(0, 0);
  m_label = LabelTTF::create("", "arial", side ? 20 : 26);
  m_label->setPosition(Point(15 + size.width / 2, size.height / 2));
  addChild(m_label, 2);
  // Comes last because setGold uses the label and m_side.
  setGold(amount);
  return true;
}

void CHoldemGoldPool::setGold(int amount) {
  m_amount = amount;
  for (Sprite* chip : m_chips) chip->removeFromParent();
  m_chips.clear();
  m_label->setString(Holdem::GetGoldText(amount));
  for (int image : Holdem::ChipImages(amount)) {
    Sprite* chip = Sprite::create(Holdem::ChipImagePath(image));
    if (chip == nullptr) continue;
    const float k = static_cast<float>(m_chips.size());
    // The third chip (k = 2) lies at (25, 21) in a side pot and at (30, 24) in the main one.
    chip->setPosition(m_side ? Point(25, 15 + 3 * k) : Point(30, 18 + 3 * k));
    addChild(chip, 1);
    m_chips.push_back(chip);
  }
}

// ---- CHoldemGirl ----

namespace {
const char* const kGirlFile = "game/holdem/girl/girl.csb";
}

CHoldemGirl* CHoldemGirl::create() {
  CHoldemGirl* girl = new CHoldemGirl();
  if (girl->init()) {
    girl->autorelease();
    return girl;
  }
  delete girl;
  return nullptr;
}

// Registers the animation data before setGirlState can create the armature from it; the destructor
// takes it out again.
CHoldemGirl::CHoldemGirl() { ArmatureDataManager::getInstance()->addArmatureFileInfo(kGirlFile); }

CHoldemGirl::~CHoldemGirl() { ArmatureDataManager::getInstance()->removeArmatureFileInfo(kGirlFile); }

bool CHoldemGirl::init() {
  if (!Layer::init()) return false;
  m_state = GIRL_IDLE;
  scheduleUpdate();
  return true;
}

// Creates the armature on first use. A state without a movement of its own, such as
// GIRL_IDLE_PLAYING, changes m_state alone.
void CHoldemGirl::setGirlState(int state) {
  if (m_armature == nullptr) {
    m_armature = Armature::create("girl");
    if (m_armature != nullptr) {
      m_armature->setPosition(Point(0, 0));
      m_armature->getAnimation()->setMovementEventCallFunc(
          [this](Armature*, MovementEventType type, const std::string& name) { OnMovement(type, name); });
      addChild(m_armature);
    }
  }
  const char* movement = state == GIRL_IDLE        ? "girl"
                         : state == GIRL_INIT_CARD ? "InitCard"
                         : state == GIRL_SEND_CARD ? "SendCard"
                                                   : nullptr;
  if (state == GIRL_IDLE) {
    // With a zero wait the next update moves on to GIRL_IDLE_PLAYING at once.
    m_interval = 0;
    m_elapsed = 0;
  }
  // Loop 0 plays the movement once, so that it ends with the COMPLETE event OnMovement waits for.
  if (m_armature != nullptr && movement != nullptr) m_armature->getAnimation()->play(movement, -1, -1, 0);
  m_state = state;
}

void CHoldemGirl::update(float dt) {
  if (m_state != GIRL_IDLE) return;
  m_elapsed += dt;
  if (m_elapsed > m_interval) {
    m_state = GIRL_IDLE_PLAYING;
    if (m_armature != nullptr) m_armature->getAnimation()->play("girl", -1, -1, 0);
  }
}

void CHoldemGirl::OnMovement(MovementEventType type, const std::string& name) {
  if (type != MovementEventType::COMPLETE) return;
  if (name == "girl") {
    // Sets the fields directly, because setGirlState(GIRL_IDLE) would replay the movement and zero
    // the wait. A draw of 27 gives 5 + 7 = 12 s.
    m_state = GIRL_IDLE;
    m_elapsed = 0;
    m_interval = static_cast<float>(5 + Kestov::RandomDraw() % 10);
  } else if (name == "InitCard" || name == "SendCard" || name == "GirlWin") {
    setGirlState(GIRL_IDLE);
  }
}

// ---- CNextCountDown ----

CNextCountDown* CNextCountDown::create(float seconds) {
  return createWith<CNextCountDown>(&CNextCountDown::init, seconds);
}

bool CNextCountDown::init(float seconds) {
  if (!Layer::init()) return false;
  m_remaining = seconds;
  SizedBackground(this, "game/holdem/bk/next_countdown.png");
  m_label = LabelTTF::create(std::to_string(Kestov::ClampTo<int>(seconds)), "arial", 26);
  m_label->setColor(Color3B(250, 209, 88));
  m_label->setPosition(Point(320, 22));
  addChild(m_label);
  scheduleUpdate();
  return true;
}

void CNextCountDown::update(float dt) {
  m_remaining = std::max(0.0f, m_remaining - dt);
  // Adding 0.99 shows a begun second as a whole one: 2.3 becomes 3.29 and reads 3.
  m_label->setString(std::to_string(Kestov::ClampTo<int>(m_remaining + 0.99f)));
  if (m_remaining <= 0) {
    unscheduleUpdate();
    // The parent may hold the last reference, so a plain removal could destroy this object inside
    // its own update.
    RemoveSafely(this);
  }
}
