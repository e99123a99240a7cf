/*
 * Shows one round's start condition, fee, awards and rules, and lets the player sign up or off.
 * The sheet works on its own copy of the round; tab changes and server updates rebuild the content
 * layer from that copy through InitContent. Sending a request raises a waiting layer and arms a
 * time-out, and both kinds of reply meet in applySignReply, which updates the shared room list
 * before the sheet. For rounds with a set start, a one-second timer refreshes the countdown and
 * polls the server, with the time of the last poll shared by the whole process.
 */
#include "component/KMatch/KMatchInfo.h"

#include <ctime>

#include "GameEngine/IAgent.h"
#include "GameEngine/IGlobalData.h"
#include "GameEngine/INetManage.h"
#include "GameEngine/IUser.h"
#include "GameEngine/NetEvent.h"
#include "GameEngine/RoomList.h"
#include "GameEngine/ServiceClock.h"
#include "UI/Button.h"
#include "UI/TipDialog.h"
#include "UI/Toast.h"
#include "UI/WaitingLayer.h"
#include "component/KMatch/KMatchWidgets.h"
#include "util/SingletonObject.h"
#include "util/StringFormat.h"

using engine::Point;
using Kestov::string_format2_t;

namespace {

constexpr uint32_t kStatesService = 1014;
constexpr int kDialogZOrder = 1000;
constexpr int kDialogTouchOrder = -1000;
constexpr int kWaitingZOrder = 10000;

const engine::Color3B kInfoBlue(0, 139, 216);
const engine::Color3B kRuleBrown(107, 31, 1);

// 0 until the first refresh step of the process that gets that far.
int64_t g_lastStatesRequest = 0;

RoomList& Rooms() { return Kestov::SingletonObjectT<RoomList>::instance(); }

engine::Node* RunningScene() { return engine::Director::getInstance()->getRunningScene(); }

void PopupOK(const std::string& text) {
  if (engine::Node* scene = RunningScene()) {
    CTipDialog::popupWithOK(
        scene, text.c_str(), [](CTipDialog::EventType) {}, kDialogZOrder, kDialogTouchOrder, 0);
  }
}

engine::LabelTTF* TopLeftText(const std::string& text, float size, const engine::Color3B& colour) {
  engine::LabelTTF* label = engine::LabelTTF::create(
      text, "arial", size, engine::Size(), engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
  label->setColor(colour);
  label->setAnchorPoint(Point(0, 1));
  return label;
}

// Number of the local calendar day. Zones east of UTC have a negative westSeconds, so subtracting
// it adds their lead: at -28800 (UTC+8), t = 57600 becomes 86400 / 86400 = day 1, although it is
// still day 0 in UTC.
int64_t LocalDay(int64_t t, int64_t westSeconds) { return (t - westSeconds) / 86400; }

}  // namespace

namespace kmatch {

std::string LaunchTypeText(int32_t startType, int32_t fullCount, uint32_t startTime, int64_t serverNow,
                           int64_t westSeconds) {
  if (startType == 1) return string_format2_t("满%d人开赛", fullCount);
  if (startType != 2) return "";
  // Widened to signed 64 bits so that the difference from serverNow can go negative once the start
  // has passed.
  const int64_t s = startTime;
  if (s <= 0) return "报名已结束";
  const time_t at = static_cast<time_t>(s);
  struct tm local = {};
  localtime_r(&at, &local);
  // The day is compared before the seconds left, so the countdown and the bare clock time appear
  // only when start and server time fall on the same local day; otherwise the date is shown as
  // well.
  if (LocalDay(s, westSeconds) != LocalDay(serverNow, westSeconds)) {
    return string_format2_t("%d月%d日 %02d:%02d", local.tm_mon + 1, local.tm_mday, local.tm_hour,
                            local.tm_min);
  }
  const int64_t left = s - serverNow;
  if (left < 0) return "报名已结束";
  // The last three minutes count down in seconds: with 180 left the clock time is still shown,
  // with 179 the text becomes "179秒".
  if (left > 179) return string_format2_t("%02d:%02d", local.tm_hour, local.tm_min);
  return string_format2_t("%d秒", static_cast<int>(left));
}

std::string EntryFeeText(const trelon::TGD_MATCH_COIN_LIST& fee) {
  std::string text;
  for (const auto& coin : fee.coins) {
    text += string_format2_t("%d%s%s  ", coin.amount.Get(), coin.unit.c_str(), coin.name.c_str());
  }
  return text.empty() ? "免费" : text;
}

}  // namespace kmatch

CKMatchInfo* CKMatchInfo::create(const trelon::TGD_KMATCH_ROUND_INFO& info) {
  using Init = bool (CKMatchInfo::*)(const trelon::TGD_KMATCH_ROUND_INFO&);
  // The private using-declaration of CBaseLayer::init makes the name overloaded; the cast selects
  // the version that takes a round.
  return engine::createWith<CKMatchInfo>(static_cast<Init>(&CKMatchInfo::init), info);
}

CKMatchInfo::CKMatchInfo() {
  // The three listeners are registered before init has copied a round. They are not filtered by
  // round at this point, so the handlers compare ids themselves before they touch m_round.
  gameengine::ListenTyped<trelon::MSG_KMATCH_SIGNUP_REPLY>(
      *INetManage::shareNetMgr(), &m_weakHost,
      [this](const trelon::MSG_KMATCH_SIGNUP_REPLY& reply) { OnKMatchSignupReply(reply); });
  gameengine::ListenTyped<trelon::MSG_KMATCH_SIGNOFF_REPLY>(
      *INetManage::shareNetMgr(), &m_weakHost,
      [this](const trelon::MSG_KMATCH_SIGNOFF_REPLY& reply) { OnKMatchSignoffReply(reply); });
  gameengine::ListenTyped<trelon::MSG_KMATCH_ROUND_STATES_REPLY>(
      *INetManage::shareNetMgr(), &m_weakHost,
      [this](const trelon::MSG_KMATCH_ROUND_STATES_REPLY& reply) { OnKMatchRoundStatesReply(reply); });
}

CKMatchInfo::~CKMatchInfo() {
  // The listeners capture this, so their host is unlinked before the rest of the teardown begins.
  m_weakHost.Unlink();
  // The waiting layer lives on the running scene, outside the sheet: left there
  // it would swallow every touch of the lobby.
  removeWaiting();
}

void CKMatchInfo::ResetStatesRequestTimeForTest() { g_lastStatesRequest = 0; }

bool CKMatchInfo::init(const trelon::TGD_KMATCH_ROUND_INFO& info) {
  if (!CBaseLayer::init()) return false;
  m_round = info;
  kmatch::BuildSheetFrame(this, [this] { removeFromParentAndCleanup(true); });
  // Tab content lives on a layer of its own, so a tab change can clear it wholesale without
  // touching the frame and its close button.
  m_pContent = engine::Layer::create();
  addChild(m_pContent, 1);
  m_tab = TabInfo;
  InitContent();
  // Only a set start time needs a ticking text; the text of start type 1 depends on fullCount
  // alone.
  if (m_round.startType == 2) {
    schedule(schedule_selector(CKMatchInfo::updateLaunchTimer), 1.0f, engine::kRepeatForever, 1.0f);
  }
  return true;
}

bool CKMatchInfo::onTouchBegan(engine::Touch*, engine::Event*) { return true; }

void CKMatchInfo::_addChild(engine::Node* child) { m_pContent->addChild(child); }

void CKMatchInfo::_removeAllChild() {
  m_pContent->removeAllChildrenWithCleanup(true);
  // Both raw pointers refer to children just removed. Clearing them lets the timer and the button
  // code see that the current tab has no such widget.
  m_pSignBtn = nullptr;
  m_pLaunchLabel = nullptr;
}

void CKMatchInfo::ShowTab(int tab) {
  m_tab = tab;
  InitContent();
}

void CKMatchInfo::InitContent() {
  // Each rebuild starts from an empty layer, which makes this usable both for switching tabs and
  // for redrawing the same tab after m_round changed.
  _removeAllChild();
  switch (m_tab) {
    case TabAward:
      InitAward();
      break;
    case TabRule:
      InitRule();
      break;
    default:
      InitInfo();
      break;
  }
}

void CKMatchInfo::addRoundTitle() {
  engine::LabelTTF* name = kmatch::MakeLabel(m_round.name.Get(), 36, engine::Color3B(255, 42, 0));
  name->setPosition(kmatch::WinCenter() + Point(0, 172));
  _addChild(name);
}

void CKMatchInfo::InitInfo() {
  const Point centre = kmatch::WinCenter();
  if (engine::Sprite* bg = engine::Sprite::create("lobby/gameRoom/matchInfoBg.png")) {
    bg->setPosition(centre);
    _addChild(bg);
  }
  addRoundTitle();
  auto line = [&](const std::string& text, float y) {
    engine::LabelTTF* label = kmatch::MakeLabel(text, 26, kInfoBlue);
    label->setAnchorPoint(Point(0, 0.5f));
    label->setPosition(centre + Point(183, y));
    _addChild(label);
    return label;
  };
  // Only this line is remembered, because the timer rewrites it in place every second; the other
  // two change through a full rebuild in UpdateDate.
  m_pLaunchLabel = line(GetMatchLaunchType(), 91);
  line(GetMatchEntryFee(), 31);
  line(GetMatchSignedNumber(), -28);
  auto tabButton = [&](const char* picture, float y, int tab) {
    CButton* button = CButton::create(picture);
    button->m_nPressStyle = 0;
    button->setPosition(centre + Point(-171, y));
    button->setButtonEvent(CButton::BtEvent_ReleasedInside, [this, tab](CButton::BtEvent) { ShowTab(tab); });
    _addChild(button);
  };
  tabButton("lobby/gameRoom/matchAward.png", 77, TabAward);
  tabButton("lobby/gameRoom/matchRule.png", -12, TabRule);
  CreateSignedBtn();
}

void CKMatchInfo::addSubTabFrame() {
  if (engine::Sprite* bg = engine::Sprite::create("lobby/gameRoom/matchAwardBg.png")) {
    bg->setPosition(kmatch::WinCenter());
    _addChild(bg);
  }
  addRoundTitle();
  CButton* back = CButton::create("lobby/gameRoom/matchInfoBack.png");
  back->setPosition(kmatch::WinCenter() + Point(-356, 180));
  back->setButtonEvent(CButton::BtEvent_ReleasedInside, [this](CButton::BtEvent) { ShowTab(TabInfo); });
  _addChild(back);
}

void CKMatchInfo::InitAward() {
  const Point centre = kmatch::WinCenter();
  addSubTabFrame();
  engine::LabelTTF* ranges = TopLeftText(GetRankFromTo(), 28, engine::Color3B(107, 31, 1));
  ranges->setPosition(centre + Point(-293, 120));
  _addChild(ranges);
  engine::LabelTTF* prizes = TopLeftText(GetRankPrize(), 28, kInfoBlue);
  prizes->setPosition(centre + Point(-144, 120));
  _addChild(prizes);
}

void CKMatchInfo::InitRule() {
  const Point centre = kmatch::WinCenter();
  addSubTabFrame();
  engine::LabelTTF* rule = TopLeftText(GetMatchRule(), 28, kRuleBrown);
  rule->setPosition(centre + Point(-293, 126));
  _addChild(rule);
}

std::string CKMatchInfo::GetMatchLaunchType() const {
  // startTime is compared with the server's clock, so the device time is converted first; a
  // wrongly set device clock would otherwise shift the countdown.
  const int64_t serverNow =
      IGlobalData::sharedGlobalData()->ChangeLocalToServerTime(gameengine::NowSeconds());
  return kmatch::LaunchTypeText(m_round.startType, m_round.fullCount, m_round.startTime, serverNow,
                                gameengine::TimeZoneWestSeconds());
}

std::string CKMatchInfo::GetMatchEntryFee() const { return kmatch::EntryFeeText(*m_round.fee); }

std::string CKMatchInfo::GetMatchSignedNumber() const {
  return string_format2_t("%d人", m_round.signedCount.Get());
}

std::string CKMatchInfo::GetRankFromTo() const {
  return kmatch::GetRankFromTo(kmatch::AwardsFrom(*m_round.awards));
}

std::string CKMatchInfo::GetRankPrize() const {
  return kmatch::GetRankPrize(kmatch::AwardsFrom(*m_round.awards));
}

std::string CKMatchInfo::GetMatchRule() const { return m_round.ruleText.Get(); }

bool CKMatchInfo::checkSignupFee() {
  const int32_t gold = IUser::shareLocalUser()->getGold();
  for (const auto& coin : m_round.fee->coins) {
    // Only entries named as gold are checked here; other kinds of fee pass through unexamined. A
    // fee equal to the purse is affordable: with 500 gold a fee of 500 passes and one of 501 does
    // not.
    if (coin.name != kmatch::kGoldName || coin.amount <= gold) continue;
    if (engine::Node* scene = RunningScene()) {
      CTipDialog::popupWithOKCancel(
          scene, "您的随身金币不足以报名此比赛，\n是否进行快速充值？",
          [](CTipDialog::EventType event) {
            if (event == CTipDialog::OK) IAgent::sharedAgent()->GoPay();
          },
          kDialogZOrder, kDialogTouchOrder, 0);
    }
    // The sign-up is refused even when there is no running scene to carry the recharge question.
    return false;
  }
  return true;
}

// The signed state is not kept in the sheet but read from the shared room list, so that list must
// be updated before the button is rebuilt.
bool CKMatchInfo::IsMatchSigned() const { return Rooms().IsMatchIdSigned(m_round.roundId); }

void CKMatchInfo::CreateSignedBtn() {
  // The other tabs have no sign button, and adding one there would put it on top of their text.
  if (m_tab != TabInfo) return;
  if (m_pSignBtn) {
    m_pSignBtn->removeFromParentAndCleanup(true);
    m_pSignBtn = nullptr;
  }
  // The state is read once and captured by the handler, so a tap does what the picture promises. A
  // change of state therefore needs a new button, not just a new picture.
  const bool isSigned = IsMatchSigned();
  m_pSignBtn =
      CButton::create(isSigned ? "lobby/gameRoom/matchSignOff.png" : "lobby/gameRoom/matchSignIn.png");
  m_pSignBtn->m_nPressStyle = 2;
  m_pSignBtn->setPosition(kmatch::WinCenter() + Point(199, -126));
  m_pSignBtn->setButtonEvent(CButton::BtEvent_ReleasedInside, [this, isSigned](CButton::BtEvent) {
    if (isSigned) {
      SendSignOff();
    } else {
      SendSignUp();
    }
  });
  _addChild(m_pSignBtn);
  // May take away the button just created, when the round no longer accepts sign-ups.
  updateSignBtnEnable();
}

void CKMatchInfo::updateSignBtnEnable() {
  // A set-time round with start time 0 is closed, matching the "报名已结束" that LaunchTypeText returns
  // for it. For start type 1 a zero start time has no such meaning and the button stays.
  if (m_round.startType == 2 && m_round.startTime == 0u && m_pSignBtn) {
    // Sign-up has ended.
    m_pSignBtn->removeFromParentAndCleanup(true);
    m_pSignBtn = nullptr;
  }
}

void CKMatchInfo::showWaiting(const char* text) {
  // Drops an earlier layer first; overwriting m_pWaiting alone would leave the old one on the
  // scene with nothing left to remove it.
  removeWaiting();
  engine::Node* scene = RunningScene();
  if (!scene) return;
  m_pWaiting = CWaitingLayer::create(text);
  scene->addChild(m_pWaiting.get(), kWaitingZOrder);
}

void CKMatchInfo::removeWaiting() {
  if (!m_pWaiting) return;
  // The scene may already have let go of the layer; the counted reference keeps the pointer valid
  // for this check.
  if (m_pWaiting->getParent()) m_pWaiting->removeFromParentAndCleanup(true);
  m_pWaiting.reset();
}

void CKMatchInfo::SendSignUp() {
  // The fee is checked before anything is sent, so a refusal leaves no waiting layer and no
  // time-out behind. SendSignOff has no such check.
  if (!checkSignupFee()) return;
  trelon::MSG_KMATCH_SIGNUP_REQUEST request;
  request.roundId = m_round.roundId.Get();
  // The round id is passed as the first argument as well as in the body, unlike the round-states
  // request, which uses the fixed kStatesService.
  INetManage::shareNetMgr()->Send(static_cast<uint32_t>(m_round.roundId.Get()), 0u, 0u, request);
  showWaiting("正在报名，请稍候...");
  // Started after the waiting layer is shown; applySignReply cancels it, otherwise signTimeout
  // takes the layer down after 3 s.
  scheduleOnce(schedule_selector(CKMatchInfo::signTimeout), 3.0f);
}

void CKMatchInfo::SendSignOff() {
  trelon::MSG_KMATCH_SIGNOFF_REQUEST request;
  request.roundId = m_round.roundId.Get();
  INetManage::shareNetMgr()->Send(static_cast<uint32_t>(m_round.roundId.Get()), 0u, 0u, request);
  showWaiting("正在退赛，请稍候...");
  scheduleOnce(schedule_selector(CKMatchInfo::signTimeout), 3.0f);
}

void CKMatchInfo::signTimeout(float) {
  removeWaiting();
  PopupOK("请求超时了，请重试...");
}

void CKMatchInfo::applySignReply(bool signUp, int32_t result, int32_t roundId, uint32_t startTime,
                                 int32_t count) {
  // Done for success and failure alike, before the result is looked at: a timer left running would
  // report a time-out for a request that has been answered.
  unschedule(schedule_selector(CKMatchInfo::signTimeout));
  removeWaiting();
  const int32_t silent =
      signUp ? trelon::RESULT_KMATCH_SIGNED_UP_QUIETLY : trelon::RESULT_KMATCH_SIGNED_OFF_QUIETLY;
  const char* verb = signUp ? "报名" : "退赛";
  // The quiet code is not covered by result >= 0 alone. It updates the data like a success but
  // skips the toast below.
  if (result >= 0 || result == silent) {
    if (signUp) {
      // The room list comes before UpdateDate, because the rebuild there asks IsMatchSigned which
      // button to draw; in the opposite order the old button would come back.
      Rooms().MatchSignup(m_round.gameId, roundId, startTime, count);
    } else {
      Rooms().MatchSignoff(m_round.gameId, roundId, startTime, count);
    }
    UpdateDate(roundId, startTime, count);
    if (result >= 0) {
      if (engine::Node* scene = RunningScene()) {
        CToast::makeText(scene, signUp ? "报名成功" : "退赛成功", engine::Size(0, 0), kmatch::WinCenter(),
                         engine::Color3B::WHITE, 26, 0, CToast::FadeRise, 0.5f);
      }
    }
    return;
  }
  if (result == trelon::RESULT_KMATCH_NO_ROUND) {
    PopupOK(string_format2_t("%s失败, 未找到比赛场次。", verb));
  } else if (result == trelon::RESULT_KMATCH_STARTED) {
    PopupOK(string_format2_t("%s失败, 比赛已经开始。", verb));
  } else {
    // The signed result is printed as its 32-bit pattern, so -1 reads ffffffff.
    PopupOK(string_format2_t("%s失败, ERRORCODE=%08x", verb, static_cast<uint32_t>(result)));
  }
}

void CKMatchInfo::OnKMatchSignupReply(const trelon::MSG_KMATCH_SIGNUP_REPLY& reply) {
  applySignReply(true, reply.result.GetSigned(), reply.roundId, reply.startTime, reply.signedCount);
}

void CKMatchInfo::OnKMatchSignoffReply(const trelon::MSG_KMATCH_SIGNOFF_REPLY& reply) {
  applySignReply(false, reply.result.GetSigned(), reply.roundId, reply.startTime, reply.signedCount);
}

void CKMatchInfo::UpdateDate(int32_t roundId, uint32_t startTime, int32_t signedCount) {
  // A reply can concern another round than the one on display; the room list has taken it by now,
  // and this sheet keeps its own numbers.
  if (roundId != m_round.roundId) return;
  m_round.signedCount = signedCount;
  m_round.startTime = startTime;
  // On the award and rule tabs the new values just wait in m_round, and ShowTab(TabInfo) picks
  // them up.
  if (m_tab == TabInfo) InitContent();
}

void CKMatchInfo::OnKMatchRoundStatesReply(const trelon::MSG_KMATCH_ROUND_STATES_REPLY& reply) {
  // The reply lists many rounds of one game; both the game and the round id must match before the
  // sheet changes.
  if (reply.gameId != m_round.gameId) return;
  for (const auto& state : reply.states) {
    if (state.roundId == m_round.roundId) UpdateDate(state.roundId, state.startTime, state.signedCount);
  }
}

void CKMatchInfo::updateLaunchTimer(float) {
  // The label exists only on the information tab, so polling also pauses while another tab is
  // open.
  if (!m_pLaunchLabel) return;
  m_pLaunchLabel->setString(GetMatchLaunchType());
  updateSignBtnEnable();
  // A closed round has nothing more to count down, so it stops asking for states.
  if (m_round.startTime == 0u) return;
  const int64_t now = gameengine::NowSeconds();
  // The first step only starts the clock. If it runs at second 1000, the request goes out at 1010,
  // as 1009 - 1000 = 9 is not yet more than 9.
  if (g_lastStatesRequest == 0) g_lastStatesRequest = now;
  if (now - g_lastStatesRequest > 9) {
    trelon::MSG_KMATCH_ROUND_STATES_REQUEST request;
    request.gameId = m_round.gameId.Get();
    INetManage::shareNetMgr()->Send(kStatesService, request);
    g_lastStatesRequest = now;
  }
}
