/*
 * Builds the table's node tree once in init() and afterwards moves, shows or refills those nodes
 * as callers report the banker, queue, bet totals and phase. Input runs the other way: buttons and
 * door touches become request messages, and the display waits for a later call rather than
 * changing on the press. The chosen chip is held as the position of m_marker, whose visibility
 * also decides whether a door touch is accepted. Layout methods compare chairs with m_banker, so
 * the banker must be set first; likewise the queue and trend data must be stored before their
 * panels are created.
 */
#include "TYGBK.h"

#include <cstdio>

#include "GameEngine/IAgent.h"
#include "GameEngine/ITablePlayer.h"
#include "TYG/tyg_messages.h"
#include "TYGChips.h"
#include "TYGScreen.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Armature.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Node.h"
#include "engine/ProgressTimer.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"
#include "engine/Touch.h"
#include "engine/Types.h"
#include "util/Checked.h"
#include "util/MyLog.h"

using engine::Point;

namespace TYG {

namespace {

const char* const kDoorFiles[kDoors] = {"game/tuiyiguo/bk/chumen.png", "game/tuiyiguo/bk/tianmen.png",
                                        "game/tuiyiguo/bk/momen.png"};
const char* const kChipSheet = "game/tuiyiguo/zhuma/zhuma.plist";
// Names the image behind both the chip frames and the batch node made in init(). They must stay
// the same file, because a batch node draws children from a single texture.
const char* const kChipTexture = "game/tuiyiguo/zhuma/zhuma.png";

// The sheets the board loads at construction and drops at destruction.
std::vector<std::string> Sheets() {
  std::vector<std::string> sheets = {"game/tuiyiguo/touzi/touzi0.plist",
                                     "game/tuiyiguo/eff/KAISHIXIAZHU0.plist", "game/tuiyiguo/eff/KSFP0.plist",
                                     "game/tuiyiguo/eff/tongpei20.plist",
                                     "game/tuiyiguo/eff/tongsha000.plist"};
  // Each hand effect adds one more sheet: a name X becomes game/tuiyiguo/eff/X0.plist.
  for (const char* name : kHandEffects)
    sheets.push_back(std::string("game/tuiyiguo/eff/") + name + "0.plist");
  return sheets;
}

// The format must hold exactly one long long conversion, since the argument is passed at that
// width; int and unsigned values are widened on the way in. For example "%02lld" with 7 gives
// "07". Text beyond 63 characters is cut.
std::string Format(const char* format, long long value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// Ties together what one whole-table effect needs: the file to load, the armature inside it, the
// movement to play and an optional sound, where null means silent.
struct EffectFile {
  const char* file;
  const char* armature;
  const char* movement;
  const char* sound;
};
// Indexed by the kind given to showAnimationEffects, so the rows must keep the order of the Effect
// enum: 0 banker pays all, 1 banker takes all, 2 start betting, 3 start dealing.
const EffectFile kEffects[4] = {
    {"game/tuiyiguo/eff/tongpei2.csb", "tongpei2", "tongpei", "GameSound/tuiyiguo/CrdModle/AllFail.mp3"},
    {"game/tuiyiguo/eff/tongsha00.csb", "tongsha00", "tongsha", "GameSound/tuiyiguo/CrdModle/AllKill.mp3"},
    {"game/tuiyiguo/eff/KAISHIXIAZHU.csb", "KAISHIXIAZHU", "Animation1", nullptr},
    {"game/tuiyiguo/eff/KSFP.csb", "KSFP", "Animation1", nullptr},
};

}  // namespace

// The three panel pointers are shared by all boards and own nothing; the board owns the panels as
// children. The static clear functions in the header null them, so that the next Create call does
// not try to remove a panel that has already gone.
TongJi* CTYGBK::m_tongjilist = nullptr;
ZhuangList* CTYGBK::m_shangzhuanglist = nullptr;
otheruser* CTYGBK::m_wanjialist = nullptr;

// Returns an autoreleased board, so the caller must add it to a parent or retain it. When init()
// fails the board is deleted here, which also runs the destructor and drops the sheets the
// constructor loaded.
CTYGBK* CTYGBK::create() {
  CTYGBK* board = new CTYGBK();
  if (!board->init()) {
    delete board;
    return nullptr;
  }
  board->autorelease();
  return board;
}

// The frames are loaded here and not in init() because the chip buttons are created from frame
// names and need the cache filled beforehand.
CTYGBK::CTYGBK() {
  engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
  for (const std::string& sheet : Sheets()) cache->addSpriteFramesWithFile(sheet);
  cache->addSpriteFramesWithFile(kChipSheet, kChipTexture);
}

CTYGBK::~CTYGBK() {
  engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
  // Sheets() builds the same list for loading and for dropping, so the two stay matched. The chip
  // sheet is handled apart because it is loaded with an explicit texture.
  for (const std::string& sheet : Sheets()) cache->removeSpriteFramesFromFile(sheet);
  cache->removeSpriteFramesFromFile(kChipSheet);
  // The panels live on this board: they go with it.
  m_tongjilist = nullptr;
  m_shangzhuanglist = nullptr;
  m_wanjialist = nullptr;
}

// Every button made here reports to OnButton, which tells them apart by tag, so tags must be
// unique among the buttons. Returns null when the button cannot be created; callers keep that null
// and test it before use.
CButton* CTYGBK::AddButton(const char* file, int tag, const Point& at, float scale) {
  CButton* button = CButton::create(file);
  if (!button) return nullptr;
  button->m_nPressStyle = 2;
  button->setTag(tag);
  button->setScale(scale);
  button->setAnchorPoint(Point(0.5f, 0.5f));
  button->setPosition(at);
  button->setPriority(2);
  button->setButtonEvent(CButton::BtEvent_ReleasedInside, this, menu_selector(CTYGBK::OnButton));
  addChild(button);
  return button;
}

// Fails only if the base layer, the user node or the chip layer cannot be made. Other pictures and
// buttons may be missing, which is why later methods test those pointers.
bool CTYGBK::init() {
  if (!engine::Layer::init()) return false;
  const engine::Size win = Win();
  const float W = win.width, H = win.height, s = S(), sW = SW(), sH = SH();
  AddSprite(this, "game/tuiyiguo/bk/bg.png", Point(W / 2, H / 2), Point(0.5f, 0.5f));
  AddSprite(this, "game/tuiyiguo/bk/logo.png", Point(W / 2, H / 2), Point(0.5f, 0.5f));

  // The marker starts at the x of the second chip button (i = 1 in the loop below), so chip 2 is
  // the one selected before any press.
  m_marker = AddSprite(this, "game/tuiyiguo/zhuma/xuanzhong.png", Point(W / 3 + 10 + 84, 80 * sH),
                       Point(0.5f, 0.5f), 1);
  if (m_marker) {
    m_marker->setScale(0.8f);
    m_marker->setVisible(false);
  }
  // The tag doubles as the chip id, 1 to 6, and the board's other tags begin at 7, which lets
  // OnButton recognise a chip by range. Chip 3, for instance, has i = 2 and sits at W / 3 + 178.
  // The buttons stay hidden and disabled until setZhuMaVis(true).
  for (int i = 0; i < 6; ++i) {
    CButton* chip = CButton::createWithSpriteFrameName(GetChipFrameName(i + 1).c_str());
    if (!chip) continue;
    chip->m_nPressStyle = 2;
    chip->setTag(i + 1);
    chip->setScale(0.8f);
    chip->setAnchorPoint(Point(0.5f, 0.5f));
    chip->setPosition(Point(W / 3 + 10 + i * 84, 80 * sH));
    chip->setEnabled(false);
    chip->setVisible(false);
    chip->setPriority(2);
    chip->setButtonEvent(CButton::BtEvent_ReleasedInside, this, menu_selector(CTYGBK::OnButton));
    addChild(chip, 1);
    m_chipButtons[i] = chip;
  }
  m_trendButton = AddButton("game/tuiyiguo/bk/tongji.png", kTagTrend, Point(W - 260, H / 2 + 330 * sH), s);
  const float doorX[kDoors] = {W / 2 - 270, W / 2, W / 2 + 270};
  for (int i = 0; i < kDoors; ++i) {
    m_doors[i] = AddSprite(this, kDoorFiles[i], Point(doorX[i], H / 2 + 20 * sH), Point(0.5f, 0.5f));
    // The backing picture is a child of the door, so it follows when the door slides.
    if (m_doors[i]) AddSprite(m_doors[i], "game/tuiyiguo/bk/menbg.png", Point(0, 0), Point(0, 0));
  }
  m_applyButton = AddButton("game/tuiyiguo/bk/shangzhuang.png", kTagApply, Point(260 * sW, 590 * sH), 1);
  m_leaveButton = AddButton("game/tuiyiguo/bk/xiazhuang.png", kTagLeaveQueue, Point(200 * sW, 200 * sH), 1);
  if (m_leaveButton) m_leaveButton->setVisible(false);
  m_rechargeButton = AddButton("game/tuiyiguo/bk/qvqian.png", kTagRecharge, Point(W, 0), s);
  if (m_rechargeButton) m_rechargeButton->setAnchorPoint(Point(1, 0));

  // Later methods use m_user without a null test, so a board without it must not leave init().
  m_user = TYGUser::create();
  if (!m_user) return false;
  addChild(m_user);
  const int zero[kDoors] = {0, 0, 0};
  const unsigned int none[kDoors] = {0, 0, 0};
  // These first calls also create the number labels on the doors; later calls find them by tag and
  // only change text and visibility.
  addAllBetxinxi(zero);
  adduserBetxinxi(none, false);
  m_turnMarker = AddSprite(this, "game/tuiyiguo/bk/zhuangidx.png", Point(W / 2, H + 20), Point(0.5f, 0.5f));
  if (m_turnMarker) {
    m_turnMarker->setTag(kTagTurnMarker);
    m_turnMarker->setVisible(false);
  }
  // The 29 is a starting capacity and not a limit on chips. At z 999 the chips draw above the
  // phase picture (998) and below the effects (1001) and the panels (1005).
  m_chipLayer = engine::SpriteBatchNode::create(kChipTexture, 29);
  if (!m_chipLayer) return false;
  m_chipLayer->setPosition(Point(0, 0));
  addChild(m_chipLayer, 999);
  scheduleUpdate();
  setTouchEnabled(true);
  // One-by-one mode delivers single touches to onTouchBegan, and onTouchEnded follows only for a
  // touch that onTouchBegan accepted.
  setTouchMode(engine::TouchMode::OneByOne);
  return true;
}

void CTYGBK::OnButton(engine::Ref* sender) {
  auto* button = dynamic_cast<CButton*>(sender);
  if (!button) return;
  const int tag = button->getTag();
  if (tag >= 1 && tag <= 6) {
    // Choosing a chip sends nothing. It moves the marker, and getZhuMaId reads the choice back
    // from there when a bet is made.
    if (m_marker) m_marker->setPosition(button->getPosition());
  } else if (tag == kTagTrend) {
    trelon::MSG_TYG_TongJiList request;
    request.open = true;
    Send(request);
  } else if (tag == kTagRecharge) {
    IAgent::sharedAgent()->GoPay();
  } else if (tag == kTagApply) {
    trelon::MSG_TYG_ZhuangList request;
    request.ask = true;
    Send(request);
  } else if (tag == kTagLeaveQueue) {
    trelon::MSG_TYG_VILLAGE request;
    request.join = false;
    Send(request);
  }
}

void CTYGBK::update(float dt) {
  if (m_touchCooldown > 0) m_touchCooldown -= 0.1f;  // per frame, whatever the frame time
  // The doors slide for 0.3 s when the banker changes, so the phase picture is put back 170 below
  // the middle door every frame to travel with it.
  if (engine::Node* phase = getChildByTag(kTagPhase)) {
    if (m_doors[1]) phase->setPosition(m_doors[1]->getPosition() + Point(0, -170));
  }
  if (m_clockSeconds > 0) {
    // The server's seconds may be as large as an int: the float rounds past it.
    const int before = Kestov::ClampTo<int>(m_clockSeconds);
    m_clockSeconds -= dt;
    if (m_clockSeconds < 0) m_clockSeconds = 0;
    const int now = Kestov::ClampTo<int>(m_clockSeconds);
    // The label is rewritten only when the whole-second value changes, not on every frame. The
    // tick sounds on the same change, during the last three seconds but not on reaching zero.
    if (now != before) {
      if (m_clockSeconds > 0 && m_clockSeconds <= 3) Sound("GameSound/tuiyiguo/clock.mp3");
      if (m_clock) m_clock->setString(Format("%02lld", now));
    }
  }
}

// ---- touches: bets on the doors ----

bool CTYGBK::onTouchBegan(engine::Touch* touch, engine::Event*) {
  // The cool-down is set to 0.8 when a touch is accepted and update() takes off 0.1 per frame, so
  // further bets are refused for about eight frames.
  if (m_touchCooldown > 0) return false;
  // A visible marker means betting is open. setZhuMaVis(false) and ResetDate both hide it, and so
  // both close the doors to touches.
  if (!m_marker || !m_marker->isVisible()) return false;
  const Point at = touch->getLocation();
  for (engine::Sprite* door : m_doors) {
    if (door && HitRect(door, at, Point(0.5f, 0.5f))) {
      m_touchCooldown = 0.8f;
      return true;
    }
  }
  return false;
}

void CTYGBK::onTouchEnded(engine::Touch* touch, engine::Event*) {
  const Point at = touch->getLocation();
  int door = 0;
  // The release point picks the door, not the point where the touch began: pressing on door 1 and
  // letting go on door 2 bets on door 2. The scan runs from the last door down, so where two
  // overlap the higher number wins.
  for (int i = kDoors - 1; i >= 0 && door == 0; --i) {
    if (m_doors[i] && HitRect(m_doors[i], at, Point(0.5f, 0.5f))) door = i + 1;
  }
  trelon::MSG_TYG_GAME_BETDOWN request;
  request.door = door;
  request.chip = getZhuMaId();
  Send(request);
}

// ---- resets ----

void CTYGBK::ResetView() {
  // Puts away the betting controls, the dice and the dim layer, but leaves the chips on the table;
  // ResetDate clears those.
  setZhuMaVis(false);
  setXiaZhuang(false);
  if (m_betBar) m_betBar->setVisible(false);
  removeChildByTag(kTagDie1);
  removeChildByTag(kTagDie2);
  removeChildByTag(kTagDim);
}

// Clears the chips and hides the marker, which also stops new bets. The bet totals keep their
// values here; setGameStaDate resets them for type 4.
void CTYGBK::ResetDate() {
  if (m_marker) m_marker->setVisible(false);
  if (m_chipLayer) {
    // Chips may still be in flight or waiting out a delay, so their actions are stopped before the
    // sprites are removed.
    for (engine::Node* chip : m_chipLayer->getChildren()) chip->stopAllActions();
    m_chipLayer->removeAllChildren();
  }
  // The lists hold plain pointers to sprites owned by the chip layer, so they must be emptied
  // together with it or they would point at freed chips.
  for (std::vector<engine::Sprite*>& list : m_chipLists) list.clear();
}

size_t CTYGBK::CountChips() const { return m_chipLayer ? m_chipLayer->getChildrenCount() : 0; }

// ---- phase picture ----

void CTYGBK::setGameStaDate(int type, int seconds, bool shown) {
  // The picture and its clock are built on the first call and reused afterwards. If the picture
  // cannot be created the call ends here, without starting the clock.
  if (!m_phase) {
    m_phase = engine::Sprite::create("game/tuiyiguo/bk/beting.png");
    if (!m_phase) return;
    m_phase->setTag(kTagPhase);
    m_phase->setScale(0.6f);
    if (m_doors[1]) m_phase->setPosition(m_doors[1]->getPosition() + Point(0, -170));
    addChild(m_phase);
    m_clock = engine::LabelAtlas::create("00", "game/tuiyiguo/bk/timerRes.png", 25, 37, '0');
    if (m_clock) {
      m_clock->setScale(S());
      m_clock->setAnchorPoint(Point(0.5f, 0.5f));
      const engine::Size size = m_phase->getContentSize();
      m_clock->setPosition(Point(size.width - 110, size.height / 2));
      m_phase->addChild(m_clock);
    }
  }
  // Only the remaining time is stored; the label text follows in update() when the whole-second
  // value next changes. A call with 0 seconds hides the clock but not the picture.
  m_clockSeconds = static_cast<float>(seconds);
  if (m_clock) m_clock->setVisible(seconds != 0);
  m_phase->setVisible(shown);
  static const char* const kPictures[5] = {nullptr, "game/tuiyiguo/bk/xinkule.png",
                                           "game/tuiyiguo/bk/luck.png", "game/tuiyiguo/bk/beting.png",
                                           "game/tuiyiguo/bk/stopgame.png"};
  // Only types 1 to 4 have a picture. Any other type still updates the clock and visibility above,
  // and keeps the picture shown before.
  if (type < 1 || type > 4) return;
  if (engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(kPictures[type]))
    m_phase->setTexture(texture);
  m_phase->setZOrder(998);
  if (type == 4) {
    if (m_turnMarker) m_turnMarker->setVisible(false);
    const int zero[kDoors] = {0, 0, 0};
    const unsigned int none[kDoors] = {0, 0, 0};
    addAllBetxinxi(zero);
    adduserBetxinxi(none, false);
    // addAllBetxinxi makes the totals visible as it writes them, so hiding them has to come after
    // the reset to zero.
    for (int i = 0; i < kDoors; ++i) {
      if (engine::LabelAtlas* total = GetTotalLabel(i + 1)) total->setVisible(false);
    }
    ResetDate();
  }
}

// ---- doors and banker ----

void CTYGBK::PlaceDoors(float y) {
  // Moves the doors at once, for setting up a view; moveMenToZhuang and moveMenToNoZhuang slide
  // them to the same heights over 0.3 s.
  for (engine::Sprite* door : m_doors) {
    if (door) door->setPosition(Point(door->getPositionX(), y));
  }
}

// Lays the table out for a local player who is not the banker: doors at the lower height, the
// banker's portrait shown, the apply button at its lower place. The portrait comes from the
// argument, and m_banker is not changed.
void CTYGBK::moveMenToNoZhuang(int bankerChair) {
  const float y = Win().height / 2 + 20 * SH();
  for (engine::Sprite* door : m_doors) {
    if (door) door->runAction(engine::MoveTo::create(0.3f, Point(door->getPositionX(), y)));
  }
  m_user->addZhuangDate(bankerChair, Point(0, 0));
  if (m_applyButton) m_applyButton->setPosition(Point(260 * SW(), 590 * SH()));
}

// The layout for a local banker: doors 90 * SH() higher than in moveMenToNoZhuang, the separate
// banker portrait hidden and the apply button raised by 80 * SH().
void CTYGBK::moveMenToZhuang() {
  const float y = Win().height / 2 + 110 * SH();
  for (engine::Sprite* door : m_doors) {
    if (door) door->runAction(engine::MoveTo::create(0.3f, Point(door->getPositionX(), y)));
  }
  m_user->hideZhuangBg();
  if (m_applyButton) m_applyButton->setPosition(Point(260 * SW(), 670 * SH()));
}

// Here chair is the local player's, compared with m_banker, so the banker has to be set first. A
// local banker also loses the chip buttons; the other branch leaves them as they are, so showing
// them is up to the caller.
void CTYGBK::setViewIsBanker(int chair) {
  const float H = Win().height;
  if (chair == m_banker) {
    PlaceDoors(H / 2 + 110 * SH());
    m_user->hideZhuangBg();
    if (m_applyButton) m_applyButton->setPosition(Point(260 * SW(), 670 * SH()));
    setZhuMaVis(false);
  } else {
    PlaceDoors(H / 2 + 20 * SH());
    m_user->addZhuangDate(m_banker, Point(0, 0));
    if (m_applyButton) m_applyButton->setPosition(Point(260 * SW(), 590 * SH()));
  }
}

void CTYGBK::moveIdx(bool localIsBanker, bool shown) {
  if (!m_turnMarker) return;
  if (localIsBanker) {
    engine::Sprite* mine = m_user->getMySpr();
    // A missing portrait counts as size 0, which puts the marker at (35, 58). With a portrait of
    // 100 by 80 it goes to (85, 138), centred above it.
    const engine::Size size = mine ? mine->getContentSize() : engine::Size(0, 0);
    m_turnMarker->setPosition(Point(35 + size.width / 2, size.height + 58));
  } else {
    m_turnMarker->setPosition(m_user->getZhuangPos() + Point(6, 16));
  }
  m_turnMarker->setVisible(shown);
}

void CTYGBK::setXiaZhuang(bool shown) {
  if (m_leaveButton) m_leaveButton->setVisible(shown);
}

// Replaces the apply button with one showing the right picture, keeping the same tag so OnButton
// treats both alike. It does nothing while there is no banker. The position and the banker's
// portrait follow the same rule as setViewIsBanker.
void CTYGBK::setZhuangButton(bool applied, int chair) {
  if (IsNoChair(m_banker)) return;
  if (m_applyButton) m_applyButton->removeFromParentAndCleanup(true);
  m_applyButton = nullptr;
  Point at(260 * SW(), 590 * SH());
  if (chair == m_banker) {
    at = Point(260 * SW(), 670 * SH());
    m_user->hideZhuangBg();
  } else {
    m_user->addZhuangDate(m_banker, Point(0, 0));
  }
  m_applyButton = AddButton(applied ? "game/tuiyiguo/bk/shenqing.png" : "game/tuiyiguo/bk/shangzhuang.png",
                            kTagApply, at, 1);
}

void CTYGBK::upBankernotice(int kind) {
  // The tag allows one notice at a time: a call made while one is up is dropped. The notice
  // removes itself after 1.3 s.
  if (getChildByTag(kTagNotice)) return;
  const engine::Size win = Win();
  engine::Sprite* notice =
      AddSprite(this, kind == 1 ? "game/tuiyiguo/bk/upzhuangwin.png" : "game/tuiyiguo/bk/upzhuanglost.png",
                Point(win.width / 2, win.height / 2), Point(0.5f, 0.5f), 2000);
  if (!notice) return;
  notice->setTag(kTagNotice);
  notice->runAction(engine::Sequence::create(engine::DelayTime::create(1.3f), engine::RemoveSelf::create()));
}

// The first entry of the queue is the banker, as SetShangZhuangDate takes it, so this is true for
// that chair as well as for those waiting. A negative chair cannot match, because the entries are
// unsigned.
bool CTYGBK::isOnzhuangList(int chair) const {
  for (uint16_t queued : m_queue) {
    if (queued == chair) return true;
  }
  return false;
}

void CTYGBK::SetShangZhuangDate(const std::vector<uint16_t>& queue) {
  m_queue = queue;
  // An empty queue leaves m_banker unchanged; clearing the banker takes a call to setBanker.
  if (!m_queue.empty()) m_banker = m_queue[0];
}

void CTYGBK::setZhuanglistMychair(int chair) {
  if (m_shangzhuanglist) m_shangzhuanglist->setZhuanglistMychair(chair);
}

// ---- panels ----

void CTYGBK::CreateTjList() {
  // The panel is built from m_trend as it stands now, so SetTongJiListDate must come first. An
  // open panel is replaced, not updated in place.
  if (m_tongjilist) m_tongjilist->removeFromParentAndCleanup(true);
  m_tongjilist = TongJi::create(m_trend, Point(0, 0));
  if (m_tongjilist) addChild(m_tongjilist, 1005);
}

void CTYGBK::CreateZhuangList(int chair, int phase) {
  if (m_shangzhuanglist) m_shangzhuanglist->removeFromParentAndCleanup(true);
  // Takes the queue stored by SetShangZhuangDate, so a changed queue needs that call and then this
  // one.
  m_shangzhuanglist = ZhuangList::create(m_queue, chair, phase);
  if (m_shangzhuanglist) addChild(m_shangzhuanglist, 1005);
}

void CTYGBK::CreateUserList(const std::vector<int>& chairs) {
  if (m_wanjialist) m_wanjialist->removeFromParentAndCleanup(true);
  m_wanjialist = otheruser::create(chairs);
  if (m_wanjialist) addChild(m_wanjialist, 1005);
}

// The array parameter is really a pointer to rows, so the caller must supply kTrendRows full rows;
// the copy goes element by element.
void CTYGBK::SetTongJiListDate(const uint16_t codes[kTrendRows][kTrendColumns]) {
  for (int row = 0; row < kTrendRows; ++row)
    for (int column = 0; column < kTrendColumns; ++column) m_trend[row][column] = codes[row][column];
}

// ---- players ----

void CTYGBK::setChangWai() {
  // Counts occupied chairs other than the banker's, so it must be called again whenever a player
  // or the banker changes.
  int count = 0;
  for (int chair = 0; chair < kPlayerSlots; ++chair) {
    if (TYGLogic::m_player[chair] && chair != m_banker) ++count;
  }
  m_user->setChangWaiNum(count);
}

void CTYGBK::setChairUser(int seat, int chair) {
  // A bad seat is ignored, while a bad chair marks the seat as empty with -1. FlightStart uses
  // this table to find where a player's chips set off.
  if (IsSeat(seat)) m_seatTable[seat] = IsChair(chair) ? chair : -1;
}

void CTYGBK::updateAllUserGole(int localChair) {
  // A refresh of the gold: it brings back no banker's portrait the layout hides (the
  // local banker's screen, a banker forced off the bank, a stop).
  engine::Sprite* banker = m_user->getZhuangSpr();
  if (IsChair(m_banker) && banker && banker->isVisible()) m_user->addZhuangDate(m_banker, Point(0, 0));
  if (IsChair(localChair)) {
    if (ITablePlayer* me = TYGLogic::getIPlayer(static_cast<unsigned short>(localChair)))
      m_user->addMyself(me);
  }
}

// ---- chips and bets ----

void CTYGBK::setZhuMaVis(bool shown) {
  for (CButton* chip : m_chipButtons) {
    if (!chip) continue;
    chip->setVisible(shown);
    chip->setEnabled(shown);
  }
  if (m_marker) m_marker->setVisible(shown);
}

// Doors 1 to 3 map to tags 17 to 19 on the door sprite, matching the 17 + i used by
// addAllBetxinxi. Returns null for a bad door, a missing sprite or a label not yet made.
engine::LabelAtlas* CTYGBK::GetTotalLabel(int door) const {
  if (!IsDoor(door) || !m_doors[door - 1]) return nullptr;
  return dynamic_cast<engine::LabelAtlas*>(m_doors[door - 1]->getChildByTag(16 + door));
}

// Same lookup as for the totals, but with tags 20 to 22, so both labels can live on one door.
engine::LabelAtlas* CTYGBK::GetMyBetLabel(int door) const {
  if (!IsDoor(door) || !m_doors[door - 1]) return nullptr;
  return dynamic_cast<engine::LabelAtlas*>(m_doors[door - 1]->getChildByTag(19 + door));
}

void CTYGBK::addAllBetxinxi(const int totals[kDoors]) {
  for (int i = 0; i < kDoors; ++i) {
    if (!m_doors[i]) continue;
    engine::LabelAtlas* label = GetTotalLabel(i + 1);
    if (!label) {
      const engine::Size size = m_doors[i]->getContentSize();
      label = engine::LabelAtlas::create("0", "game/tuiyiguo/zhuma/zhumanum.png", 15, 19, '0');
      if (!label) continue;
      label->setScale(1.3f);
      label->setAnchorPoint(Point(0.5f, 0.5f));
      label->setPosition(Point(size.width / 2, size.height - 16));
      m_doors[i]->addChild(label, 0, 17 + i);
    }
    label->setString(Format("%lld", totals[i]));
    label->setVisible(true);
  }
}

void CTYGBK::adduserBetxinxi(const unsigned int bets[kDoors], bool shown) {
  for (int i = 0; i < kDoors; ++i) {
    if (!m_doors[i]) continue;
    engine::LabelAtlas* label = GetMyBetLabel(i + 1);
    if (!label) {
      const engine::Size size = m_doors[i]->getContentSize();
      label = engine::LabelAtlas::create("0", "game/tuiyiguo/zhuma/zhumanum.png", 15, 19, '0');
      if (!label) continue;
      label->setAnchorPoint(Point(0, 0.5f));
      label->setPosition(Point(size.width / 2, 20));
      m_doors[i]->addChild(label, 0, 20 + i);
      // The caption is anchored by its right edge to the label's left edge, so it ends where the
      // number begins and the number can grow to the right without covering it.
      AddSprite(label, "game/tuiyiguo/zhuma/mybet.png", Point(0, label->getContentSize().height / 2),
                Point(1, 0.5f));
    }
    label->setString(Format("%lld", bets[i]));
    label->setVisible(shown);
  }
}

// Shows how much of the banker's gold the bets already take up. It needs a seated banker, since
// the gold is the full length of the bar, and returns without touching the bar when there is none.
void CTYGBK::upDateprogress(long long total, bool shown, int chair) {
  if (!IsChair(m_banker)) return;
  ITablePlayer* banker = TYGLogic::getIPlayer(static_cast<unsigned short>(m_banker));
  if (!banker) return;
  if (!m_betBar) {
    engine::Sprite* background = engine::Sprite::create("game/tuiyiguo/bk/movebg.png");
    if (!background) return;
    const engine::Size size = background->getContentSize();
    AddLabel(background, "下 注 上 限", 15, Point(size.width / 2, size.height / 2 + 2), Point(0.5f, 0.5f));
    engine::Sprite* bar = engine::Sprite::create("game/tuiyiguo/bk/movetiao.png");
    if (bar) {
      m_progress = engine::ProgressTimer::create(bar);
      m_progress->setType(engine::ProgressTimer::Type::BAR);
      m_progress->setTag(kTagBetBar);
      // A midpoint at the right edge with horizontal change only makes the bar fill from right to
      // left.
      m_progress->setMidpoint(Point(1, 0));
      m_progress->setBarChangeRate(Point(1, 0));
      m_progress->setPosition(Point(size.width / 2, size.height / 2));
      background->addChild(m_progress);
    }
    addChild(background);
    m_betBar = background;
  }
  const float doorHeight = m_doors[1] ? m_doors[1]->getContentSize().height : 0;
  const engine::Size win = Win();
  // The extra 90 for a local banker allows for the raised doors. With a door 200 high the bar sits
  // 140 above the screen's middle, or 230 for the banker.
  m_betBar->setPosition(
      Point(win.width / 2, win.height / 2 + doorHeight / 2 + (chair == m_banker ? 130 : 40)));
  m_betBar->setVisible(shown);
  if (!shown || !m_progress) return;
  // A banker without gold takes no bet: the bar is full as soon as anything lies on a door.
  const long long gold = banker->GetGold();
  // Bets of 2500 against 10000 gold give 25 percent. The division is done in float, as whole
  // numbers would give 0 until the bets reached the gold.
  const float percent =
      gold > 0 ? static_cast<float>(total) / static_cast<float>(gold) * 100 : (total > 0 ? 100 : 0);
  m_progress->setPercentage(percent);
}

// Gives the lower-left corner, which relies on the doors being anchored at their centre: a 200 by
// 160 door at (640, 380) gives (540, 300). The index is not checked, so callers must pass 0 to 2.
engine::Point CTYGBK::DoorCorner(int index) const {
  const engine::Sprite* door = m_doors[index];
  if (!door) return Point(0, 0);
  const engine::Size size = door->getContentSize();
  return door->getPosition() - Point(size.width / 2, size.height / 2);
}

// Picks the landing point of one chip. The corners are read from the doors' present positions on
// each call, and a bad index gives (0, 0).
engine::Point CTYGBK::getRandZhuMapos(int doorIndex) {
  if (doorIndex < 0 || doorIndex >= kDoors) return Point(0, 0);
  ChipPoint corners[kDoors];
  for (int i = 0; i < kDoors; ++i) {
    const Point corner = DoorCorner(i);
    corners[i] = ChipPoint{corner.x, corner.y};
  }
  const ChipPoint at = RandChipPointOnDoor(doorIndex, corners);
  return Point(at.x, at.y);
}

int CTYGBK::getZhuMaId() const {
  if (!m_marker) return 0;
  float x[kChipKinds];
  // A missing button is given an x far off the screen, so it does not coincide with the marker.
  for (int i = 0; i < kChipKinds; ++i) x[i] = m_chipButtons[i] ? m_chipButtons[i]->getPositionX() : -1e9f;
  return FindChipId(x, m_marker->getPositionX());
}

// Adds the chip to the batch layer, which then owns it. Returns null if the frame or the layer is
// missing. The caller sets the anchor and records the chip in m_chipLists.
engine::Sprite* CTYGBK::NewChip(int chipId, const Point& at, float scale) {
  engine::Sprite* chip = engine::Sprite::createWithSpriteFrameName(GetChipFrameName(chipId));
  if (!chip || !m_chipLayer) return nullptr;
  chip->setScale(scale);
  chip->setPosition(at);
  m_chipLayer->addChild(chip);
  return chip;
}

// The local player's chips leave from the chip button. Others leave from their seat: 0 to 2 on the
// left at x = 50, 3 to 6 on the right at W - 90. With sH = 1 the left seats give y = 472, 364, 256
// and the right ones 580, 472, 364, 256. A chair without a seat starts at (40, 580).
engine::Point CTYGBK::FlightStart(int chipId, int chair, int localChair) const {
  if (chair == localChair) {
    if (const CButton* button = GetChipButton(chipId)) return button->getPosition() + Point(-20, -20);
  }
  const float W = Win().width, sH = SH();
  for (int i = 0; i < kSeats; ++i) {
    if (m_seatTable[i] != chair) continue;
    const float x = i <= 2 ? 30 + 20 : W - 110 + 20;
    return Point(x, 560 - ((i + 1) % 4) * 108 * sH + 20);
  }
  return Point(40, 580);
}

void CTYGBK::addMyNoteYards(int door, int chipId, int chair, int localChair) {
  if (!IsDoor(door) || !IsChipId(chipId)) return;
  engine::Sprite* chip = NewChip(chipId, FlightStart(chipId, chair, localChair), 0.6f);
  if (!chip) return;
  // The landing point is where the chip's lower-left corner goes, so the anchor is moved there
  // from the sprite's default centre.
  chip->setAnchorPoint(Point(0, 0));
  m_chipLists[door - 1].push_back(chip);
  chip->runAction(engine::MoveTo::create(0.2f, getRandZhuMapos(door - 1)));
}

// Like addMyNoteYards, but the chip stays hidden for the delay, so several bets can fly one after
// another without piling up at the start. It is created and listed at once, which means CountChips
// includes it and ResetDate can remove it before it flies.
void CTYGBK::addMyNoteYardsOther(int door, int chipId, int chair, int localChair, float delay) {
  if (!IsDoor(door) || !IsChipId(chipId)) return;
  engine::Sprite* chip = NewChip(chipId, FlightStart(chipId, chair, localChair), 0.6f);
  if (!chip) return;
  chip->setAnchorPoint(Point(0, 0));
  chip->setVisible(false);
  m_chipLists[door - 1].push_back(chip);
  chip->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::Show::create(),
                                           engine::MoveTo::create(0.2f, getRandZhuMapos(door - 1))));
}

// Lays out chips for known totals without any flight, for example when the table is rebuilt. It
// adds to what is already there, so old chips have to be cleared first or they would be counted
// twice by eye.
void CTYGBK::addZhuMaSpr(const int totals[kDoors]) {
  for (int door = 0; door < kDoors; ++door) {
    if (totals[door] <= 0) continue;
    for (int chipId : SplitChips(totals[door])) {
      engine::Sprite* chip = NewChip(chipId, getRandZhuMapos(door), 0.7f);
      if (!chip) continue;
      chip->setAnchorPoint(Point(0, 0));
      m_chipLists[0].push_back(chip);  // a rebuild keeps every chip in the first list
    }
  }
}

// ---- effects ----

void CTYGBK::showAnimationEffects(int kind, bool play) {
  // An unknown kind or play = false does nothing at all, which also keeps the index inside the
  // table.
  if (!play || kind < 0 || kind > 3) return;
  const EffectFile& effect = kEffects[kind];
  if (effect.sound) Sound(effect.sound);
  const engine::Size win = Win();
  engine::LayerColor* dim = engine::LayerColor::create(engine::Color4B(0, 0, 0, 127));
  dim->setPosition(Point(0, 0));
  // The tag lets ResetView find and remove the dim layer while the effect is still running.
  addChild(dim, 0, kTagDim);
  engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(effect.file);
  engine::Armature* armature = engine::Armature::create(effect.armature);
  if (!armature) return;
  armature->setPosition(Point(win.width / 2, win.height / 2));
  armature->setScale(1.8f * S());
  addChild(armature, 1001);
  // Any event other than START ends the effect and takes the dim layer with it. The armature is a
  // child of this board, and the captured dim pointer is compared with the tagged child before
  // use, since it may already have been freed.
  armature->getAnimation()->setMovementEventCallFunc(
      [this, dim](engine::Armature* a, engine::MovementEventType type, const std::string&) {
        if (type == engine::MovementEventType::START) return;
        a->getAnimation()->stop();
        a->removeFromParentAndCleanup(true);
        // A reset may have taken the dim layer already.
        if (getChildByTag(kTagDim) == dim) dim->removeFromParentAndCleanup(true);
      });
  armature->getAnimation()->play(effect.movement, -1, -1, 1);
}

}  // namespace TYG
