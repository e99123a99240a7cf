// The card side of the TYG board: dice, the deal, the banker's and the players'
// reveals, the hand effects and the settlement's gold flights.
#include <cstdio>

#include "GameEngine/ITablePlayer.h"
#include "TYGBK.h"
#include "TYGChips.h"
#include "TYGScreen.h"
#include "engine/Action.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Armature.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Node.h"
#include "engine/OrbitCamera.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/Types.h"
#include "util/MyLog.h"
#include "util/Random.h"

using engine::Point;

namespace TYG {

namespace {

const char* const kDiceFile = "game/tuiyiguo/touzi/touzi.csb";
const char* const kFaceDown = "poker/PokerCard_0.png";

// The 16-byte buffer holds the four letters, the longest int with its sign, and the terminator, so
// no die value is cut off.
std::string Goto(int die) {
  char name[16];
  std::snprintf(name, sizeof name, "goto%d", die);
  return name;
}

// Plays an armature's movement; it leaves its parent when the movement ends.
engine::Armature* PlayThenRemove(const char* name, const std::string& movement) {
  engine::Armature* armature = engine::Armature::create(name);
  if (!armature) return nullptr;
  // START is ignored because the armature has to live through its own movement; the next event of
  // another type stops and detaches it. The caller has to add the returned armature to a parent
  // itself.
  armature->getAnimation()->setMovementEventCallFunc(
      [](engine::Armature* a, engine::MovementEventType type, const std::string&) {
        if (type == engine::MovementEventType::START) return;
        a->getAnimation()->stop();
        a->removeFromParentAndCleanup(true);
      });
  armature->getAnimation()->play(movement, -1, -1, 0);
  return armature;
}

// The two halves of a card flip. HalfTurn swings the card from 0 to -90 degrees, where it is
// edge-on and cannot be seen; TurnBack starts at 90 and comes back to 0. The callers put ShowFace
// between them, so the texture changes while the card shows no surface.
engine::FiniteTimeAction* HalfTurn(float t) { return engine::OrbitCamera::create(t, 1, 0, 0, -90, 0, 0); }
engine::FiniteTimeAction* TurnBack(float t) { return engine::OrbitCamera::create(t, 1, 0, 90, -90, 0, 0); }

// Gives 0 to n - 1; n must be positive, since a modulo by zero is undefined.
int RandomBelow(int n) { return static_cast<int>(Kestov::RandomDraw() % n); }

}  // namespace

// ---- dice ----

void CTYGBK::runTouZi(uint8_t dice) {
  Sound("GameSound/tuiyiguo/sezi.mp3");
  // The packed byte is kept because DealtTo later adds both halves of it to find who gets the
  // first card.
  m_dice = dice;
  // The low four bits are the first die and the high four the second: 0x53 rolls a 3 and a 5.
  const int first = dice & 0xF, second = dice >> 4;
  if (!IsDie(first) || !IsDie(second)) {
    Kestov::MyLogError("TYG", "dice: refused %d and %d", first, second);
    return;
  }
  // The armature data has to be registered before an armature can be created by name.
  engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(kDiceFile);
  engine::Armature* rolling = engine::Armature::create("touzi");
  if (!rolling) return;
  const engine::Size win = Win();
  rolling->setPosition(Point(win.width / 2, win.height / 2));
  rolling->setScale(S());
  addChild(rolling, 1000);
  // One callback serves two movements in turn: the common roll, then the "goto" movement that
  // stops on a value. The dice values are captured by copy because runTouZi has returned long
  // before either movement ends.
  rolling->getAnimation()->setMovementEventCallFunc([this, first, second](engine::Armature* a,
                                                                          engine::MovementEventType type,
                                                                          const std::string& movement) {
    if (type == engine::MovementEventType::START) return;
    const engine::Size size = Win();
    if (movement == "Animation") {
      // The first roll is over: this die shows the first value, a second one the other.
      a->setPosition(Point(size.width / 2 - 60, size.height / 2));
      // Playing on the same armature keeps this callback attached, so the end of the "goto"
      // movement comes back here, fails the name test and reaches the removal below. The second
      // die removes itself through PlayThenRemove.
      a->getAnimation()->play(Goto(first), -1, -1, 0);
      if (engine::Armature* other = PlayThenRemove("touzi", Goto(second))) {
        other->setPosition(Point(size.width / 2 + 60, size.height / 2));
        other->setScale(S());
        addChild(other, 1000);
      }
      return;
    }
    a->getAnimation()->stop();
    a->removeFromParentAndCleanup(true);
  });
  rolling->getAnimation()->play("Animation", -1, -1, 1);
}

void CTYGBK::showTouZi(int first, int second) {
  if (!IsDie(first) || !IsDie(second)) {
    Kestov::MyLogError("TYG", "still dice: refused %d and %d", first, second);
    return;
  }
  const engine::Size win = Win();
  const int values[2] = {first, second};
  const int tags[2] = {kTagDie1, kTagDie2};
  for (int i = 0; i < 2; ++i) {
    // The old die goes first, so a repeated call replaces the pair instead of stacking another one
    // on it.
    removeChildByTag(tags[i]);
    char frame[16];
    // The frame name is the value followed by a 4: a die of 3 uses "34.png".
    std::snprintf(frame, sizeof frame, "%d4.png", values[i]);
    engine::Sprite* die = engine::Sprite::createWithSpriteFrameName(frame);
    if (!die) continue;
    die->setPosition(Point(win.width / 2 + (i == 0 ? -60 : 60), win.height / 2));
    addChild(die, 1000, tags[i]);
  }
}

// ---- the deal ----

void CTYGBK::DealtTo(int k, int* recipient, int* card) const {
  // Worked example: dice 0x53 add up to 8, so d is 0 and start is 3. Cards k = 0 to 3 then go to
  // recipients 3, 0, 1, 2 as their first card, and k = 4 to 7 go round in the same order as their
  // second.
  const int d = ((m_dice & 0xF) + (m_dice >> 4)) % 4;
  const int start = (d + 3) % 4;  // d 1 the banker, 2 出门, 3 天门, 0 末门
  *recipient = (start + k % 4) % 4;
  *card = k / 4;
}

// Inverts DealtTo by trying all eight deal positions; with dice 0x53 the banker's second card is
// found at k = 5. The result depends on the current m_dice, so the dice must not change while
// cards dealt with them are still to be revealed. Recipients 0 to 3 with card 0 or 1 always match;
// other arguments fall through to 0.
int CTYGBK::DealtIndex(int recipient, int card) const {
  for (int k = 0; k < 8; ++k) {
    int r = 0, c = 0;
    DealtTo(k, &r, &c);
    if (r == recipient && c == card) return k;
  }
  return 0;
}

Point CTYGBK::CardPlace(int recipient, int card, bool localIsBanker, bool dealing) const {
  const engine::Size win = Win();
  // Recipient 0 is the banker: below the centre when the local player holds the bank, otherwise at
  // the top edge. Recipients 1 to 3 are placed relative to their door sprite.
  if (recipient == 0) {
    if (localIsBanker) return Point(win.width / 2 + (card == 0 ? -60 : 60), win.height / 2 - 80);
    const float dx = dealing ? 50 : 60;
    return Point(win.width / 2 + (card == 0 ? -dx : dx), win.height - 100);
  }
  const engine::Sprite* door = m_doors[recipient - 1];
  if (!door) return Point(0, 0);
  const engine::Size size = door->getContentSize();
  // A still layout uses the banker's spacing for everyone. For a door at x 400 and 200 wide the
  // cards land at 330 and 410 with it, and at 335 and 405 while dealing to a player who is not the
  // banker.
  const bool banker = localIsBanker || !dealing;
  const float x = card == 0 ? door->getPositionX() + size.width / 4 - (banker ? 120 : 115)
                            : door->getPositionX() + 3 * size.width / 4 - (banker ? 140 : 145);
  return Point(x, door->getPositionY() + size.height / 6);
}

// Appends the cards in dealing order, waiting above the top edge of the screen, so an index into
// m_dealt is the k of DealtTo. A sprite that fails is skipped and would shift every later index,
// which is why both callers give up unless the list holds exactly eight.
void CTYGBK::LayFaceDown(int z) {
  const engine::Size win = Win();
  for (int k = 0; k < 8; ++k) {
    engine::Sprite* card = engine::Sprite::create(kFaceDown);
    if (!card) continue;
    card->setAnchorPoint(Point(0.5f, 0.75f));
    card->setScale(0.8f);
    card->setPosition(Point(win.width / 2, win.height + card->getContentSize().height + 20));
    addChild(card, z);
    m_dealt.push_back(card);
  }
}

void CTYGBK::pickCard(int, const Hand& banker, const Hand& door1, const Hand& door2, const Hand& door3,
                      int localChair) {
  // Clearing first stops a deal still in progress and empties m_dealt; otherwise LayFaceDown would
  // append to the old cards and the size check would fail.
  clearPickCard();
  m_localChair = localChair;
  m_hands[0] = banker;
  m_hands[1] = door1;
  m_hands[2] = door2;
  m_hands[3] = door3;
  // Taken once for the whole deal, so all eight cards follow the same layout even if the bank
  // changes hands while the timer runs.
  m_dealLocalIsBanker = LocalIsBanker();
  LayFaceDown(1000);
  if (m_dealt.size() != 8) {
    clearPickCard();  // a card that cannot be made: no deal from a short list
    return;
  }
  // The banker's two deal positions are remembered for opCardToZhuang, which moves those cards
  // separately from the doors' cards.
  m_bankerCards[0] = DealtIndex(0, 0);
  m_bankerCards[1] = DealtIndex(0, 1);
  m_cardsLeft = 8;
  // DealOne sends one card per tick; the interval equals the flight time, so a card lands about
  // when the next one leaves.
  schedule(schedule_selector(CTYGBK::DealOne), 0.3f);
}

void CTYGBK::DealOne(float) {
  if (m_cardsLeft <= 0 || m_dealt.size() != 8) {
    unschedule(schedule_selector(CTYGBK::DealOne));
    m_cardsLeft = 0;
    return;
  }
  // Counts upwards while m_cardsLeft counts down: 8 left is card 0, 1 left is card 7.
  const int k = 8 - m_cardsLeft;
  int recipient = 0, card = 0;
  DealtTo(k, &recipient, &card);
  m_dealt[static_cast<size_t>(k)]->runAction(
      engine::MoveTo::create(0.3f, CardPlace(recipient, card, m_dealLocalIsBanker, true)));
  Sound("GameSound/tuiyiguo/sendCard.mp3");
  // The timer stops itself with the last card, so no further tick is needed to end the deal.
  if (--m_cardsLeft == 0) unschedule(schedule_selector(CTYGBK::DealOne));
}

// Puts the finished deal on the table at once, without timer, flight or sound. The hands are
// stored just as in pickCard, so either reveal can follow. Whether the local player is the banker
// comes from the caller here.
void CTYGBK::setCardDate(const Hand& banker, const Hand& door1, const Hand& door2, const Hand& door3,
                         bool localIsBanker) {
  clearPickCard();
  m_hands[0] = banker;
  m_hands[1] = door1;
  m_hands[2] = door2;
  m_hands[3] = door3;
  m_dealLocalIsBanker = localIsBanker;
  LayFaceDown(999);
  if (m_dealt.size() != 8) {
    clearPickCard();
    return;
  }
  m_bankerCards[0] = DealtIndex(0, 0);
  m_bankerCards[1] = DealtIndex(0, 1);
  for (int k = 0; k < 8; ++k) {
    int recipient = 0, card = 0;
    DealtTo(k, &recipient, &card);
    m_dealt[static_cast<size_t>(k)]->setPosition(CardPlace(recipient, card, localIsBanker, false));
  }
}

void CTYGBK::clearPickCard() {
  // The deal's timer goes with the cards: a stop, a new game or a reconnect mid-deal
  // never deals from an empty list.
  unschedule(schedule_selector(CTYGBK::DealOne));
  m_cardsLeft = 0;
  // Removal with cleanup also stops the card's running actions, so the reveal callbacks waiting in
  // them, which index m_dealt, do not fire after the list is emptied. The list is cleared straight
  // after because its raw pointers do not keep the sprites alive.
  for (engine::Sprite* card : m_dealt) card->removeFromParentAndCleanup(true);
  m_dealt.clear();
  for (engine::Armature* effect : m_effects) effect->removeFromParentAndCleanup(true);
  m_effects.clear();
}

// ---- reveals ----

void CTYGBK::ShowFace(int index, uint8_t card) {
  // The index arrives from delayed actions, so it is checked against the list as it is at that
  // moment.
  if (index < 0 || static_cast<size_t>(index) >= m_dealt.size()) return;
  if (!IsGameCard(card)) {
    Kestov::MyLogError("TYG", "reveal: refused card byte 0x%02x", card);
    return;  // stays face-down
  }
  if (engine::Texture2D* face = engine::TextureCache::getInstance()->addImage(TYGLogic::getCard(card)))
    m_dealt[static_cast<size_t>(index)]->setTexture(face);
}

// The hand's name picks both the file and the armature inside it: a value 8 with a value 12 gives
// "tiangang", hence "game/tuiyiguo/eff/tiangang.csb". The effect is kept in m_effects and stays
// until clearPickCard takes it away. If the armature cannot be created, the voice is left out too.
void CTYGBK::ShowHandEffect(int recipient, const Point& at, bool voice) {
  const Hand& hand = m_hands[recipient];
  const std::string name = TYGLogic::getCardPoint(hand.cards[0], hand.cards[1], false);
  const std::string file = "game/tuiyiguo/eff/" + name + ".csb";
  engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(file);
  engine::Armature* effect = engine::Armature::create(name);
  if (!effect) return;
  effect->setPosition(at);
  effect->setScale(1.3f);
  addChild(effect, 1001);
  effect->getAnimation()->play("Animation1", -1, -1, 0);
  m_effects.push_back(effect);
  if (voice) Sound(TYGLogic::getCardPoint(hand.cards[0], hand.cards[1], true));
}

// Turns the doors' cards first and the banker's own hand last. It needs a complete deal, since
// m_bankerCards and every k index straight into m_dealt.
void CTYGBK::opCardToZhuang() {
  if (m_dealt.size() != 8) {
    Kestov::MyLogError("TYG", "banker's reveal without eight dealt cards: %zu", m_dealt.size());
    return;
  }
  const engine::Size win = Win();
  // The six door cards turn at once; the last of them in dealing order leads on.
  int last = -1;
  for (int k = 0; k < 8; ++k) {
    int recipient = 0, card = 0;
    DealtTo(k, &recipient, &card);
    // Usually 7; when the banker is dealt the eighth card, as with a dice sum of 6, it is 6.
    if (recipient != 0) last = k;
  }
  for (int k = 0; k < 8; ++k) {
    int recipient = 0, card = 0;
    DealtTo(k, &recipient, &card);
    if (recipient == 0) continue;
    const uint8_t face = m_hands[recipient].cards[card];
    engine::Sprite* sprite = m_dealt[static_cast<size_t>(k)];
    std::vector<engine::FiniteTimeAction*> steps = {
        HalfTurn(0.3f), engine::CallFunc::create([this, k, face] { ShowFace(k, face); }), TurnBack(0.3f)};
    // Only one card carries the continuation, so the door effects and the banker's moves start
    // once and after all six flips.
    if (k == last) {
      steps.push_back(engine::DelayTime::create(0.2f));
      steps.push_back(engine::CallFunc::create([this, win] {
        for (int door = 1; door <= kDoors; ++door) {
          if (m_doors[door - 1]) ShowHandEffect(door, m_doors[door - 1]->getPosition(), false);
        }
        engine::Sprite* first = m_dealt[static_cast<size_t>(m_bankerCards[0])];
        engine::Sprite* second = m_dealt[static_cast<size_t>(m_bankerCards[1])];
        const Point firstAt(win.width / 2 - 60, win.height / 2 - 80);
        const Point secondAt(win.width / 2 + 60, win.height / 2 - 80);
        // The banker's cards leave their deal z for 8 to 15, still above the dim layer at 0. The
        // second card was dealt four places after the first, so it ends up higher and covers the
        // first when it slides over it.
        first->setZOrder(m_bankerCards[0] + 8);
        second->setZOrder(m_bankerCards[1] + 8);
        // The first card grows while it travels, then shrinks back between 1.4 and 1.7 seconds,
        // around the time the second card lies over it.
        first->runAction(engine::Spawn::create(engine::MoveTo::create(0.6f, firstAt),
                                               engine::ScaleTo::create(0.3f, 1.2f)));
        first->runAction(
            engine::Sequence::create(engine::DelayTime::create(1.4f), engine::ScaleTo::create(0.3f, 1.0f)));
        // The slam.
        engine::LayerColor* dim = engine::LayerColor::create(engine::Color4B(0, 0, 0, 127));
        addChild(dim, 0, kTagDim);
        // Copied into locals so the lambdas hold plain values; they run after this callback has
        // returned.
        const uint8_t firstFace = m_hands[0].cards[0], secondFace = m_hands[0].cards[1];
        const int firstIndex = m_bankerCards[0], secondIndex = m_bankerCards[1];
        // The second card arrives at 0.3 s, flips from 0.6 to 1.0, and covers the first at 1.5.
        // The first card's face is swapped under that cover, without a flip of its own. The second
        // then slides back, and the hand's effect and voice follow at 1.8 s.
        second->runAction(engine::Sequence::create(
            engine::Spawn::create(engine::MoveTo::create(0.3f, secondAt),
                                  engine::ScaleTo::create(0.3f, 1.2f)),
            engine::DelayTime::create(0.3f), HalfTurn(0.2f),
            engine::CallFunc::create([this, secondIndex, secondFace] { ShowFace(secondIndex, secondFace); }),
            TurnBack(0.2f), engine::DelayTime::create(0.3f), engine::MoveTo::create(0.2f, firstAt),
            engine::CallFunc::create([this, firstIndex, firstFace] { ShowFace(firstIndex, firstFace); }),
            engine::Spawn::create(engine::MoveTo::create(0.2f, secondAt),
                                  engine::ScaleTo::create(0.3f, 1.0f)),
            engine::CallFunc::create(
                [this, win] { ShowHandEffect(0, Point(win.width / 2, win.height / 2 - 140), true); })));
      }));
    }
    sprite->runAction(engine::Sequence::create(steps));
  }
}

// Reveals the four hands one after another; RevealHand starts each next step from the end of the
// current hand's action.
void CTYGBK::opCardToNoZhuang() {
  if (m_dealt.size() != 8) {
    Kestov::MyLogError("TYG", "players' reveal without eight dealt cards: %zu", m_dealt.size());
    return;
  }
  RevealHand(0);
}

void CTYGBK::RevealHand(int step) {
  // 出门, 天门, 末门, then the banker; each hand's effect shows as the next starts.
  static const int kOrder[4] = {1, 2, 3, 0};
  // Step 4 ends the chain. The size test matters because each step reads m_dealt by index.
  if (step < 0 || step >= 4 || m_dealt.size() != 8) return;
  const int recipient = kOrder[step];
  const int firstIndex = DealtIndex(recipient, 0), secondIndex = DealtIndex(recipient, 1);
  engine::Sprite* first = m_dealt[static_cast<size_t>(firstIndex)];
  engine::Sprite* second = m_dealt[static_cast<size_t>(secondIndex)];
  const uint8_t firstFace = m_hands[recipient].cards[0], secondFace = m_hands[recipient].cards[1];
  // Read before the action starts, since by the time the card has to return it lies on the first
  // card's place.
  const Point home = second->getPosition();
  // The second card flips, slides over the first, and the first card's face is swapped while
  // hidden. It works because the second was added later at the same z and so draws on top. One
  // hand takes 0.7 seconds. The chain lives in this sprite's action, so removing the cards also
  // ends it.
  second->runAction(engine::Sequence::create(
      HalfTurn(0.2f),
      engine::CallFunc::create([this, secondIndex, secondFace] { ShowFace(secondIndex, secondFace); }),
      TurnBack(0.2f), engine::MoveTo::create(0.2f, first->getPosition()),
      engine::CallFunc::create([this, firstIndex, firstFace] { ShowFace(firstIndex, firstFace); }),
      engine::MoveTo::create(0.1f, home), engine::CallFunc::create([this, step, recipient] {
        const engine::Size win = Win();
        Point at(win.width / 2, win.height - 160);
        // Without a door sprite the effect falls back to the banker's spot at the top.
        if (recipient != 0 && m_doors[recipient - 1])
          at = m_doors[recipient - 1]->getPosition() + Point(0, -20);
        ShowHandEffect(recipient, at, true);
        RevealHand(step + 1);
      })));
}

// ---- settlement ----

void CTYGBK::setAllBet(const unsigned int bets[kDoors][kPlayerSlots]) {
  // Copied, so the net amounts do not depend on the caller's array afterwards. NetOf and BetOfAny
  // read this copy, so it must be filled before showMoveGold.
  for (int door = 0; door < kDoors; ++door)
    for (int chair = 0; chair < kPlayerSlots; ++chair) m_bets[door][chair] = bets[door][chair];
}

void CTYGBK::setGoldChang(const bool doors[kDoors]) { m_doorResults.assign(doors, doors + kDoors); }

// A won door adds its bet and any other door subtracts it: bets of 500, 1000 and 0 with only the
// first door won give -500. Doors without a stored result count as lost, so setGoldChang has to
// come first. Each bet is widened before the minus sign, because negating an unsigned value would
// wrap.
long long CTYGBK::NetOf(int chair) const {
  if (!IsChair(chair)) return 0;
  long long net = 0;
  for (int door = 0; door < kDoors; ++door) {
    const bool won =
        static_cast<size_t>(door) < m_doorResults.size() && m_doorResults[static_cast<size_t>(door)] == 1;
    net += won ? static_cast<long long>(m_bets[door][chair]) : -static_cast<long long>(m_bets[door][chair]);
  }
  return net;
}

Point CTYGBK::BankerPanelPoint() const {
  if (LocalIsBanker()) return m_user->getMyPos();
  return m_user->getZhuangPos() + Point(0, -40);
}

Point CTYGBK::PlaceOfChair(int chair, int localChair) const {
  if (chair == localChair) return m_user->getMyPos();
  return m_user->getUserLocationPos(chair, m_seatTable);
}

void CTYGBK::ShowNet(long long net, bool betAnything, const Point& at) {
  // Someone who bet and came out even still gets a "+0"; someone who did not bet gets nothing.
  if (net == 0 && !betAnything) return;
  const bool plus = net >= 0;
  engine::Node* group = engine::Node::create();
  engine::Sprite* sign = AddSprite(
      group, plus ? "game/tuiyiguo/zhuma/jia.png" : "game/tuiyiguo/zhuma/jian.png", Point(0, 0), Point(0, 0));
  // Only the magnitude is printed: the atlas starts at '0', so it has no glyph for a minus, and
  // the sign is a separate sprite to the left.
  char digits[32];
  std::snprintf(digits, sizeof digits, "%lld", plus ? net : -net);
  engine::LabelAtlas* label = engine::LabelAtlas::create(
      digits, plus ? "game/tuiyiguo/zhuma/winNum.png" : "game/tuiyiguo/zhuma/loseNum.png", 23, 31, '0');
  if (label) {
    label->setAnchorPoint(Point(0, 0));
    label->setPosition(Point(sign ? sign->getContentSize().width : 0, 0));
    group->addChild(label);
  }
  group->setPosition(at);
  addChild(group, 1002);
  group->runAction(
      engine::Sequence::create(engine::MoveBy::create(1.5f, Point(0, 50)), engine::RemoveSelf::create()));
}

void CTYGBK::showMoveGold(const std::string& states, int localChair) {
  m_localChair = localChair;
  ResetDate();
  int sum = 0;
  // Through uint8_t, because a signed char above 127 would count as negative and could cancel
  // other states.
  for (char state : states) sum += static_cast<uint8_t>(state);
  if (sum == 0) return;
  if (!EffectsMuted()) Sound("GameSound/tuiyiguo/chip.mp3");

  const Point bankerAt = BankerPanelPoint();
  // Ten chips per door fly to the banker, whatever the door's result: j 0 to 9 from the first
  // door, 10 to 19 from the second, 20 to 29 from the third.
  for (int j = 0; j < 30; ++j) {
    const int door = j / 10;
    if (!m_doors[door]) continue;
    const engine::Size size = m_doors[door]->getContentSize();
    const int dx = RandomBelow(100) * (RandomBelow(2) ? 1 : -1);
    const int dy = RandomBelow(100) * (RandomBelow(2) ? 1 : -1);
    const Point at = m_doors[door]->getPosition() + Point(size.width / 8 + dx, size.height / 8 + dy);
    engine::Sprite* chip = NewChip(RandomBelow(6) + 1, at, 0.4f);
    if (!chip) continue;
    // The shifts start the doors at different points of the same ten delays: the first chip leaves
    // at 0, 0.4 and 0.8 seconds, and each door still uses every delay from 0 to 0.9 once.
    static const int kShift[kDoors] = {0, 6, 12};
    const float delay = 0.1f * ((j - kShift[door]) % 10);
    chip->runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                             engine::MoveTo::create(0.3f, bankerAt), engine::Hide::create()));
  }

  // Whether a chair bet is read from the bets the settlement was given: the players
  // panel's copy may still hold the last game's.
  if (IsChair(localChair)) ShowNet(NetOf(localChair), BetOfAny(localChair), m_user->getMyPos());
  for (int seat = 0; seat < kSeats; ++seat) {
    const int chair = m_seatTable[seat];
    engine::Sprite* sprite = m_user->getChairSpr(seat);
    if (!IsChair(chair) || !sprite) continue;
    // Seats 0 to 2 show their amount shifted to the right of the seat, the others to the left.
    ShowNet(NetOf(chair), BetOfAny(chair), sprite->getPosition() + Point(seat <= 2 ? 20 : -50, 0));
  }

  for (size_t chair = 0; chair < states.size() && chair < static_cast<size_t>(kPlayerSlots); ++chair) {
    // State 2 marks the chairs that receive chips from the banker; the loop stops at the shorter
    // of the string and the slot count.
    if (static_cast<uint8_t>(states[chair]) != 2) continue;
    const Point to = PlaceOfChair(static_cast<int>(chair), localChair);
    for (int l = 0; l < 10; ++l) {
      engine::Sprite* chip = NewChip(RandomBelow(6) + 1, bankerAt, 0.4f);
      if (!chip) continue;
      // Hidden until its delay is over, so the payout does not lie at the banker beforehand. The
      // first chip leaves at 1.0 s, as the collected ones finish arriving, and the last lands at
      // 2.2 s.
      chip->setVisible(false);
      chip->runAction(engine::Sequence::create(engine::DelayTime::create(1.0f + 0.1f * l),
                                               engine::Show::create(), engine::MoveTo::create(0.3f, to),
                                               engine::Hide::create()));
    }
  }
}

// Tells a balanced result from no bet at all: 500 won on one door and 500 lost on another nets 0
// but is true here.
bool CTYGBK::BetOfAny(int chair) const {
  if (!IsChair(chair)) return false;
  for (int door = 0; door < kDoors; ++door) {
    if (m_bets[door][chair] != 0) return true;
  }
  return false;
}

}  // namespace TYG
