/*
 * Runs the two-player table on the mahjong core and adds win-or-double offers, a mission, flying
 * flowers and shown hands. A draw, offer or reconnect with at least one guoHuFan opens a panel in
 * place of the usual operation bar, and the player's choice returns through OnGuoHuSelected. The
 * panel and the offers behind it are shared by those three paths, and later turn messages clear
 * them. Messages without such an offer go on to the core's own handlers.
 */
#include "GB2PMJGame.h"

#include <algorithm>
#include <cstdint>

#include "GB2PMJPanels.h"
#include "GameEngine/ITablePlayer.h"
#include "component/tablechat/ChatBubble.h"
#include "MJCreate.h"
#include "MJOffers.h"
#include "engine/Armature.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "util/StringFormat.h"

namespace GB2PMJ {

namespace {

const char* const kHuangZhuang = "game/gb2pmj/result/huangzhuang/huangzhuang.csb";
const char* const kJiaBei = "game/gb2pmj/GuoHu/jiabei/jiabei.csb";

using MJCore::RemoveLater;

// A borrowed view of the string's bytes, valid only while that string lives unchanged.
const uint8_t* Bytes(const std::string& s) { return reinterpret_cast<const uint8_t*>(s.data()); }
int Length(const std::string& s) { return static_cast<int>(s.size()); }

}  // namespace

GB2PMJGame* GB2PMJGame::create() { return MJConstructCreate<GB2PMJGame>(); }

GB2PMJGame::GB2PMJGame() : MJGame(Traits()) {
  // Both animation files are loaded once per table and taken out again in the destructor; the two
  // lists must stay in step.
  engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(kHuangZhuang);
  engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(kJiaBei);
  ListenMessage<trelon::MSG_GB2PMJ_GAMESTART>([this](trelon::MSG_GB2PMJ_GAMESTART& m) {
    // The mission follows the core's start, because OnResetHook would remove its panel if the core
    // resets the table on the way.
    OnGameStartMsg(Decode(m));
    ShowMission(DecodeMission(m.mission.Get()));
  });
  ListenMessage<trelon::MSG_GB2PMJ_PICKCARD>([this](trelon::MSG_GB2PMJ_PICKCARD& m) { OnPickCard(m); });
  ListenMessage<trelon::MSG_GB2PMJ_OPERATE>([this](trelon::MSG_GB2PMJ_OPERATE& m) { OnOperate(m); });
  ListenMessage<trelon::MSG_GB2PMJ_GAMEEND>([this](trelon::MSG_GB2PMJ_GAMEEND& m) {
    // Stored before the core runs, so the raw message is already in place while the end is being
    // handled.
    endMessage_ = m;
    OnGameEndMsg(Decode(m));
  });
  ListenMessage<trelon::MSG_GB2PMJ_RECONNECT>([this](trelon::MSG_GB2PMJ_RECONNECT& m) { OnReconnect(m); });
  ListenMessage<trelon::MSG_GB2PMJ_BUHUA_DELIVER>(
      [this](trelon::MSG_GB2PMJ_BUHUA_DELIVER& m) { OnBuHuaDeliverMsg(m); });
  ListenMessage<trelon::MSG_GB2PMJ_BUHUA_ANIMATION>(
      [this](trelon::MSG_GB2PMJ_BUHUA_ANIMATION& m) { OnBuHuaAnimationMsg(m); });
  ListenMessage<trelon::MSG_GB2PMJ_GUOHU>([this](trelon::MSG_GB2PMJ_GUOHU& m) { OnGuoHuMsg(m); });
  ListenMessage<trelon::MSG_GB2PMJ_MISSIONCOMPLETE>(
      [this](trelon::MSG_GB2PMJ_MISSIONCOMPLETE& m) { OnMissionComplete(m); });
  ListenMessage<trelon::MSG_GB2PMJ_SHOWCARDS>([this](trelon::MSG_GB2PMJ_SHOWCARDS& m) { OnShowCards(m); });
}

GB2PMJGame::~GB2PMJGame() {
  engine::ArmatureDataManager::getInstance()->removeArmatureFileInfo(kHuangZhuang);
  engine::ArmatureDataManager::getInstance()->removeArmatureFileInfo(kJiaBei);
}

bool GB2PMJGame::init() {
  if (!MJGame::init()) return false;
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  const engine::Point anchors[2] = {engine::Point(0, 1), engine::Point(0, 0)};
  // In a window 720 high, view 0's badge hangs down from y 360 and view 1's stands up from y 500,
  // which leaves a gap of 140 between them.
  const engine::Point places[2] = {engine::Point(5, win.height / 2), engine::Point(5, win.height / 2 + 140)};
  for (int v = 0; v < 2; ++v) {
    fanPanels_[v] = GB2PMJFanPanel::create();
    // A failed create leaves a null entry, which the code that shows or hides badges tests for.
    if (fanPanels_[v] == nullptr) continue;
    fanPanels_[v]->setAnchorPoint(anchors[v]);
    fanPanels_[v]->setPosition(places[v]);
    fanPanels_[v]->setVisible(false);
    addChild(fanPanels_[v]);
  }
  return true;
}

void GB2PMJGame::OnEventAudioChat(ITablePlayer* player, int32_t durationMs) {
  if (player == nullptr) return;
  // The opponent's voice bubble hangs from the top right, beside its head.
  VoiceChatBubbleData data;
  data.place = player->GetViewId() == 0 ? VoiceChatBubbleData::Left : VoiceChatBubbleData::Right;
  // The message counts milliseconds and the bubble seconds: 2500 becomes 2.5.
  data.duration = durationMs / 1000.0f;
  PlaceBubble(CVoiceChatBubble::create(data), PlaceOfView(player->GetViewId()));
}

// Null for an empty view and also for a seat of another type, so callers must test the result.
GB2PMJPlayer* GB2PMJGame::GetSeat2P(int view) const { return dynamic_cast<GB2PMJPlayer*>(GetSeat(view)); }

int GB2PMJGame::GetFlowers(int chair) const {
  MJPlayer* seat = GetPlayerByChairId(chair);
  return seat != nullptr ? seat->GetHuaCount() : 0;
}

void GB2PMJGame::OnResetHook() {
  guoHuFan_[0] = guoHuFan_[1] = 0;
  mission_ = Mission();
  // -1 stands for a mission nobody has completed.
  missionChair_ = -1;
  RemoveLater(missionPanel_);
  ClearGuoHuPanel();
  HideFanPanels();
}

void GB2PMJGame::OnGameEndHook(const MJCore::GameEnd& end) {
  MJGame::OnGameEndHook(end);
  ClearGuoHuPanel();  // with the local bar
  HideFanPanels();
}

// ---- the turn's messages ----

void GB2PMJGame::OnPickCard(const trelon::MSG_GB2PMJ_PICKCARD& m) {
  MJPlayer* seat = GetPlayerByChairId(m.chair);
  if (seat == nullptr) return;
  ClearGuoHuPanel();
  // Without a double on offer the core handles the whole draw. Otherwise the steps below do that
  // work here: add the tile, show the panel, then update the remaining count, the current player
  // and the timer.
  if (m.guoHuFan < 1) {
    MJGame::OnPickCardMsg(MJCore::ToCorePick(m));
    return;
  }
  const std::vector<MJ_OPERATE> offers = MJCore::ToOperates(m.operates);
  // The drawn tile lies open or closed like the rest of that seat's hand.
  seat->AddHandCard(static_cast<uint8_t>(m.card.Get()), seat->IsHandOpened());
  ShowGuoHuPanel(seat == GetSeat(0), offers, m.guoHuFan, m.noDouble, true);
  bk_->UpdateRemainCard(m.remain);
  bk_->SetCurPlayer(seat->GetViewId());
  bk_->StartTimer(10);
  // Only the local seat gets ready-hand hints. The second argument tells whether the offers
  // include op 128, the op sent for a win.
  if (seat == GetSeat(0)) ApplyTingParamsOnPickCard(MJCore::ToTings(m.tings), MJCore::AnyOp(offers, 128));
}

void GB2PMJGame::OnOperate(const trelon::MSG_GB2PMJ_OPERATE& m) {
  // A new offer: the earlier panel goes, whoever it was for.
  ClearGuoHuPanel();
  MJPlayer* seat = GetPlayerByChairId(m.chair);
  const std::vector<MJ_OPERATE> offers = MJCore::ToOperates(m.operates);
  // The core takes over when the chair has no seat or there is no double. With both a seat and a
  // double, the panel takes the place of the core's handling.
  if (seat == nullptr || m.guoHuFan < 1) {
    // Without a seat the opponent's offer is still shown (the core clears the lights).
    if (seat == nullptr && m.guoHuFan > 0) ShowGuoHuPanel(false, offers, m.guoHuFan, m.noDouble, false);
    MJGame::OnOperateMsg(MJCore::ToCoreOperate(m));
    return;
  }
  ShowGuoHuPanel(seat == GetSeat(0), offers, m.guoHuFan, m.noDouble, false);
  bk_->StartTimer(10);
  bk_->SetCurPlayer(seat->GetViewId());
  // Ready-hand hints go with a discard, so an offer that does not allow one skips them.
  if (seat == GetSeat(0) && MJCore::AllowsDiscard(offers))
    ApplyTingParamsOnPickCard(MJCore::ToTings(m.tings), false);
}

void GB2PMJGame::OnPushCardMsg(const trelon::MJMSG_PUSHCARD& m) {
  const bool seated = GetPlayerByChairId(m.chair) != nullptr;
  MJGame::OnPushCardMsg(m);
  // A discard ends the offer, but one from an unknown chair leaves the panel standing.
  if (seated) ClearGuoHuPanel();
}

void GB2PMJGame::OnOperateNotifyMsg(const trelon::MJMSG_OPERATE_NOTIFY& m) {
  // A pass stops at the other seat: the panel stays.
  const bool clears = GetPlayerByChairId(m.chair) != nullptr && m.op != 0;
  MJGame::OnOperateNotifyMsg(m);
  if (clears) ClearGuoHuPanel();
}

void GB2PMJGame::OnReconnect(const trelon::MSG_GB2PMJ_RECONNECT& m) {
  MJCore::Reconnect r = Decode(m);
  // A win-or-double offer opens the panel instead of handing the offer to the seat.
  const std::vector<MJ_OPERATE> offers = r.offers;
  const bool guoHu = m.guoHuFan > 0;
  if (guoHu) r.offers.clear();
  OnReconnectMsg(r);
  for (int c = 0; c < 2; ++c)
    if (MJPlayer* seat = GetSeat(CalcViewId(c))) seat->AddHuaCards(MJCore::At(m.chairs, c).flowers);
  MJPlayer* turn = GetPlayerByChairId(r.turnChair);
  if (guoHu && turn != nullptr) {
    // mustDiscard takes the place of the draw flag, so declining after a reconnect leads to the
    // same step as declining after a live draw.
    ShowGuoHuPanel(turn == GetSeat(0), offers, m.guoHuFan, m.noDouble, r.mustDiscard);
    if (turn == GetSeat(0) && r.mustDiscard) ApplyTingParamsOnPickCard(r.tings, MJCore::AnyOp(offers, 128));
  }
  ShowMission(DecodeMission(m.mission.Get()));
  // An invalid chair counts as nobody, and the mission panel then stays unmarked.
  missionChair_ = ValidChair(m.missionChair) ? m.missionChair.Get() : -1;
  if (missionChair_ >= 0 && missionPanel_ != nullptr) {
    MJPlayer* seat = GetPlayerByChairId(missionChair_);
    // The last argument is true when a finished mission is restored here, and false when
    // OnMissionComplete reports it live.
    missionPanel_->SetComplete(seat != nullptr && seat->GetViewId() == 0, true);
  }
}

// ---- win or double ----

void GB2PMJGame::ShowGuoHuPanel(bool own, const std::vector<MJ_OPERATE>& offers, int fans, bool noDouble,
                                bool withDraw) {
  // This also empties guoHuList_, so the offers passed in must never be a reference to that list.
  ClearGuoHuPanel();
  if (own)
    if (MJPlayer0* local = GetLocalSeat()) local->ClearOperBtn();
  // fans x the base stake, never past what an int holds.
  const int64_t gold = static_cast<int64_t>(fans) * GetBaseScore();
  // 300 fans at a stake of 10,000,000 make 3,000,000,000, which is shown as 2,147,483,647. The
  // product is taken in 64 bits, so the overflow can be seen before narrowing.
  const int shown = gold > INT32_MAX ? INT32_MAX : gold < INT32_MIN ? INT32_MIN : static_cast<int>(gold);
  GB2PMJGuoHuPanel* panel = GB2PMJGuoHuPanel::create(own, shown, fans, noDouble);
  if (panel == nullptr) return;
  // A panel that has been replaced chooses nothing.
  panel->SetCallback([this, panel, withDraw](bool win) {
    if (panel == guoHuPanel_) OnGuoHuSelected(win, withDraw);
  });
  addChild(panel, 10);
  guoHuPanel_ = panel;
  // Kept only for the local player's panel; for the opponent's the list stays empty after the
  // clear above.
  if (own) guoHuList_ = offers;
}

void GB2PMJGame::ClearGuoHuPanel() {
  // This also runs inside the panel's own callback once a choice is made, so the panel has to
  // outlive the call and must not be destroyed on the spot.
  RemoveLater(guoHuPanel_);
  guoHuList_.clear();
}

void GB2PMJGame::OnGuoHuSelected(bool win, bool withDraw) {
  // A copy, because declining cuts the win out of the list before passing the rest on.
  std::vector<MJ_OPERATE> offers = guoHuList_;
  auto hu = std::find_if(offers.begin(), offers.end(), [](const MJ_OPERATE& o) { return o.op == 128; });
  trelon::MSG_GB2PMJ_OPERATE_REQUEST request;
  if (win) {
    request.op = 128;
    // The winning tile comes from the op 128 offer, or is 0 when the list holds none.
    request.card = hu != offers.end() ? hu->card : 0;
    SendTableRequest(request);
  } else {
    // Declining gives up only the win. Offers of 128 and another op leave that other op for the
    // seat to choose, while 128 alone leaves nothing and op 0 is sent as a pass.
    if (hu != offers.end()) offers.erase(hu);
    MJPlayer0* local = GetLocalSeat();
    if (!offers.empty() && local != nullptr) {
      // Nothing is sent: the next discard or operation answers the offer.
      if (withDraw)
        local->OnNextPushCard(offers);
      else
        local->OnNextOperate(offers);
    } else {
      request.op = 0;
      request.card = 0;
      SendTableRequest(request);
    }
  }
  ClearGuoHuPanel();
}

// ---- the discard ----

void GB2PMJGame::SendDiscardRequest(uint8_t card) {
  trelon::MSG_GB2PMJ_PUSHCARD_REQUEST request;
  request.card = card;
  // Read before StopDeclaring, which ends the declaring state this flag depends on.
  request.ting = GetDeclaring() == 256;
  SendTableRequest(request);
  StopDeclaring();
}

void GB2PMJGame::HideFanPanels() {
  for (GB2PMJFanPanel* badge : fanPanels_)
    if (badge != nullptr) badge->setVisible(false);
}

void GB2PMJGame::ShowMission(const Mission& mission) {
  mission_ = mission;
  // The old panel leaves the scene before its pointer is overwritten; otherwise it would stay on
  // screen with nothing left to remove it.
  if (missionPanel_ != nullptr) missionPanel_->removeFromParent();
  missionPanel_ = GB2PMJMissionPanel::create(mission.op, mission.card, mission.multiple);
  if (missionPanel_ == nullptr) return;
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  missionPanel_->setAnchorPoint(engine::Point(1, 0.5f));
  // Anchored at its right edge, the panel ends 5 short of the window's side: (1275, 450) in a 1280
  // x 720 window.
  missionPanel_->setPosition(engine::Point(win.width - 5, win.height / 2 + 90));
  addChild(missionPanel_);
}

void GB2PMJGame::OnBuHuaDeliverMsg(const trelon::MSG_GB2PMJ_BUHUA_DELIVER& m) {
  MJPlayer* seat = GetPlayerByChairId(m.chair);
  if (seat == nullptr) {
    engine::log("GB2PMJ: flowers of chair %d refused", m.chair.Get());
    return;
  }
  // Flowers count for either player, but the hand below is replaced only for the local one.
  seat->AddHuaCards(m.flowers);
  if (seat->GetViewId() != 0) return;
  // The local hand as the server has it after the replacement.
  seat->ClearHandCard();
  seat->SetHandCard(Bytes(m.hand.Get()), Length(m.hand.Get()), false);
}

void GB2PMJGame::OnBuHuaAnimationMsg(const trelon::MSG_GB2PMJ_BUHUA_ANIMATION& m) {
  MJPlayer* seat = GetPlayerByChairId(m.chair);
  // The flying flowers need the two-player seat type, so a missing seat and a seat of another type
  // are both refused.
  GB2PMJPlayer* parts = seat != nullptr ? GetSeat2P(seat->GetViewId()) : nullptr;
  if (parts == nullptr) {
    engine::log("GB2PMJ: flying flowers of chair %d refused", m.chair.Get());
    return;
  }
  // Each flower counts when it lands.
  parts->AddHuaCard(Bytes(m.flowers.Get()), Length(m.flowers.Get()));
}

void GB2PMJGame::OnGuoHuMsg(const trelon::MSG_GB2PMJ_GUOHU& m) {
  MJPlayer* seat = GetPlayerByChairId(m.chair);
  if (seat == nullptr) {
    engine::log("GB2PMJ: a double of chair %d refused", m.chair.Get());
    return;
  }
  // The message's value replaces the stored one and is not added to it; the badge shows the same
  // number.
  guoHuFan_[m.chair] = m.fan;
  if (GB2PMJPlayer* parts = GetSeat2P(seat->GetViewId())) parts->ShowGuoHuAnimation();
  GB2PMJFanPanel* badge = GetFanPanel(seat->GetViewId());
  if (badge == nullptr) return;
  badge->SetValue(m.fan);
  badge->setVisible(true);
}

void GB2PMJGame::OnMissionComplete(const trelon::MSG_GB2PMJ_MISSIONCOMPLETE& m) {
  // Only the chair number is checked here. A valid chair with no seat is still recorded, and the
  // panel then marks the mission as not the local player's.
  if (!ValidChair(m.chair)) {
    engine::log("GB2PMJ: a mission of chair %d refused", m.chair.Get());
    return;
  }
  missionChair_ = m.chair;
  if (missionPanel_ == nullptr) return;
  MJPlayer* seat = GetPlayerByChairId(m.chair);
  missionPanel_->SetComplete(seat != nullptr && seat->GetViewId() == 0, false);
}

void GB2PMJGame::OnShowCards(const trelon::MSG_GB2PMJ_SHOWCARDS& m) {
  // Only the opponent's hand is shown.
  MJPlayer* seat = GetPlayerByChairId(m.chair);
  if (seat == nullptr || seat->GetViewId() != 1) {
    engine::log("GB2PMJ: shown cards of chair %d ignored", m.chair.Get());
    return;
  }
  // The message carries the whole hand and all melds, so both are emptied first; otherwise the
  // tiles would be added to those already shown.
  seat->ClearHandCard();
  seat->ClearOperCard();
  for (const MJ_OPERATE& meld : MJCore::ToOperates(m.melds)) seat->AddOperCard(meld);
  seat->SetHandCard(Bytes(m.hand.Get()), Length(m.hand.Get()), false);
}

}  // namespace GB2PMJ

IGameModule* IGameModule_getModuleGuoBiao2P() {
  // One module for the whole run, built on the first call and owned by this static.
  static MJGameModule<GB2PMJ::GB2PMJGame> module(GB2PMJ::kGameId);
  return &module;
}
KESTOV_REGISTER_GAME_MODULE(GB2PMJ::kGameId, IGameModule_getModuleGuoBiao2P);
