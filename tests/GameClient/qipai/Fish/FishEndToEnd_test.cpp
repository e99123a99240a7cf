// Whole sessions of the fish shooter through the real client at the loopback
// server, as a player plays them: shots by touch and by auto fire, the server's
// echoes for every chair, hits and captures with tray and shake, gold from role
// data gating the shots, lock-on, the size buttons, the kinds dialog, stage
// changes, others coming and going, a second welcome of the same and of a new
// table, a knock-out room with its award dialog, and leaving.
#include <gtest/gtest.h>

#include <algorithm>

#include "FireManager.h"
#include "FishManager.h"
#include "FishMenus.h"
#include "FishTableEnv.h"
#include "FishViews.h"
#include "MatchLayer.h"
#include "PaoManager.h"
#include "FishTrack.h"
#include "UI/Button.h"
#include "UI/TipDialog.h"
#include "component/tablechat/ChatBubble.h"
#include "component/tablesetting/TableSetting.h"
#include "loopback_server/Messages.h"
#include "engine/TestSupport.h"
#include "testkit/ScreenReader.h"

using fishtest::FishTableTest;
using fishtest::Resting;

namespace {

bool HasAtlasText(engine::Node* root, const std::string& text) {
  for (engine::LabelAtlas* label : testkit::FindAll<engine::LabelAtlas>(root))
    if (label->getString() == text) return true;
  return false;
}

size_t SpritesOf(engine::Node* root, const std::string& frame) {
  size_t n = 0;
  for (engine::Sprite* sprite : testkit::FindAll<engine::Sprite>(root))
    n += sprite->getDisplayFrameName() == frame;
  return n;
}

class FishEndToEnd : public FishTableTest {
 protected:
  // A touch on a point, and the frame its pending shot leaves in.
  void TouchAt(const engine::Point& at) {
    engine::test::touchBegin(at);
    engine::test::touchEnd(at);
    env->Frame();
  }
  size_t Sent(uint32_t opcode) {
    EXPECT_TRUE(env->Drain());
    return env->CountSent(opcode);
  }
  // Frame by frame, each answered before the next: as a device's dispatch in
  // every frame sees the echoes of the shots before.
  void Frames(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
      env->Frame();
      ASSERT_TRUE(env->Drain());
    }
  }
  void TapRight(int index) { env->Tap(table->rightMenu().button(index)->button()); }
  void OpenLeftMenu() {
    if (!table->leftMenu()->isOpen()) env->Tap(table->leftMenu()->arrow());
    Play(0.2);
  }
  engine::Point FishAt(int id) {
    Fish::Fish* fish = fishes()->findFish(id);
    EXPECT_TRUE(fish && fish->hasSprite()) << id;
    return fish ? fish->getPosition() : engine::Point();
  }
  // Shoots at a fish by touch until the server captured it and its notice is here.
  void ShootUntilCaptured(int id) {
    const int before = dealer->captures();
    for (int tries = 0; tries < 10 && dealer->captures() == before; ++tries) {
      TouchAt(FishAt(id));
      for (int i = 0; i < 90 && dealer->captures() == before; ++i) {
        env->Frame();
        ASSERT_TRUE(env->Drain());  // the echo before the next frame, as a device sees it
      }
    }
    ASSERT_GT(dealer->captures(), before);
    ASSERT_TRUE(env->Drain());
    env->Frame();
  }

  static constexpr uint32_t kFire = Fish::MSG_FISH_FIRE_REQUEST::kOpcode;
};

TEST_F(FishEndToEnd, AutoAndFastFireEveryChairsShotsAndTwentyInFlight) {
  Seat(0, 2);
  TapRight(1);  // auto fire: aims where the last touch was, (0, 0) at first
  ASSERT_TRUE(fire()->autoFire());
  const size_t start = Sent(kFire);
  Play(1.0);
  const size_t slow = Sent(kFire) - start;
  EXPECT_GE(slow, 3u);
  EXPECT_LE(slow, 4u);  // one every 300 ms
  TapRight(2);          // fast fire
  ASSERT_TRUE(fire()->fastFire());
  const size_t before = Sent(kFire);
  Play(1.0);
  const size_t fast = Sent(kFire) - before;
  EXPECT_GE(fast, 6u);
  EXPECT_LE(fast, 7u);  // one every 150 ms
  // Another chair's shot: a bullet of its own, never hit-tested by this client.
  Push(dealer->OtherShot(1, 30));
  Push(dealer->OtherShot(2, -30));
  Play(0.1);
  EXPECT_EQ(fishes()->bullets().size() - static_cast<size_t>(fishes()->getBulletNumberOfLocal()), 2u);
  // No fish to hit: bullets bounce on, and at 20 local ones in flight no shot leaves.
  Frames(2.5);
  EXPECT_EQ(fishes()->getBulletNumberOfLocal(), 20);
  const size_t full = Sent(kFire);
  Frames(0.6);
  EXPECT_EQ(Sent(kFire), full);
  // The server answers every bullet: the empty capture notices free them.
  Push(dealer->Sweep());
  EXPECT_TRUE(fishes()->bullets().empty());
  Play(0.4);
  EXPECT_GT(Sent(kFire), full);
  TapRight(1);  // auto fire off
  TapRight(2);
  Push(dealer->Sweep());
  Play(0.4);
  const size_t off = Sent(kFire);
  Play(1.0);
  EXPECT_EQ(Sent(kFire), off);
}

TEST_F(FishEndToEnd, GoldFromRoleDataGatesShotsAndCapturesCarryNone) {
  Seat(1, 1);
  Push(FishDealer::RoleGold(0));
  EXPECT_EQ(Fish::MyData::instance().seat(1).gold, 0);
  TouchAt(engine::Point(600, 500));
  EXPECT_FALSE(fire()->touching());  // not claimed
  EXPECT_EQ(Sent(kFire), 0u);
  EXPECT_EQ(testkit::DialogTexts(), std::vector<std::string>{"您的金币不足，\r\n是否需要快速充值？"});
  for (CTipDialog* dialog : testkit::FindAll<CTipDialog>(testkit::RunningScene()))
    dialog->OnCancelClick(nullptr);
  TapRight(1);  // auto fire while short: no shot and no tip
  Play(1.0);
  EXPECT_EQ(Sent(kFire), 0u);
  EXPECT_TRUE(testkit::DialogTexts().empty());
  TapRight(1);
  Push(FishDealer::RoleGold(1));  // gold equal to the size is enough
  TouchAt(engine::Point(600, 500));
  EXPECT_EQ(Sent(kFire), 1u);
  Play(0.4);  // the server took the shot's gold and says what is left
  EXPECT_EQ(Fish::MyData::instance().seat(1).gold, dealer->gold());
  Push(FishDealer::RoleGold(50));
  Push(dealer->AddFish({Resting(3)}));
  Play(0.1);
  Fish::MSG_FISH_CAPTURE_NOTIFY capture;  // a capture with gold of its own
  capture.chair = 1;
  capture.gold = 300;
  capture.fishes.Get().resize(1);
  capture.fishes.Get()[0].fishId = 3;
  Send(capture);
  EXPECT_EQ(Fish::MyData::instance().seat(1).gold, 50);  // only role data sets the gold
  EXPECT_EQ(Fish::MyData::instance().totalWin(), 300);
}

TEST_F(FishEndToEnd, ABigCaptureShowsNetsCoinsTrayAndShake) {
  Seat(0, 1);
  Push(dealer->AddFish({Resting(7, 22, 110)}));
  Play(0.1);
  ShootUntilCaptured(7);
  engine::Scene* scene = testkit::RunningScene();
  EXPECT_EQ(SpritesOf(table, "bonus_tray.png"), 1u);  // grade 110, gold above 0
  EXPECT_GT(scene->getNumberOfRunningActions(), 0u);  // the shake
  EXPECT_GE(SpritesOf(fishes(), "net_1.png"), 1u);
  EXPECT_TRUE(HasAtlasText(table, "+110"));  // the gain number (coin value x size 1)
  Fish::Fish* fish = fishes()->findFish(7);
  ASSERT_NE(fish, nullptr);
  EXPECT_TRUE(fish->dying());
  Play(2.2);
  EXPECT_EQ(fishes()->findFish(7), nullptr);
  EXPECT_EQ(SpritesOf(table, "bonus_tray.png"), 1u);  // 3.6 s in all
  Play(1.5);
  EXPECT_EQ(SpritesOf(table, "bonus_tray.png"), 0u);
  EXPECT_EQ(scene->getPosition(), engine::Point(0, 0));  // the shake ends where it began
  EXPECT_EQ(Fish::MyData::instance().stats().at(22), 1);
}

TEST_F(FishEndToEnd, LockOnFollowsTheFishFiresAtItAndReleases) {
  Seat(0, 1);
  FishDealer::FishPlan apart = Resting(1, 5);
  apart.offsetX = -300;
  Push(dealer->AddFish({apart, Resting(2, 9), Resting(3, 5)}));
  Play(0.1);
  TapRight(3);
  ASSERT_TRUE(fire()->lockMode());
  TouchAt(FishAt(3));  // 2 and 3 overlap: the one drawn on top (kind 9) is locked
  Fish::MSG_FISH_LOCK_REPORT report;
  ASSERT_TRUE(env->WaitForClient(&report));
  EXPECT_EQ(report.fishId, 2);
  ASSERT_NE(fire()->getLocalLockTarget(), nullptr);
  EXPECT_EQ(fire()->getLocalLockTarget()->id(), 2);
  EXPECT_NE(fire()->lockNode(0).head(), nullptr);
  EXPECT_EQ(fire()->lockNode(0).dots().size(), 8u);
  fire()->tryLockFish(FishAt(2));  // the locked fish again: nothing sent
  EXPECT_EQ(Sent(Fish::MSG_FISH_LOCK_REPORT::kOpcode), 1u);
  // Locked, shots leave by themselves towards the fish; only it is hit-tested.
  for (int i = 0; i < 120 && dealer->captures() == 0; ++i) {
    env->Frame();
    ASSERT_TRUE(env->Drain());
  }
  ASSERT_EQ(dealer->captures(), 1);
  Fish::MSG_FISH_CAPTURE_REQUEST hit;
  ASSERT_TRUE(env->WaitForClient(&hit));
  EXPECT_EQ(hit.fishId, 2);
  Push(dealer->Sweep());
  Play(0.1);
  EXPECT_EQ(fire()->lockNode(0).targetId(), 0);  // the fish is dying: the marker cleared itself
  EXPECT_EQ(fire()->lockNode(0).head(), nullptr);
  // Another chair's lock.
  Fish::MSG_FISH_LOCK_NOTIFY other;
  other.chair = 1;
  other.fishId = 1;
  Send(other);
  EXPECT_EQ(fire()->lockNode(1).targetId(), 1);
  other.fishId = 99;  // a fish the client does not know clears it
  Send(other);
  EXPECT_EQ(fire()->lockNode(1).targetId(), 0);
  // Locking again, then lock mode off: the release is reported.
  fire()->tryLockFish(FishAt(1));
  ASSERT_EQ(fire()->lockNode(0).targetId(), 1);
  TapRight(3);
  EXPECT_EQ(Sent(Fish::MSG_FISH_LOCK_REPORT::kOpcode), 3u);
  EXPECT_EQ(env->Sent(Fish::MSG_FISH_LOCK_REPORT::kOpcode).back().payload.size(), 4u);  // 0: no field
  EXPECT_EQ(fire()->lockNode(0).targetId(), 0);
  TapRight(3);
  TapRight(3);  // off again without a target: nothing sent
  EXPECT_EQ(Sent(Fish::MSG_FISH_LOCK_REPORT::kOpcode), 3u);
}

TEST_F(FishEndToEnd, ANewTableWelcomeClearsEveryLockMarker) {
  FishDealer::Options never;
  never.captureEvery = 1000000;
  Seat(0, 1, true, never);
  Push(dealer->AddFish({Resting(1), Resting(2, 9)}));
  Play(0.1);
  Fish::MSG_FISH_LOCK_NOTIFY other;
  other.chair = 1;
  other.fishId = 1;
  Send(other);
  TapRight(3);
  TouchAt(FishAt(2));
  ASSERT_EQ(fire()->lockNode(0).targetId(), 2);
  ASSERT_EQ(fire()->lockNode(1).targetId(), 1);
  TableSeating next = seating;
  next.tableId = seating.tableId + 1;
  trelon::MSG_TABLE_WELCOME_NOTIFY welcome = ScriptedTable::Welcome(next);
  Send(welcome);  // bus 1 with 0: the fish go without bus 71
  EXPECT_TRUE(fishes()->fishes().empty());
  for (int chair = 0; chair < 4; ++chair) {
    EXPECT_EQ(fire()->lockNode(chair).targetId(), 0) << chair;
    EXPECT_EQ(fire()->lockNode(chair).head(), nullptr) << chair;
  }
  EXPECT_EQ(fire()->getLocalLockTarget(), nullptr);
  Play(0.5);  // frames run over the markers: nothing is reached
}

TEST_F(FishEndToEnd, ASameTableWelcomeKeepsTheFishAndLocalBulletsAndNetsTheOthers) {
  Seat(0, 1);
  Push(dealer->AddFish({Resting(1)}));
  TouchAt(engine::Point(100, 600));
  Push(dealer->OtherShot(1, 10));
  Play(0.05);
  ASSERT_EQ(fishes()->bullets().size(), 2u);
  trelon::MSG_TABLE_WELCOME_NOTIFY welcome = ScriptedTable::Welcome(seating);
  Send(welcome);
  EXPECT_NE(fishes()->findFish(1), nullptr);
  ASSERT_EQ(fishes()->bullets().size(), 1u);
  EXPECT_EQ(fishes()->bullets().begin()->second.owner(), 0);
  EXPECT_GE(SpritesOf(fishes(), "net_1.png"), 1u);
}

TEST_F(FishEndToEnd, SizeButtonsAskTheServerAndTheSecondTapWithin300msIsDropped) {
  Seat(0, 1);
  Fish::PaoNode* pao = table->paoManager()->getPao(0);
  EXPECT_FALSE(CButton::IsBtnClickSndEnabled());  // as the game always did
  env->Tap(pao->plusButton());
  env->Tap(pao->plusButton());
  Fish::MSG_FISH_ADJUST_PAO_REQUEST ask;
  ASSERT_TRUE(env->WaitForClient(&ask));
  EXPECT_EQ(ask.size, 10);
  Play(0.1);
  EXPECT_EQ(Sent(Fish::MSG_FISH_ADJUST_PAO_REQUEST::kOpcode), 1u);
  pao = table->paoManager()->getPao(0);
  EXPECT_EQ(pao->size(), 10);
  EXPECT_EQ(pao->sizeLabel()->getString(), "10");
  Play(0.3);
  env->Tap(pao->minusButton());
  ASSERT_TRUE(env->WaitForClient(&ask));
  EXPECT_EQ(ask.size, 1);
  Play(0.35);
  env->Tap(pao->minusButton());  // down from 1 wraps to the last
  ASSERT_TRUE(env->WaitForClient(&ask));
  EXPECT_EQ(ask.size, 100);
  Play(0.1);
  EXPECT_EQ(Fish::MyData::instance().seat(0).size, 100);
  EXPECT_EQ(Fish::PaoNode::imageLevel(pao->size()), 2);
}

TEST_F(FishEndToEnd, TheKindsDialogAsksOnceOpensOnceAndTheBackKeyClosesIt) {
  Seat(0, 1);
  Push(dealer->AddFish({Resting(1, 3), Resting(2, 100)}));
  OpenLeftMenu();
  ASSERT_TRUE(table->leftMenu()->isOpen());
  env->Tap(table->leftMenu()->buttons()[2]);
  ASSERT_TRUE(env->WaitForClient(Fish::MSG_FISH_KIND_LIST_REQUEST::kOpcode));
  Play(0.1);
  ASSERT_NE(Fish::DlgKinds::open(), nullptr);
  EXPECT_EQ(Fish::DlgKinds::open()->items().size(), 2u);
  EXPECT_EQ(Fish::DlgKinds::createAndShow(table, 13), nullptr);  // one at a time
  EXPECT_TRUE(engine::test::backKey());
  Play(0.1);
  EXPECT_EQ(Fish::DlgKinds::open(), nullptr);
  EXPECT_TRUE(table->leftMenu()->isOpen());   // the back key went to the dialog only
  env->Tap(table->leftMenu()->buttons()[2]);  // the list is known now: no request
  Play(0.1);
  EXPECT_EQ(Sent(Fish::MSG_FISH_KIND_LIST_REQUEST::kOpcode), 1u);
  ASSERT_NE(Fish::DlgKinds::open(), nullptr);
  Fish::DlgKinds::open()->onClickedClose();
  Play(0.1);
  engine::test::backKey();  // no dialog: the left menu closes
  Play(0.2);
  EXPECT_FALSE(table->leftMenu()->isOpen());
  // The statistics of a player who captured nothing: the footer with 0.
  Fish::DlgStats* stats = Fish::DlgStats::createAndShow(table, 13);
  Play(0.05);
  EXPECT_TRUE(stats->items().empty());
  EXPECT_EQ(stats->totalLabel()->getString(), "0");
}

TEST_F(FishEndToEnd, StagesSwapThenWaveAndEndedStagesHurryTheirFish) {
  Seat(0, 1);
  engine::Sprite* first = table->stageManager()->background();
  ASSERT_NE(first, nullptr);
  FishDealer::FishPlan slow = Resting(4);
  slow.trackId = 1;
  slow.speed = 1;
  Push(dealer->AddFish({slow}));
  Play(1.0);
  const int segment = fishes()->findFish(4)->segment();
  const size_t clips = testkit::FindAll<engine::ClippingNode>(table).size();  // the panels' heads
  Push(dealer->StageChanged(2));
  EXPECT_NE(table->stageManager()->background(), first);
  EXPECT_EQ(testkit::FindAll<engine::ClippingNode>(table).size(), clips + 1);  // the wipe
  EXPECT_EQ(SpritesOf(table, "stage_surf.png"), 2u);                           // the wave
  Play(1.0);
  EXPECT_GE(fishes()->findFish(4)->segment(), segment + 5);  // six times as fast
  Play(4.0);
  EXPECT_EQ(testkit::FindAll<engine::ClippingNode>(table).size(), clips);
}

TEST_F(FishEndToEnd, OthersEnterAndLeave) {
  Seat(0, 1);
  trelon::MSG_TABLE_PLAYER_ENTER_NOTIFY enter;
  TableSeat seat;
  seat.userId = 8009;
  seat.chair = 3;
  seat.nickName = "新来的";
  enter.player = ScriptedTable::PlayerRecord(seat);
  Send(enter);
  EXPECT_NE(table->playerManager()->panel(3), nullptr);
  EXPECT_EQ(table->playerManager()->waiter(3), nullptr);
  EXPECT_NE(table->paoManager()->getPao(3), nullptr);
  EXPECT_TRUE(testkit::HasText("新来的"));
  Push(dealer->OtherShot(3, 0));
  trelon::MSG_TABLE_PLAYER_LEAVE_NOTIFY leave;
  leave.chair = 3;
  leave.userId = 8009;
  Send(leave);
  EXPECT_EQ(table->playerManager()->panel(3), nullptr);
  EXPECT_NE(table->playerManager()->waiter(3), nullptr);
  EXPECT_EQ(table->paoManager()->getPao(3), nullptr);
  EXPECT_TRUE(fishes()->bullets().empty());  // its bullets went with it
}

TEST_F(FishEndToEnd, TappingAPanelOpensThatPlayersCard) {
  Seat(0, 1);
  env->Tap(table->playerManager()->panel(1));
  EXPECT_TRUE(env->WaitForSent(trelon::MSG_ROLE_CARD_REQUEST::kOpcode));
}

TEST_F(FishEndToEnd, AKnockOutRoomShowsTheBoardTheCountdownAndTheAward) {
  Seat(0, 1);
  trelon::MSG_KMATCH_NOTIFY_RULES rules;
  rules.matchName = "捕鱼淘汰赛";
  rules.matchMinutes = 3;
  Send(rules);
  Fish::MatchLayer* match = table->matchLayer();
  ASSERT_NE(match->board(), nullptr);
  EXPECT_EQ(match->countdown()->getString(), "3:00");
  trelon::MSG_KMATCH_NOTIFY_STAGE_BEGIN begin;
  begin.playersLeft = 8;
  begin.rank = 5;
  begin.secondsLeft = 65;
  Send(begin);
  EXPECT_EQ(match->countdown()->getString(), "1:05");
  EXPECT_EQ(match->rankLabel()->getString(), "5/8");
  // One down for every whole second the wall clock turns.
  const int64_t from = Kestov::time_milliseconds() / 1000;
  Play(2.0);
  const int64_t turned = Kestov::time_milliseconds() / 1000 - from;
  EXPECT_GE(turned, 2);
  EXPECT_EQ(match->countdown()->getString(), Fish::MatchLayer::timeText(static_cast<int>(65 - turned)));
  EXPECT_EQ(match->closingSign(), nullptr);
  trelon::MSG_KMATCH_NOTIFY_SCORE score;
  score.userId = testkit::GameTableEnv::kLocalUserId;
  score.rank = 2;
  score.boardValue = 777;
  score.secondsLeft = 30;
  Send(score);
  EXPECT_EQ(match->valueLabel()->getString(), "777");
  EXPECT_EQ(match->countdown()->getString(), "0:30");
  EXPECT_NE(match->closingSign(), nullptr);  // from 30 s down
  // Changing tables in a match is refused.
  OpenLeftMenu();
  env->Tap(table->leftMenu()->buttons()[4]);
  Play(0.1);
  EXPECT_EQ(testkit::ToastTexts(), std::vector<std::string>{"比赛时不允许换桌！"});
  trelon::MSG_KMATCH_NOTIFY_BE_OUT out;
  out.rank = 4;
  for (auto prize : {std::make_pair("岚禾券", 250), std::make_pair("钻石", 9), std::make_pair("金币", 800)}) {
    trelon::TGD_MATCH_COIN coin;
    coin.name = prize.first;
    coin.amount = prize.second;
    out.prizes.Get().coins.Get().push_back(coin);
  }
  Send(out);
  std::vector<Fish::DlgMatchAward*> awards = testkit::FindAll<Fish::DlgMatchAward>(table);
  ASSERT_EQ(awards.size(), 1u);
  EXPECT_EQ(match->closingSign(), nullptr);
  EXPECT_TRUE(HasAtlasText(awards[0], "2.5"));
  EXPECT_TRUE(HasAtlasText(awards[0], "800"));
  EXPECT_FALSE(HasAtlasText(awards[0], "9"));
  EXPECT_TRUE(testkit::HasText("捕鱼淘汰赛", awards[0]));
  // Again: the dialog goes and the sign-up request leaves.
  const size_t signUps = env->CountSent(trelon::MSG_KMATCH_SIGNUP_REQUEST::kOpcode);
  env->Tap(awards[0]->againButton());
  EXPECT_TRUE(env->WaitForSent(trelon::MSG_KMATCH_SIGNUP_REQUEST::kOpcode, signUps + 1));
  Play(0.1);
  EXPECT_TRUE(testkit::FindAll<Fish::DlgMatchAward>(table).empty());
  // Knocked out again: leaving from the dialog.
  Send(out);
  awards = testkit::FindAll<Fish::DlgMatchAward>(table);
  ASSERT_EQ(awards.size(), 1u);
  env->Tap(awards[0]->leaveButton());
  EXPECT_TRUE(env->WaitForSent(trelon::MSG_LOBBY_LEAVE_SCENE_REQUEST::kOpcode));
}

TEST_F(FishEndToEnd, LeavingSendsTheLeaveRequestAndNothingOfTheGameSurvives) {
  Seat(0, 1);
  Push(dealer->AddFish({Resting(1)}));
  Play(0.1);
  TouchAt(FishAt(1));
  Play(0.1);
  OpenLeftMenu();
  env->Tap(table->leftMenu()->buttons()[0]);
  ASSERT_TRUE(env->WaitForClient(trelon::MSG_LOBBY_LEAVE_SCENE_REQUEST::kOpcode));
  ASSERT_TRUE(env->PumpUntil([this] { return env->ui.lobbyScenes > 0; }));
  // The lobby scene replaces the table's (here: an empty one).
  engine::Director::getInstance()->replaceScene(engine::Scene::create());
  Play(0.1);
  ASSERT_EQ(env->table(), nullptr);
  EXPECT_EQ(Fish::Bus().ListenerCount(), 0u);
  EXPECT_TRUE(Fish::TrackData::_trackDatas.empty());
  EXPECT_EQ(engine::AnimationCache::getInstance()->getAnimation("fish_Fire"), nullptr);
  EXPECT_EQ(engine::Director::getInstance()->getAnimationInterval(), 1.0 / 60);  // until a table sets 1/30
}

TEST_F(FishEndToEnd, UntilThisTablesWelcomeATouchFiresLocksAndSendsNothing) {
  // What a previous table left in the store: the local chair 1.
  trelon::MSG_TABLE_WELCOME_NOTIFY previous;
  previous.tableId = 77;
  trelon::TGD_TABLE_PLAYER me;
  me.userId = testkit::GameTableEnv::kLocalUserId;
  me.chair = 1;
  previous.playersByUid[me.userId] = me;
  Fish::MyData::instance().onTableWelcomeNotify(previous);
  // This table is up, its welcome not yet sent.
  env->Answer(trelon::MSG_SCENE_PEIZHUO_JOIN_REQUEST::kOpcode,
              [](const loopback::ReceivedMessage&, testkit::Replies* out) {
                trelon::MSG_SCENE_PEIZHUO_JOIN_REPLY reply;
                reply.result = 0;
                out->push_back({ScriptedTable::SceneRoute(), loopback::Encode(reply)});
              });
  ASSERT_TRUE(env->EnterTable(trelon::PID_FISH, testkit::GameTableEnv::Opponents(4, 0, 1)));
  ASSERT_TRUE(env->Drain());
  table = dynamic_cast<Fish::GameTable*>(env->table());
  ASSERT_NE(table, nullptr);
  clock = std::make_unique<fishtest::EngineClock>();
  EXPECT_EQ(Fish::MyData::instance().localChair(), 1);
  EXPECT_FALSE(Fish::MyData::instance().seatedHere());
  Fish::Bus().DispatchEvent(Fish::kEvtAutoFire, 1);
  Fish::Bus().DispatchEvent(Fish::kEvtLockMode, 1);
  TouchAt(engine::Point(500, 400));
  EXPECT_FALSE(fire()->touching());
  Play(1.0);
  EXPECT_EQ(Sent(kFire), 0u);
  EXPECT_EQ(Sent(Fish::MSG_FISH_LOCK_REPORT::kOpcode), 0u);
  EXPECT_TRUE(testkit::DialogTexts().empty());
}

TEST_F(FishEndToEnd, AFishEndingInItsOwnUpdateIsErasedSafely) {
  Seat(0, 1);
  FishDealer::FishPlan quick = Resting(5);
  quick.trackId = 3;  // one point: 2 units of fade
  quick.speed = 40;
  FishDealer::FishPlan dying = Resting(6);
  Push(dealer->AddFish({quick, dying}));
  Fish::MSG_FISH_CAPTURE_NOTIFY capture;
  capture.chair = 1;
  capture.fishes.Get().resize(1);
  capture.fishes.Get()[0].fishId = 6;
  Send(capture);
  Play(2.5);  // both raise bus 71 from their own update and are erased in it
  EXPECT_TRUE(fishes()->fishes().empty());
}

TEST_F(FishEndToEnd, TheLeftMenuOpensTheStatisticsLargestFirstTheSettingsAndChangesTable) {
  Seat(0, 1);
  // Captures of the local chair: kind 7 three times, 5 twice, 3 once.
  for (const auto& kinds : std::vector<std::vector<int>>{{3, 5}, {7, 7}, {7, 5}}) {
    Fish::MSG_FISH_CAPTURE_NOTIFY capture;
    capture.chair = 0;
    capture.gold = 10;
    for (int kind : kinds) {
      Fish::MSG_FISH_CAPTURE_NOTIFY_FishItem item;
      item.kind = kind;
      capture.fishes.Get().push_back(item);
    }
    Send(capture);
  }
  OpenLeftMenu();
  env->Tap(table->leftMenu()->buttons()[1]);
  Play(0.05);
  std::vector<Fish::DlgStats*> stats = testkit::FindAll<Fish::DlgStats>(table);
  ASSERT_EQ(stats.size(), 1u);
  std::vector<std::string> captions;
  for (engine::Node* item : stats[0]->items())
    captions.push_back(testkit::FindAll<engine::LabelAtlas>(item).at(0)->getString());
  EXPECT_EQ(captions, (std::vector<std::string>{"3", "2", "1"}));
  EXPECT_EQ(Fish::DlgStats::sorted(), (std::vector<std::pair<int, int>>{{7, 3}, {5, 2}, {3, 1}}));
  EXPECT_EQ(stats[0]->totalLabel()->getString(), "30");
  stats[0]->onClickedClose();
  Play(0.05);
  env->Tap(table->leftMenu()->buttons()[3]);
  Play(0.05);
  std::vector<CTableSetting*> settings = testkit::FindAll<CTableSetting>(table);
  ASSERT_EQ(settings.size(), 1u);
  settings[0]->removeFromParentAndCleanup(true);
  Play(0.05);
  // Out of a match, change table asks the scene for another.
  const size_t joins = env->CountSent(trelon::MSG_SCENE_PEIZHUO_JOIN_REQUEST::kOpcode);
  env->Tap(table->leftMenu()->buttons()[4]);
  EXPECT_TRUE(env->WaitForSent(trelon::MSG_SCENE_PEIZHUO_JOIN_REQUEST::kOpcode, joins + 1));
}

TEST_F(FishEndToEnd, AVoiceClipShowsABubbleBesideTheSpeakersPanel) {
  Seat(0, 1);
  ITablePlayer* other = table->GetTablePlayerByChairId(1);
  ASSERT_NE(other, nullptr);
  table->OnEventAudioChat(other, 900);  // under a second: no bubble
  EXPECT_TRUE(testkit::FindAll<CVoiceChatBubble>(table).empty());
  table->OnEventAudioChat(other, 1500);
  std::vector<CVoiceChatBubble*> bubbles = testkit::FindAll<CVoiceChatBubble>(table);
  ASSERT_EQ(bubbles.size(), 1u);
  const engine::Point panel = table->playerManager()->panel(1)->getPosition();
  EXPECT_EQ(bubbles[0]->getPosition(), engine::Point(panel.x + 40, panel.y + 20));
  EXPECT_FLOAT_EQ(bubbles[0]->getScale(), 0.7f);
  EXPECT_EQ(bubbles[0]->getZOrder(), 9);
}

TEST_F(FishEndToEnd, AWallClockGoingBackMovesNothingThatFrameAndDropsASizeTap) {
  Seat(0, 1);
  FishDealer::FishPlan swimmer = Resting(1);
  swimmer.trackId = 1;
  swimmer.speed = 2;
  Push(dealer->AddFish({swimmer}));
  Push(dealer->OtherShot(1, 20));
  Play(0.5);
  Fish::PaoNode* pao = table->paoManager()->getPao(0);
  env->Tap(pao->plusButton());
  EXPECT_EQ(Sent(Fish::MSG_FISH_ADJUST_PAO_REQUEST::kOpcode), 1u);
  Play(0.5);
  const Fish::Fish& fish = *fishes()->findFish(1);
  const float progress = fish.progress();
  const int segment = fish.segment();
  const Fish::BulletMotion bullet = fishes()->bullets().begin()->second.motion();
  clock->Shift(-10000);
  env->Frame();
  EXPECT_EQ(fish.segment(), segment);
  EXPECT_FLOAT_EQ(fish.progress(), progress);
  EXPECT_FLOAT_EQ(fishes()->bullets().begin()->second.motion().x, bullet.x);
  EXPECT_FLOAT_EQ(fishes()->bullets().begin()->second.motion().y, bullet.y);
  env->Tap(table->paoManager()->getPao(0)->plusButton());  // the last request lies "ahead"
  EXPECT_EQ(Sent(Fish::MSG_FISH_ADJUST_PAO_REQUEST::kOpcode), 1u);
  env->Frame();  // from here the clock runs on as before
  EXPECT_GT(fish.progress() + static_cast<float>(fish.segment()), progress + static_cast<float>(segment));
}

TEST_F(FishEndToEnd, TheTrayWantsGoldAndAGradeAbove39TheShakeAFishAndAGradeAbove99) {
  Seat(0, 3);
  struct Case {
    int chair, grade, gold;
    bool fish;
    size_t trays;
    bool shakes;
  } cases[] = {
      {0, 40, 0, true, 0, false},   {0, 40, 1, true, 1, false},   {0, 39, 500, true, 0, false},
      {0, 100, 1, true, 1, true},   {0, 100, 1, false, 1, false},  // no fish found: no shake
      {2, 50, 10, false, 1, false},                                // a top seat's tray
  };
  engine::Scene* scene = testkit::RunningScene();
  int id = 100;
  for (const Case& c : cases) {
    Fish::MSG_FISH_CAPTURE_NOTIFY capture;
    capture.chair = c.chair;
    capture.grade = c.grade;
    capture.gold = c.gold;
    Fish::MSG_FISH_CAPTURE_NOTIFY_FishItem item;
    item.fishId = ++id;
    capture.fishes.Get().push_back(item);
    if (c.fish) {
      Push(dealer->AddFish({Resting(id)}));
      Play(0.1);
    }
    Send(capture);
    std::vector<engine::Node*> trays;
    for (engine::Sprite* sprite : testkit::FindAll<engine::Sprite>(table))
      if (sprite->getDisplayFrameName() == "bonus_tray.png") trays.push_back(sprite->getParent());
    EXPECT_EQ(trays.size(), c.trays) << c.grade << " " << c.gold;
    EXPECT_EQ(scene->getNumberOfRunningActions() > 0, c.shakes) << c.grade << " " << c.gold;
    if (!trays.empty()) {
      // 150 towards the field: above a bottom cannon, below a top one.
      const engine::Point cannon = table->paoManager()->getPaoPosition(c.chair);
      EXPECT_FLOAT_EQ(trays[0]->getPosition().y, cannon.y + (c.chair == 2 ? -150 : 150)) << c.chair;
    }
    Play(4.0);  // tray, shake and dying fish are gone
  }
}

}  // namespace
