/*
 * Runs the table scene by turning server messages into calls on the four seats and the top bar.
 * The constructor ties each message to a handler, and most handlers run only after the message
 * passes its check. A deal puts cards into the local hand step by step and then opens the
 * declaring row of its stage; later messages move m_stage on through declaring and kicking to
 * play. Handlers find a seat by chair number, while m_players is indexed by view with the local
 * seat at 0. The suit of the chu and the dark flag are kept between messages, because a later play
 * needs them for its voice and sign.
 */
#include "TsdcGame.h"

#include <cstdio>
#include <string>

#include "ClimbCard.h"
#include "GameEngine/IGameEngine.h"
#include "GameEngine/IGameModule.h"
#include "GameEngine/ITablePlayer.h"
#include "TsdcBK.h"
#include "TsdcGameEnd.h"
#include "TsdcPlayer.h"
#include "TsdcProtocol.h"
#include "TsdcTop.h"
#include "UI/Button.h"
#include "UI/UiScale.h"
#include "component/Match/MatchRecords.h"
#include "component/gamerule/GameRulePanel.h"
#include "component/rewardeffect/LHTaskIcon.h"
#include "component/tablechat/ChatBubble.h"
#include "component/tablechat/PhraseChatDlg.h"
#include "component/taskshortcut/TaskShortcut.h"
#include "util/Random.h"

namespace TSDC {

namespace {

float S() { return uikit::ScreenScale(); }
float W() { return engine::Director::getInstance()->getWinSize().width; }
float H() { return engine::Director::getInstance()->getWinSize().height; }

using Cards = std::vector<uint8_t>;

// The constructor loads this list and the destructor unloads it, so a sheet added here is covered
// on both sides.
const char* const kEffectSheets[] = {
    "game/tsdc/lordAni/shunzi0.plist", "game/tsdc/lordAni/shunzi1.plist", "game/tsdc/lordAni/hong0.plist",
    "game/tsdc/lordAni/zhadan0.plist", "game/tsdc/lordAni/zhadan1.plist", "game/tsdc/lordAni/zhadan2.plist",
};

// PumpChatDlg takes the number of phrases from the array's size, so a new phrase needs no count
// changed. Its voice file is chosen by id in OnEventPhraseChat.
const char* const kPhrases[] = {
    "大家好！",
    "别吵架，好好打牌！",
    "快出牌！",
    "打牌可要厚道啊！",
    "牌品好人品就好！",
    "我都想拜你为师了！",
    "这两天手气咋就这背呢！",
    "再来一把！",
    "别催了，都不知道打哪张牌了！",
};

const char kRulesTitle[] = "唐山打储";
// Lines are broken by hand, often in the middle of a sentence, so a change of wording means
// placing the breaks again.
const char kRulesText[] =
    "牌数：\n\t\t\t1.“唐山打储”要求使用一副去掉大小王扑克牌，共52张牌。4位\n玩家进行游戏，每人13张牌 "
    "。看哪队先出完牌来分出胜负。\n\t\t\t2.牌点数比较大小，依次是“储” > 2 > A > K > Q > J > 10 >\n 9 > 8 > 7 "
    "> "
    "6 > 5 > 4 > 3，不分花色；\n\t\t\t3.双储最大，可以管任意的牌型；\n\t\t\t4."
    "炸大于任何单张、对子、顺、双顺的牌型；\n\t\t\t5.轰大于任何单张、对子、顺、双顺和炸的牌型；\n\t\t\t6."
    "其余牌型:牌型不相同的情况下不能比较大小，牌型相同的时\n候按照点数比较大小；\n\t\t\t7."
    "储可以编入：对子、单顺、双顺、炸（3张）轰（4张），按\n普通A牌的大小计算；\n\t\t\t基本规则：\n\t\t\t1."
    "接风：当某个人最后一手牌出了后，一圈内如果没有人要。\n则他的下家可以出任意牌；\n\t\t\t2."
    "储：游戏中A为储，每局有两张储两张红A或者两张黑A，先\n宣哪种颜色的，哪种颜色为储；揪的时候先亮哪种颜色的"
    "，"
    "哪\n种颜色为储；\n\t\t\t3."
    "宣储：玩家抓到A时可以亮出，叫做宣储，同时有两种颜色\n的A时，点击宣储后，两张A均"
    "弹起，其他牌不可选，点击哪张\nA哪张A为储；\n\t\t\t4."
    "梦宣：发牌时前5张牌里有A，玩家可以点击宣储。游戏输赢\n"
    "倍数×4；\n\t\t\t5."
    "梦踹：发完8张牌后，有炮或者轰的玩家可以亮出炮或轰选\n择“踹”，梦踹在梦宣的基础上×2；如果"
    "踹到自己头上（自\n己拿到另一张储）则梦踹失败，只算梦宣的倍数，三张A和两张不同\n颜色的A不可以梦踹；\n\t\t"
    "\t6."
    "揪储：发完牌后无人宣，有炸或者轰的玩家可以点击揪储，\n亮出炸或轰，有储的玩家必须亮出。自己同时拥有A和炸"
    "或\n"
    "者轰，只能揪不同于自己A的储如果有三张A或者两张不同颜色\n的A则不能揪。揪储后游戏倍数×2；\n\t\t\t7."
    "平宣：无人"
    "梦宣时，发完牌后，玩家手里有A可以点击宣，\n亮出A。同时有两种颜色的A时，点击宣储后，两张A均弹起，\n其他牌"
    "不"
    "可选，点击哪张A哪张A为储。游戏输赢倍数×2；平\n踹：揪、平宣、撑储时，另一队的玩家可以踹，游戏输赢在平\n宣"
    "或"
    "揪的基础上再×2。 A玩家点击踹，同队玩家可操作按钮变\n为“跟踹”“放弃”；\n\t\t\t8.同队玩家选择“跟踹”则踹成功"
    "，如选择“放弃”则踹失败。\n提示A玩家：队友不同意踹；暗打：无人宣储也无人揪储，\n默认黑A为储，结算不翻倍，"
    "游"
    "戏过程中直到玩家打出黑色A\n该玩家显示储图标；\n\t\t\t9.独储：一人拿到两张储为独储；\n\t\t\t10."
    "撑储：在别人宣"
    "储后，自己手里有两张和储颜色不一样的A，\n可选择撑储，撑储后自己手里的两张A为储，游戏倍数×4；\n\t\t\t11."
    "投降"
    "：开始出牌前选择投降，输只输一半的游戏币，此玩家\n为最后一名。如有两人投降，两人同队则游戏结束，每人输一"
    "\n半游"
    "戏币；如果两人不是同队，先投降的为最后一名，其次\n为倒数第二名；\n\t\t\t12."
    "游戏结束：当有任意一队的所有玩家都"
    "出完牌，则游戏结束。\n先走的玩家显现第一名，其次显示第二名，第三、四名没有\n标记；\n\t\t\t输赢判断:"
    "\n\t\t\t1.全"
    "歼：同一队的两个玩家为第一名和第二名。\n\t\t\t2.半歼：通一队的两个玩家为第一名和第三名。\n\t\t\t3."
    "平：\t同一"
    "队的两个玩家为第一名和第四名。\n\t\t\t4.独储情况下：第一名为全歼。\n                          "
    "第二名为半歼。\n "
    "                         第三名为平局。\n                          "
    "第四名为被全歼。\n\t\t\t游戏的积分计算：\n "
    "                         梦宣：游戏倍数x4\n                          梦踹：游戏倍数x2\n                 "
    "    "
    "     平宣：游戏倍数x2\n                          揪  ：游戏倍数X2\n                          "
    "平踹：游戏倍数x2\n"
    "                          撑储：游戏倍数x4\n                          全歼：游戏倍数上x2\n              "
    "      "
    "      半歼：同游戏积分倍数\n                          平：不输不赢\n                          "
    "投降：投降玩家输"
    "一半正常结算的钱，赢了不\n                          "
    "得钱。\n\t\t\t游戏结算：\n\t\t\t1V3\n\t\t\t独储玩家赢取等于"
    "其他三名非储往玩家输掉金币之和，非储玩\n家每人输掉的金币 = "
    "游戏倍数*低分。\n\t\t\t独储玩家输掉金币等于非储玩"
    "家赢取金币之和，非储玩家每人\n赢取的金币 = "
    "游戏倍数*低分。\n\t\t\t2V2\n\t\t\t游戏失败的每个玩家需要给游戏获胜的"
    "玩家每人输掉游戏倍数*\n低分的金币。";

const char kShareText[] = "唐山特色，地道玩法，本地配音，与同城玩法一块在线较量吧！";

// These names are the keys by which timers are started and cancelled. They must differ, or
// cancelling one timer would also stop another.
const char kDealTimer[] = "CTsdcGame.deal";
const char kShowCardTimer[] = "CTsdcGame.showCard";
const char kShowEndTimer[] = "CTsdcGame.showEnd";

constexpr float kDealInterval = 0.5f;
constexpr float kShowCardDelay = 1.0f;

// The low bit of the suit tells the colour: suits 1 and 3 count as black, 0 and 2 do not.
bool IsBlackAce(uint8_t card) {
  return LordCardValue(card) == LORD_VALUE_ACE && (LordCardSuit(card) & 1) != 0;
}

// The part of the dealt hand a stage deals: stage 1 the first 5, stage 2 the next
// 3, stages 3 to 5 the last 5; what the field lacks is not dealt.
Cards DealOf(int stage, const std::string& hand) {
  size_t from = 0, count = 0;
  switch (stage) {
    case 1:
      from = 0, count = 5;
      break;
    case 2:
      from = 5, count = 3;
      break;
    case 3:
    case 4:
    case 5:
      // The first 8 cards belong to stages 1 and 2 (5 + 3), so whichever of these stages deals the
      // rest starts at index 8.
      from = 8, count = 5;
      break;
    default:
      return Cards();
  }
  // substr throws when its start lies beyond the end, so a short hand must stop here. A hand of 13
  // gives 5 cards from index 8, a hand of 10 gives the 2 that are left, and a hand of 8 gives
  // none.
  if (from >= hand.size()) return Cards();
  const std::string part = hand.substr(from, count);
  return Cards(part.begin(), part.end());
}

}  // namespace

// ---- construction ----

CTsdcGame* CTsdcGame::create() { return engine::createWith<CTsdcGame>(&CTsdcGame::init); }

// Only effect frames and message handlers are set up here. The handlers use m_top, which stays
// unset until init, so no message may be dispatched before init has succeeded.
CTsdcGame::CTsdcGame() : m_deal(this, kDealTimer, kDealInterval) {
  for (const char* sheet : kEffectSheets)
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
  using namespace TsdcProtocol;
  // Each handler runs only for a message that parses and passes its checks (CHUAI,
  // AUTO and CHECK_TASK have none).
  Listen<trelon::MSG_TSDC_SENDCARD>([this](trelon::MSG_TSDC_SENDCARD& m) {
    if (CheckSendCard(m)) OnSendCardMsg(m);
  });
  Listen<trelon::MSG_TSDC_SELECT>([this](trelon::MSG_TSDC_SELECT& m) {
    if (CheckSelect(m)) OnCallSelectMsg(m);
  });
  Listen<trelon::MSG_TSDC_MC>([this](trelon::MSG_TSDC_MC& m) {
    if (CheckMC(m)) OnCallMChuaiMsg(m);
  });
  // No check runs before this handler, so it has to cope by itself with a chair that has no seat.
  Listen<trelon::MSG_TSDC_CHUAI>([this](trelon::MSG_TSDC_CHUAI& m) { OnCallPChuaiMsg(m); });
  Listen<trelon::MSG_TSDC_CNEXT>([this](trelon::MSG_TSDC_CNEXT& m) {
    if (CheckCNext(m)) OnCallPCNextMsg(m);
  });
  Listen<trelon::MSG_TSDC_RANKING>([this](trelon::MSG_TSDC_RANKING& m) {
    if (CheckRanking(m)) OnShowRankMsg(m);
  });
  Listen<trelon::MSG_TSDC_GAMESTART>([this](trelon::MSG_TSDC_GAMESTART& m) {
    if (CheckGameStart(m)) OnGameStartMsg(m);
  });
  Listen<trelon::MSG_TSDC_PUSHCARD>([this](trelon::MSG_TSDC_PUSHCARD& m) {
    if (CheckPushCard(m)) OnPushCardMsg(m);
  });
  Listen<trelon::MSG_TSDC_SHOWCARD>([this](trelon::MSG_TSDC_SHOWCARD& m) {
    if (CheckShowCard(m)) OnShowCardMsg(m);
  });
  Listen<trelon::MSG_TSDC_GAMEEND>([this](trelon::MSG_TSDC_GAMEEND& m) {
    if (CheckGameEnd(m)) OnGameEndMsg(m);
  });
  Listen<trelon::MSG_TSDC_AUTO>([this](trelon::MSG_TSDC_AUTO& m) { OnAutoMsg(m); });
  Listen<trelon::MSG_TSDC_RECONNECT>([this](trelon::MSG_TSDC_RECONNECT& m) {
    if (CheckReconnect(m)) OnReconnectMsg(m);
  });
  Listen<trelon::MSG_TSDC_CHECK_TASK>([this](trelon::MSG_TSDC_CHECK_TASK& m) { OnTaskFinished(m); });
}

CTsdcGame::~CTsdcGame() {
  for (const char* sheet : kEffectSheets)
    engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(sheet);
}

// Builds the scene from back to front, with the background added before the top bar, seats and
// buttons. It returns false when the base or the seats cannot be set up; the chest and the coupon
// icon are optional, and the table works without them.
bool CTsdcGame::init() {
  if (!CTableBase::init(trelon::PID_TSDC, 4)) return false;
  const float s = S();
  const float w = W();
  const float h = H();
  addChild(CTsdcBK::create());
  m_top = CTsdcTop::create();
  m_top->SetBaseScore(GetBaseScore());
  addChild(m_top);
  if (!AddSeats()) return false;

  AddTableButton("game/common/TableButton/Brown/Back.png", engine::Point(w - 50, h - 55),
                 [this] { SendLeaveSceneRequest(); });
  AddTableButton("game/common/TableButton/Brown/Help.png", engine::Point(w - 145, h - 55),
                 [this] { ShowRules(); });
  if (TaskShortcutButton* chest = TaskShortcutButton::create()) {
    chest->setPosition(w - 90 * s, h / 2 - 120 * s);
    addChild(chest);
  }
  CreateVoiceChatBtn(engine::Point(w - 50 * s, h / 2 - 10 * s), "game/common/TableButton/Brown/Voice1.png",
                     "game/common/TableButton/Brown/Voice2.png");
  AddTableButton("game/common/TableButton/Brown/Chat.png", engine::Point(w - 50, h - 580),
                 [this] { PumpChatDlg(); });

  MatchResData resources;
  resources.statusBackground = "";
  resources.awardGamePicture = "game/tsdc/matchName.png";
  CreateMatchPanel(engine::Point(107 * s, h - 40 * s), resources);
  CreateKMatchPanel(engine::Point(107 * s, h - 40 * s));
  if (CLHTaskIcon* coupon = CLHTaskIcon::create()) {
    coupon->setPosition(70, 375);
    addChild(coupon);
  }
  m_deal.Cancel();
  // A player who already sits at this table must not ask for a seat again, so the request goes out
  // only when the local player is not seated.
  if (!IsLocalPlayerOnTable()) SendPeizhuoRequest();
  return true;
}

// The music starts when the scene is entered and stops in onExit, so it does not play on after the
// table is left.
void CTsdcGame::onEnter() {
  CTableBase::onEnter();
  IGameEngine::shareGameEngine()->PlayBackgroundMusic("GameSound/Tangshandachu/bkMusic.mp3");
}

void CTsdcGame::onExit() {
  CTableBase::onExit();
  IGameEngine::shareGameEngine()->StopBackgroundMusic();
  // The base has deleted the seated players: no seat may keep one.
  for (CTsdcPlayer* seat : m_players) seat->OnUserLeave();
}

// The order of 1000 is also that of the result panel, which puts the rules above the table's
// ordinary children. A panel that could not be created is left out.
void CTsdcGame::ShowRules() {
  if (CGameRulePanel* rules = CGameRulePanel::create(kRulesTitle, kRulesText)) addChild(rules, 1000);
}

// ---- seats ----

void CTsdcGame::OnEventUpdateTableBaseGold() { m_top->SetBaseScore(GetBaseScore()); }

// ---- resets ----

void CTsdcGame::ClearGameState() {
  // Cancels all that could still act on the table later: the running deal, the delayed show of
  // cards and the delayed result panel. The cards waiting for the show timer are dropped as well,
  // so that they cannot turn up in another game.
  m_deal.Cancel();
  unschedule(kShowCardTimer);
  unschedule(kShowEndTimer);
  m_pendingShowCards.cardsByChair.clear();
}

// The pointer is cleared because removal from the parent may destroy the panel. OnShowGameEnd and
// the next call here test it for null.
void CTsdcGame::RemoveGameEnd() {
  if (m_gameEnd != nullptr) m_gameEnd->removeFromParent();
  m_gameEnd = nullptr;
}

// Returns the table to its state before a game. With leave true each seat first gives up its
// player and is then reset; with false the players stay seated. The panel and timers go first, so
// nothing delayed can touch seats that are already reset.
void CTsdcGame::ResetSeats(bool leave) {
  RemoveGameEnd();
  ClearGameState();
  for (CTsdcPlayer* seat : m_players) {
    if (leave) seat->OnUserLeave();
    seat->Reset();
  }
  m_top->SetBaseScore(GetBaseScore());
  m_top->SetMultiple(1);
}

void CTsdcGame::OnEventResetGame() { ResetSeats(true); }

void CTsdcGame::ResetGame() { ResetSeats(false); }

// ---- dealing ----

void CTsdcGame::OnSendCardMsg(trelon::MSG_TSDC_SENDCARD& msg) {
  // This must be set before SendHandCard, which reads m_stage to decide what follows the deal.
  m_stage = msg.stage;
  const Cards cards = DealOf(msg.stage, msg.cards.Get());
  if (msg.stage == 1) {
    // A new game: nothing of the last one's timers may reach it.
    ClearGameState();
    // Only stage 1 empties the seats, because stages 2 and up add to the hand already dealt. The
    // ready marks go at the same moment.
    for (CTsdcPlayer* seat : m_players) {
      seat->Reset();
      seat->SetIsReady(false);
    }
  }
  // With nothing to deal no deal is started, so the step that would open the declaring row does
  // not run either.
  if (cards.empty()) return;
  SendHandCard(cards, static_cast<int>(cards.size()));
  // The other views get a count and no cards, as their hands are hidden. These counts add up over
  // the stages: 5, then 8, then 13. They are given at once, while the local hand fills one card at
  // a time.
  for (int view = 1; view < 4; ++view) m_players[view]->SetHandCard(Cards(), static_cast<int>(cards.size()));
}

void CTsdcGame::SendHandCard(const std::vector<uint8_t>& cards, int) {
  // The stage is copied because m_stage may already have been changed by a newer message when the
  // last card lands. The closing step must open the row of the stage that was dealt.
  const int stage = m_stage;
  // The first function adds a single card to the local hand, and the second runs when the deal is
  // done. The row opens only then, because GetShowCards looks at the hand and would miss cards
  // still to come.
  m_deal.Start(
      cards, [this](uint8_t card) { m_players[0]->AddHandCard(Cards(1, card), 1); },
      [this, stage] {
        switch (stage) {
          case TsdcProtocol::kStageMengXuan:
          case TsdcProtocol::kStagePingXuan:
          case TsdcProtocol::kStageChengChu:
            OpenDeclaring(stage);
            break;
          case TsdcProtocol::kStageMengChuai: {
            // The local seat may kick here only if its hand has cards to show for the stage and it
            // is not the chu itself. Otherwise the seat is still told of the stage, but with
            // false.
            CTsdcPlayer* local = m_players[0];
            const bool any = !local->GetShowCards(stage).empty();
            local->OnMengXuan(stage, any && !local->GetIsChu());
            break;
          }
          // A deal at kStageJiuChu opens nothing here. That row comes from OnCallSelectMsg or from
          // a reconnect.
          default:
            break;
        }
      });
}

void CTsdcGame::OnSendHandCardTimer(float) { m_deal.Tick(); }

// Asks the local hand which cards it could show for the stage. An empty answer still reaches the
// seat, with false, so the stage is announced even to a player who has nothing to declare.
void CTsdcGame::OpenDeclaring(int stage) {
  CTsdcPlayer* local = m_players[0];
  local->OnMengXuan(stage, !local->GetShowCards(stage).empty());
}

// ---- declaring ----

void CTsdcGame::ShowChoice(int chair, bool declared, const Cards& cards, int kind, int multiple,
                           int stageMultiple) {
  // Every seat gets a call, not only the one that chose: the others receive false, no cards and
  // kind 0. Both declaring messages use this method, so the seats and the multiples change in the
  // same way for either.
  for (int c = 0; c < TsdcProtocol::kChairCount; ++c) {
    CTsdcPlayer* seat = GetPlayerByChairId(c);
    if (seat == nullptr) continue;
    if (c == chair) {
      seat->OnUserSelect(declared, cards, kind);
    } else {
      seat->OnUserSelect(false, Cards(), 0);
    }
  }
  m_top->SetMultiple(multiple);
  // A stage multiple of 1 changes nothing in the score, so it is not passed on to the top bar.
  if (stageMultiple > 1) m_top->SetStageMultiple(stageMultiple);
}

// Handles a declaring choice in a fixed order: the chu cards, the choice, the chu marks, then the
// next stage. The marks have to be right before the stage is opened, because the kick stage uses
// them to split the chu holders from the seats that are asked.
void CTsdcGame::OnCallSelectMsg(trelon::MSG_TSDC_SELECT& msg) {
  const Cards chu = TsdcProtocol::Cards(msg.chuCards);
  // An empty list means the message brings no chu cards, and the seats then keep the ones they
  // already know.
  if (!chu.empty()) {
    for (CTsdcPlayer* seat : m_players) {
      seat->SetTipsChuCards(chu);
      seat->SetGameChuCards(chu);
    }
  }
  ShowChoice(msg.chair, msg.declared, TsdcProtocol::Cards(msg.cards), msg.kind, msg.multiple,
             msg.stageMultiple);
  const std::vector<int> holders = TsdcProtocol::Chairs(msg.chuChairs);
  // All marks are taken off before the listed chairs get theirs, so a holder named by an earlier
  // message but missing from this one does not stay marked.
  for (CTsdcPlayer* seat : m_players) seat->SetIsChu(false);
  for (size_t j = 0; j < holders.size(); ++j) {
    CTsdcPlayer* seat = GetPlayerByChairId(holders[j]);
    if (seat == nullptr) continue;
    seat->SetIsChu(true);
    if (msg.kind != TsdcProtocol::kJiuChu) continue;
    // A single holder shows all the chu cards. With two holders the lists run in parallel: for
    // holders 1 and 3, chair 1 shows chu[0] and chair 3 shows chu[1]. A holder without a matching
    // card shows none.
    if (holders.size() == 1) {
      seat->OnUserShowChuCard(chu);
    } else if (j < chu.size()) {
      seat->OnUserShowChuCard(chu[j]);
    }
  }
  m_stage = msg.nextStage;
  switch (m_stage) {
    case TsdcProtocol::kStageJiuChu:
    case TsdcProtocol::kStageChengChu:
      OpenDeclaring(m_stage);
      break;
    case TsdcProtocol::kStageChuai:
      for (int c = 0; c < TsdcProtocol::kChairCount; ++c) {
        CTsdcPlayer* seat = GetPlayerByChairId(c);
        if (seat == nullptr) continue;
        if (seat->GetIsChu()) {
          // The suit is read from chu[0], which does not exist in an empty list, so the sign is
          // then skipped.
          if (chu.empty()) continue;
          seat->SetChu(true, LordCardSuit(chu[0]));
          // Kept for PlayPushEffect, which uses it to tell a chu ace from a plain ace.
          m_chuSuit = LordCardSuit(chu[0]);
        } else {
          // The 3 asks for the full row, with play on, kick and surrender.
          seat->OnPingChuai(TsdcProtocol::kStageChuai, true, 3);
        }
      }
      break;
    case TsdcProtocol::kStageAnswer:
      // Here only the local seat is asked, and the 2 leaves out the kick button.
      m_players[0]->OnPingChuai(TsdcProtocol::kStageAnswer, true, 2);
      break;
    default:
      break;
  }
  // The voice belongs to a declaration, so a player who declines is not heard.
  if (msg.declared) {
    if (CTsdcPlayer* seat = GetPlayerByChairId(msg.chair)) PlayCallEffect(seat->IsMale(), msg.kind, true);
  }
}

// Shows the choice and the multiples but leaves m_stage and the chu marks as they are, unlike
// OnCallSelectMsg.
void CTsdcGame::OnCallMChuaiMsg(trelon::MSG_TSDC_MC& msg) {
  ShowChoice(msg.chair, msg.declared, TsdcProtocol::Cards(msg.cards), msg.kind, msg.multiple,
             msg.stageMultiple);
  if (msg.declared) {
    if (CTsdcPlayer* seat = GetPlayerByChairId(msg.chair)) PlayCallEffect(seat->IsMale(), msg.kind, true);
  }
}

void CTsdcGame::OnCallPChuaiMsg(trelon::MSG_TSDC_CHUAI& msg) {
  CTsdcPlayer* seat = GetPlayerByChairId(msg.chair);
  if (seat == nullptr) return;
  // The stage comes from the message and not from m_stage, so the answer is shown and voiced for
  // the step in which it was given.
  seat->OnUserChuai(msg.answer, msg.stage);
  PlayChuaiEffect(seat->IsMale(), msg.stage, msg.answer);
}

// Moves the kicking on to its next step. The chair list has opposite meanings: at kStageGenChuai
// the listed chairs are left out, while at kStageAnswer only the listed chairs are asked.
void CTsdcGame::OnCallPCNextMsg(trelon::MSG_TSDC_CNEXT& msg) {
  m_top->SetMultiple(msg.multiple);
  if (msg.stageMultiple > 1) m_top->SetStageMultiple(msg.stageMultiple);
  m_stage = msg.nextStage;
  const std::string& answers = msg.answersByChair.Get();
  const std::string& chairs = msg.chairs.Get();
  for (int c = 0; c < TsdcProtocol::kChairCount; ++c) {
    CTsdcPlayer* seat = GetPlayerByChairId(c);
    if (seat == nullptr) continue;
    const bool listed = TsdcProtocol::Lists(chairs, c);
    if (m_stage == TsdcProtocol::kStageGenChuai) {
      const int answer = TsdcProtocol::AnswerOf(answers, c);
      // A seat that has kicked or surrendered is not asked a second time. If chair 2 is listed,
      // chair 1 has kicked, chair 0 has answered kPingDa and chair 3 has not answered, the rows go
      // to chairs 0 and 3.
      if (!listed && (answer == TsdcProtocol::kNoAnswer || answer == TsdcProtocol::kPingDa)) {
        seat->OnPingChuai(TsdcProtocol::kStageGenChuai, true, 3);
      }
    } else if (m_stage == TsdcProtocol::kStageAnswer && listed) {
      seat->OnPingChuai(TsdcProtocol::kStageAnswer, false, 2);
    }
  }
}

void CTsdcGame::PlayCallEffect(bool male, int kind, bool declared) {
  if (!declared) return;
  static const char* const kVoices[6] = {
      "GameSound/Tangshandachu/%s/mengxuan.mp3", "GameSound/Tangshandachu/%s/mengchuai.mp3",
      "GameSound/Tangshandachu/%s/pingxuan.mp3", "GameSound/Tangshandachu/%s/jiuchu.mp3",
      "GameSound/Tangshandachu/%s/chengchu.mp3", "GameSound/Tangshandachu/%s/chuai.mp3"};
  // Kinds count from 1 and the table from 0, so kind 4 plays entry 3, jiuchu.mp3. This test keeps
  // any other number from reading outside the six entries.
  if (kind < 1 || kind > 6) return;
  PlaySoundf(kVoices[kind - 1], Sex(male));
}

// Answer 0 is play on, 1 a kick and 2 a surrender. A kick at stage 7 follows another and has its
// own voice. Stage 8 has a voice for surrender only, and a pair with no voice stays silent. No
// pair matches two tests, so their order does not matter.
void CTsdcGame::PlayChuaiEffect(bool male, int stage, int answer) {
  const char* voice = nullptr;
  if ((stage == 6 || stage == 7) && answer == 0) voice = "GameSound/Tangshandachu/%s/pingda.mp3";
  if (stage == 6 && answer == 1) voice = "GameSound/Tangshandachu/%s/chuai.mp3";
  if (stage == 7 && answer == 1) voice = "GameSound/Tangshandachu/%s/genchuai.mp3";
  if (stage >= 6 && stage <= 8 && answer == 2) voice = "GameSound/Tangshandachu/%s/touxiang.mp3";
  if (voice != nullptr) PlaySoundf(voice, Sex(male));
}

// ---- play ----

void CTsdcGame::OnGameStartMsg(trelon::MSG_TSDC_GAMESTART& msg) {
  const Cards chu = TsdcProtocol::Cards(msg.chuCards);
  for (CTsdcPlayer* seat : m_players) {
    seat->OnGameStart();
    seat->SetTipsChuCards(chu);
  }
  for (int chair : TsdcProtocol::Chairs(msg.surrendered)) {
    if (CTsdcPlayer* seat = GetPlayerByChairId(chair)) seat->SetIsTx(true);
  }
  for (int chair : TsdcProtocol::Chairs(msg.chuChairs)) {
    if (CTsdcPlayer* seat = GetPlayerByChairId(chair)) seat->SetIsChu(true);
  }
  // A chair that has surrendered is not given the first turn, even if the message names it.
  if (!TsdcProtocol::Lists(msg.surrendered, msg.firstChair)) {
    if (CTsdcPlayer* first = GetPlayerByChairId(msg.firstChair)) first->OnNextPushCard(true, false);
  }
  // While this is set, OnPushCardMsg marks a player as chu when a black ace is played.
  m_dark = msg.dark;
}

void CTsdcGame::OnPushCardMsg(trelon::MSG_TSDC_PUSHCARD& msg) {
  // The table is cleared before the new play is laid down. Done later, it would wipe out the very
  // cards this message brings.
  if (msg.newTrick || msg.freeLead) {
    for (CTsdcPlayer* seat : m_players) {
      seat->CleanPushCard();
      seat->CleanCallSign();
    }
  }
  const Cards cards = TsdcProtocol::Cards(msg.cards);
  if (CTsdcPlayer* seat = GetPlayerByChairId(msg.chair)) {
    if (!cards.empty()) {
      for (uint8_t card : cards) {
        // In a dark game the chu shows itself only by playing a black ace. The sign gets 1 for
        // either black suit, while m_chuSuit keeps the real one. This runs before PlayPushEffect,
        // so the ace that reveals the chu is already spoken as a chu card.
        if (m_dark && IsBlackAce(card)) {
          seat->SetChu(true, 1);
          m_chuSuit = LordCardSuit(card);
        }
      }
      seat->PushCard(cards, static_cast<int>(cards.size()), true, true);
      PlayPushEffect(seat->IsMale(), cards, static_cast<int>(cards.size()));
    } else {
      // An empty card list is how the message says that the player passed.
      seat->PassCard();
      PlayPassEffect(seat->IsMale());
    }
  }
  if (msg.nextChair == TsdcProtocol::kNoChair) return;
  CTsdcPlayer* next = GetPlayerByChairId(msg.nextChair);
  if (next == nullptr) return;
  // The next player's earlier cards are removed, so that place is empty while the player decides.
  next->CleanPushCard();
  // With a free lead there is nothing to beat, so the turn is opened as a lead whatever the two
  // flags in the message say.
  if (msg.freeLead) {
    next->OnNextPushCard(true, false);
  } else {
    next->OnNextPushCard(msg.nextLeads, msg.nextCannotBeat);
  }
}

// One of two recordings, Pass0 or Pass1, is drawn at random each time.
void CTsdcGame::PlayPassEffect(bool male) {
  char file[96];
  std::snprintf(file, sizeof file, "GameSound/Tangshandachu/%s/Pass%d.mp3", Sex(male),
                static_cast<int>(Kestov::RandomDraw() % 2));
  PlaySound(file);
}

// Adds up to three effects for a play: a sound for the two strongest types, a spoken voice, and an
// animation. The list must not be empty, since cards[0] names singles and pairs; OnPushCardMsg
// calls this only when there are cards.
void CTsdcGame::PlayPushEffect(bool male, const std::vector<uint8_t>& cards, int) {
  uint8_t key = 0;
  const TSDC_CARD_TYPE type = CTipHelp::GetCardType(cards, key);
  if (type == TSDC_CT_INVALID) return;
  if (type == TSDC_CT_FOUR) PlaySound("GameSound/Tangshandachu/effect/zhaEff.mp3");
  if (type == TSDC_CT_DOUBLE_CHU) PlaySound("GameSound/Tangshandachu/effect/huojianEff.mp3");
  const char* sex = Sex(male);
  char file[96];
  // An empty name stands for no voice, and it stays empty when the type has no entry in the voice
  // table.
  file[0] = 0;
  const int value = LordCardValue(cards[0]);
  switch (type) {
    case TSDC_CT_SINGLE:
      if (value == LORD_VALUE_ACE) {
        const int suit = LordCardSuit(cards[0]);
        // The chu card's colour speaks as the chu; with no chu known (-1) that
        // test holds for suit 1 alone.
        if (m_chuSuit == suit || m_chuSuit - suit == 2 || suit - m_chuSuit == 2) {
          // Suits of one colour lie two apart, and suit & 1 is the colour digit in the file name.
          // With m_chuSuit 3, an ace of suit 1 differs by 2 and gets the chu voice with digit 1;
          // an ace of suit 0 differs by 3 and gets the plain ace voice.
          std::snprintf(file, sizeof file, "GameSound/Tangshandachu/%s/%d%d.mp3", sex, LORD_VALUE_ACE,
                        suit & 1);
        } else {
          std::snprintf(file, sizeof file, "GameSound/Tangshandachu/%s/%d.mp3", sex, LORD_VALUE_ACE);
        }
      } else {
        std::snprintf(file, sizeof file, "GameSound/Tangshandachu/%s/%d.mp3", sex, value);
      }
      break;
    case TSDC_CT_PAIR:
      // Both cards of a pair have the same value, so the first one is enough to name the file.
      std::snprintf(file, sizeof file, "GameSound/Tangshandachu/%s/dui%d.mp3", sex, value);
      break;
    default: {
      // The other plays' voices are named by their type alone.
      static const TypeVoice kVoices[] = {{TSDC_CT_THREE, "zha"},
                                          {TSDC_CT_STRAIGHT, "danshun"},
                                          {TSDC_CT_DOUBLE_STRAIGHT, "duilian"},
                                          {TSDC_CT_FOUR, "hong"},
                                          {TSDC_CT_DOUBLE_CHU, "GrabLord"}};
      if (const char* name = VoiceOf(type, kVoices))
        std::snprintf(file, sizeof file, "GameSound/Tangshandachu/%s/%s.mp3", sex, name);
      break;
    }
  }
  if (file[0] != 0) PlaySound(file);
  PlayCardAniEffect(type);
}

void CTsdcGame::animationEvent(engine::Armature* armature, engine::MovementEventType type,
                               const std::string& name) {
  // The animation is ended after its first full loop; without this it would go on playing over the
  // table. The names below are those started by PlayCardAniEffect, so a new effect there needs its
  // name added here too.
  if (type != engine::MovementEventType::LOOP_COMPLETE) return;
  if (name == "shunzi" || name == "liandui" || name == "zhadan" || name == "hong") {
    armature->getAnimation()->stop();
    armature->removeFromParent();
  }
}

// Both kinds of straight use the same animation file and differ only in the movement they play.
// The play of four is drawn half as large again. Singles, pairs and the double chu have no
// animation.
void CTsdcGame::PlayCardAniEffect(TSDC_CARD_TYPE type) {
  const float s = S();
  const engine::Point centre(W() / 2, H() / 2 + 100 * s);
  switch (type) {
    case TSDC_CT_THREE:
      PlayArmature("game/tsdc/lordAni/zhadan.csb", "zhadan", "zhadan", centre, s);
      break;
    case TSDC_CT_STRAIGHT:
      PlayArmature("game/tsdc/lordAni/shunzi.csb", "shunzi", "shunzi", centre, s);
      break;
    case TSDC_CT_DOUBLE_STRAIGHT:
      PlayArmature("game/tsdc/lordAni/shunzi.csb", "shunzi", "liandui", centre, s);
      break;
    case TSDC_CT_FOUR:
      PlayArmature("game/tsdc/lordAni/hong.csb", "hong", "hong", centre, 1.5f * s);
      break;
    default:
      break;
  }
}

void CTsdcGame::OnShowRankMsg(trelon::MSG_TSDC_RANKING& msg) {
  const std::vector<int> order = TsdcProtocol::Chairs(msg.order);
  CTsdcPlayer* seat = GetPlayerByChairId(msg.chair);
  if (seat == nullptr) return;
  // The place of the chair in the order is its rank, counted from 0. With the order 2, 0 and a
  // message for chair 0, the loop stops at p = 1 and shows rank 1. A chair that is not in the list
  // shows nothing.
  for (size_t p = 0; p < order.size(); ++p) {
    if (order[p] != msg.chair) continue;
    if (p == 0) {
      seat->OnShowFirstRank(0);
    } else {
      seat->OnShowRank(static_cast<int>(p));
    }
    return;
  }
}

// ---- end of the game ----

void CTsdcGame::OnShowCardMsg(trelon::MSG_TSDC_SHOWCARD& msg) {
  // The message is kept in a member because the timer needs it after this handler has returned. A
  // second message replaces the cards and starts the delay afresh.
  m_pendingShowCards = std::move(msg);
  unschedule(kShowCardTimer);
  scheduleOnce([this](float dt) { OnTsdcShowCardTimer(dt); }, kShowCardDelay, kShowCardTimer);
}

void CTsdcGame::OnTsdcShowCardTimer(float) {
  ShowOthersCards(m_pendingShowCards.cardsByChair);
  // Dropped once shown, so the cards of this game are not held into the next.
  m_pendingShowCards.cardsByChair.clear();
}

// Closes the game on the seats first, then fills one panel row for each listed chair, and last
// creates the panel. The golds are read by chair number without a size test, so this may run only
// after CheckGameEnd has accepted the message.
void CTsdcGame::OnGameEndMsg(trelon::MSG_TSDC_GAMEEND& msg) {
  OnGameEnd();
  for (int chair = 0; chair < TsdcProtocol::kChairCount; ++chair) {
    CTsdcPlayer* seat = GetPlayerByChairId(chair);
    if (seat == nullptr) continue;
    seat->OnGameEnd();
    // Seats that won no gold lose their last play from the table, while winners keep theirs in
    // view.
    if (msg.goldByChair[static_cast<size_t>(chair)] < 1) seat->CleanPushCard();
  }
  m_top->SetMultiple(msg.multiple);

  GameEndData data;
  // This value reaches the panel unchanged if no row belongs to the local seat; the rows
  // themselves use only -1, 0 and 1.
  int localResult = 255;
  const std::vector<int> rows = TsdcProtocol::Chairs(msg.rows);
  // i is the row on the panel and chair is the player in it, so the order of the list decides the
  // order on screen.
  for (size_t i = 0; i < rows.size(); ++i) {
    const int chair = rows[i];
    CTsdcPlayer* seat = GetPlayerByChairId(chair);
    // A row of a chair the table has no seat for keeps its place, without gold.
    const int32_t gold =
        chair < TsdcProtocol::kChairCount ? int32_t(msg.goldByChair[static_cast<size_t>(chair)]) : 0;
    data.golds[i] = gold;
    int label = -1;
    int result = 0;
    const bool chu = seat != nullptr && seat->GetIsChu();
    const bool surrendered = TsdcProtocol::Lists(msg.surrendered, chair);
    // The result is 1 for a win, 0 for a draw and -1 for a loss. The label is 1 for a full win, 2
    // for a half win, 3 for a surrender and -1 for none. If the chu side wins by half, a chu
    // holder gets 2 and 1, an opponent -1 and -1, and an opponent who surrendered 3 and -1.
    switch (msg.outcome) {
      case TsdcProtocol::kChuWinsAll:
      case TsdcProtocol::kChuWinsHalf:
        if (surrendered) {
          label = 3, result = chu ? 1 : -1;
        } else if (chu) {
          label = msg.outcome == TsdcProtocol::kChuWinsAll ? 1 : 2, result = 1;
        } else {
          label = -1, result = -1;
        }
        break;
      case TsdcProtocol::kDraw:
        label = surrendered ? 3 : -1, result = 0;
        break;
      case TsdcProtocol::kOthersWinHalf:
      case TsdcProtocol::kOthersWinAll:
        if (surrendered) {
          label = 3, result = chu ? -1 : 1;
        } else if (chu) {
          label = -1, result = -1;
        } else {
          label = msg.outcome == TsdcProtocol::kOthersWinAll ? 1 : 2, result = 1;
        }
        break;
      default:
        // An unlisted outcome leaves the result at 0, as in a draw.
        label = surrendered ? 3 : -1;
        break;
    }
    data.labels[i] = label;
    data.results[i] = result;
    if (seat != nullptr) {
      data.nickNames[i] = seat->GetNickName();
      // The gold is stored a second time by view, because the row order says nothing about where a
      // player sits.
      data.goldsByView[seat->GetViewId()] = gold;
      if (seat->GetViewId() == 0) localResult = result;
    }
  }
  const int chair = m_players[0]->GetChairId();
  // The range is tested before the chair is used as an index, as the local seat may have no valid
  // chair. This decides only the sound; the panel gets its result from the rows.
  const bool won =
      chair >= 0 && chair < TsdcProtocol::kChairCount && msg.goldByChair[static_cast<size_t>(chair)] >= 1;

  // For game type 1 there is no result panel and no win or lose sound. The seats and the multiple
  // have been updated by then.
  if (GetGameType() == 1) return;
  RemoveGameEnd();
  m_gameEnd = CTsdcGameEnd::create();
  m_gameEnd->SetGameEnd(data, localResult, [this](CTsdcGameEnd::EventType type) { OnGameEndEvent(type); });
  // The panel is built hidden and shown by a timer with no delay, so it appears on a later
  // scheduler step. The timer has a name, which lets ClearGameState call it off.
  m_gameEnd->setVisible(false);
  addChild(m_gameEnd, 1000);
  PlayGameEndEffect(won);
  unschedule(kShowEndTimer);
  scheduleOnce([this](float) { OnShowGameEnd(); }, 0, kShowEndTimer);
}

void CTsdcGame::OnShowGameEnd() {
  if (m_gameEnd != nullptr) m_gameEnd->setVisible(true);
}

void CTsdcGame::PlayGameEndEffect(bool won) {
  PlaySound(won ? "GameSound/Tangshandachu/effect/Win.mp3" : "GameSound/Tangshandachu/effect/Lose.mp3");
}

void CTsdcGame::OnGameEndEvent(int type) { OnEndPanelChoice(type, kShareText, true); }

// ---- reconnect, automatic play ----

void CTsdcGame::OnReconnectMsg(trelon::MSG_TSDC_RECONNECT& msg) {
  using namespace TsdcProtocol;
  const int stage = msg.stage;
  // Stage 0 has no game to restore, so the table is left untouched.
  if (stage == 0) return;
  // The restored hand replaces whatever of a deal was still to come.
  ClearGameState();
  m_top->SetBaseScore(msg.baseScore);
  m_top->SetMultiple(msg.multiple);
  const std::string& counts = msg.cardCountByChair.Get();
  for (int chair = 0; chair < kChairCount; ++chair) {
    CTsdcPlayer* seat = GetPlayerByChairId(chair);
    if (seat == nullptr) continue;
    // Only the local player's cards are known. For the other seats the message has just the number
    // of cards.
    if (seat == m_players[0]) {
      const Cards cards = TsdcProtocol::Cards(msg.cards);
      seat->SetHandCard(cards, static_cast<int>(cards.size()));
    } else {
      // The shown count is replaced, not added to.
      seat->CleanHandCard();
      // The count is read as an unsigned byte, because a plain char may be signed and would turn
      // values above 127 negative.
      seat->SetHandCard(Cards(), static_cast<unsigned char>(counts[static_cast<size_t>(chair)]));
    }
    // A chair beyond the end of the list counts as not playing automatically, so a short list
    // switches it off instead of reading past the end.
    const bool autoOn = static_cast<size_t>(chair) < msg.autoByChair.size() &&
                        (static_cast<int>(msg.autoByChair[static_cast<size_t>(chair)]) & 0xFF) != 0;
    seat->SetIsAuto(autoOn);
  }
  CTsdcPlayer* local = m_players[0];

  // The chu cards travel in the fields of the stage: a fresh process learns them here.
  const Cards chu5 = TsdcProtocol::Cards(msg.chuCards5);
  const Cards chu = TsdcProtocol::Cards(msg.chuCards);
  const Cards& known = stage >= kStageChuai ? chu : chu5;
  if (!known.empty()) {
    for (CTsdcPlayer* seat : m_players) {
      seat->SetTipsChuCards(known);
      seat->SetGameChuCards(known);
    }
  }

  switch (stage) {
    case kStageMengXuan:
    case kStagePingXuan:
    case kStageJiuChu:
    case kStageChengChu:
      // Among the declaring stages in this branch, only this one has earlier declarations to put
      // back. They are restored before the row is opened.
      if (stage == kStageChengChu) {
        if (msg.chuShown != -1) {
          const std::vector<int> holders = Chairs(msg.chuChairs5);
          for (size_t j = 0; j < holders.size(); ++j) {
            CTsdcPlayer* seat = GetPlayerByChairId(holders[j]);
            if (seat == nullptr) continue;
            seat->SetIsChu(true);
            // Same pairing as in OnCallSelectMsg: a lone holder shows the first card, and several
            // holders show one each by position.
            if (holders.size() == 1) {
              if (!chu5.empty()) seat->OnUserShowChuCard(chu5[0]);
            } else if (j < chu5.size()) {
              seat->OnUserShowChuCard(chu5[j]);
            }
          }
        }
        if (msg.pingxuanChair != -1) {
          if (CTsdcPlayer* seat = GetPlayerByChairId(msg.pingxuanChair)) {
            // The earlier declaration is replayed as if it had just arrived, but without
            // ShowChoice, so the other seats and the multiples are not touched.
            seat->OnUserSelect(true, TsdcProtocol::Cards(msg.pingxuanCards), kPingXuan);
          }
        }
      }
      OpenDeclaring(stage);
      return;
    case kStageMengChuai: {
      // The declarer is remembered for the test below, which does the work of the chu mark in
      // SendHandCard: a local player who declared cannot also kick. With no declarer, only the
      // cards decide.
      CTsdcPlayer* declarer = nullptr;
      if (msg.mengxuanChair != -1) {
        declarer = GetPlayerByChairId(msg.mengxuanChair);
        if (declarer != nullptr)
          declarer->OnUserSelect(true, TsdcProtocol::Cards(msg.mengxuanCards), kMengXuan);
      }
      const bool any = !local->GetShowCards(kStageMengChuai).empty();
      local->OnMengXuan(kStageMengChuai, any && declarer != local);
      return;
    }
    default:
      break;
  }
  // The declaring stages have returned above. This relies on the kicking stages and play being
  // numbered in one run from kStageChuai to kStagePlay.
  if (stage < kStageChuai || stage > kStagePlay) return;

  const std::vector<int> holders = Chairs(msg.chuChairs);
  // The chu marks come before the loop over the chairs, which reads them to tell who is asked and
  // who has already answered.
  for (int chair : holders) {
    CTsdcPlayer* seat = GetPlayerByChairId(chair);
    if (seat == nullptr) continue;
    seat->SetIsChu(true);
    if (!chu.empty()) seat->SetChu(true, LordCardSuit(chu[0]));
  }
  const std::string& first = msg.chuaiAnswers.Get();
  const std::string& second = msg.genchuaiAnswers.Get();
  const std::string& third = msg.answerAnswers.Get();
  for (int chair = 0; chair < kChairCount; ++chair) {
    CTsdcPlayer* seat = GetPlayerByChairId(chair);
    if (seat == nullptr) continue;
    const int a19 = AnswerOf(first, chair);
    const int a20 = AnswerOf(second, chair);
    const int a21 = AnswerOf(third, chair);
    switch (stage) {
      case kStageChuai:
        if (!seat->GetIsChu()) seat->OnPingChuai(kStageChuai, true, 3);
        break;
      case kStageGenChuai:
        // This break leaves the switch, not the loop. A chu holder is passed over and the next
        // chair is handled.
        if (seat->GetIsChu()) break;
        // The range keeps out kNoAnswer, so a seat that has not answered shows nothing. After
        // kPingDa the seat shows that answer and is asked again, and after kTouXiang it is marked
        // as surrendered.
        if (a19 >= 0 && a19 <= 2) seat->OnUserChuai(a19, kStageChuai);
        if (a19 == kPingDa) seat->OnPingChuai(kStageGenChuai, true, 3);
        if (a19 == kTouXiang) seat->SetIsTx(true);
        break;
      case kStageAnswer:
        // The roles are now reversed: the chu holders are asked, with the row of two, while the
        // other seats only get their earlier answers back.
        if (seat->GetIsChu()) {
          seat->OnPingChuai(kStageAnswer, false, 2);
          break;
        }
        if (a19 != kNoAnswer) seat->OnUserChuai(a19, kStageChuai);
        if (a20 != kNoAnswer) seat->OnUserChuai(a20, kStageChuai);
        if (a20 == kTouXiang || a19 == kTouXiang) seat->SetIsTx(true);
        break;
      case kStagePlay:
        // A surrender in any of the three rounds holds for the rest of the game, so all three are
        // looked at.
        if (a20 == kTouXiang || a19 == kTouXiang || a21 == kTouXiang) seat->SetIsTx(true);
        break;
      default:
        break;
    }
  }
  if (stage != kStagePlay) return;
  for (CTsdcPlayer* seat : m_players) seat->OnGameStart();
  const Cards last = TsdcProtocol::Cards(msg.lastCards);
  if (!last.empty()) {
    if (CTsdcPlayer* seat = GetPlayerByChairId(msg.lastChair)) {
      // The last play is put back directly, without PlayPushEffect, so its voice and animation are
      // not repeated after a reconnect.
      seat->PushCard(last, static_cast<int>(last.size()), true, false);
    }
  }
  // The turn is given last, when hands, marks and the play to beat are back in place.
  if (CTsdcPlayer* next = GetPlayerByChairId(msg.nextChair)) next->OnNextPushCard(msg.nextLeads, false);
}

void CTsdcGame::OnAutoMsg(trelon::MSG_TSDC_AUTO& msg) {
  if (CTsdcPlayer* seat = GetPlayerByChairId(msg.chair)) seat->SetIsAuto(msg.on);
}

// ---- chat ----

void CTsdcGame::PumpChatDlg() { PumpPhrases(kPhrases, sizeof kPhrases / sizeof kPhrases[0]); }

void CTsdcGame::OnEventPhraseChat(ITablePlayer* player, int32_t phraseId, const char* text) {
  // Without a player there is neither a voice to choose nor a place for the bubble.
  if (player == nullptr) return;
  char file[96];
  // Phrases up to id 6 are in the common folder and later ones in the poker folder: id 6 plays
  // common/<sex>/6.mp3 and id 7 plays poker/<sex>/7.mp3.
  std::snprintf(
      file, sizeof file,
      phraseId <= 6 ? "GameSound/HeBeiPhrase/common/%s/%d.mp3" : "GameSound/HeBeiPhrase/poker/%s/%d.mp3",
      Sex(player->IsMale()), phraseId);
  PlaySound(file);
  ShowPhraseBubble(player, text);
}

// Views 1 and 3 mirror each other, 120 s in from the right and left edges at the same height, and
// view 2 lies near the top. The local view has no case of its own and uses the default, near the
// lower left corner.
CTsdcGame::BubblePlace CTsdcGame::BubblePlaceOf(int32_t viewId) {
  const float s = S();
  const float w = W();
  const float h = H();
  switch (viewId) {
    case 1:
      return BubblePlace{engine::Point(w - 120 * s, h - 220 * s), engine::Point(w - 120 * s, h - 220 * s),
                         engine::Point(1, 0.5f), 3, 1};
    case 2:
      return BubblePlace{engine::Point(405 * s, h - 85 * s), engine::Point(405 * s, h - 105 * s),
                         engine::Point(0, 0), 0, 0};
    case 3:
      return BubblePlace{engine::Point(120 * s, h - 220 * s), engine::Point(120 * s, h - 220 * s),
                         engine::Point(0, 0.5f), 0, 0};
    default:
      return BubblePlace{engine::Point(120 * s, 250 * s), engine::Point(120 * s, 230 * s),
                         engine::Point(0, 0), 0, 0};
  }
}

}  // namespace TSDC

IGameModule* IGameModule_getTangShanDaChu() {
  // The module is built on the first call and lives until the program ends. The returned pointer
  // therefore stays valid, and the caller must not delete it.
  static CTableModuleT<TSDC::CTsdcGame> module(trelon::PID_TSDC);
  return &module;
}
KESTOV_REGISTER_GAME_MODULE(trelon::PID_TSDC, IGameModule_getTangShanDaChu);
