/*
 * Runs the phase before play in which tiles are set aside in stages, and adapts this game's end
 * and reconnect messages to the shared table code. Each start message opens a stage:
 * OnGameStartMsg shows the prompt and buttons, KouCardTimer deals up to four tiles a seat, and
 * CallBackOnKou handles the player's answer. A stage above 3 ends the phase and, after a short
 * close and open sequence, starts normal play. dealCounts_, dealBuffer_ and answered_ carry the
 * state between these steps, and OnResetHook clears them.
 */
#include "AGMJGame.h"

#include <algorithm>

#include "GameEngine/IGameEngine.h"
#include "UI/Button.h"
#include "util/Checked.h"
#include "util/StringFormat.h"
#include "engine/ActionInstant.h"
#include "engine/Director.h"

using namespace engine;

namespace AGMJ {

namespace {

// The tag lets OnResetHook find and stop the delayed steps.
const int kPhaseEndTag = 0x41474D;  // the close and open steps at the end of the phase

Size Win() { return Director::getInstance()->getWinSize(); }

using MJCore::RemoveLater;

// Points into the string itself, so the result is valid only until the string is changed.
const uint8_t* Bytes(const std::string& s) { return reinterpret_cast<const uint8_t*>(s.data()); }

// The counter shows the stage counted from 1; the server's stage is any int.
std::string StageNumber(int stage) { return Kestov::string_format2_t("%d", Kestov::SaturatingAdd(stage, 1)); }

}  // namespace

CAGMJGame* CAGMJGame::create() { return MJConstructCreate<CAGMJGame>(); }

CAGMJGame::CAGMJGame() : MJFamilyB::FBGame<Kit>(Traits(), MJFamilyB::GameEndLayer::Anguo, true) {
  ListenMessage<trelon::MSG_AGMJ_GAMESTART>([this](trelon::MSG_AGMJ_GAMESTART& m) { OnGameStartMsg(m); });
  ListenMessage<trelon::MSG_AGMJ_GAMEEND>([this](trelon::MSG_AGMJ_GAMEEND& m) { OnGameEndMsg(m); });
  ListenMessage<trelon::MSG_AGMJ_RECONNECT>([this](trelon::MSG_AGMJ_RECONNECT& m) { OnReconnectMsg(m); });
  ListenMessage<trelon::MSG_AGMJ_SENDUSERKOUCARD>(
      [this](trelon::MSG_AGMJ_SENDUSERKOUCARD& m) { OnAcceptCard(m); });
}

bool CAGMJGame::OnGameStartHook(const MJCore::GameStart&) { return false; }

// ---- the set-aside phase ----

void CAGMJGame::OnGameStartMsg(const trelon::MSG_AGMJ_GAMESTART& m) {
  const int k = m.stage;
  MJFamilyB::Player0* local = GetFamilySeat();
  if (local == nullptr) return;
  // Only stage 0 is passed to the shared start handler, and it fixes the banker and the remaining
  // count. Later stages just bring more tiles for the local hand.
  if (k == 0) {
    MJCore::GameStart start;
    start.banker = m.banker;
    start.remain = m.remain;
    start.hand = m.hand.Get();
    MJGame::OnGameStartMsg(start);
    if (MJPlayer* banker = GetPlayerByChairId(m.banker)) banker->SetIsBanker(true);
    SetBankerChair(m.banker);
    remain_ = m.remain;
    dealCounts_[0] = static_cast<int>(m.hand.Get().size());
    // The other three seats are dealt 13 tiles over the four stages: 4, 4, 4 and 1, so their
    // counts go 13, 9, 5, 1, 0.
    dealCounts_[1] = dealCounts_[2] = dealCounts_[3] = 13;
  } else {
    dealCounts_[0] = static_cast<int>(m.hand.Get().size());
  }
  // A copy, because KouCardTimer takes the dealt tiles off its front.
  dealBuffer_ = m.hand.Get();
  RemoveLater(hint_);
  RemoveLater(counter_);
  answered_ = m.answered;
  local->SetKouState(true);
  local->Set_counthand(m.rule);
  local->Set_beforekou(m.bound);
  // The stage is kept in the local seat, where ShowHint reads it back for the counter.
  local->Setopcount(k);

  const Size win = Win();
  IGameEngine* ge = IGameEngine::shareGameEngine();
  const float s = ge->GetScreenScale(), sW = ge->GetScreenScaleW(), sH = ge->GetScreenScaleH();
  // Made once for the phase; later stages only change its text and show it again.
  if (prompt_ == nullptr) {
    prompt_ = LabelTTF::create("", "arial", 28);
    prompt_->setColor(Color3B(255, 0, 0));
    prompt_->setPosition(Point(win.width / 2, 570 * sH));
    prompt_->setScale(s);
    addChild(prompt_);
  }
  switch (k) {
    case 0:
      prompt_->setString("请选择扣牌,第1手扣4张牌");
      break;
    case 1:
      prompt_->setString(Kestov::string_format2_t("请选择扣牌:第%d手最多扣4张", 2));
      break;
    case 2:
      // The bound is one above the number allowed: 5 is shown as at most 4. The saturating
      // subtraction keeps an extreme server value from wrapping round.
      prompt_->setString(Kestov::string_format2_t("请选择扣牌:第%d手最多扣%d张", 3,
                                                  Kestov::SaturatingSub(m.bound.Get(), 1)));
      break;
    case 3:
      prompt_->setString("请选择扣牌");
      break;
    default:
      break;
  }
  // Takes the member pointer by reference, so a button is made once and reused in later stages,
  // and one whose image failed is tried again. The click handler captures tag by value because it
  // outlives this call.
  auto button = [&](CButton*& made, const char* image, float dx, int tag) {
    if (made != nullptr) return;
    made = CButton::createOrNull(image);
    if (made == nullptr) return;
    made->setScale(s);
    made->setPosition(Point(win.width / 2 + dx * sW, 170 * sH));
    made->setButtonEvent(CButton::BtEvent_ReleasedInside,
                         [this, tag](CButton::BtEvent) { CallBackOnKou(tag); });
    addChild(made);
  };
  // Tag 1 sets the chosen tiles aside and tag 2 declines, as CallBackOnKou tells them apart.
  button(kouButton_, "game/agmj/button/kou.png", 120, 1);
  button(noKouButton_, "game/agmj/button/nokou.png", -120, 2);
  Sprite* panel = GetFamilyBK() != nullptr ? GetFamilyBK()->setkoumianban() : nullptr;
  if (k > 0) local->ResetHandCardPos(true);
  // ShowHint hid these after the previous answer, so each stage has to show them again.
  for (Node* shown : std::initializer_list<Node*>{kouButton_, noKouButton_, prompt_, panel})
    if (shown != nullptr) shown->setVisible(true);
  // The player has already answered this stage, for instance before a reconnect. This must follow
  // the loop above, as ShowHint hides what the loop has just shown.
  if (answered_) {
    local->clear_koucarddate();
    ShowHint();
  }
  if (counter_ != nullptr) counter_->setString(StageNumber(local->Getopcount()));
  // Stages up to 3 deal and wait for an answer; only a higher one goes on to the closing steps.
  if (k <= 3) {
    KouCardTimer();
    return;
  }
  // The end of the phase.
  RemoveKouWidgets();
  local->clear_koucarddate();
  // The hand closes after 0.3 s and opens 0.3 s later; the second step also starts normal play.
  Action* steps = Sequence::create(
      std::vector<FiniteTimeAction*>{DelayTime::create(0.3f), CallFunc::create([this] { OnMyCardClosed(); }),
                                     DelayTime::create(0.3f), CallFunc::create([this] { OnMyCardOpend(); })});
  steps->setTag(kPhaseEndTag);
  runAction(steps);
  bk_->StartTimer(7);
  local->SetKouState(false);
}

// Deals one round, at most four tiles a seat. Index 0 is the local view, whose tiles come from
// dealBuffer_; the other seats get a number only.
void CAGMJGame::KouCardTimer() {
  MJFamilyB::Player0* local = GetFamilySeat();
  for (int v = 0; v < 4; ++v) {
    if (dealCounts_[v] <= 0 || seats_[v] == nullptr) continue;
    const int m = std::min(4, dealCounts_[v]);
    if (v == 0 && local != nullptr) {
      // A stage's tiles shorter than its count deal what there is.
      const int n = std::min<int>(m, static_cast<int>(dealBuffer_.size()));
      // The dealt tiles are offered as candidates for setting aside, unless this stage was already
      // answered.
      if (!answered_) local->FirstSetKouCard(Bytes(dealBuffer_), n);
      local->FirstSetHandCard(Bytes(dealBuffer_), n);
      // Erased only after both calls above, since they read the bytes straight from this buffer.
      dealBuffer_.erase(0, static_cast<size_t>(n));
      bk_->StartTimer(10);
    } else if (v > 0) {
      // The faces of other players' tiles are not known here, so null is passed with the count.
      seats_[v]->FirstSetHandCard(nullptr, m);
    }
    // What is left over stays for the next stage.
    dealCounts_[v] -= m;
  }
}

// Swaps the prompt, buttons and panel for the waiting hint and its stage counter. The hint and
// counter are created on first need and then shown again.
void CAGMJGame::ShowHint() {
  for (Node* hidden : std::initializer_list<Node*>{kouButton_, noKouButton_, prompt_})
    if (hidden != nullptr) hidden->setVisible(false);
  if (GetFamilyBK() != nullptr && GetFamilyBK()->GetKouPanel() != nullptr)
    GetFamilyBK()->GetKouPanel()->setVisible(false);
  MJFamilyB::Player0* local = GetFamilySeat();
  const int stage = local != nullptr ? local->Getopcount() : 0;
  if (hint_ != nullptr) {
    hint_->setVisible(true);
    if (counter_ != nullptr) counter_->setVisible(true);
  } else {
    const Size win = Win();
    const float sH = IGameEngine::shareGameEngine()->GetScreenScaleH();
    hint_ = Sprite::create("game/agmj/button/tishi_koupai.png");
    if (hint_ != nullptr) {
      hint_->setPosition(Point(win.width / 2, 270 * sH));
      addChild(hint_);
    }
    // Digits are cut from a strip of 16 x 19 cells that begins with '0'.
    counter_ = LabelAtlas::create("0", "game/agmj/remainCard/num.png", 16, 19, '0');
    if (counter_ != nullptr) {
      counter_->setPosition(Point(win.width / 2 + 70, 250 * sH));
      counter_->setScale(2);
      addChild(counter_);
    }
  }
  // Set on both paths, so a counter that is reused also shows the current stage.
  if (counter_ != nullptr) counter_->setString(StageNumber(stage));
}

void CAGMJGame::CallBackOnKou(int tag) {
  MJFamilyB::Player0* local = GetFamilySeat();
  if (local == nullptr || prompt_ == nullptr) return;
  const int n = local->GetKouCardSize();
  // Declining comes before the check of the choice, so it works whatever tiles are selected.
  if (tag == 2) {
    prompt_->setString("放弃扣牌.");
    ShowHint();
    local->clear_koucarddate();
    return;
  }
  // A choice that is not allowed leaves the prompt and buttons up, and the player can change it.
  if (!local->GetIsKouCard(n)) return;
  prompt_->setString("扣牌成功.");
  // An empty choice sets every candidate aside; the hand then marks exactly
  // the tiles the request names.
  if (n == 0) local->SetOnceKou();
  local->op_koutohand(false);
  trelon::MSG_AGMJ_SENDKOUCARDDATE request;
  // n was read before SetOnceKou ran, so the test for zero still recognises an empty choice.
  request.count = n == 0 ? 4 : n;
  request.kou = true;
  request.cards = local->getkoudate();
  SendTableRequest(request);
  ShowHint();
  // The candidates may be cleared only now, after their tiles have been copied into the request.
  local->clear_koucarddate();
}

void CAGMJGame::OnMyCardClosed() { MJGame::OnMyCardClosed(); }

void CAGMJGame::OnMyCardOpend() {
  if (MJPlayer* local = seats_[0]) {
    local->ResetHandCardPos(false);
    local->OpenCard();
    local->ResetHandCardPos(false);
  }
  // remain_ was saved at stage 0, because play starts long after that message is gone.
  bk_->OnStartGame(remain_, 0);
}

void CAGMJGame::OnAcceptCard(const trelon::MSG_AGMJ_SENDUSERKOUCARD& m) {
  MJPlayer* seat = GetPlayerByChairId(m.chair);
  if (seat == nullptr) return;
  // Only the local seat holds set-aside marks.
  if (seat == seats_[0])
    if (MJFamilyB::Player0* local = GetFamilySeat()) local->SetHandCardForKou();
}

// Shared by the end of the phase and the reset, so a widget added to the phase has to be removed
// here as well.
void CAGMJGame::RemoveKouWidgets() {
  RemoveLater(kouButton_);
  RemoveLater(noKouButton_);
  RemoveLater(prompt_);
  RemoveLater(hint_);
  RemoveLater(counter_);
  if (GetFamilyBK() != nullptr) GetFamilyBK()->RemoveKouPanel();
}

void CAGMJGame::OnResetHook() {
  // Without this, the delayed opening step could still start play on a table that has just been
  // reset.
  stopActionByTag(kPhaseEndTag);
  RemoveKouWidgets();
  dealBuffer_.clear();
  for (int& c : dealCounts_) c = 0;
  answered_ = false;
}

// ---- game end and reconnect ----

void CAGMJGame::OnGameEndMsg(const trelon::MSG_AGMJ_GAMEEND& m) {
  // The message lists its columns by chair, while the end data is indexed by view, so each value
  // goes through ViewOfChair. With outcome 0 only the second column is filled; the first column,
  // the melds, the winning tile and the fan lists are left as BeginEndData made them.
  MJFamilyB::GameEndData d = BeginEndData(m.outcome);
  for (int c = 0; c < 4; ++c) {
    const int v = ViewOfChair(c);
    // A negative view is no valid index, so that chair is left out.
    if (v < 0) continue;
    d.second[v] = MJCore::At(m.secondColumn.Get(), c);
    if (m.outcome != 0) d.first[v] = MJCore::At(m.firstColumn.Get(), c);
  }
  if (m.outcome != 0) {
    d.melds = MJCore::ToOperates(m.melds);
    d.hand = m.hand.Get();
    d.winTile = static_cast<uint8_t>(m.winTile.Get());
    for (size_t i = 0; i < m.fanKinds.size(); ++i) d.fanKinds.push_back(m.fanKinds[i]);
    for (size_t i = 0; i < m.fanValues.size(); ++i) d.fanValues.push_back(m.fanValues[i]);
    d.providerView = ViewOfChair(m.provider);
    d.winnerView = ViewOfChair(m.winner);
  }
  // Stored before the shared handler runs, so that the data is in place for whatever that handler
  // starts.
  endData_ = d;
  MJCore::GameEnd e = Decode(m);
  e.banker = -1;
  MJGame::OnGameEndMsg(e);
}

void CAGMJGame::OnReconnectMsg(const trelon::MSG_AGMJ_RECONNECT& m) {
  SetBankerChair(m.banker);
  // Lends the full message to OnReconnectHook, whose own parameter is the shared form. The pointer
  // is valid only during the call below and is cleared right after it, as the message belongs to
  // the caller.
  reconnect_ = &m;
  MJGame::OnReconnectMsg(Decode(m));
  reconnect_ = nullptr;
}

void CAGMJGame::OnReconnectHook(const MJCore::Reconnect&) {
  if (reconnect_ == nullptr) return;
  const trelon::MSG_AGMJ_RECONNECT& m = *reconnect_;
  MJFamilyB::Player0* local = GetFamilySeat();
  if (local != nullptr) local->Setopcount(m.stages);
  // The second bound protects dealCounts_, which has four entries.
  for (int c = 0; c < traits_.seatCount && c < 4; ++c) {
    const int v = ViewOfChair(c);
    if (v < 0 || static_cast<size_t>(c) >= m.chairs.size()) continue;
    const auto& u = m.chairs[static_cast<size_t>(c)];
    // A stage still to come deals each seat what its hand lacks.
    dealCounts_[v] = v == 0 ? 0 : std::max(0, 13 - static_cast<int>(u.hand.Get().size()));
    if (v != 0 || local == nullptr) continue;
    const std::string& kou = u.kouCards.Get();
    // Only the local seat gets its set-aside tiles back, together with the size of its whole hand.
    local->SetKouCard(Bytes(kou), static_cast<int>(kou.size()), static_cast<int>(u.hand.Get().size()), false);
  }
}

}  // namespace AGMJ

IGameModule* IGameModule_get6013() {
  // A function-local static: the module is built on the first call, and later calls return the
  // same one.
  static MJGameModule<AGMJ::CAGMJGame> module(AGMJ::kGameId);
  return &module;
}
KESTOV_REGISTER_GAME_MODULE(AGMJ::kGameId, IGameModule_get6013);
