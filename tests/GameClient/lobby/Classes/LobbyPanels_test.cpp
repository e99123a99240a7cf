// The lobby's panels: settings, shop, first charge, user head, profile, VIP,
// assistant, activities and missions; their requests and replies against the
// loopback server, including replies that never come.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FireParticle.h"
#include "GameEngine/IGameEngine.h"
#include "GameEngine/IUser.h"
#include "HuodongLayer.h"
#include "LobbyTestEnv.h"
#include "MissionLayer.h"
#include "SettingLayer.h"
#include "ShopLayer.h"
#include "ShouChongLayer.h"
#include "UI/SwitchButton.h"
#include "UserHead.h"
#include "UserInfo.h"
#include "VipLayer.h"
#include "ZhushouLayer.h"
#include "engine/TestSupport.h"
#include "loopback_server/Messages.h"
#include "util/ClientEvents.h"

namespace {

using testkit::TableTestEnv;

engine::Node* Scene() { return testkit::RunningScene(); }

template <class Panel>
Panel* Open() {
  Panel* panel = Panel::create();
  // The scene holds the panel from here on, so the returned pointer is good only until the panel
  // leaves it.
  Scene()->addChild(panel, 10);
  return panel;
}

// A panel counts until it has left the scene, so one that is still shrinking away counts too.
template <class Panel>
size_t Shown() {
  return testkit::FindAll<Panel>(Scene()).size();
}

class LobbyPanelsTest : public LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    // Open and Shown work on the running scene, so there must be one before a case starts.
    env_->runScene();
  }
  // Counts over the whole case: a later check includes the earlier calls.
  size_t HostCalls(const char* method) { return host().callsOf(method).size(); }
};

// ---- settings ----

TEST_F(LobbyPanelsTest, SettingsSwitchesShowAndStoreTheMuteSettingsAtOnce) {
  IGameEngine* services = IGameEngine::shareGameEngine();
  // Set before the panel opens, so that its switches start from them. Mute and switch are
  // opposites: muted music shows as off.
  services->SetBGMusicMute(true);
  services->SetSndEffectMute(false);
  CSettingLayer* panel = Open<CSettingLayer>();
  // Built from the bottom: version, account, about, help, voice chat, effects, music.
  const auto& rows = panel->GetRows();
  ASSERT_EQ(rows.size(), 7u);
  EXPECT_TRUE(testkit::HasText("音乐", rows[6]));
  EXPECT_TRUE(testkit::HasText("当前版本：", rows[0]) || !testkit::Texts(rows[0]).empty());
  // The rows run upwards, so a higher index means a higher position.
  for (size_t i = 1; i < rows.size(); ++i) EXPECT_GT(rows[i]->getPositionY(), rows[i - 1]->getPositionY());
  CSwitchButton* music = testkit::FindAll<CSwitchButton>(rows[6]).at(0);
  CSwitchButton* effects = testkit::FindAll<CSwitchButton>(rows[5]).at(0);
  EXPECT_FALSE(music->isSwitchOn());
  EXPECT_TRUE(effects->isSwitchOn());
  music->setOnOff(true, true);
  EXPECT_FALSE(services->IsBGMusicMute());
  effects->setOnOff(false, true);
  EXPECT_TRUE(services->IsSndEffectMute());
}

TEST_F(LobbyPanelsTest, SettingsOpenTheHelpAndAboutPages) {
  // The web host is static and outlives the panel, hence the reset at the end of the case.
  CSettingLayer::SetWebHost("https://web.example.com/");
  CSettingLayer* panel = Open<CSettingLayer>();
  panel->OnHelpClick();
  panel->OnAboutClick();
  const auto calls = host().callsOf("OpenURL");
  ASSERT_EQ(calls.size(), 2u);
  const std::string app = std::to_string(IAgent::sharedAgent()->GetAppId());
  EXPECT_EQ(calls[0].args[0], "https://web.example.com/Api/Web/help.html?appCode=" + app);
  EXPECT_EQ(calls[1].args[0], "https://web.example.com/Api/Web/about.html?appCode=" + app);
  CSettingLayer::SetWebHost("");
}

TEST_F(LobbyPanelsTest, SwitchingAccountsLogsOutAndSignsInAgainWhereThePlatformCan) {
  ASSERT_TRUE(env_->LogIn());
  CSettingLayer* panel = Open<CSettingLayer>();
  // Without a platform sign-in the click sends the logout and leaves it at that.
  panel->OnSwitchAccountClick();
  ASSERT_TRUE(env_->WaitForSent(trelon::MSG_LOBBY_LOGOUT_REQUEST::kOpcode));
  EXPECT_EQ(Shown<CSettingLayer>(), 1u);  // anonymous build: the panel stays
  EXPECT_EQ(HostCalls("doLogin"), 0u);

  WriteAgent(false, true);
  panel->OnSwitchAccountClick();
  // The server keeps the first logout in its count, so the second one makes two.
  ASSERT_TRUE(env_->WaitForSent(trelon::MSG_LOBBY_LOGOUT_REQUEST::kOpcode, 2));
  EXPECT_EQ(HostCalls("doLogin"), 1u);
  EXPECT_EQ(Shown<CSettingLayer>(), 0u);
}

TEST_F(LobbyPanelsTest, SmallDialogsCloseOnceByShrinking) {
  CSettingLayer* panel = Open<CSettingLayer>();
  panel->OnCloseClick();
  // A second click while the panel shrinks must not start the closing again.
  panel->OnCloseClick();
  EXPECT_TRUE(panel->IsClosing());
  env_->Advance(0.2);
  // The shrinking takes longer than 0.2 s and is over by 0.4 s.
  EXPECT_EQ(Shown<CSettingLayer>(), 1u);
  env_->Advance(0.2);
  EXPECT_EQ(Shown<CSettingLayer>(), 0u);
}

// ---- shop and first charge ----

TEST_F(LobbyPanelsTest, TheShopHandsTheTierToThePayment) {
  CShopLayer* shop = Open<CShopLayer>();
  // Lets the opening animation end, so that the button is in place for the tap.
  env_->Advance(0.6);
  // From the top the offers read 5, 10, 20, 50, 100, 300: the second-cheapest is 10.
  EXPECT_GT(shop->GetPayButton(4)->getPositionY(), shop->GetPayButton(3)->getPositionY());
  // The index counts from the bottom: 0 is the offer of 300, 4 that of 10 and 5 that of 5.
  env_->Tap(shop->GetPayButton(4));
  const auto calls = host().callsOf("doPay");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].args[0], "10");
  EXPECT_EQ(calls[0].args[1], "10");
}

TEST_F(LobbyPanelsTest, FullScreenPanelsIgnoreTheBackKeyWhileOpeningAndCloseOnce) {
  int closed = 0;
  CVipLayer* vip = Open<CVipLayer>();
  vip->setCloseCallback([&] { ++closed; });
  // Pressed before the first frame: the key is dropped, not kept for later, so the panel is still
  // open at 0.3 s.
  engine::test::backKey();
  env_->Advance(0.3);
  EXPECT_FALSE(vip->isClosing());
  env_->Advance(0.3);
  // At 0.6 s the panel is open. The first press closes it, the second finds it closing, and the
  // callback runs once.
  engine::test::backKey();
  engine::test::backKey();
  env_->Advance(1.0);
  EXPECT_EQ(Shown<CVipLayer>(), 0u);
  EXPECT_EQ(closed, 1);
}

TEST_F(LobbyPanelsTest, TheFirstChargeOfferClosesOnATapOutsideItsFrame) {
  int closed = 0;
  CShouChongLayer* offer = Open<CShouChongLayer>();
  offer->SetClosedCallback([&] { ++closed; });
  // The middle of the window lies inside the frame, so this tap closes nothing.
  engine::test::tap(engine::Point(512, 384));
  env_->Advance(0.5);
  EXPECT_EQ(Shown<CShouChongLayer>(), 1u);
  engine::test::tap(engine::Point(10, 10));
  // This tap falls outside too, but while the offer is already closing.
  engine::test::tap(engine::Point(1000, 760));
  env_->Advance(0.5);
  EXPECT_EQ(Shown<CShouChongLayer>(), 0u);
  EXPECT_EQ(closed, 1);
}

TEST_F(LobbyPanelsTest, TheFirstChargeBackKeyClosesItAlsoUnderAnotherPanel) {
  for (bool underADialog : {false, true}) {
    int closed = 0;
    CShouChongLayer* offer = Open<CShouChongLayer>();
    offer->SetClosedCallback([&] { ++closed; });
    // A dialog on top does not take the key away: the offer below closes all the same.
    if (underADialog) CTipDialog::popupWithOK(Scene(), "提示", nullptr, 20, 0, 0);
    engine::test::backKey();
    engine::test::backKey();  // a second press while closing changes nothing
    env_->Advance(0.5);
    EXPECT_EQ(Shown<CShouChongLayer>(), 0u) << underADialog;
    EXPECT_EQ(closed, 1) << underADialog;
    // A dialog left open would stay in the scene for the next round.
    ClearDialogs();
  }
}

TEST_F(LobbyPanelsTest, TheFirstChargePayIsTheVipPayment) {
  CShouChongLayer* offer = Open<CShouChongLayer>();
  offer->OnPayClick();
  EXPECT_EQ(HostCalls("doPay"), 1u);
  EXPECT_EQ(Shown<CShouChongLayer>(), 1u);
  // The upper bound is left out: (1, 4) gives 1, 2 or 3, and equal bounds give that bound.
  for (int i = 0; i < 50; ++i) {
    const int r = CShouChongLayer::RandA2B(1, 4);
    EXPECT_TRUE(r >= 1 && r <= 3) << r;
  }
  EXPECT_EQ(CShouChongLayer::RandA2B(5, 5), 5);
}

// ---- user head, profile, VIP ----

TEST_F(LobbyPanelsTest, TheUserHeadFollowsTheVipStateAndHasTwoTapAreas) {
  ASSERT_TRUE(env_->LogIn());
  CUserHead* head = CUserHead::create();
  head->update();
  Scene()->addChild(head);
  EXPECT_EQ(head->GetNameLabel()->getString(), "玩家甲");
  // The sample login has VIP level 1, which turns the name red and shows the mark.
  EXPECT_EQ(head->GetNameLabel()->getColor(), engine::Color3B(255, 0, 0));
  EXPECT_TRUE(head->GetVipMark()->isVisible());
  IUser::shareLocalUser()->setVip(0, 0);
  head->update();
  EXPECT_EQ(head->GetNameLabel()->getColor(), engine::Color3B(255, 255, 255));
  EXPECT_FALSE(head->GetVipMark()->isVisible());

  struct Case {
    engine::Point at;
    int head, gold;
  };
  // The head's area ends and the gold's begins somewhere between x = 129 and x = 140; (250, 105)
  // hits neither.
  const Case cases[] = {{{140, 50}, 0, 1}, {{129, 50}, 1, 0}, {{250, 105}, 0, 0}};
  for (const Case& c : cases) {
    int heads = 0;
    int golds = 0;
    // Set again in each round, as the handlers refer to counters that live for one round only.
    head->setEvent(CUserHead::Event_Head, [&] { ++heads; });
    head->setEvent(CUserHead::Event_Gold, [&] { ++golds; });
    head->setEvent(2, [] { FAIL(); });
    engine::test::tap(c.at);
    EXPECT_EQ(heads, c.head) << c.at.x;
    EXPECT_EQ(golds, c.gold) << c.at.x;
  }
}

TEST_F(LobbyPanelsTest, TheNicknameFieldKeepsTwelveColumnsAndSendsOnlyAChange) {
  ASSERT_TRUE(env_->LogIn());
  CUserInfo* info = Open<CUserInfo>();
  CUserNameLabelTTF* field = info->GetNameField();
  EXPECT_EQ(field->getString(), "玩家甲");
  field->setString("");
  // These characters take two columns each: seven need 14, so six are kept, which fill the 12. The
  // length passed is in bytes.
  field->insertText("一二三四五六七", std::string("一二三四五六七").size());
  EXPECT_EQ(field->getString(), "一二三四五六");

  field->setString("");
  // Sending an empty name puts the stored one back into the field.
  info->SendUserNameChanged();
  EXPECT_EQ(field->getString(), "玩家甲");  // an empty name is never sent
  info->SendUserNameChanged();              // unchanged: nothing either
  field->setString("新名字");
  // A line break ends the input and sends the name.
  info->onTextFieldInsertText(field, "\n", 1);
  ASSERT_TRUE(env_->WaitForSent(trelon::MSG_ROLE_CHANGE_NAME_REQUEST::kOpcode));
  const auto sent = env_->Sent(trelon::MSG_ROLE_CHANGE_NAME_REQUEST::kOpcode);
  // One request in all, so the two earlier calls sent nothing.
  ASSERT_EQ(sent.size(), 1u);
  trelon::MSG_ROLE_CHANGE_NAME_REQUEST request;
  ASSERT_TRUE(loopback::Decode(sent[0], &request));
  EXPECT_EQ(request.nickName, "新名字");
  EXPECT_EQ(sent[0].route, (loopback::Route{0, 0, 1013}));
}

TEST_F(LobbyPanelsTest, ChoosingTheSexSendsOnlyAChange) {
  ASSERT_TRUE(env_->LogIn());
  CUserInfo* info = Open<CUserInfo>();
  // SampleLogin's sex of 2 is the male one, so this is no change and sends nothing.
  info->OnMaleClick();  // the sample player is male
  info->OnFemaleClick();
  ASSERT_TRUE(env_->WaitForSent(trelon::MSG_ROLE_CHANGE_SEX_REQUEST::kOpcode));
  env_->Advance(0.2);
  const auto sent = env_->Sent(trelon::MSG_ROLE_CHANGE_SEX_REQUEST::kOpcode);
  ASSERT_EQ(sent.size(), 1u);
  trelon::MSG_ROLE_CHANGE_SEX_REQUEST request;
  ASSERT_TRUE(loopback::Decode(sent[0], &request));
  EXPECT_EQ(request.sex, 1);
  EXPECT_FALSE(IUser::shareLocalUser()->IsMale());
  EXPECT_EQ(info->GetFemaleButton()->getNormalSprite()->getTexture()->getPath(), "UserInfo/check.png");
}

TEST_F(LobbyPanelsTest, TheProfilesVipButtonAsksFirst) {
  ASSERT_TRUE(env_->LogIn());
  CUserInfo* info = Open<CUserInfo>();
  info->OnVipPayClick();
  ASSERT_EQ(testkit::DialogTexts(),
            std::vector<std::string>{"每充值1元即可享受1天会员特权！\n是否快速充值？"});
  EXPECT_EQ(HostCalls("doPay"), 0u);
  // The dialog hangs under the panel; its OK, not the button, starts the payment.
  testkit::FindAll<CTipDialog>(info).at(0)->OnOKClick(nullptr);
  EXPECT_EQ(HostCalls("doPay"), 1u);
}

TEST_F(LobbyPanelsTest, TheVipPanelTellsMembersWhenTheirDaysEnd) {
  ASSERT_TRUE(env_->LogIn());
  CVipLayer* member = Open<CVipLayer>();
  EXPECT_EQ(member->GetStatusLabel()->getString(), "您的会员将在" +
                                                       IUser::shareLocalUser()->getVipExpireText() +
                                                       "到期。\n每充值1元即可享受1天会员特权！");
  for (const auto& privilege : CVipLayer::kPrivileges) EXPECT_TRUE(testkit::HasText(privilege.name, member));
  // With the membership gone, a newly opened panel shows the other text; the first one stays in
  // the scene.
  IUser::shareLocalUser()->setVip(0, 0);
  CVipLayer* other = Open<CVipLayer>();
  EXPECT_EQ(other->GetStatusLabel()->getString(),
            "好可惜您还不是会员，不能享受以下特权！\n每充值1元即可享受1天会员特权！");
  other->OnPayClick();
  EXPECT_EQ(HostCalls("doPay"), 1u);
}

// ---- assistant ----

TEST_F(LobbyPanelsTest, ReliefIsAskedOnlyBelowTheLimitWithClaimsLeft) {
  struct Case {
    int left;
    int32_t gold;
    const char* dialog;  // null: the request goes out
  };
  // The limit itself is excluded: 1999 gold may ask, 2000 may not. With no claims left even 0 gold
  // gets the dialog.
  const Case cases[] = {
      {1, 1999, nullptr},
      {1, 2000, "2000金币以上无法领取救济金，您是否需要快速充值？"},
      {0, 0, "很遗憾！您已经没有领取救济次数了，是否快速充值？"},
  };
  ASSERT_TRUE(env_->LogIn());
  // Takes the answer away, so that no reply changes the claims or the gold between the rounds.
  env_->Answer(trelon::MSG_ROLE_RELIEF_RECEIVE_REQUEST::kOpcode, nullptr);
  size_t requests = 0;
  for (const Case& c : cases) {
    IUser::shareLocalUser()->setSuccourLeftCount(static_cast<uint8_t>(c.left));
    IUser::shareLocalUser()->setGold(c.gold);
    ClearDialogs();
    CZhushouLayer* panel = Open<CZhushouLayer>();
    panel->OnJiujiClick();
    if (c.dialog) {
      EXPECT_EQ(testkit::DialogTexts(), std::vector<std::string>{c.dialog});
    } else {
      // The server counts all requests of the case, so the expected total grows with each one
      // sent.
      ++requests;
      EXPECT_TRUE(env_->WaitForSent(trelon::MSG_ROLE_RELIEF_RECEIVE_REQUEST::kOpcode, requests));
      EXPECT_TRUE(testkit::DialogTexts().empty());
    }
    panel->removeFromParentAndCleanup(true);
  }
}

TEST_F(LobbyPanelsTest, TheReliefDotNeedsTheFlagAndGoldBelowTheLimit) {
  ASSERT_TRUE(env_->LogIn());
  trelon::TGD_FLAGS flags;
  flags.reliefClaimable = true;
  IUser::shareLocalUser()->setTipFlags(flags);
  // The flag stays set throughout; only the gold, 2000 and then 1999, decides about the dot.
  IUser::shareLocalUser()->setGold(2000);
  CZhushouLayer* panel = Open<CZhushouLayer>();
  EXPECT_FALSE(panel->GetJiujiButton()->getRedSign()->isVisible());
  IUser::shareLocalUser()->setGold(1999);
  // The event tells the open panel to look at the gold again.
  INetManage::shareNetMgr()->DispatchUserCoinChangedEvent();
  EXPECT_TRUE(panel->GetJiujiButton()->getRedSign()->isVisible());
}

TEST_F(LobbyPanelsTest, AReliefReplyRebuildsThePanelAndARefusalChangesNothing) {
  ASSERT_TRUE(env_->LogIn());
  IUser::shareLocalUser()->setGold(100);
  CZhushouLayer* panel = Open<CZhushouLayer>();
  // 1500 a claim and 2 claims left come from the sample login; members get twice that, 3000.
  EXPECT_TRUE(testkit::HasText("每次可领1500金币，会员领3000金币\r\n今天还可领取2次", panel));
  trelon::MSG_ROLE_RELIEF_RECEIVE_REPLY refused;
  // Negative when read as signed, which marks a refusal. PushAndHandle still returns true, since
  // it reports the handling and not the result.
  refused.result = 0x83031001u;
  refused.claimsLeft = 2;
  ASSERT_TRUE(env_->PushAndHandle(refused));
  EXPECT_TRUE(testkit::HasText("每次可领1500金币，会员领3000金币\r\n今天还可领取2次", panel));
  trelon::MSG_ROLE_RELIEF_RECEIVE_REPLY granted;
  granted.result = 0u;
  // No claims left changes the second line of the text, so the rebuild is visible.
  granted.claimsLeft = 0;
  ASSERT_TRUE(env_->PushAndHandle(granted));
  EXPECT_TRUE(testkit::HasText("每次可领1500金币，会员领3000金币\r\n今天已经领完啦！", panel));
}

TEST_F(LobbyPanelsTest, TheAssistantClosesOnceEvenWhenItRebuildsWhileClosing) {
  ASSERT_TRUE(env_->LogIn());
  int closed = 0;
  CZhushouLayer* panel = Open<CZhushouLayer>();
  panel->SetClosedCallback([&] { ++closed; });
  engine::test::backKey();
  engine::test::backKey();
  // 0.1 s is within the closing animation: the rebuild has to hit a panel on its way out without
  // cancelling the closing or repeating the callback.
  env_->Advance(0.1);
  // A coin change arrives during the closing animation.
  INetManage::shareNetMgr()->DispatchUserCoinChangedEvent();
  env_->Advance(0.5);
  EXPECT_EQ(Shown<CZhushouLayer>(), 0u);
  EXPECT_EQ(closed, 1);
}

TEST_F(LobbyPanelsTest, TheAssistantsVipButtonPaysAndStays) {
  ASSERT_TRUE(env_->LogIn());
  CZhushouLayer* panel = Open<CZhushouLayer>();
  panel->OnVipClick();
  EXPECT_EQ(HostCalls("doPay"), 1u);
  EXPECT_EQ(Shown<CZhushouLayer>(), 1u);
}

// ---- activities and missions ----

TEST_F(LobbyPanelsTest, ActivitiesOpenAtTheLastEntryAndOpenTheirPages) {
  WriteConfig(
      "<item id=\"1\" logo=\"2\" content=\"首充送礼\" url=\"http://a.example.com/1\"/>"
      "<item id=\"2\" logo=\"7\" content=\"周末狂欢\" url=\"http://a.example.com/2\"/>"
      "<item id=\"3\" logo=\"0\" content=\"签到有奖\" url=\"\"/>");
  // Logo 7 falls back to picture 0, while 5 keeps its own number.
  EXPECT_EQ(CHuodongItem::LogoFile(7), "huodong/huodong_item0.png");
  EXPECT_EQ(CHuodongItem::LogoFile(5), "huodong/huodong_item5.png");
  CHuodongLayer* panel = Open<CHuodongLayer>();
  env_->Advance(0.6);
  const auto items = testkit::FindAll<CHuodongItem>(panel);
  ASSERT_EQ(items.size(), 3u);
  // The last entry of the config ends up on top, where the list opens.
  EXPECT_LT(items[0]->getPositionY(), items[2]->getPositionY());
  EXPECT_TRUE(panel->GetScrollView()->isNodeVisible(items[2]));
  env_->Tap(items[2]);
  env_->Tap(items[0]);
  const auto calls = host().callsOf("OpenURL");
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].args[0], "");
  EXPECT_EQ(calls[1].args[0], "http://a.example.com/1");
}

// A task that needs 3 steps and pays 100 of reward type 1; progress keeps its default until a case
// sets it.
trelon::TGD_TASK Task(int32_t id, int32_t order, bool completed, bool taken) {
  trelon::TGD_TASK task;
  task.taskId = id;
  task.order = order;
  task.name = "任务" + std::to_string(id);
  task.completed = completed;
  task.rewardTaken = taken;
  task.rewardType = 1;
  task.rewardAmount = 100;
  task.progressNeeded = 3;
  return task;
}

TEST(MissionOrder, CompletedThenInProgressThenReceivedThenTheHighIds) {
  std::vector<trelon::TGD_TASK> tasks = {Task(9001, 1, false, false), Task(5, 1, true, true),
                                         Task(4, 2, false, false), Task(3, 1, true, false),
                                         Task(6, 1, false, false)};
  // ShownBefore sorts from the bottom up, so the list is read backwards below. From the top: 3 can
  // be claimed; 6 and 4 are in progress, 6 first by its lower order; 5 is already taken; 9001
  // comes last although it is in progress with order 1.
  std::sort(tasks.begin(), tasks.end(), CMissionLayer::ShownBefore);
  std::vector<int32_t> top;
  for (auto it = tasks.rbegin(); it != tasks.rend(); ++it) top.push_back(it->taskId);
  EXPECT_EQ(top, (std::vector<int32_t>{3, 6, 4, 5, 9001}));
}

TEST(MissionOrder, RewardAmounts) {
  struct Case {
    int32_t type, amount;
    const char* text;
  };
  // Type 100 is counted in hundredths: 150 shows as 1.5, 5 as 0, and the largest value, about
  // 21474836, in six digits with an exponent. The other types here show the plain number, down to
  // the smallest 32-bit one.
  const Case cases[] = {{100, 150, "1.5"},
                        {100, 100, "1"},
                        {100, 5, "0"},
                        {1, 2500, "2500"},
                        {102, 7, "7"},
                        {1, 2147483647, "2147483647"},
                        {1, -2147483647 - 1, "-2147483648"},
                        {100, 2147483647, "2.14748e+07"}};
  for (const Case& c : cases) EXPECT_EQ(CMissionLayer::RewardText(c.type, c.amount), c.text) << c.amount;
}

TEST_F(LobbyPanelsTest, MissionsShowTheStoredTasksAskForNewOnesAndClaimRewards) {
  auto claimable = Task(3, 1, true, false);
  auto share = Task(10, 2, false, false);
  share.progress = 1;
  ASSERT_TRUE(env_->LogIn());
  trelon::TGD_TASK_LIST stored;
  stored.tasksById[3] = claimable;
  stored.tasksById[10] = share;
  // Stored before the panel opens, as it shows these while its own request is out.
  IUser::shareLocalUser()->setTaskInfo(stored);
  // With both answers gone the server only records the requests; the finish replies are pushed by
  // hand below.
  env_->Answer(trelon::MSG_ROLE_TASK_DETAIL_REQUEST::kOpcode, nullptr);
  env_->Answer(trelon::MSG_ROLE_TASK_FINISH_REQUEST::kOpcode, nullptr);
  CMissionLayer* panel = Open<CMissionLayer>();
  ASSERT_TRUE(env_->WaitForSent(trelon::MSG_ROLE_TASK_DETAIL_REQUEST::kOpcode));
  // No answer: the stored tasks stay on show.
  env_->Advance(5.0);
  // 3 can be claimed and so stands above 10, which is in progress.
  EXPECT_EQ(panel->GetShownTaskIds(), (std::vector<int32_t>{3, 10}));
  EXPECT_TRUE(testkit::HasText("1/3", panel));

  env_->Tap(ButtonOf(panel, "mission/prize_btn.png"));
  ASSERT_TRUE(env_->WaitForSent(trelon::MSG_ROLE_TASK_FINISH_REQUEST::kOpcode));
  trelon::MSG_ROLE_TASK_FINISH_REQUEST request;
  ASSERT_TRUE(loopback::Decode(env_->Sent(trelon::MSG_ROLE_TASK_FINISH_REQUEST::kOpcode)[0], &request));
  EXPECT_EQ(request.taskId, 3);

  trelon::MSG_ROLE_TASK_FINISH_REPLY refused;
  refused.result = 0x83031001u;
  refused.taskId = 3;
  // The refused reply carries the task as taken; the panel must not go by it, so the prize button
  // stays.
  refused.task = Task(3, 1, true, true);
  ASSERT_TRUE(env_->PushAndHandle(refused));
  EXPECT_NE(ButtonOf(panel, "mission/prize_btn.png"), nullptr);

  trelon::MSG_ROLE_TASK_FINISH_REPLY done;
  done.result = 0u;
  done.taskId = 3;
  done.task = Task(3, 1, true, true);
  ASSERT_TRUE(env_->PushAndHandle(done));
  // The taken task loses its button and moves below the one in progress.
  EXPECT_EQ(ButtonOf(panel, "mission/prize_btn.png"), nullptr);
  EXPECT_EQ(panel->GetShownTaskIds(), (std::vector<int32_t>{10, 3}));
}

TEST_F(LobbyPanelsTest, TheShareTaskSharesTheLobby) {
  auto share = Task(10, 2, false, false);
  ASSERT_TRUE(env_->LogIn());
  trelon::TGD_TASK_LIST stored;
  stored.tasksById[10] = share;
  IUser::shareLocalUser()->setTaskInfo(stored);
  CMissionLayer* panel = Open<CMissionLayer>();
  env_->Advance(0.6);
  panel->OnShareClick();
  EXPECT_TRUE(panel->isVisible());
  EXPECT_EQ(HostCalls("Share"), 1u);
}

// ---- the category button's particles ----

TEST(FireParticles, CreationSetsTheirParameters) {
  // This test has no fixture, so it resets the engine itself.
  engine::test::resetEngine();
  FireParticle1* one = FireParticle1::create();
  FireParticle2* two = FireParticle2::create();
  ASSERT_NE(one, nullptr);
  ASSERT_NE(two, nullptr);
  EXPECT_EQ(one->getTotalParticles(), 150u);
  EXPECT_EQ(two->getTotalParticles(), 1000u);
  EXPECT_FLOAT_EQ(one->getEmissionRate(), 250.0f);
  EXPECT_FLOAT_EQ(two->getEmissionRate(), 15.0f);
  EXPECT_EQ(one->getGravity(), engine::Point(0, 200));
  EXPECT_TRUE(one->isBlendAdditive());
  EXPECT_FALSE(two->isBlendAdditive());
  EXPECT_EQ(one->getDuration(), engine::ParticleSystem::DURATION_INFINITY);
  EXPECT_EQ(two->getTextureFile(), "fire.png");
  // The rate grows with the number of particles: 150 give 250, so 30, a fifth of them, give 50.
  EXPECT_FLOAT_EQ(FireParticle1::createWithTotalParticles(30)->getEmissionRate(), 50.0f);
}

}  // namespace
