/*
 * Draws the players around the board and sends a sit request when an empty seat is touched. init
 * creates the seat, outside and banker pictures, while the local portrait appears with the first
 * addMyself. updateAllUserGameGold stores the bets in m_bets and then refreshes the seats and the
 * local portrait, whose gold is reduced by BetOf. A seat counts as empty when its sprite has no
 * children, so filling or clearing a seat also decides whether it reacts to touch.
 */
#include "TYGUser.h"

#include "GameEngine/ITablePlayer.h"
#include "TYG/tyg_messages.h"
#include "TYGScreen.h"
#include "component/userhead/AsynUserHead.h"

using engine::Point;

namespace TYG {

namespace {
const char* const kPortrait = "game/tuiyiguo/bk/zhuang.png";

void AddHead(engine::Node* parent, ITablePlayer* player, float scale, const Point& anchor, const Point& at) {
  CAsynUserHead* head = CAsynUserHead::create(player->GetHead(), player->GetLocalHead());
  // Without a head picture the portrait or seat still gets its texts.
  if (!head) return;
  head->setAnchorPoint(anchor);
  head->setScale(scale);
  head->setPosition(at);
  parent->addChild(head);
}
}  // namespace

TYGUser* TYGUser::create() {
  TYGUser* layer = new TYGUser();
  if (!layer->init()) {
    delete layer;
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

bool TYGUser::init() {
  if (!engine::Layer::init()) return false;
  const engine::Size win = Win();
  const float sW = SW(), sH = SH();
  m_banker = engine::Sprite::create(kPortrait);
  if (m_banker) {
    m_banker->setAnchorPoint(Point(0.5f, 1));
    m_banker->setPosition(Point(280 * sW, win.height - 50));
    const engine::Size size = m_banker->getContentSize();
    AddSprite(m_banker, "game/tuiyiguo/bk/zhuangidx.png", Point(20 + size.width / 2, size.height + 15),
              Point(0.5f, 0.5f));
    // Stays hidden until addZhuangDate finds a player for the banker's chair.
    m_banker->setVisible(false);
    addChild(m_banker);
  }
  // Index 0 is the outside icon and 1 to 7 are the seats, stored one lower in m_seats. Indices 0
  // to 3 form the left column and 4 to 7 the right, each from the top down: index 5 is on the
  // right at y 540 - 120 * sH.
  for (int i = 0; i < 8; ++i) {
    engine::Sprite* sprite =
        engine::Sprite::create(i == 0 ? "game/tuiyiguo/bk/changwai.png" : "game/tuiyiguo/bk/chiar.png");
    // A picture that fails to load leaves its pointer null, which is why the other methods test
    // these pointers.
    if (!sprite) continue;
    sprite->setAnchorPoint(Point(0, 0));
    sprite->setTag(i);
    const float x = i <= 3 ? 10 : win.width - sprite->getContentSize().width - 10;
    sprite->setPosition(Point(x, 540 - (i % 4) * 120 * sH));
    addChild(sprite);
    if (i == 0) {
      m_outside = sprite;
    } else {
      m_seats[i - 1] = sprite;
    }
  }
  setTouchEnabled(true);
  setTouchMode(engine::TouchMode::OneByOne);
  return true;
}

// Before the portrait exists this gives the position addMyself will place it at, so the two must
// be changed together.
Point TYGUser::getMyPos() const { return m_mine ? m_mine->getPosition() : Point(160 * SW(), 90 * SH()); }
Point TYGUser::getZhuangPos() const { return m_banker ? m_banker->getPosition() : Point(0, 0); }

// Summed as long long because three unsigned 32-bit bets can exceed 32 bits, and so that
// subtracting the sum from the gold stays signed. An invalid chair has bet 0.
long long TYGUser::BetOf(int chair) const {
  if (!IsChair(chair)) return 0;
  long long sum = 0;
  for (int door = 0; door < kDoors; ++door) sum += m_bets[door][chair];
  return sum;
}

// Clears the portrait first, otherwise each refresh would stack another head and more texts on the
// old ones. Tag 11 marks the gold label that updatemygold looks for.
void TYGUser::ShowOnPortrait(engine::Sprite* portrait, ITablePlayer* player, long long gold, bool goldTag) {
  portrait->removeAllChildren();
  AddHead(portrait, player, 0.45f, Point(0, 0), Point(4, 5));
  AddLabel(portrait, CutNickName(player->GetNickName()), 26, Point(100, 70), Point(0, 0.5f));
  engine::LabelTTF* gold_ = AddLabel(portrait, GoldText(gold), 26, Point(136, 30), Point(0, 0.5f));
  if (gold_ && goldTag) gold_->setTag(11);
}

void TYGUser::addMyself(ITablePlayer* player) {
  if (!player) return;
  m_localChair = player->GetChairId();
  // The sprite is created once and reused; later calls only rebuild its contents.
  if (!m_mine) {
    m_mine = engine::Sprite::create(kPortrait);
    if (!m_mine) return;
    m_mine->setPosition(Point(160 * SW(), 90 * SH()));
    m_mine->setScale(S());
    addChild(m_mine, 0, 24);
  }
  ShowOnPortrait(m_mine, player, player->GetGold() - BetOf(m_localChair), true);
}

// Builds the head and gold label when the seat is empty or its label is missing; otherwise only
// the gold text changes. When a different player takes the seat, call moverChairDate first, or the
// previous head remains.
void TYGUser::addChairDate(ITablePlayer* player, int seat) {
  if (!player || seat < 1 || seat > kSeats) return;
  engine::Sprite* sprite = m_seats[seat - 1];
  if (!sprite) return;
  const engine::Size size = sprite->getContentSize();
  engine::Node* label = sprite->getChildByTag(seat);
  if (sprite->getChildrenCount() == 0 || !label) {
    sprite->removeAllChildren();
    AddHead(sprite, player, 0.5f, Point(0, 1), Point(10, size.height - 7));
    label = AddLabel(sprite, "", 25, Point(size.width / 2, 0), Point(0.5f, 0));
    if (label) label->setTag(seat);
  }
  if (auto* text = dynamic_cast<engine::LabelTTF*>(label))
    text->setString(GoldText(player->GetGold() - BetOf(player->GetChairId())));
}

void TYGUser::moverChairDate(int seat) {
  if (seat < 1 || seat > kSeats || !m_seats[seat - 1]) return;
  // Removing the children also makes the seat count as empty, so onTouchBegan accepts it again.
  m_seats[seat - 1]->removeAllChildren();
}

void TYGUser::addZhuangDate(int bankerChair, const Point&) {
  // An invalid chair, or one without a player, leaves the portrait as it was; hiding it is the job
  // of hideZhuangBg.
  if (!m_banker || !IsChair(bankerChair)) return;
  ITablePlayer* player = TYGLogic::getIPlayer(static_cast<unsigned short>(bankerChair));
  if (!player) return;
  m_banker->setVisible(true);
  ShowOnPortrait(m_banker, player, player->GetGold(), false);
}

void TYGUser::hideZhuangBg(bool) {
  if (m_banker) m_banker->setVisible(false);
}

void TYGUser::updatemygold(ITablePlayer* player) {
  if (!player || !m_mine) return;
  if (auto* label = dynamic_cast<engine::LabelTTF*>(m_mine->getChildByTag(11)))
    label->setString(GoldText(player->GetGold()));
}

void TYGUser::updateAllUserGameGold(const unsigned int bets[kDoors][kPlayerSlots],
                                    const int occupants[kSeats], int localChair) {
  // The bets have to be copied before the refresh below, because addChairDate and addMyself read
  // them through BetOf.
  for (int door = 0; door < kDoors; ++door)
    for (int chair = 0; chair < kPlayerSlots; ++chair) m_bets[door][chair] = bets[door][chair];
  for (int seat = 0; seat < kSeats; ++seat) {
    if (!IsChair(occupants[seat])) continue;  // 0xFFFF and -1 are empty seats
    // Seats count from 0 in occupants but from 1 in addChairDate. A null player is ignored there.
    addChairDate(TYGLogic::getIPlayer(static_cast<unsigned short>(occupants[seat])), seat + 1);
  }
  if (IsChair(localChair)) {
    if (ITablePlayer* me = TYGLogic::getIPlayer(static_cast<unsigned short>(localChair))) addMyself(me);
  }
}

void TYGUser::setChangWaiNum(int count) {
  if (!m_outside) return;
  // The old number is removed first so that counts do not draw over each other.
  m_outside->removeAllChildren();
  AddLabel(m_outside, std::to_string(count), 26, Point(m_outside->getContentSize().width / 2, 1),
           Point(0.5f, 0));
}

Point TYGUser::getUserLocationPos(int chair, const int seats[kSeats]) const {
  for (int seat = 0; seat < kSeats; ++seat) {
    // IsChair keeps a chair of -1 from matching an empty seat, which is also stored as -1.
    if (IsChair(chair) && seats[seat] == chair && m_seats[seat]) {
      const engine::Size size = m_seats[seat]->getContentSize();
      // The seats are anchored at their lower left corner, so half the size is added to reach the
      // centre.
      return m_seats[seat]->getPosition() + Point(size.width / 2, size.height / 2);
    }
  }
  const engine::Size size = m_seats[0] ? m_seats[0]->getContentSize() : engine::Size(0, 0);
  // 10 and 540 repeat the corner init gives the outside icon at index 0; change them together.
  return Point(10 + size.width / 2, 540 + size.height / 2);
}

// Only sends the request and draws nothing, so the seat stays empty until addChairDate fills it.
// The place sent counts from 0. Returning false leaves a touch elsewhere, or on an occupied seat,
// unclaimed for other handlers.
bool TYGUser::onTouchBegan(engine::Touch* touch, engine::Event*) {
  const Point at = touch->getLocation();
  for (int seat = 0; seat < kSeats; ++seat) {
    engine::Sprite* sprite = m_seats[seat];
    if (!sprite || sprite->getChildrenCount() != 0 || !HitRect(sprite, at, Point(0, 0))) continue;
    trelon::MSG_TYG_UpDownChair request;
    request.sit = true;
    request.place = seat;
    Send(request);
    return true;
  }
  return false;
}

}  // namespace TYG
