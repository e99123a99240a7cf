/*
 * Runs a three-seat Dou Di Zhu table on the client: the constructor's listeners turn server
 * messages into calls on the seat views, the top bar, the mission banner and the end panel.
 * m_players is indexed by view with the local seat at 0, while messages carry chairs, which go
 * through GetPlayerByChairId. A hand passes from the deal through calling, game start and plays to
 * its end. The deal animation, m_firstCaller and the delayed show of cards outlive the message
 * that set them, so ClearHandState must run before a new deal, a reset or a restored hand.
 */
#include "LordGame.h"

#include <cstdio>
#include <string>

#include "GameEngine/IGameEngine.h"
#include "GameEngine/IGameModule.h"
#include "GameEngine/ITablePlayer.h"
#include "component/Match/MatchRecords.h"
#include "LordBK.h"
#include "LordGameEnd.h"
#include "LordMission.h"
#include "LordPlayer.h"
#include "LordProtocol.h"
#include "LordTop.h"
#include "UI/Button.h"
#include "UI/UiScale.h"
#include "component/gamerule/GameRulePanel.h"
#include "component/rewardeffect/LHTaskIcon.h"
#include "component/tablechat/ChatBubble.h"
#include "component/tablechat/PhraseChatDlg.h"
#include "component/taskshortcut/TaskShortcut.h"
#include "component/trumpet/TrumpetPanel.h"
#include "engine/extensions.h"
#include "util/MyLog.h"
#include "engine/ActionInstant.h"

namespace {

float S() { return uikit::ScreenScale(); }
float W() { return engine::Director::getInstance()->getWinSize().width; }
float H() { return engine::Director::getInstance()->getWinSize().height; }

// The constructor loads this list and the destructor unloads it, so a sheet added here is covered
// by both.
const char* const kEffectSheets[] = {
    "game/Lord/lordAni/shunzi0.plist",   "game/Lord/lordAni/shunzi1.plist",
    "game/Lord/lordAni/chuntian0.plist", "game/Lord/lordAni/chuntian1.plist",
    "game/Lord/lordAni/feiji0.plist",    "game/Lord/lordAni/huojian0.plist",
    "game/Lord/lordAni/zhadan0.plist",   "game/Lord/lordAni/zhadan1.plist",
    "game/Lord/lordAni/zhadan2.plist",
};

const char* const kPhrases[] = {
    "你的牌打得也太好了！",
    "和你合作真是太愉快了！",
    "快点吧！我等到花儿都谢了！",
    "不怕神一样的对手，就怕猪一样的队友！",
    "投降输一半，速度投降吧！",
    "吐了个槽的，真是一个悲剧呀！",
    "一手烂牌臭到底！",
    "怎么炸弹这么多，我都被炸晕了！",
    "不要吵啦，有什么好吵的，专心玩牌吧！",
    "大清早的，鸡都还没叫，慌什么嘛！",
};

const char kRulesTitle[] = "斗地主";
const char kRulesText[] =
    "基本规则：\n\t\t\t1.火箭：及双王（大王和小王），最大的牌。\n\t\t\t2.炸弹：四张相同数值的牌\n\t\t\t3."
    "单牌：单个牌。\n"
    "\t\t\t4.对牌：数值相同的两张牌。\n\t\t\t5.三张牌：数值相同的三张牌。\n\t\t\t6.三带一：数值相同的三张牌 "
    "+ "
    "一张单牌或一对牌\n\t\t\t7.单顺：五张或更多的连续的单牌。\n\t\t\t8."
    "双顺：三对或更多的连续的对牌。\n\t\t\t9."
    "三顺：二个或更多的连续三张牌。\n\t\t\t10.飞机带翅膀：三顺 + 同数量的单牌或对牌\n\t\t\t11.四带二：四张牌 "
    "+ "
    "两手牌。\n\t\t\t牌型大小：\n\t\t\t1.火箭最大，可以打任意其他牌型。\n\t\t\t2.炸弹比火箭小，比其他牌大。"
    "都是炸弹时按牌面数值比大小。\n\t\t\t3."
    "除火箭和炸弹外，其他牌必须要牌型相同且张数相同才能比大\n小。\n\t\t\t4."
    "单牌按分值比大小，依次是大王 > 小王 > 2 > A > K > Q >\n J > 10 > 9 > 8 > 7 > 6 > 5 > 4 > 3，不分花色。\n"
    "\t\t\t5.对牌、三张都按分值比大小。\n\t\t\t6.顺牌按最大的一张牌的分值比大小。\n\t\t\t7.飞机带翅膀和四带二"
    "按其中的三顺和四张部分来比，带的牌\n不影响大小。";

const char kShareText[] = "一群刁民还想赢过本地主老爷？让你们见识见识本老爷的牌技！";

const char kDealTimer[] = "CLordGame.deal";
// scheduleOnce and unschedule must be given this same key, or the delayed show of cards could not
// be cancelled.
const char kShowCardTimer[] = "CLordGame.showCard";

// Seconds between two cards: a hand of 17 is dealt in about 0.85 s.
constexpr float kDealInterval = 0.05f;
constexpr float kShowCardDelay = 1.0f;

}  // namespace

// ---- module ----

IGameModule* IGameModule_get5001() {
  // A function-local static is built on the first call, so the module exists whenever it is asked
  // for, and later calls return the same one.
  static CTableModuleT<CLordGame> module(trelon::PID_LORD);
  return &module;
}
KESTOV_REGISTER_GAME_MODULE(trelon::PID_LORD, IGameModule_get5001);

// ---- construction ----

CLordGame* CLordGame::create() { return engine::createWith<CLordGame>(&CLordGame::init); }

// The effect sheets are loaded before the listeners are set, so a message that starts an animation
// comes after its frames.
CLordGame::CLordGame() : m_deal(this, kDealTimer, kDealInterval) {
  for (const char* sheet : kEffectSheets)
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
  // Each handler runs only for a message that parses and passes its checks (CALL,
  // AUTO and CHECK_TASK have none).
  Listen<trelon::MSG_LORD_SENDCARD>([this](trelon::MSG_LORD_SENDCARD& m) {
    if (LordProtocol::CheckSendCard(m)) OnSendCardMsg(m);
  });
  Listen<trelon::MSG_LORD_CALL>([this](trelon::MSG_LORD_CALL& m) { OnCallLordMsg(m); });
  Listen<trelon::MSG_LORD_GAMESTART>([this](trelon::MSG_LORD_GAMESTART& m) {
    if (LordProtocol::CheckGameStart(m)) OnGameStartMsg(m);
  });
  Listen<trelon::MSG_LORD_PUSHCARD>([this](trelon::MSG_LORD_PUSHCARD& m) {
    if (LordProtocol::CheckPushCard(m)) OnPushCardMsg(m);
  });
  Listen<trelon::MSG_LORD_SHOWCARD>([this](trelon::MSG_LORD_SHOWCARD& m) {
    if (LordProtocol::CheckShowCard(m)) OnShowCardMsg(m);
  });
  Listen<trelon::MSG_LORD_GAMEEND>([this](trelon::MSG_LORD_GAMEEND& m) {
    if (LordProtocol::CheckGameEnd(m)) OnGameEndMsg(m);
  });
  Listen<trelon::MSG_LORD_AUTO>([this](trelon::MSG_LORD_AUTO& m) { OnAutoMsg(m); });
  Listen<trelon::MSG_LORD_RECONNECT>([this](trelon::MSG_LORD_RECONNECT& m) {
    if (LordProtocol::CheckReconnect(m)) OnReconnectMsg(m);
  });
  Listen<trelon::MSG_LORD_CHECK_TASK>([this](trelon::MSG_LORD_CHECK_TASK& m) { OnTaskFinished(m); });
}

CLordGame::~CLordGame() {
  for (const char* sheet : kEffectSheets)
    engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(sheet);
}

bool CLordGame::init() {
  if (!CTableBase::init(trelon::PID_LORD, 3)) return false;
  const float s = S();
  const float w = W();
  const float h = H();
  // Added first, so that the pieces added after it at the same depth are drawn over the
  // background.
  addChild(CLordBK::create());
  m_top = CLordTop::create();
  m_top->SetEvent([this](const CLordTopEvent& event) { OnTopEvent(event); });
  m_top->SetBaseScore(GetBaseScore());
  addChild(m_top);
  if (!AddSeats()) return false;
  // The cast relies on AddSeats having put a CLordPlayer0 at view 0, so it must stay after that
  // call. The loop then gives this seat to all views, the local one included.
  CLordPlayer0* local = static_cast<CLordPlayer0*>(m_players[0]);
  for (CLordPlayer* seat : m_players) seat->SetLocalSeat(local);

  AddTableButton("game/common/TableButton/Green/Back.png", engine::Point(w - 50, h - 55),
                 [this] { SendLeaveSceneRequest(); });
  AddTableButton("game/common/TableButton/Green/Help.png", engine::Point(w - 145, h - 55),
                 [this] { ShowRules(); });
  CreateVoiceChatBtn(engine::Point(w - 50 * s, h / 2 - 10 * s), "game/common/TableButton/Green/Voice1.png",
                     "game/common/TableButton/Green/Voice2.png");
  if (TaskShortcutButton* chest = TaskShortcutButton::create()) {
    chest->setPosition(w - 90 * s, h / 2 - 110 * s);
    addChild(chest);
  }
  AddTableButton("game/common/TableButton/Green/Chat.png", engine::Point(w - 245, h - 55),
                 [this] { PumpChatDlg(); });

  MatchResData resources;
  resources.awardGamePicture = "game/Lord/matchName.png";
  CreateMatchPanel(engine::Point(107 * s, h - 40 * s), resources);
  CreateKMatchPanel(engine::Point(107 * s, h - 40 * s));
  if (TrumpetPanel* banner = TrumpetPanel::create(engine::Size(760, 45))) {
    banner->setPosition(w / 2 + 23, h - 90);
    addChild(banner);
  }
  if (CLHTaskIcon* coupon = CLHTaskIcon::create()) {
    coupon->setPosition(65, 390);
    addChild(coupon);
  }

  // Asked for last, when the seats and the top bar that later messages write to are in place, and
  // not at all when the local player already sits at a table.
  if (!IsLocalPlayerOnTable()) SendPeizhuoRequest();
  return true;
}

void CLordGame::ShowRules() {
  // Depth 1000 puts the rules over the table, at the same level as the end panel.
  if (CGameRulePanel* rules = CGameRulePanel::create(kRulesTitle, kRulesText)) addChild(rules, 1000);
}

void CLordGame::startBKMusic(float) {
  IGameEngine::shareGameEngine()->PlayBackgroundMusic("GameSound/lord/bkMusic.mp3");
}

// ---- seats ----

void CLordGame::OnEventUpdateTableBaseGold() { m_top->SetBaseScore(GetBaseScore()); }

// ---- resets ----

void CLordGame::ClearHandState() {
  // Drops what could still fire from the last hand: the cards left to deal, the delayed show of
  // cards with its stored message, and the first turn waiting for the deal to end. The views are
  // not touched; callers reset those themselves.
  m_deal.Cancel();
  unschedule(kShowCardTimer);
  m_pendingShowCards.cardsByChair.clear();
  m_firstCaller = -1;
}

void CLordGame::RemovePanels() {
  // Removal can free the panel, so each pointer is cleared at once. OnTaskFinished relies on a
  // null m_mission to know that no banner is up.
  if (m_gameEnd != nullptr) m_gameEnd->removeFromParent();
  m_gameEnd = nullptr;
  if (m_mission != nullptr) m_mission->removeFromParent();
  m_mission = nullptr;
}

// The full reset: besides clearing the hand it tells each seat that its user has left, which
// ResetGame does not.
void CLordGame::OnEventResetGame() {
  RemovePanels();
  ClearHandState();
  for (CLordPlayer* seat : m_players) {
    seat->OnUserLeave();
    seat->Reset();
  }
  // Byte 0 is the card back, so three zeros turn the bottom cards face down.
  const uint8_t faceDown[3] = {0, 0, 0};
  m_top->SetDeepCard(faceDown, 0);
  m_top->SetBaseScore(GetBaseScore());
  m_top->SetMultiple(1);
}

// Clears the table between hands while the users stay in their seats; apart from OnUserLeave it
// does the same as OnEventResetGame.
void CLordGame::ResetGame() {
  RemovePanels();
  ClearHandState();
  for (CLordPlayer* seat : m_players) seat->Reset();
  const uint8_t faceDown[3] = {0, 0, 0};
  m_top->SetDeepCard(faceDown, 0);
  m_top->SetBaseScore(GetBaseScore());
  m_top->SetMultiple(1);
}

// ---- dealing and calling ----

void CLordGame::OnSendCardMsg(trelon::MSG_LORD_SENDCARD& msg) {
  // A new deal: nothing of the last hand's timers may reach it.
  ClearHandState();
  for (CLordPlayer* seat : m_players) {
    seat->SetIsReady(false);
    seat->Reset();
  }
  const std::vector<uint8_t> cards = LordProtocol::Cards(msg.cards);
  // This only starts the animation. The local hand was emptied by the Reset above and now grows
  // card by card.
  SendHandCard(cards, static_cast<int>(cards.size()));
  // The other hands are known only by their size, so the list is empty and the count stands alone.
  // Three hands of 17 and the 3 bottom cards make up the 54 cards.
  m_players[1]->SetHandCard(std::vector<uint8_t>(), 17);
  m_players[2]->SetHandCard(std::vector<uint8_t>(), 17);
  if (msg.firstCaller != LordProtocol::kNoChair) {
    // Chair 0's turn waits for the last card of the deal; chairs 1 and 2 start at
    // once and again when the deal ends. A chair without a seat view is skipped.
    m_firstCaller = msg.firstCaller;
    if (msg.firstCaller != 0) {
      if (CLordPlayer* first = GetPlayerByChairId(msg.firstCaller)) first->OnNextCall(1);
    }
  }
  m_top->SetMultiple(1);
  PlayStartEffect();
}

void CLordGame::SendHandCard(const std::vector<uint8_t>& cards, int) {
  m_deal.Start(
      cards, [this](uint8_t card) { m_players[0]->AddHandCard(std::vector<uint8_t>(1, card), 1); },
      [this] {
        // Read when the deal ends, not when it starts: OnSendCardMsg sets the caller only after
        // SendHandCard returns. A call or game start that arrives during the animation puts it
        // back to -1, so the end of the deal does not reopen a turn that is over.
        if (m_firstCaller == -1) return;
        if (CLordPlayer* first = GetPlayerByChairId(m_firstCaller)) first->OnNextCall(1);
      });
}

void CLordGame::OnSendHandCardTimer(float) { m_deal.Tick(); }

void CLordGame::PlayStartEffect() { PlaySound("GameSound/lord/effect/Start.mp3"); }

void CLordGame::OnCallLordMsg(trelon::MSG_LORD_CALL& msg) {
  // The first call has been made: the turn the deal was holding back is over.
  m_firstCaller = -1;
  if (CLordPlayer* seat = GetPlayerByChairId(msg.chair)) {
    seat->OnUserCall(msg.called, msg.phase);
    // The low bit of the phase selects the voice: phase 1 or 3 speaks of calling, phase 2 of
    // grabbing.
    PlayCallEffect(seat->IsMale(), (msg.phase & 1) != 0, msg.called);
  }
  // The answer just given is shown before the next turn opens. A next chair without a seat view
  // opens no turn, but the multiple is still updated.
  if (CLordPlayer* next = GetPlayerByChairId(msg.nextChair)) next->OnNextCall(msg.nextPhase);
  m_top->SetMultiple(msg.multiple);
}

void CLordGame::PlayCallEffect(bool male, bool callingPhase, bool called) {
  // Two flags choose one of four voices, such as NoCallLord for a calling phase that was declined.
  // The %s left in the chosen name takes the speaker's sex.
  const char* format = callingPhase
                           ? (called ? "GameSound/lord/%s/CallLord.mp3" : "GameSound/lord/%s/NoCallLord.mp3")
                           : (called ? "GameSound/lord/%s/GrabLord.mp3" : "GameSound/lord/%s/NoGrabLord.mp3");
  PlaySoundf(format, Sex(male));
}

// ---- play ----

void CLordGame::AddMission(uint8_t type, uint16_t multiple, uint16_t value, const engine::Point& at) {
  // There is one banner at most. The old one must go before the pointer is overwritten, or it
  // would stay on the table with nothing left to remove it by.
  if (m_mission != nullptr) m_mission->removeFromParent();
  m_mission = CLordMission::create();
  m_mission->setScale(S());
  m_mission->setPosition(at);
  m_mission->setMission(type, multiple, value);
  addChild(m_mission);
}

void CLordGame::OnGameStartMsg(trelon::MSG_LORD_GAMESTART& msg) {
  // The calling is over, whether or not the deal animation is.
  m_firstCaller = -1;
  for (CLordPlayer* seat : m_players) seat->OnGameStart();
  const std::vector<uint8_t> bottom = LordProtocol::Cards(msg.bottomCards);
  // SetDeepCard gets a bare pointer and no length, so it relies on the list holding all three
  // bottom cards, as the face-down arrays of the resets do.
  m_top->SetDeepCard(bottom.data(), msg.bottomKind);
  m_top->SetMultiple(msg.multiple);
  if (CLordPlayer* lord = GetPlayerByChairId(msg.lordChair)) {
    lord->SetIsLord(true);
    // The lord's 17 cards become 20. The bottom cards are open to everyone, so their bytes are
    // passed even when the lord is another player.
    lord->AddHandCard(bottom, static_cast<int>(bottom.size()));
    // The lord opens the first trick: he leads, and there is nothing yet that he could fail to
    // beat.
    lord->OnNextPushCard(true, false);
  }
  AddMission(static_cast<uint8_t>(msg.missionType), static_cast<uint16_t>(msg.missionMultiple),
             static_cast<uint16_t>(msg.missionCardValue),
             engine::Point(W() - 220 * S(), H() / 2 - 235 * S()));
}

void CLordGame::OnPushCardMsg(trelon::MSG_LORD_PUSHCARD& msg) {
  m_top->SetMultiple(msg.multiple);
  // The old trick is cleared before the new play is shown; done later, this would wipe the play as
  // well.
  if (msg.newTrick) {
    for (CLordPlayer* seat : m_players) {
      seat->CleanPushCard();
      seat->CleanCallSign();
    }
  }
  const std::vector<uint8_t> cards = LordProtocol::Cards(msg.cards);
  if (CLordPlayer* seat = GetPlayerByChairId(msg.chair)) {
    // An empty card list is how the message says that the player passed.
    if (!cards.empty()) {
      // The last flag is true for a live play; OnReconnectMsg passes false for a play it only puts
      // back.
      seat->PushCard(cards, static_cast<int>(cards.size()), false, true);
      PlayPushEffect(seat->IsMale(), cards, static_cast<int>(cards.size()));
    } else {
      seat->PassCard();
      PlayPassEffect(seat->IsMale());
    }
  }
  // With kNoChair no turn follows. Otherwise the next seat's own earlier play is taken away before
  // its turn opens.
  if (msg.nextChair != LordProtocol::kNoChair) {
    if (CLordPlayer* next = GetPlayerByChairId(msg.nextChair)) {
      next->CleanPushCard();
      next->OnNextPushCard(msg.nextLeads, msg.nextCannotBeat);
    }
  }
}

void CLordGame::PlayPassEffect(bool male) { PlaySoundf("GameSound/lord/%s/Pass.mp3", Sex(male)); }

void CLordGame::PlayPushEffect(bool male, const std::vector<uint8_t>& cards, int) {
  // GetCardType needs a place to write the key; only the type it returns is used here.
  uint8_t key = 0;
  const LORD_CARD_TYPE type = CTipHelp::GetCardType(cards, key);
  // A play that fits no type stays silent and starts no animation.
  if (type == LORD_CT_INVALID) return;
  // These effect sounds come on top of the voice chosen below, so a bomb plays both zhaEff and
  // zha.
  if (type == LORD_CT_PLANE || type == LORD_CT_PLANE_WING) {
    PlaySound("GameSound/lord/effect/planeEff.mp3");
  } else if (type == LORD_CT_BOMB) {
    PlaySound("GameSound/lord/effect/zhaEff.mp3");
  } else if (type == LORD_CT_ROCKET) {
    PlaySound("GameSound/lord/effect/huojianEff.mp3");
  }
  const char* sex = Sex(male);
  char file[96];
  switch (type) {
    case LORD_CT_SINGLE:
      // Both jokers share one value, so the suit is appended to the file name to tell them apart;
      // other single cards are named by value alone.
      if (LordCardValue(cards[0]) == LORD_VALUE_JOKER) {
        std::snprintf(file, sizeof file, "GameSound/lord/%s/%d%d.mp3", sex, LORD_VALUE_JOKER,
                      LordCardSuit(cards[0]));
      } else {
        std::snprintf(file, sizeof file, "GameSound/lord/%s/%d.mp3", sex, LordCardValue(cards[0]));
      }
      break;
    case LORD_CT_PAIR:
      // Both cards of a pair have the same value, so the first one names the file.
      std::snprintf(file, sizeof file, "GameSound/lord/%s/dui%d.mp3", sex, LordCardValue(cards[0]));
      break;
    default: {
      // The other plays' voices are named by their type alone.
      static const TypeVoice kVoices[] = {{LORD_CT_THREE, "sange"},
                                          {LORD_CT_THREE_ONE, "sandaiyi"},
                                          {LORD_CT_THREE_PAIR, "sandaier"},
                                          {LORD_CT_STRAIGHT, "danshun"},
                                          {LORD_CT_DOUBLE_STRAIGHT, "duilian"},
                                          {LORD_CT_PLANE, "plane"},
                                          {LORD_CT_PLANE_WING, "plane"},
                                          {LORD_CT_FOUR_TWO, "sidaier"},
                                          {LORD_CT_BOMB, "zha"},
                                          {LORD_CT_ROCKET, "huojian"}};
      const char* name = VoiceOf(type, kVoices);
      std::snprintf(file, sizeof file, "GameSound/lord/%s/%s.mp3", sex, name != nullptr ? name : "");
      break;
    }
  }
  PlaySound(file);
  PlayCardAniEffect(type);
}

void CLordGame::animationEvent(engine::Armature* armature, engine::MovementEventType type,
                               const std::string& name) {
  // An effect lasts for one full loop: other movement events are ignored, and the first completed
  // loop stops the armature and takes it off the table.
  if (type != engine::MovementEventType::LOOP_COMPLETE) return;
  // These are movement names, not armature names: liandui plays from the shunzi armature and
  // fanchuntian from chuntian, so each needs its own entry. A looping movement that is not listed
  // here would not be removed by this handler.
  static const char* const kEffects[] = {"shunzi", "liandui",  "zhadan",     "huojian",
                                         "feiji",  "chuntian", "fanchuntian"};
  for (const char* effect : kEffects) {
    if (name == effect) {
      armature->getAnimation()->stop();
      armature->removeFromParent();
      return;
    }
  }
}

void CLordGame::PlayCardAniEffect(LORD_CARD_TYPE type) {
  const float s = S();
  const engine::Point centre(W() / 2, H() / 2 + 100 * s);
  switch (type) {
    case LORD_CT_STRAIGHT:
      PlayArmature("game/Lord/lordAni/shunzi.csb", "shunzi", "shunzi", centre, s);
      break;
    case LORD_CT_DOUBLE_STRAIGHT:
      PlayArmature("game/Lord/lordAni/shunzi.csb", "shunzi", "liandui", centre, s);
      break;
    case LORD_CT_BOMB:
      PlayArmature("game/Lord/lordAni/zhadan.csb", "zhadan", "zhadan", centre, s);
      break;
    case LORD_CT_ROCKET:
      PlayArmature("game/Lord/lordAni/huojian.csb", "huojian", "huojian",
                   engine::Point(W() / 2, H() / 2 + 150 * s), s);
      break;
    case LORD_CT_PLANE:
    case LORD_CT_PLANE_WING: {
      // The plane starts at the left edge at double scale and travels the window's width plus 300
      // s in 1.5 s. With a width of 1280 and s at 1 that is 1580, so it ends 300 beyond the right
      // edge.
      engine::Armature* plane = PlayArmature("game/Lord/lordAni/feiji.csb", "feiji", "feiji",
                                             engine::Point(0, H() / 2 + 100 * s), 2 * s);
      // PlayArmature can return null, and then there is nothing to move.
      if (plane == nullptr) break;
      plane->runAction(
          engine::Sequence::create(engine::MoveBy::create(1.5f, engine::Point(W() + 300 * s, 0)),
                                   engine::CallFuncN::create([this](engine::Node* n) { removeFeiji(n); })));
      break;
    }
    // The remaining types have a voice but no animation.
    default:
      break;
  }
}

void CLordGame::removeFeiji(engine::Node* node) { node->removeFromParent(); }

// ---- end of the hand ----

void CLordGame::OnShowCardMsg(trelon::MSG_LORD_SHOWCARD& msg) {
  // The message is moved into the member, so the caller must not read its contents afterwards. A
  // second message within the delay replaces the first and starts the wait again.
  m_pendingShowCards = std::move(msg);
  unschedule(kShowCardTimer);
  scheduleOnce([this](float dt) { OnLordShowCardTimer(dt); }, kShowCardDelay, kShowCardTimer);
}

void CLordGame::OnLordShowCardTimer(float) {
  ShowOthersCards(m_pendingShowCards.cardsByChair);
  // Emptied once shown, so that no cards of this hand remain stored for the next.
  m_pendingShowCards.cardsByChair.clear();
}

void CLordGame::OnGameEndMsg(trelon::MSG_LORD_GAMEEND& msg) {
  OnGameEnd();
  for (CLordPlayer* seat : m_players) seat->OnGameEnd();
  for (CLordPlayer* seat : m_players) {
    const int chair = seat->GetChairId();
    // Seats that did not win points lose their last play from the table, and a score of 0 counts
    // among them; a winner's play stays. The range test keeps a seat without a valid chair from
    // indexing the scores.
    if (chair >= 0 && chair < LordProtocol::kChairCount && msg.scoreByChair[chair] < 1) seat->CleanPushCard();
  }
  m_top->SetMultiple(msg.multiple);
  float delay = 0;
  // 1 plays chuntian and 2 fanchuntian, both from the same armature. Either one holds the end
  // panel back for 1.5 s so that it does not cover the animation.
  if (msg.spring == 1 || msg.spring == 2) {
    PlayArmature("game/Lord/lordAni/chuntian.csb", "chuntian", msg.spring == 1 ? "chuntian" : "fanchuntian",
                 engine::Point(W() / 2, H() / 2 + 100 * S()), S());
    delay = 1.5f;
  }
  GameEndData data;
  for (int view = 0; view < 3; ++view) {
    CLordPlayer* seat = m_players[view];
    data.nickNames[view] = seat->GetNickName();
    const int chair = seat->GetChairId();
    // Scores arrive by chair but the panel takes them by view. With the local player on chair 2,
    // scores of -10, -10 and 20 put 20 into data.scores[0]. A seat without a valid chair gets 0.
    data.scores[view] =
        chair >= 0 && chair < LordProtocol::kChairCount ? int32_t(msg.scoreByChair[chair]) : 0;
  }
  data.delay = delay;
  // Game type 1 stops here: the seats, the multiple and the spring animation are done, but no end
  // panel is made and no win or lose sound is played.
  if (GetGameType() == 1) return;
  if (m_gameEnd != nullptr) m_gameEnd->removeFromParent();
  m_gameEnd = CLordGameEnd::create();
  m_gameEnd->SetGameEnd(data, [this](CLordGameEnd::EventType type) { OnGameEndEvent(type); });
  // Hidden at first and shown by the sequence below once the delay is over.
  m_gameEnd->setVisible(false);
  addChild(m_gameEnd, 1000);
  // View 0 is the local seat, so its score decides the sound. It plays at once and does not wait
  // for the delay.
  PlayGameEndEffect(data.scores[0] >= 1);
  m_gameEnd->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::Show::create()));
}

void CLordGame::PlayGameEndEffect(bool win) {
  PlaySound(win ? "GameSound/lord/effect/Win.mp3" : "GameSound/lord/effect/Lose.mp3");
}

void CLordGame::OnGameEndEvent(int type) { OnEndPanelChoice(type, kShareText, false); }

// ---- reconnect, automatic play, mission ----

void CLordGame::OnReconnectMsg(trelon::MSG_LORD_RECONNECT& msg) {
  // Stage 0 has no hand to restore, so the table is left exactly as it is, running timers
  // included.
  if (msg.stage == 0) return;
  // The restored hand replaces whatever of a deal was still to come.
  ClearHandState();
  m_top->SetBaseScore(msg.baseScore);
  m_top->SetMultiple(msg.multiple);
  const std::string& counts = msg.cardCountByChair.Get();
  for (int chair = 0; chair < LordProtocol::kChairCount; ++chair) {
    CLordPlayer* seat = GetPlayerByChairId(chair);
    if (seat == nullptr) continue;
    // Only the local seat gets its cards by their bytes; the others get an empty list and a count.
    if (seat == m_players[0]) {
      const std::vector<uint8_t> cards = LordProtocol::Cards(msg.cards);
      seat->SetHandCard(cards, static_cast<int>(cards.size()));
    } else {
      // The counts are packed as one byte per chair in a string. The cast keeps a byte from
      // turning negative where char is signed.
      seat->SetHandCard(std::vector<uint8_t>(), static_cast<unsigned char>(counts[chair]));
    }
    // The list may be shorter than the number of chairs; a missing entry counts as automatic play
    // being off.
    const bool autoOn = static_cast<size_t>(chair) < msg.autoByChair.size() && bool(msg.autoByChair[chair]);
    seat->SetIsAuto(autoOn);
  }
  // Stages 1 and 2 are still in the calling, so the open turn is all that remains to restore:
  // there is no lord, bottom card or banner yet.
  if (msg.stage == 1 || msg.stage == 2) {
    if (CLordPlayer* next = GetPlayerByChairId(msg.nextChair)) next->OnNextCall(msg.nextPhase);
    return;
  }
  // Only stage 3 goes on to rebuild the play. With any other value the hands and the automatic
  // play flags have been restored and nothing more.
  if (msg.stage != 3) return;
  for (CLordPlayer* seat : m_players) seat->OnGameStart();
  // Unlike in OnGameStartMsg, the bottom cards are only shown and not added to the lord's hand,
  // which was set above from the message's own cards or count.
  if (CLordPlayer* lord = GetPlayerByChairId(msg.lordChair)) lord->SetIsLord(true);
  const std::vector<uint8_t> bottom = LordProtocol::Cards(msg.bottomCards);
  m_top->SetDeepCard(bottom.data(), msg.bottomKind);
  const float s = S();
  const bool decided = msg.missionState == 1 || msg.missionState == 2;
  // A decided banner stands 140 s further right: marking it opens it into place.
  AddMission(static_cast<uint8_t>(msg.missionType), static_cast<uint16_t>(msg.missionMultiple),
             static_cast<uint16_t>(msg.missionCardValue),
             engine::Point(W() - (decided ? 80 : 220) * s, H() / 2 - 235 * s));
  // The state can be marked only now, as AddMission has just created the banner that m_mission
  // points to. Any state but 1 or 2 leaves it undecided.
  if (msg.missionState == 1) m_mission->setMissionFailed();
  if (msg.missionState == 2) m_mission->setMissionFinished();
  const std::vector<uint8_t> last = LordProtocol::Cards(msg.lastCards);
  // An empty list means that no play is lying on the table to be put back.
  if (!last.empty()) {
    if (CLordPlayer* seat = GetPlayerByChairId(msg.lastChair)) {
      seat->PushCard(last, static_cast<int>(last.size()), false, false);
    }
  }
  // The second flag is a fixed false here, where a live play passes on the server's
  // nextCannotBeat.
  if (CLordPlayer* next = GetPlayerByChairId(msg.nextChair)) next->OnNextPushCard(msg.nextLeads, false);
}

void CLordGame::OnAutoMsg(trelon::MSG_LORD_AUTO& msg) {
  if (CLordPlayer* seat = GetPlayerByChairId(msg.chair)) seat->SetIsAuto(msg.on);
}

void CLordGame::OnTaskFinished(trelon::MSG_LORD_CHECK_TASK& msg) {
  // The banner exists only from the game start, or a reconnect into the play, until the panels are
  // removed; a result arriving outside that time is dropped.
  if (m_mission == nullptr) return;
  // The codes match missionState on a reconnect: 1 is failed, 2 is finished, and other values
  // change nothing.
  if (msg.result == 1) m_mission->setMissionFailed();
  if (msg.result == 2) m_mission->setMissionFinished();
}

// ---- menus, chat ----

void CLordGame::OnTopEvent(const CLordTopEvent& event) {
  // Event types other than back and settings are ignored.
  if (event.GetType() == CLordTopEvent::TYPE_BACK) {
    SendLeaveSceneRequest();
  } else if (event.GetType() == CLordTopEvent::TYPE_SETTINGS) {
    PumpSettingDlg();
  }
}

// The count is worked out from the array, so a phrase can be added without a change here.
void CLordGame::PumpChatDlg() { PumpPhrases(kPhrases, sizeof kPhrases / sizeof kPhrases[0]); }

void CLordGame::OnEventPhraseChat(ITablePlayer* player, int32_t phraseId, const char* text) {
  if (player == nullptr) return;
  char file[96];
  // The voice file is picked by the phrase's number and the sender's sex, while the bubble shows
  // the text passed in, so the two must be kept in step: phrase 3 plays 3.mp3 whatever the text
  // says.
  std::snprintf(file, sizeof file, "GameSound/PuTongHuaPhrase/poker/%s/%d.mp3", Sex(player->IsMale()),
                phraseId);
  PlaySound(file);
  ShowPhraseBubble(player, text);
}

CLordGame::BubblePlace CLordGame::BubblePlaceOf(int32_t viewId) {
  const float s = S();
  // Text and voice bubbles stand at one point.
  auto place = [](const engine::Point& at, const engine::Point& anchor, int textArrow, int voicePlace) {
    return BubblePlace{at, at, anchor, textArrow, voicePlace};
  };
  switch (viewId) {
    case 1:
      // View 1 sits at the right edge, so its bubble is anchored at its bottom right corner and
      // grows to the left; the other views anchor at the bottom left and grow to the right.
      return place(engine::Point(W() - 139 * s, H() - 230 * s), engine::Point(1, 0), 3, 1);
    case 2:
      return place(engine::Point(130 * s, H() - 230 * s), engine::Point(0, 0), 0, 0);
    // Covers the local seat at view 0, and an unknown view falls back to the same place.
    default:
      return place(engine::Point(130 * s, H() - 510 * s), engine::Point(0, 0), 0, 0);
  }
}

engine::Point CLordGame::GetKMatchScorePos(int32_t viewId) {
  const float s = S();
  switch (viewId) {
    case 0:
      // The local seat is measured from the bottom edge and the other two from the top, so each
      // keeps its distance from its own edge at any window height.
      return engine::Point(60 * s, 260 * s);
    case 1:
      return engine::Point(W() - 65 * s, H() - 220 * s);
    case 2:
      return engine::Point(65 * s, H() - 220 * s);
    default:
      // An unknown view gives the origin, the bottom left corner.
      return engine::Point(0, 0);
  }
}
