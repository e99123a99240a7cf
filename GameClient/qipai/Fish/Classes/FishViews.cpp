/*
 * Draws what surrounds the fish: the stage picture and its change, the seat panels and waiting
 * signs, the bonus tray, the flying coins and the shakes. StageManager and PlayerManager react to
 * bus events and put their nodes on the table, holding a reference of their own to those they
 * keep. Tray, coins and numbers are put on the table once and remove themselves when their actions
 * end. Seats arrive as chair numbers and are turned into views through MyData before they choose a
 * side or index an array. Views 0 and 1 lie at the bottom left and right, 2 and 3 at the top right
 * and left.
 */
#include "FishViews.h"

#include <cmath>
#include <cstdio>

#include "FishData.h"
#include "FishTable.h"
#include "FishTrack.h"
#include "FishUi.h"
#include "GameEngine/IGameEngine.h"
#include "PaoManager.h"
#include "component/userhead/AsynUserHead.h"
#include "util/Utf8.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/FileUtils.h"

namespace Fish {

namespace {

float W() { return Layout().stretchedWidth; }
float H() { return Layout().stretchedHeight; }
float CX() { return Layout().centerX; }
float CY() { return Layout().centerY; }
// The distance of 190 belongs to a width of 1024 and grows with the table: at 1365 it is about
// 253.
float ColumnOffset() { return W() * 190 / 1024; }

bool TopView(int view) { return view == 2 || view == 3; }

// Gives back both references, the parent's by removal and the manager's own by release, in that
// order so that the node is still alive while it is removed. Null is accepted.
void Remove(engine::Node*& node) {
  if (!node) return;
  node->removeFromParentAndCleanup(true);
  node->release();
  node = nullptr;
}

}  // namespace

// ---- StageManager ----

StageManager::StageManager(GameTable* table) : m_table(table) {
  // Starting the count again makes the first stage notice after entering swap the picture without
  // an animation.
  OnBus(kEvtEnterTable, &m_host, [this](int64_t, int64_t) { m_notices = 0; });
  OnBus(kEvtStageSet, &m_host, [this](int64_t a, int64_t) { onChangeStageNotify(a); });
  // Stage 1 stands in until the server names a stage.
  m_background = createBackground(1);
  if (m_background) {
    m_background->retain();
    if (m_table) m_table->addChild(m_background, 0);
  }
}

StageManager::~StageManager() {
  // Unlinked first, so that no bus event reaches a manager that is being taken apart.
  m_host.Unlink();
  if (m_background) m_background->release();
}

engine::Sprite* StageManager::createBackground(int stage) {
  char path[48];
  std::snprintf(path, sizeof path, "game/fish/img/bg_%d.jpg", stage);
  // A stage the server names without a picture keeps the current one.
  if (!engine::FileUtils::getInstance()->isFileExist(path)) return nullptr;
  engine::Sprite* background = engine::Sprite::create(path);
  if (!background || background->getContentSize().height <= 0) return nullptr;
  // The picture is fitted to the table's height and its width follows in proportion: a height of
  // 640 on a table of 768 gives scale 1.2. This is why a height of zero is refused above.
  background->setScale(H() / background->getContentSize().height);
  background->setPosition(engine::Point(CX(), CY()));
  return background;
}

void StageManager::onChangeStageNotify(int64_t stage) {
  engine::Sprite* next = createBackground(static_cast<int>(stage));
  if (!next) return;
  engine::Sprite* old = m_background;
  next->retain();
  // The new picture goes to -1, below the clip that showAnimation puts at 0, so it comes into view
  // as the old one is wiped away.
  if (m_table) m_table->addChild(next, -1);
  m_background = next;
  // The first notice after entering tells which stage is running and is not a change to be shown.
  // Notices without a usable picture have returned above and do not count.
  const bool first = m_notices++ == 0;
  if (old) {
    if (first) {
      old->removeFromParentAndCleanup(true);
    } else {
      showAnimation(old);
    }
    // Gives up the manager's reference last; during the animation the clip keeps the old picture
    // alive.
    old->release();
  }
}

void StageManager::showAnimation(engine::Sprite* old) {
  if (!m_table) return;
  // The old picture is wiped from right to left. The clip moves left by w in 4 s while the picture
  // inside moves right by w, so the picture seems to stand still and the window slides off it.
  // With w at 1365, the window's right edge stands at about 1024 after one second. Both moves need
  // the same time and distance, or the picture would drift.
  const float w = W();
  engine::Sprite* stencil = FrameSprite("black_1pixel.png");
  stencil->setAnchorPoint(engine::Point(0, 0));
  const engine::Size pixel = stencil->getContentSize();
  if (pixel.width > 0 && pixel.height > 0) stencil->setScale(w / pixel.width, H() / pixel.height);
  engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
  // Held across the change of parent, since removal drops the table's reference.
  old->retain();
  old->removeFromParentAndCleanup(false);
  clip->addChild(old);
  old->release();
  m_table->addChild(clip, 0);
  clip->runAction(engine::Sequence::create(engine::MoveBy::create(4, engine::Point(-w, 0)),
                                           engine::RemoveSelf::create(), nullptr));
  old->runAction(engine::MoveBy::create(4, engine::Point(w, 0)));

  engine::Sprite* wave = FrameSprite("stage_surf.png");
  const engine::Size size = wave->getContentSize();
  if (size.height > 0) wave->setScaleY(H() / size.height);
  wave->setPosition(engine::Point(w + 20, CY()));
  m_table->addChild(wave, 4);
  // The wave has to travel its own width further than the clip, so its time is stretched to keep
  // the same speed of w / 4 per second. With w at 1365 and a width of 273 it takes 4.8 s, staying
  // 20 to the right of the wiping edge all the way.
  const float width = size.width * wave->getScaleX();
  wave->runAction(
      engine::Sequence::create(engine::MoveBy::create(4 / w * (w + width), engine::Point(-(w + width), 0)),
                               engine::RemoveSelf::create(), nullptr));
  engine::Sprite* glow = FrameSprite("stage_surf.png");
  glow->setAnchorPoint(engine::Point(0, 0.5f));
  // Positions in the wave are in its unscaled size, so half the plain height is the middle; the
  // wave's stretch applies to the glow as well.
  glow->setPosition(engine::Point(0, size.height / 2));
  glow->setOpacity(180);
  wave->addChild(glow);
  glow->runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::ScaleTo::create(0.4f, 0.95f, 1.05f), engine::ScaleTo::create(0.4f, 1.05f, 1.05f), nullptr)));
}

// ---- PlayerPanel ----

PlayerPanel* PlayerPanel::create(GameTable* table, int chair) {
  PlayerPanel* panel = new PlayerPanel();
  if (!panel->init(table, chair)) {
    delete panel;
    return nullptr;
  }
  panel->autorelease();
  return panel;
}

engine::Point PlayerPanel::placeOf(int view, const engine::Size& panel, float width, float height) {
  // Beyond a width of 1024 the panels move inwards by a quarter of the extra. At 1365 that is
  // 85.25, so a panel 200 wide has its centre at 185.25 on the left and at 1179.75 on the right.
  const float d = width > 1024 ? (width - 1024) * 0.25f : 0;
  const float y = TopView(view) ? height - panel.height / 2 : panel.height / 2;
  const float x = view == 1 || view == 2 ? width - panel.width / 2 - d : d + panel.width / 2;
  return engine::Point(x, y);
}

bool PlayerPanel::init(GameTable* table, int chair) {
  if (!engine::Node::init()) return false;
  m_chair = chair;
  engine::Sprite* background = FrameSprite("ply_bg.png");
  background->setAnchorPoint(engine::Point(0, 0));
  addChild(background);
  setAnchorPoint(engine::Point(0.5f, 0.5f));
  // placeOf works from this size and returns a centre point, so size and anchor must be set before
  // the position below.
  setContentSize(background->getContentSize());
  const MyData& data = MyData::instance();
  const SeatRecord& seat = data.seat(chair);
  setGold(seat.gold);
  setName(seat.nickname);
  setVip(seat.vip);
  ITablePlayer* player = table ? table->GetTablePlayerByChairId(chair) : nullptr;
  // A missing player and a player without a head both give an empty string, since a std::string
  // cannot be made from a null pointer.
  setHead(player && player->GetHead() ? player->GetHead() : "");
  setPosition(placeOf(data.viewIdFromSeatId(chair), getContentSize(), W(), H()));
  return true;
}

void PlayerPanel::setName(const std::string& name) {
  // The label is replaced, not edited. The pointer has no reference of its own and relies on the
  // panel keeping its child.
  if (m_name) m_name->removeFromParentAndCleanup(true);
  m_name = engine::LabelTTF::create(NameToShortName(name), "arial", 20);
  m_name->setColor(engine::Color3B(71, 224, 211));
  m_name->setPosition(engine::Point(127, 75));
  addChild(m_name);
}

void PlayerPanel::setVip(int level) {
  // The badge is either there or not: going from level 2 to 3 changes nothing, and level 0 or less
  // removes it.
  if (level > 0) {
    if (m_vip) return;
    m_vip = FrameSprite("ply_vip.png");
    m_vip->setPosition(engine::Point(32, 103));
    addChild(m_vip);
  } else if (m_vip) {
    m_vip->removeFromParentAndCleanup(true);
    m_vip = nullptr;
  }
}

void PlayerPanel::setHead(const std::string& head) {
  if (m_head) m_head->removeFromParentAndCleanup(true);
  m_head = engine::ClippingNode::create(FrameSprite("ply_head_mask.png"));
  // The picture shows where the mask's alpha is above one half.
  m_head->setAlphaThreshold(0.5f);
  m_head->setPosition(engine::Point(47, 82));
  m_head->addChild(CAsynUserHead::create(head.c_str(), nullptr));
  addChild(m_head);
}

void PlayerPanel::setGold(int gold) {
  if (m_gold) m_gold->removeFromParentAndCleanup(true);
  // The strip starts at '0' with cells of 17 x 25, so digit d is cell d.
  m_gold = engine::LabelAtlas::create(std::to_string(gold), "game/fish/img/ply_gold_num.png", 17, 25, '0');
  m_gold->setAnchorPoint(engine::Point(0, 0.5f));
  m_gold->setPosition(engine::Point(60, 30));
  addChild(m_gold);
}

// Sends the seat number, not the view; the table converts it when it opens the user info.
void PlayerPanel::onClicked() { Bus().DispatchEvent(kEvtPanelTapped, m_chair); }

// ---- PlayerManager ----

PlayerManager::PlayerManager(GameTable* table) : m_table(table) {
  OnBus(kEvtEnterTable, &m_host, [this](int64_t, int64_t) { onEnterTable(); });
  OnBus(kEvtPlayerEnter, &m_host, [this](int64_t a, int64_t) { onPlayerEnter(a); });
  OnBus(kEvtPlayerLeave, &m_host, [this](int64_t a, int64_t) { onPlayerLeave(a); });
  OnBus(kEvtGoldChanged, &m_host, [this](int64_t a, int64_t b) { onGoldChanged(a, b); });
}

PlayerManager::~PlayerManager() {
  m_host.Unlink();
  for (int view = 0; view < kChairCount; ++view) {
    removePanel(view);
    removeWaiter(view);
  }
}

void PlayerManager::removePanel(int view) {
  // Remove takes a reference to a plain node pointer, so it clears this copy and the array entry
  // has to be cleared separately.
  engine::Node* node = m_panels[static_cast<size_t>(view)];
  Remove(node);
  m_panels[static_cast<size_t>(view)] = nullptr;
}

void PlayerManager::removeWaiter(int view) {
  engine::Node* node = m_waiters[static_cast<size_t>(view)];
  Remove(node);
  m_waiters[static_cast<size_t>(view)] = nullptr;
}

void PlayerManager::addWaiter(int view) {
  // A sign that is already standing is kept, so repeated calls do not stack signs.
  if (m_waiters[static_cast<size_t>(view)] || !m_table) return;
  engine::Sprite* waiter = FrameSprite("pao_wait.png");
  const float half = waiter->getContentSize().height / 2;
  const float x = view == 1 || view == 2 ? CX() + ColumnOffset() : CX() - ColumnOffset();
  waiter->setPosition(engine::Point(x, TopView(view) ? H() - half : half));
  // The sign fades between opacity 180 and 255, one full breath taking 1.5 s.
  waiter->runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::FadeTo::create(0.75f, 180), engine::FadeTo::create(0.75f, 255), nullptr)));
  waiter->retain();
  m_table->addChild(waiter, 9);
  m_waiters[static_cast<size_t>(view)] = waiter;
}

void PlayerManager::onEnterTable() {
  for (int view = 0; view < kChairCount; ++view) {
    // Entering starts with four empty places; the panels follow with the enter events.
    removePanel(view);
    addWaiter(view);
  }
}

void PlayerManager::onPlayerEnter(int64_t chair) {
  if (!IsChair(chair, "panel enter") || !m_table) return;
  const int view = MyData::instance().viewIdFromSeatId(static_cast<int>(chair));
  // Both are cleared first, so a second enter event for the same seat replaces its panel. The new
  // panel reads its content from MyData, which must therefore hold the seat before the event is
  // raised.
  removeWaiter(view);
  removePanel(view);
  PlayerPanel* panel = PlayerPanel::create(m_table, static_cast<int>(chair));
  if (!panel) return;
  panel->retain();
  m_table->addChild(panel, 9);
  m_panels[static_cast<size_t>(view)] = panel;
}

void PlayerManager::onPlayerLeave(int64_t chair) {
  if (!IsChair(chair, "panel leave")) return;
  const int view = MyData::instance().viewIdFromSeatId(static_cast<int>(chair));
  removePanel(view);
  addWaiter(view);
}

void PlayerManager::onGoldChanged(int64_t chair, int64_t gold) {
  if (!IsChair(chair, "panel gold")) return;
  // Without a panel the change is dropped here; a panel created later takes its gold from the
  // store.
  if (PlayerPanel* panel =
          m_panels[static_cast<size_t>(MyData::instance().viewIdFromSeatId(static_cast<int>(chair)))])
    panel->setGold(static_cast<int>(gold));
}

// ---- BonusTray ----

engine::Node* BonusTray::create(GameTable* table, int chair, int gold) {
  // Needs the cannon manager, which exists between the table's onEnter and onExit.
  engine::Point p = table->paoManager()->getPaoPosition(chair);
  // Shifted from the cannon towards the field: down for the top seats, up for the bottom ones.
  p.y += TopView(MyData::instance().viewIdFromSeatId(chair)) ? -150 : 150;
  engine::Node* node = engine::Node::create();
  node->setPosition(p);
  node->setScale(0.3f);
  table->addChild(node, 2);
  // The node goes after 3.6 s and takes the tray and label with it, which ends their endless
  // actions.
  node->runAction(engine::Sequence::create(engine::ScaleTo::create(0.1f, 1), engine::DelayTime::create(3.5f),
                                           engine::RemoveSelf::create(), nullptr));
  engine::Sprite* tray = FrameSprite("bonus_tray.png");
  node->addChild(tray);
  tray->runAction(engine::RepeatForever::create(engine::RotateBy::create(1, 360)));
  engine::LabelAtlas* label =
      engine::LabelAtlas::create(std::to_string(gold), "game/fish/img/fly_gold_num_2.png", 28, 38, '+');
  label->setAnchorPoint(engine::Point(0.5f, 0.5f));
  const float labelWidth = label->getContentSize().width;
  // The number is fitted into the tray less 50, but enlarged at most twice. In a tray 250 wide, a
  // label of 112 gets 200 / 112, about 1.79, while one of 56 would get 3.57 and is held at 2.
  float scale = labelWidth > 0 ? (tray->getContentSize().width - 50) / labelWidth : 2;
  if (scale > 2) scale = 2;
  label->setScale(scale);
  label->setRotation(-30);
  label->runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::RotateTo::create(0.5f, 20), engine::RotateTo::create(0.5f, -20), nullptr)));
  node->addChild(label);
  IGameEngine::shareGameEngine()->PlaySndEffect("game/fish/snd/trayWhirling.mp3");
  return node;
}

// ---- FlyingGold ----

std::vector<FlyingGold::Coin> FlyingGold::layout(const engine::Point& from, int coinValue) {
  // A gold coin stands for 5 and a silver one for 1, with at most 20 coins in all. 23 gives 4 gold
  // and 3 silver; 99 gives 19 gold and has room for just 1 of its 4 silver; from 100 on there are
  // 20 gold.
  int g = coinValue / 5;
  int k = 0;
  if (g > 19) {
    g = 20;
  } else {
    k = coinValue % 5;
    if (g + k > 20) k = 20 - g;
  }
  // A negative value from the server throws nothing.
  if (g < 0) g = 0;
  if (k < 0) k = 0;
  const int total = g + k;
  // Up to six coins stand in one row. More are split into two, with an odd coin going to the upper
  // row: 7 becomes 4 and 3.
  const int columns = total < 7 ? total : (total + 1) / 2;
  const int rows = total < 7 ? 1 : 2;
  std::vector<Coin> coins;
  for (int r = 0; r < rows; ++r) {
    for (int i = 0; i < columns; ++i) {
      // Counts the coins from 1 across both rows, so the gold ones come first and the empty last
      // place of an odd total is skipped.
      const int j = i + 1 + r * columns;
      if (j > total) continue;
      Coin coin;
      // Centres the row on the starting point: four columns stand at -75, -25, 25 and 75. Two rows
      // lie 25 above and 25 below it, a single row right on it.
      coin.x = from.x + (static_cast<float>(i) + 0.5f) * 50 - static_cast<float>(columns * 50 / 2);
      coin.y = from.y + (rows == 1 ? 25 : 50) - (static_cast<float>(r) + 0.5f) * 50;
      coin.gold = j <= g;
      // Close to 0.05 s per column, slightly less towards the end: column 9 waits about 0.43 s.
      // Coins above each other start together.
      coin.delay = std::sin(static_cast<float>(i) * 0.05f);
      coins.push_back(coin);
    }
  }
  return coins;
}

void FlyingGold::createBatch(GameTable* table, int chair, const engine::Point& from, int coinValue,
                             int gold) {
  const engine::Point to = table->paoManager()->getPaoPosition(chair);
  // The coins follow coinValue, while the printed number is gold; the two are independent.
  for (const Coin& coin : layout(from, coinValue)) createOne(table, coin, to);
  createNumber(table, chair, from, gold);
}

void FlyingGold::createOne(GameTable* table, const Coin& coin, const engine::Point& to) {
  std::vector<std::string> frames;
  for (int i = 0; i <= 6; ++i)
    frames.push_back(std::string("fly_gold_") + (coin.gold ? "2_" : "1_") + std::to_string(i) + ".png");
  // Gold and silver need separate names because the cache looks at nothing but the name.
  // GameTable::onExit drops both.
  engine::Animation* animation =
      SharedAnimation(coin.gold ? "fish_FlyingGold" : "fish_FlyingSilver", frames, 0.1f);
  engine::Sprite* sprite = engine::Sprite::create();
  sprite->setPosition(engine::Point(coin.x, coin.y - 50));
  sprite->setScale(0);
  table->addChild(sprite, 2);
  sprite->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
  // After its delay the coin pops up to 50 above its place, settles back, rests and flies to the
  // cannon, 1.3 s in all. Its removal also ends the endless frame animation started above.
  sprite->runAction(engine::Sequence::create(
      engine::DelayTime::create(coin.delay),
      engine::Spawn::create(engine::ScaleTo::create(0.2f, 1.5f),
                            engine::MoveTo::create(0.2f, engine::Point(coin.x, coin.y + 50)), nullptr),
      engine::EaseBackInOut::create(engine::MoveTo::create(0.4f, engine::Point(coin.x, coin.y))),
      engine::DelayTime::create(0.3f), engine::MoveTo::create(0.4f, to), engine::RemoveSelf::create(),
      nullptr));
}

void FlyingGold::createNumber(GameTable* table, int chair, const engine::Point& from, int gold) {
  const bool local = chair == MyData::instance().localChair();
  engine::LabelAtlas* label = engine::LabelAtlas::create(
      "+" + std::to_string(gold),
      local ? "game/fish/img/fly_gold_num_2.png" : "game/fish/img/fly_gold_num_1.png", 28, 38, '+');
  label->setAnchorPoint(engine::Point(0.5f, 0.5f));
  label->setPosition(engine::Point(from.x, from.y + 50));
  label->setScale(0);
  table->addChild(label, 2);
  // The number grows, stands and fades within 0.9 s.
  label->runAction(engine::Sequence::create(
      engine::EaseBackInOut::create(engine::ScaleTo::create(0.2f, 1.2f)), engine::DelayTime::create(0.5f),
      engine::FadeOut::create(0.2f), engine::RemoveSelf::create(), nullptr));
}

// ---- shake ----

void effect_shakeNode(engine::Node* node, float delay) {
  // Every push is followed by its exact opposite, so the node ends where it began. The pushes get
  // weaker, and the twelve steps last 0.6 s after the delay.
  const engine::Point moves[] = {{10, 40}, {6, 30}, {4, 16}, {3, 12}, {2, 8}, {1, 4}};
  std::vector<engine::FiniteTimeAction*> steps;
  steps.push_back(engine::DelayTime::create(delay));
  for (const engine::Point& move : moves) {
    steps.push_back(engine::MoveBy::create(0.05f, move));
    steps.push_back(engine::MoveBy::create(0.05f, engine::Point(-move.x, -move.y)));
  }
  node->runAction(engine::Sequence::create(steps));
}

void effect_shakeScreen(float delay) {
  // Moves the whole running scene, menus and dialogs in it included; without a scene nothing
  // happens.
  if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene())
    effect_shakeNode(scene, delay);
}

}  // namespace Fish
