/*
 * Runs a mahjong table by turning decoded server messages and table events into calls on the
 * seats, the background and the hint panels, with the rule traits choosing between variants. A
 * game start resets the table, deals on a timer, closes and opens the local hand, may play a
 * reveal, and ends in OnSelLaiZiAniFinished. Play messages then move the turn, the hints (tings_,
 * tingButton_, huPanel_) and the declaration state (declaring_, savedOffer_, declared_). A game
 * end opens the winners' hands and shows the settlement after a delay. Start, reset and reconnect
 * stop a running deal first, since its timer and actions would otherwise touch the new table.
 */
#include "MJGame.h"

#include "GameEngine/IGameEngine.h"
#include "GameEngine/INetManage.h"
#include "GameEngine/ITablePlayer.h"
#include "util/Random.h"
#include "MJCreate.h"
#include "MJOffers.h"
#include "UI/Button.h"
#include "component/gamerule/GameRulePanel.h"
#include "component/rewardeffect/LHTaskIcon.h"
#include "component/tablechat/ChatBubble.h"
#include "component/tablechat/PhraseChatDlg.h"
#include "component/taskshortcut/TaskShortcut.h"
#include "component/trumpet/TrumpetPanel.h"
#include "engine/Log.h"
#include "util/StringFormat.h"
#include "engine/ActionInstant.h"

using namespace engine;

namespace {

const int kDealStepsTag = 0x4D4A01;  // the close, open and reveal steps after the deal
const char* const kDealTick = "MJGame.deal";
const char* const kShowGameEnd = "MJGame.showGameEnd";

float S() { return IGameEngine::shareGameEngine()->GetScreenScale(); }
float SW() { return IGameEngine::shareGameEngine()->GetScreenScaleW(); }
Size Win() { return Director::getInstance()->getWinSize(); }

using MJCore::RemoveLater;

const char* const kTingButtonImage = "game/common/mahjong/MJHuPanel/TingButton.png";
const char* const kTingIconImage = "game/common/mahjong/MJHuPanel/TingIcon.png";

// The remainder picks a clip number below n, so Draw(3) chooses among three clips numbered from 0.
// An n of 0 or less gives 0 instead of a division by zero.
long Draw(int n) { return n > 0 ? Kestov::RandomDraw() % n : 0; }

// The click is captured by value, so a caller may pass a temporary lambda. A picture that cannot
// be loaded gives null and no button, and the table goes on without it.
CButton* TableButton(Node* parent, const char* image, Point at, const std::function<void()>& click) {
  CButton* button = CButton::createOrNull(image);
  if (button == nullptr) return nullptr;
  button->m_nPressStyle = 2;
  button->setPosition(at);
  button->setButtonEvent(CButton::BtEvent_ReleasedInside, [click](CButton::BtEvent) { click(); });
  parent->addChild(button);
  return button;
}

}  // namespace

MJGame::MJGame(const MJCore::RuleTraits& traits) : traits_(traits) {
  // The numbers of the rule set decide which messages this class hears itself. Nothing here
  // listens for start, reconnect or game end: their handlers take records that are already
  // decoded.
  const MJCore::MessageNumbers& n = traits_.numbers;
  ListenAs<trelon::MJMSG_PUSHCARD>(n.pushCard, [this](trelon::MJMSG_PUSHCARD& m) { OnPushCardMsg(m); });
  if (n.pickCard > 0)  // 0: the rule set hears its own draw and hands it on
    ListenAs<trelon::MJMSG_PICKCARD>(n.pickCard, [this](trelon::MJMSG_PICKCARD& m) { OnPickCardMsg(m); });
  // With ownOffers neither the offer nor its notification is heard here, so the rule set has to
  // handle both. The zero test below concerns the offer alone; the notification is registered
  // either way.
  if (!n.ownOffers) {
    if (n.operate > 0)  // 0: the rule set hears its own offer and hands it on
      ListenAs<trelon::MJMSG_OPERATE>(n.operate, [this](trelon::MJMSG_OPERATE& m) { OnOperateMsg(m); });
    ListenAs<trelon::MJMSG_OPERATE_NOTIFY>(
        n.operateNotify, [this](trelon::MJMSG_OPERATE_NOTIFY& m) { OnOperateNotifyMsg(m); });
  }
  ListenAs<trelon::MJMSG_AUTO>(n.autoPlay, [this](trelon::MJMSG_AUTO& m) { OnAutoMsg(m); });
  if (traits_.declareWithDiscard && n.xiao > 0)
    ListenAs<trelon::MJMSG_XIAO>(n.xiao, [this](trelon::MJMSG_XIAO& m) { OnXiaoMsg(m); });
}

MJGame::~MJGame() = default;

bool MJGame::init() {
  // A rule set without a tableBaseId of its own registers with the base under its game id.
  if (!CTableBase::init(traits_.tableBaseId != 0 ? traits_.tableBaseId : traits_.gameId, traits_.seatCount))
    return false;
  const Size win = Win();
  const float s = S();
  bk_ = CreateMJBK();
  // The message handlers use bk_ without a null test, so a table without a background must not
  // come into being.
  if (bk_ == nullptr) {
    engine::log("MJGame %d: no background, no table", traits_.gameId);
    return false;
  }
  bk_->SetBaseGold(GetBaseScore());
  addChild(bk_);
  // seats_ is indexed by view, with the local seat at 0, not by chair. The bound of 4 is the size
  // of the array; slots beyond seatCount stay empty, which is why loops over seats_ test for null.
  for (int v = 0; v < traits_.seatCount && v < 4; ++v) {
    seats_[v] = CreateMJPlayer(v);
    if (seats_[v] == nullptr) return false;
    seats_[v]->SetClickHeadCallback([this](int view) { PumpUserInfo(view, Point(0, 0), true); });
    addChild(seats_[v]);
  }
  TableButton(this, (traits_.tableButtons + "Back.png").c_str(), Point(win.width - 50, win.height - 55),
              [this] { SendLeaveSceneRequest(); });
  TableButton(this, (traits_.tableButtons + "Help.png").c_str(), Point(win.width - 50, win.height - 145),
              [this] {
                if (CGameRulePanel* rules = CGameRulePanel::create(traits_.title, traits_.rulesText))
                  addChild(rules, 1000);
              });
  if (TaskShortcutButton* tasks = TaskShortcutButton::create()) {
    tasks->setPosition(Point(win.width - 90, win.height - 420 - traits_.lowerButtonsDown));
    addChild(tasks);
  }
  CreateVoiceChatBtn(Point(win.width - 50, win.height - 490 - traits_.lowerButtonsDown),
                     (traits_.tableButtons + "Voice1.png").c_str(),
                     (traits_.tableButtons + "Voice2.png").c_str());
  TableButton(this, (traits_.tableButtons + "Chat.png").c_str(),
              Point(win.width - 50, win.height - 580 - traits_.lowerButtonsDown), [this] { PumpChatDlg(); });
  CreateMatchPanel(Point(107 * s, win.height - 40 * s), MatchResData());
  CreateKMatchPanel(Point(107 * s, win.height - 40 * s), nullptr);
  if (TrumpetPanel* trumpet = TrumpetPanel::create(Size(760, 45))) {
    trumpet->setPosition(Point(win.width / 2, win.height - 30));
    addChild(trumpet);
  }
  // The button exists from the start but hidden; SetTingButtonAvailable shows it when there is a
  // hint.
  MakeTingButton(kTingButtonImage, false);
  if (CLHTaskIcon* coupons = CLHTaskIcon::create()) {
    coupons->setPosition(Point(50, 340));
    addChild(coupons);
  }
  if (!IsLocalPlayerOnTable()) SendPeizhuoRequest();
  return true;
}

void MJGame::startBKMusic(float) {
  IGameEngine::shareGameEngine()->PlayBackgroundMusic(
      traits_.plainVoices ? "GameSound/Mahjong/bkMusic.mp3" : "GameSound/HeBeiMahjong/bkMusic.mp3");
}

BaseMJRandLaiZi* MJGame::CreateMJRandLaiZi(uint8_t) { return nullptr; }
MJPlayer* MJGame::CreateMJPlayer(int view) { return MJPlayer::create(this, view); }
MJGameEnd* MJGame::CreateMJGameEnd() { return MJGameEnd::create(); }
bool MJGame::OnGameStartHook(const MJCore::GameStart&) { return true; }
void MJGame::OnDealEndHook() {}
void MJGame::OnGameEndHook(const MJCore::GameEnd&) {}
void MJGame::OnReconnectHook(const MJCore::Reconnect&) {}
void MJGame::OnResetHook() {}
void MJGame::OnLocalSeatedHook(int chair) { bk_->SetDirect(chair); }
int MJGame::VoiceChairOfEnd(const MJCore::GameEnd& end) const { return end.WinnerChair(); }

float MJGame::SettlementDelay(const MJCore::GameEnd&) const { return traits_.settlementDelay; }
bool MJGame::TakesTingArrow(const BaseMJCard*) const { return true; }

void MJGame::SendTableRequest(tproto::MessageWithOpcode& request) {
  INetManage::shareNetMgr()->SendToTable(request);
}

void MJGame::SendDiscardRequest(uint8_t card) {
  const int32_t opcode = traits_.Opcode(traits_.numbers.pushCardRequest);
  // Without declaring rules the request carries the tile alone. With them a wider message is sent
  // that also says whether this discard declares.
  if (!traits_.declareWithDiscard) {
    trelon::MJMessage<trelon::MJMSG_PUSHCARD_REQUEST> request(opcode);
    request.card = card;
    SendTableRequest(request);
    return;
  }
  trelon::MJMessage<trelon::MJMSG_DECLARE_PUSHCARD_REQUEST> request(opcode);
  request.card = card;
  // declaring_ holds the operation taken in TakeLocalChoice: 256 sets ting, 512 sets xiao, and 0
  // leaves both false for a plain discard.
  request.ting = declaring_ == 256;
  request.xiao = declaring_ == 512;
  SendTableRequest(request);
  // Must follow the two flags above, because it sets declaring_ back to 0.
  StopDeclaring();
}

// ---- declarations ----

void MJGame::MakeTingButton(const char* image, bool visible) {
  // The old button is replaced rather than given a new picture, so the same path serves for button
  // to icon and back. If the new picture fails, tingButton_ stays null, which its users test for.
  RemoveLater(tingButton_);
  tingButton_ = CButton::createOrNull(image);
  if (tingButton_ == nullptr) return;
  tingButton_->setAnchorPoint(Point(0.5f, 0));
  // A declaring rule set puts it where the local seat's ting icon goes.
  const float y = traits_.tingButtonY > 0      ? traits_.tingButtonY
                  : traits_.declareWithDiscard ? 110
                                               : 110 * S();
  tingButton_->setPosition(Point(Win().width / 2, y));
  tingButton_->m_nPressStyle = 2;
  tingButton_->setButtonEvent(CButton::BtEvent_ReleasedInside,
                              [this](CButton::BtEvent) { OnTingButtonClicked(); });
  // A jump with no displacement, 5 high, makes the button bob in place every 2 s.
  tingButton_->runAction(RepeatForever::create(JumpBy::create(2.0f, Point(0, 0), 5, 1)));
  tingButton_->setVisible(visible);
  addChild(tingButton_);
}

// Records a declaration and shows its mark. declared_ is indexed by chair while tingIcons_ is
// indexed by view, so the chair goes through its seat to get the view; mixing the two would mark
// the wrong player.
void MJGame::ShowDeclared(int chair, int op) {
  MJPlayer* seat = GetPlayerByChairId(chair);
  if (seat == nullptr || chair < 0 || chair >= 4) return;
  declared_[chair] = op;
  const int view = seat->GetViewId();
  if (view == 0) {
    // The local declaration: the ting button becomes the ting icon.
    MakeTingButton(kTingIconImage, true);
    return;
  }
  // One icon per seat is enough: a repeated declaration updates declared_ above and keeps the icon
  // already shown.
  if (tingIcons_[view] != nullptr) return;
  Sprite* icon = Sprite::create(kTingIconImage);
  if (icon == nullptr) return;
  const Size win = Win();
  const float w = SW();
  // Anchors and places share an index: 0 bottom, 1 right, 2 top, 3 left. Each anchor lies on the
  // side facing that screen edge, so the icon extends towards the middle.
  static const Point kAnchors[4] = {{0.5f, 0}, {1, 0.5f}, {0.5f, 1}, {0, 0.5f}};
  const Point places[4] = {Point(win.width / 2, 110), Point(win.width - 160 * w, win.height / 2),
                           Point(win.width / 2, win.height - 80), Point(185 * w, win.height / 2)};
  const int place = PlaceOfView(view);
  icon->setAnchorPoint(kAnchors[place]);
  icon->setPosition(places[place]);
  icon->runAction(RepeatForever::create(JumpBy::create(2.0f, Point(0, 0), 5, 1)));
  addChild(icon);
  tingIcons_[view] = icon;
}

// Declarations are kept by chair, so the local one can be looked up only while a player sits in
// seat 0; an empty seat counts as undeclared.
bool MJGame::LocalDeclared() const {
  return seats_[0] != nullptr && seats_[0]->GetPlayer() != nullptr &&
         GetDeclared(seats_[0]->GetPlayer()->GetChairId()) != 0;
}

void MJGame::ClearDeclared() {
  // Read before the loop zeroes declared_, or the answer would be false and the local ting icon
  // would never turn back into the hidden button.
  const bool localDeclared = LocalDeclared();
  for (int& d : declared_) d = 0;
  for (Sprite*& icon : tingIcons_) RemoveLater(icon);
  if (localDeclared) MakeTingButton(kTingButtonImage, false);
}

bool MJGame::TakeLocalChoice(const MJ_OPERATE& choice, const std::vector<MJ_OPERATE>& offers) {
  // False leaves the choice to the caller. 256 and 512 are held back here because they are sent
  // together with the discard, not as an operation of their own.
  if (!traits_.declareWithDiscard || (choice.op != 256 && choice.op != 512)) return false;
  // Clears what an earlier declaration left, and has to come before the two assignments below
  // because it empties both members.
  StopDeclaring();
  declaring_ = choice.op;
  // Kept so that cancelling can put the same offer up again.
  savedOffer_ = offers;
  // Only the discards of the ting hints may go, a wild one among them; the
  // others are drawn dim.
  if (seats_[0] != nullptr)
    for (BaseMJCard* tile : seats_[0]->GetHandCards()) {
      const bool hinted = MJCore::FindTing(tings_, tile->GetCard()) != nullptr;
      tile->SetIsSelect(false);
      tile->SetSelectable(hinted);
      tile->setOpacity(hinted ? 255 : 128);
    }
  // The bar is made from an empty offer list, and its callback ignores the operation it is given:
  // whatever it reports cancels the declaring.
  cancelBar_ = CreateMJBtn({});
  if (cancelBar_ != nullptr) {
    cancelBar_->SetResultCallback([this](const MJ_OPERATE&) { OnCancelDeclaring(); });
    addChild(cancelBar_);
  }
  return true;
}

void MJGame::StopDeclaring() {
  // Called from many handlers as a precaution, so without a declaration in progress the tiles are
  // left alone and the player's current selection survives.
  if (declaring_ != 0 && seats_[0] != nullptr)
    for (BaseMJCard* tile : seats_[0]->GetHandCards()) {
      tile->SetIsSelect(false);
      tile->setOpacity(255);
      // Undoes the limit to hinted tiles, but a wild tile stays locked where the rule set forbids
      // playing it.
      tile->SetSelectable(!(tile->IsLaiZi() && traits_.wildUnplayable));
    }
  declaring_ = 0;
  savedOffer_.clear();
  // The cancel bar may be what called us.
  RemoveLater(cancelBar_);
}

void MJGame::OnCancelDeclaring() {
  // Copied first because StopDeclaring empties savedOffer_; the copy then brings the offer back to
  // the local seat.
  std::vector<MJ_OPERATE> offer = savedOffer_;
  StopDeclaring();
  if (MJPlayer0* local = GetLocalSeat()) local->OnNextOperate(offer);
}

void MJGame::OnXiaoMsg(const trelon::MJMSG_XIAO& m) {
  MJPlayer* seat = GetPlayerByChairId(m.chair);
  if (seat == nullptr || m.chair < 0 || m.chair >= 4) return;
  declared_[m.chair] = 512;
  // The declared hand lies open: its melds and its tiles face up.
  seat->ClearOperCard();
  // Melds are added one at a time below, so the old ones and the hand must go first or the tiles
  // would show twice.
  seat->ClearHandCard();
  for (const MJ_OPERATE& meld : MJCore::ToOperates(m.melds)) seat->AddOperCard(meld);
  const std::string& hand = m.hand.Get();
  seat->SetHandCard(reinterpret_cast<const uint8_t*>(hand.data()), static_cast<int>(hand.size()), true);
  // OnPickCardMsg asks IsHandOpened, so tiles drawn after this also arrive face up.
  seat->SetHandOpened(true);
}

MJPlayer* MJGame::GetPlayerByChairId(int chair) const {
  // A chair the table does not have matches no seat (an empty seat would
  // otherwise count as chair -1).
  if (chair < 0 || chair >= traits_.seatCount) return nullptr;
  for (MJPlayer* seat : seats_)
    if (seat != nullptr && seat->GetPlayer() != nullptr && seat->GetPlayer()->GetChairId() == chair)
      return seat;
  return nullptr;
}

ITablePlayer* MJGame::GetPlayerOfChair(int chair) {
  MJPlayer* seat = GetPlayerByChairId(chair);
  return seat != nullptr ? seat->GetPlayer() : nullptr;
}

// The cast is unchecked: an override of CreateMJPlayer must return an MJPlayer0 or a class derived
// from it for view 0. An empty slot gives null.
MJPlayer0* MJGame::GetLocalSeat() const { return static_cast<MJPlayer0*>(seats_[0]); }

bool MJGame::LocalIsVip() const {
  return seats_[0] != nullptr && seats_[0]->GetPlayer() != nullptr && seats_[0]->GetPlayer()->IsVip();
}

// A deal has three stages, and any of them counts: the tick timer, the tagged close and open
// steps, and the reveal strip. StopDeal ends the same three. The const_cast is there because the
// tag lookup is not const.
bool MJGame::IsDealing() const {
  return isScheduled(kDealTick) || const_cast<MJGame*>(this)->getActionByTag(kDealStepsTag) != nullptr ||
         reveal_ != nullptr;
}

// ---- game start and the deal ----

void MJGame::OnGameStartMsg(const MJCore::GameStart& start) {
  // Clears the last game before the seats hear of the new one.
  OnResetGame();
  for (MJPlayer* seat : seats_)
    if (seat != nullptr) seat->OnGameStart();
  // A rule set whose hook returns false holds the deal back; StartDeal then has to be called by
  // the rule set.
  if (OnGameStartHook(start)) StartDeal(start);
}

void MJGame::StartDeal(const MJCore::GameStart& start) {
  // Two starts in a row must not leave two deals running over the same seats.
  StopDeal();
  if (MJPlayer* banker = GetPlayerByChairId(start.banker)) banker->SetIsBanker(true);
  // Stored for later: the background hears of the remaining tiles and the wild tile in
  // OnSelLaiZiAniFinished, so the wild tile is not given away before the reveal.
  indicator_ = start.indicator;
  wild_ = start.wild;
  remain_ = start.remain;
  deal_ = MJCore::DealSchedule(start.hand);
  // With 13 or 14 tiles in the local hand four ticks deal and the fifth, about 1.5 s in, ends the
  // deal.
  schedule([this](float dt) { OnSendHandCardTimer(dt); }, kDealTick, 0.3f);
}

// May be called at any time, also with no deal running. The tagged steps need stopping as well as
// the timer, since their callbacks would open a hand and start the background in the middle of
// another game.
void MJGame::StopDeal() {
  unschedule(kDealTick);
  deal_.Stop();
  stopActionByTag(kDealStepsTag);
  RemoveLater(reveal_);
}

void MJGame::OnSendHandCardTimer(float) {
  MJCore::DealSchedule::Tick tick = deal_.Next();
  for (int v = 0; v < 4; ++v) {
    if (tick.counts[v] <= 0 || seats_[v] == nullptr) continue;
    // View 0 receives the real tile bytes. The other seats get a null pointer and a count, which
    // stands for that many face-down tiles.
    if (v == 0)
      seats_[0]->FirstSetHandCard(reinterpret_cast<const uint8_t*>(tick.localTiles.data()),
                                  static_cast<int>(tick.localTiles.size()));
    else
      seats_[v]->FirstSetHandCard(nullptr, tick.counts[v]);
  }
  // While the deal goes on, a tick just plays its sound; the finishing tick is silent and goes on
  // to the steps below.
  if (!tick.finished) {
    IGameEngine::shareGameEngine()->PlaySndEffect(traits_.plainVoices
                                                      ? "GameSound/Mahjong/sendCard.mp3"
                                                      : "GameSound/HeBeiMahjong/effect/sendCard.mp3");
    return;
  }
  unschedule(kDealTick);
  // Counted from the last tick, the hand closes at 0.3 s and opens at 0.6 s. With dealEndsOnOpen
  // the deal ends right there; otherwise the reveal starts at 0.9 s.
  std::vector<FiniteTimeAction*> sequence{
      DelayTime::create(0.3f), CallFunc::create([this] { OnMyCardClosed(); }), DelayTime::create(0.3f),
      CallFunc::create([this] { OnMyCardOpend(); })};
  if (traits_.dealEndsOnOpen) {
    sequence.push_back(CallFunc::create([this] { OnSelLaiZiAniFinished(nullptr); }));
  } else {
    sequence.push_back(DelayTime::create(0.3f));
    sequence.push_back(CallFunc::create([this] { OnSelLaiZiAni(); }));
  }
  Action* steps = Sequence::create(sequence);
  // The tag is how IsDealing finds this sequence and StopDeal stops it.
  steps->setTag(kDealStepsTag);
  runAction(steps);
}

void MJGame::OnMyCardClosed() {
  if (seats_[0] != nullptr) seats_[0]->CloseCard();
}

void MJGame::OnMyCardOpend() {
  if (seats_[0] == nullptr) return;
  seats_[0]->ResetHandCardPos(false);
  seats_[0]->OpenCard();
}

void MJGame::OnSelLaiZiAni() {
  RemoveLater(reveal_);
  // Without a wild tile, or where the rule set makes no reveal (the default factory returns null),
  // the deal finishes at once, so OnSelLaiZiAniFinished is reached on either path.
  BaseMJRandLaiZi* reveal = traits_.wildTile ? CreateMJRandLaiZi(indicator_) : nullptr;
  if (reveal == nullptr) {
    OnSelLaiZiAniFinished(nullptr);
    return;
  }
  const Size win = Win();
  const float s = S();
  reveal->setScale(s);
  reveal->setPosition(Point(win.width / 2, win.height / 2));
  // When the strip has stopped, the reveal moves to the upper-left corner and shrinks to half its
  // size in 0.5 s. At s = 1 in a window 720 high it ends at (30, 614). The actions run on the
  // reveal itself, so removing it also stops them.
  reveal->SetFinishCallback([this, s, win](BaseMJRandLaiZi* node) {
    node->runAction(Sequence::create(Spawn::create(MoveTo::create(0.5f, Point(30 * s, win.height - 106 * s)),
                                                   ScaleTo::create(0.5f, 0.5f * s)),
                                     CallFunc::create([this, node] { OnSelLaiZiAniFinished(node); })));
  });
  addChild(reveal);
  reveal_ = reveal;
}

void MJGame::OnSelLaiZiAniFinished(Node* node) {
  // This can run inside an action of the reveal itself, so the node has to outlive the call. Null
  // means there was no reveal to remove.
  if (node != nullptr && node == reveal_) RemoveLater(reveal_);
  bk_->OnStartGame(remain_, wild_);
  // Marks the wild tiles in the local hand, now that the reveal has shown which they are.
  if (traits_.wildTile && seats_[0] != nullptr) seats_[0]->ApplyLaiZiEffect();
  OnDealEndHook();
}

// ---- play ----

void MJGame::OnPushCardMsg(const trelon::MJMSG_PUSHCARD& m) {
  MJPlayer* seat = GetPlayerByChairId(m.chair);
  if (seat == nullptr) return;
  const uint8_t card = static_cast<uint8_t>(m.card.Get());
  seat->AddPushCard(card);
  // The other seats are told of an operation with tile 0, and none of them as the source of a
  // taken tile.
  for (MJPlayer* other : seats_)
    if (other != nullptr && other != seat) other->OnOtherOper(0, false);
  // Nobody is on turn until the next draw or offer names a seat.
  bk_->SetCurPlayer(-1);
  bk_->StartTimer(0);
  PlayPushCardSndEffect(card, seat);
  // What follows concerns the local hand: its declaration and its hints.
  if (seat != seats_[0]) return;
  // Whoever threw it (the player, auto play), the declaring ends with the
  // reported discard: the next one must not carry its flags.
  StopDeclaring();
  ClearTingDisplayInfo();
  // After a discard there is a single hint, for the hand as it now stands. It becomes tings_[0],
  // which the ting button opens. An empty hint leaves the button as ClearTingDisplayInfo set it.
  if (!m.ting->tiles.empty() && (!traits_.tingButtonVipOnly || LocalIsVip())) {
    tings_.push_back(MJCore::ToTing(m.ting.Get()));
    SetTingButtonAvailable(true);
  }
}

void MJGame::OnPickCardMsg(const trelon::MJMSG_PICKCARD& m) {
  MJPlayer* seat = GetPlayerByChairId(m.chair);
  if (seat == nullptr) return;
  std::vector<MJ_OPERATE> offers = MJCore::ToOperates(m.operates);
  // The drawn tile goes into the hand before the seat is asked to discard, so it can be chosen
  // too. It is shown face up if the hand has been opened.
  seat->AddHandCard(static_cast<uint8_t>(m.card.Get()), seat->IsHandOpened());
  seat->OnNextPushCard(offers);
  bk_->UpdateRemainCard(m.remain);
  bk_->SetCurPlayer(seat->GetViewId());
  bk_->StartTimer(10);
  // Here there can be several hints, one for each discard that leaves a waiting hand. An offer of
  // 128 suppresses their arrows.
  if (seat == seats_[0]) ApplyTingParamsOnPickCard(MJCore::ToTings(m.tings), MJCore::AnyOp(offers, 128));
}

void MJGame::OnOperateMsg(const trelon::MJMSG_OPERATE& m) {
  MJPlayer* seat = GetPlayerByChairId(m.chair);
  // An offer for a chair without a seat still runs the clock, with no seat marked as being on
  // turn.
  if (seat == nullptr) {
    bk_->SetCurPlayer(-1);
    bk_->StartTimer(10);
    return;
  }
  std::vector<MJ_OPERATE> offers = MJCore::ToOperates(m.operates);
  seat->OnNextOperate(offers);
  bk_->StartTimer(10);
  bk_->SetCurPlayer(seat->GetViewId());
  // Hints tell what a discard would leave, so they matter just when the offer allows one.
  if (seat == seats_[0] && MJCore::AllowsDiscard(offers))
    ApplyTingParamsOnPickCard(MJCore::ToTings(m.tings), false);
}

void MJGame::OnOperateNotifyMsg(const trelon::MJMSG_OPERATE_NOTIFY& m) {
  MJPlayer* seat = GetPlayerByChairId(m.chair);
  if (seat == nullptr) return;
  const int op = m.op;
  const uint8_t card = static_cast<uint8_t>(m.card.Get());
  for (MJPlayer* other : seats_) {
    if (other == nullptr) continue;
    if (other == seat) {
      other->OnOperate(op, card);
      continue;
    }
    if (op == 0) return;
    // True for the seat at sourceChair, which is told this together with the tile taken.
    const bool wasSource = other->GetPlayer() != nullptr && other->GetPlayer()->GetChairId() == m.sourceChair;
    other->OnOtherOper(card, wasSource);
  }
  // Tested with declareWithDiscard because 256 can also be a four-winds gang in a rule set that
  // does not declare; that must not put up a ting icon.
  if (traits_.declareWithDiscard && (op == 256 || op == 512) && seat->GetPlayer() != nullptr)
    ShowDeclared(seat->GetPlayer()->GetChairId(), op);
  // Comes after the loop, so the seat has already taken in this operation when it is asked.
  if (op != 128 && seat == seats_[0] && traits_.kaiKouClearsWild && seat->IsKaiKou()) seat->ClearLaiZiSign();
  if (op != 128) PlayOperSndEffect(op, seat);
  PlayOperEffect(op, seat->GetViewId());
}

void MJGame::OnAutoMsg(const trelon::MJMSG_AUTO& m) {
  if (MJPlayer* seat = GetPlayerByChairId(m.chair)) seat->SetIsAuto(m.autoPlay);
}

// At a facing table view 1 sits opposite the local seat and takes the top place, 2; the other
// views are their own place.
int MJGame::PlaceOfView(int view) const { return traits_.seatLayout.facing && view == 1 ? 2 : view; }

void MJGame::PlayOperEffect(int op, int view) {
  view = PlaceOfView(view);
  // Declarations have their banners where they are made with the discard;
  // xiao only where the rule set has the xiao message.
  const bool declares = traits_.declareWithDiscard;
  const int type = BaseMJEffect::TypeForOperation(op, declares, declares && traits_.numbers.xiao > 0);
  // A negative type stands for an operation without a banner.
  if (type < 0) return;
  BaseMJEffect* banner = CreateMJEffect(type);
  if (banner == nullptr) return;
  const Size win = Win();
  const float s = S(), w = SW();
  // The banner scales with the screen and with a factor of the rule set.
  banner->setScale(s * traits_.bannerScale);
  switch (view) {
    case 0:
      banner->setPosition(Point(win.width / 2, 230 * s));
      break;
    case 1:
      banner->setPosition(Point(win.width - 200 * w, win.height / 2 + 50 * s));
      break;
    case 2:
      banner->setPosition(Point(win.width / 2, win.height - 150 * s));
      break;
    default:
      banner->setPosition(Point(200 * w, win.height / 2 + 50 * s));
      break;
  }
  addChild(banner);
}

// ---- game end and reconnect ----

void MJGame::OnGameEndMsg(const MJCore::GameEnd& end) {
  lastEnd_ = end;
  // A declaration still waiting for its discard is dropped, so its cancel bar does not stay over
  // the settlement.
  StopDeclaring();
  bk_->SetCurPlayer(-1);
  bk_->StartTimer(0);
  // Rebuilding is needed because declared_ is kept until the reset: hiding alone would leave the
  // icon of a declared local hand on the table.
  ClearTingDisplayInfo(true);
  if (MJPlayer0* local = GetLocalSeat()) local->ClearOperBtn();
  PlayGameEndSndEffect(end.kind, GetPlayerByChairId(VoiceChairOfEnd(end)));
  // In a drawn game no hand is opened here.
  if (end.kind != MJCore::kDrawn) {
    // There may be several winners. Each one's melds and hand are replaced by those of the
    // message, face up, and the winning tile is added after the hand.
    for (const MJCore::Winner& w : end.winners) {
      MJPlayer* seat = GetPlayerByChairId(w.chair);
      if (seat == nullptr) continue;
      seat->ClearOperCard();
      seat->ClearHandCard();
      for (const MJ_OPERATE& meld : w.melds) seat->AddOperCard(meld);
      seat->SetHandCard(reinterpret_cast<const uint8_t*>(w.hand.data()), static_cast<int>(w.hand.size()),
                        true);
      seat->AddHandCard(w.winTile, true);
    }
  }
  OnGameEndHook(end);
  // This game type shows no settlement layer; the hands and the hook above have already been dealt
  // with.
  if (GetGameType() == 1) return;
  RemoveLater(result_);
  result_ = CreateMJGameEnd();
  if (result_ == nullptr) return;
  ITablePlayer* local = seats_[0] != nullptr ? seats_[0]->GetPlayer() : nullptr;
  // Chair -1 tells the layer that no local player is seated.
  result_->SetGameEnd(end, local != nullptr ? local->GetChairId() : -1, this,
                      [this](int event) { OnGameEndButton(event); });
  // Made now but shown later, so the opened hands can be seen during the delay.
  result_->setVisible(false);
  addChild(result_);
  // The key lets OnResetGame cancel the showing if a new game starts within the delay.
  scheduleOnce([this](float) { OnShowGameEnd(); }, SettlementDelay(end), kShowGameEnd);
}

void MJGame::OnShowGameEnd() {
  if (result_ != nullptr) result_->setVisible(true);
}

// Runs inside a button of result_. The resets below remove that layer, which works because
// RemoveLater keeps it alive to the end of the frame.
void MJGame::OnGameEndButton(int event) {
  switch (event) {
    case MJGameEnd::Continue:
      OnResetGame();
      SendReadyRequest();
      break;
    case MJGameEnd::Back:
      SendLeaveSceneRequest();
      break;
    case MJGameEnd::ChangeTable:
      OnResetGame();
      SendChangeTableRequest();
      break;
    case MJGameEnd::Share:
      IGameEngine::shareGameEngine()->Share(traits_.shareText != nullptr ? traits_.shareText
                                                                         : MJCore::kMahjongShareText);
      break;
    default:
      break;
  }
}

void MJGame::OnReconnectMsg(const MJCore::Reconnect& r) {
  // A reconnect can arrive during a deal; a tick left running would add tiles to the hands set
  // below.
  StopDeal();
  StopDeclaring();
  // The message brings the declarations again, and ShowDeclared puts them back chair by chair
  // below.
  ClearDeclared();
  // The message is the whole table: what the seats showed goes first, so a
  // second reconnect (or one during the deal) does not add to it; unless the
  // rule set adds to the seats as they are.
  if (!traits_.reconnectKeepsSeats)
    for (MJPlayer* seat : seats_)
      if (seat != nullptr) seat->Reset();
  if (MJPlayer* banker = GetPlayerByChairId(r.banker)) banker->SetIsBanker(true);
  wild_ = r.wild;
  remain_ = r.remain;
  // No deal and no reveal follow here, so the background gets the remaining tiles and the wild
  // tile at once.
  bk_->OnStartGame(r.remain, wild_);
  // c is a chair, the index of the record, and CalcViewId turns it into the seat that shows it.
  for (int c = 0; c < traits_.seatCount && c < 4; ++c) {
    MJPlayer* seat = GetSeat(CalcViewId(c));
    if (seat == nullptr) continue;
    const MJCore::ReconnectChair& u = r.chairs[c];
    seat->SetPushCard(reinterpret_cast<const uint8_t*>(u.discards.data()),
                      static_cast<int>(u.discards.size()));
    for (const MJ_OPERATE& meld : u.melds) seat->AddOperCard(meld);
    // Another seat's hand is as many face-down tiles, unless the rule set
    // shows what the record holds (0 still a face-down tile).
    if (seat == seats_[0] || traits_.remoteHandsShown)
      seat->SetHandCard(reinterpret_cast<const uint8_t*>(u.hand.data()), static_cast<int>(u.hand.size()),
                        false);
    else
      seat->SetHandCard(nullptr, static_cast<int>(u.hand.size()), false);
    if (!traits_.reconnectHandApart) seat->ResetHandCardPos(false);
    if (u.declaration == 512) {
      // A xiao hand lies open.
      seat->ClearHandCard();
      seat->SetHandCard(reinterpret_cast<const uint8_t*>(u.hand.data()), static_cast<int>(u.hand.size()),
                        true);
      seat->SetHandOpened(true);
    }
    seat->SetIsAuto(u.autoPlay);
    if (traits_.declareWithDiscard && (u.declaration == 256 || u.declaration == 512))
      ShowDeclared(c, u.declaration);
  }
  bk_->SetCurPlayer(CalcViewId(r.turnChair));
  bk_->StartTimer(10);
  OnReconnectHook(r);
  MJPlayer* seat = GetPlayerByChairId(r.turnChair);
  if (seat == nullptr) return;
  // The turn is resumed in one of two ways: as after a draw, with a discard due and hints for the
  // local seat, or as an open offer. The drawn tile is not added, since the hand in the record was
  // set above.
  if (r.mustDiscard) {
    seat->OnNextPushCard(r.offers);
    if (seat == seats_[0]) ApplyTingParamsOnPickCard(r.tings, MJCore::AnyOp(r.offers, 128));
  } else {
    seat->OnNextOperate(r.offers);
  }
}

// ---- ting hints ----

void MJGame::ClearTingDisplayInfo(bool rebuild) {
  // An open panel would show a hint that is about to be dropped. With rebuild the button is made
  // anew and hidden even for a declared hand; without it a declared hand keeps its icon.
  RemoveLater(huPanel_);
  if (seats_[0] != nullptr)
    for (BaseMJCard* tile : seats_[0]->GetHandCards()) tile->ClearTingArrow();
  tings_.clear();
  if (rebuild)
    MakeTingButton(kTingButtonImage, false);
  else
    SetTingButtonAvailable(false);
}

void MJGame::SetTingButtonAvailable(bool available) {
  if (tingButton_ == nullptr) return;
  const bool declared = LocalDeclared();
  // With a hint the button is visible and enabled. With no hint but a declared hand it stays
  // visible as a mark and takes no clicks. With neither it is hidden.
  tingButton_->setVisible(available || declared);
  tingButton_->setEnabled(available || !declared);
}

void MJGame::ApplyTingParamsOnPickCard(const std::vector<MJTingParam>& tings, bool suppress) {
  ClearTingDisplayInfo();
  // Kept even when the arrows are suppressed: TakeLocalChoice and OnPlayerSelectCard look up
  // discards in this list.
  tings_ = tings;
  // A declared hand is frozen: no arrows over it.
  std::set<int> marked = MJCore::TingArrowTiles(tings_, suppress || LocalDeclared(), LocalIsVip());
  if (marked.empty() || seats_[0] == nullptr) return;
  // Tiles are matched by code, so every copy of a marked tile in the hand gets an arrow unless
  // TakesTingArrow rules it out.
  for (BaseMJCard* tile : seats_[0]->GetHandCards())
    if (marked.count(tile->GetCard()) && TakesTingArrow(tile)) tile->ShowTingArrow();
}

void MJGame::OnTingButtonClicked() {
  if (!LocalIsVip()) return;
  RemoveLater(huPanel_);
  // Returns before the button is hidden; otherwise it would vanish with no panel whose closing
  // brings it back.
  if (tings_.empty()) return;
  if (tingButton_ != nullptr) tingButton_->setVisible(false);
  // The modal panel shows the first hint, which after a local discard is the one OnPushCardMsg
  // stored.
  huPanel_ = CreateMJHuPanel(tings_[0], true);
  if (huPanel_ == nullptr) return;
  huPanel_->SetCallback([this] { OnHuPanelClicked(); });
  addChild(huPanel_, 2);
}

void MJGame::OnHuPanelClicked() {
  // Called from the panel's own touch handler, so the panel must not be destroyed on the spot.
  RemoveLater(huPanel_);
  if (tingButton_ != nullptr) tingButton_->setVisible(true);
}

void MJGame::OnPlayerSelectCard(BaseMJCard* tile) {
  // A new selection closes the last panel first, so choosing a tile without a hint, or none at
  // all, leaves no panel open.
  RemoveLater(huPanel_);
  if (!LocalIsVip() || tile == nullptr) return;
  const MJTingParam* hint = MJCore::FindTing(tings_, tile->GetCard());
  if (hint == nullptr) return;
  // Not modal, so the player can go on choosing tiles while it is open.
  huPanel_ = CreateMJHuPanel(*hint, false);
  if (huPanel_ != nullptr) addChild(huPanel_);
}

// ---- reset ----

void MJGame::OnResetGame() {
  // The order matters: the deal and the delayed settlement are stopped before the seats are
  // emptied, so that neither acts on a cleared table.
  StopDeal();
  unschedule(kShowGameEnd);
  for (MJPlayer* seat : seats_)
    if (seat != nullptr) seat->Reset();
  if (bk_ != nullptr) bk_->OnGameEnd();
  RemoveLater(result_);
  OnResetHook();
  StopDeclaring();
  ClearDeclared();  // before the ting button is hidden: no declaration keeps it shown
  ClearTingDisplayInfo();
}

void MJGame::OnEventResetGame() {
  // The seats are reset while their players are still known, and the players leave afterwards.
  // LocalDeclared depends on that, as it needs the player's chair.
  OnResetGame();
  for (MJPlayer* seat : seats_)
    if (seat != nullptr) seat->OnUserLeave();
}

// ---- sounds ----

const char* MJGame::Voice(MJPlayer* seat) const {
  // A missing seat or player falls back to the male voice, so a file path can be built in any
  // case.
  if (seat == nullptr || seat->GetPlayer() == nullptr) return "male";
  return seat->GetPlayer()->IsMale() ? "male" : "female";
}

const char* MJGame::VoiceFolder() const {
  return traits_.plainVoices ? "GameSound/Mahjong" : "GameSound/HeBeiMahjong";
}

void MJGame::PlayPushCardSndEffect(uint8_t card, MJPlayer* seat) {
  // The file name takes the two halves of the tile code: 0x25 gives card_25 from 2 and 5.
  IGameEngine::shareGameEngine()->PlaySndEffect(
      Kestov::string_format2_t("%s/%s/card_%d%d.mp3", VoiceFolder(), Voice(seat), card >> 4, card & 0x0F)
          .c_str());
}

// One voice per operation; a ting only where it is declared.
static const char* PlainOperWord(int op, bool tingVoice) {
  // The three chi operations share one clip, as do the three gang operations. Null means silence.
  switch (op) {
    case 1:
    case 2:
    case 4:
      return "chi";
    case 8:
      return "peng";
    case 16:
    case 32:
    case 64:
      return "gang";
    case 256:
      return tingVoice ? "ting" : nullptr;
    default:
      return nullptr;
  }
}

void MJGame::PlayOperSndEffect(int op, MJPlayer* seat) {
  // The plain set has one clip per operation. The other set has numbered variants, from which Draw
  // picks one.
  if (traits_.plainVoices) {
    if (const char* word = PlainOperWord(op, traits_.declareWithDiscard))
      IGameEngine::shareGameEngine()->PlaySndEffect(
          Kestov::string_format2_t("GameSound/Mahjong/%s/%s.mp3", Voice(seat), word).c_str());
    return;
  }
  std::string word;
  switch (op) {
    case 1:
    case 2:
    case 4:
      word = Kestov::string_format2_t("chi_%ld", Draw(3));
      break;
    case 8:
      word = Kestov::string_format2_t("peng_%ld", Draw(3));
      break;
    case 256:
      // A four-winds gang sounds as a gang; a declared ting has its own voice.
      if (traits_.fourWindsGang)
        word = Kestov::string_format2_t("gang_%ld", Draw(2));
      else if (traits_.declareWithDiscard)
        word = Kestov::string_format2_t("ting_%ld", Draw(2));
      else
        return;
      break;
    case 16:
    case 32:
      word = Kestov::string_format2_t("gang_%ld", Draw(2));
      break;
    case 64:
      word = Kestov::string_format2_t("angang_%ld", Draw(2));
      break;
    // Operations without a clip return here, before a path is built from an empty word.
    default:
      return;
  }
  IGameEngine::shareGameEngine()->PlaySndEffect(
      Kestov::string_format2_t("GameSound/HeBeiMahjong/%s/%s.mp3", Voice(seat), word.c_str()).c_str());
}

void MJGame::PlayGameEndSndEffect(int kind, MJPlayer* seat) {
  if (traits_.plainVoices) {
    // Both ways of winning share one clip in the plain set, while the other set has zimo and hu
    // apart. Other results are silent.
    if (kind == MJCore::kSelfDrawn || kind == MJCore::kWonOnDiscard)
      IGameEngine::shareGameEngine()->PlaySndEffect(
          Kestov::string_format2_t("GameSound/Mahjong/%s/hu.mp3", Voice(seat)).c_str());
    return;
  }
  const char* word = kind == MJCore::kSelfDrawn ? "zimo" : kind == MJCore::kWonOnDiscard ? "hu" : nullptr;
  if (word == nullptr) return;
  IGameEngine::shareGameEngine()->PlaySndEffect(
      Kestov::string_format2_t("GameSound/HeBeiMahjong/%s/%s_%ld.mp3", Voice(seat), word, Draw(3)).c_str());
}

// ---- table-base events ----

void MJGame::OnEventUserEnter(ITablePlayer* player, bool ready, bool playing, bool bit0, bool isLocal) {
  if (player == nullptr) return;
  MJPlayer* seat = GetSeat(player->GetViewId());
  if (seat == nullptr) return;
  seat->OnUserEnter(player);
  seat->SetIsReady(ready);
  seat->SetIsOffline(bit0);
  // The rest is for the local player.
  if (!isLocal) return;
  // Entering a table where no game is running reports the player ready without a click. In a
  // running game no ready request is sent.
  if (!playing) SendReadyRequest();
  // By default this turns the background to match the player's chair.
  OnLocalSeatedHook(player->GetChairId());
}

void MJGame::OnEventUserLeave(int32_t viewId, int32_t) {
  if (MJPlayer* seat = GetSeat(viewId)) seat->OnUserLeave();
}

void MJGame::OnEventUserDisconnect(ITablePlayer* player) {
  if (player == nullptr) return;
  if (MJPlayer* seat = GetSeat(player->GetViewId())) seat->SetIsOffline(true);
}

void MJGame::OnEventUserReconnect(ITablePlayer* player) {
  if (player == nullptr) return;
  if (MJPlayer* seat = GetSeat(player->GetViewId())) seat->SetIsOffline(false);
}

void MJGame::OnEventUserGoldUpdate(ITablePlayer* player) {
  if (player == nullptr) return;
  if (MJPlayer* seat = GetSeat(player->GetViewId())) seat->UpdateGold();
}

void MJGame::OnEventUserReady(ITablePlayer* player) {
  // The framework passes null for a user who is not seated here.
  if (player == nullptr) return;
  if (MJPlayer* seat = GetSeat(player->GetViewId())) seat->SetIsReady(true);
}

void MJGame::OnEventUpdateTableBaseGold() {
  if (bk_ != nullptr) bk_->SetBaseGold(GetBaseScore());
}

void MJGame::PlaceBubble(Node* bubble, int view) {
  // A bubble its component refuses (a clip too short) is not added.
  if (bubble == nullptr) return;
  const Size win = Win();
  const float s = S(), w = SW();
  switch (view) {
    case 0:
      bubble->setPosition(Point(traits_.bubble0X * s, 180 * s));
      break;
    case 1:
      bubble->setPosition(Point(win.width - 105 * s, win.height / 2 + 150 * s));
      break;
    case 2:
      bubble->setPosition(Point(win.width - 275 * w, win.height - 60 * s));
      break;
    default:
      bubble->setPosition(Point(105 * s, win.height / 2 + 150 * s));
      break;
  }
  // The bubble is anchored on the side nearest its screen edge: right for views 1 and 2, left for
  // the others. It therefore grows inwards and longer texts stay on the screen.
  bubble->setAnchorPoint(view == 1 || view == 2 ? Point(1, 0.5f) : Point(0, 0.5f));
  bubble->setScale(s);
  addChild(bubble);
}

void MJGame::OnEventPhraseChat(ITablePlayer* player, int32_t phraseId, const char* text) {
  if (player == nullptr) return;
  const char* sex = player->GetSex() == 1 ? "female" : "male";
  // The folder depends on the phrase id where the voices are not plain: 6 still plays from common,
  // 7 from mahjong.
  IGameEngine::shareGameEngine()->PlaySndEffect(
      (traits_.plainVoices ? Kestov::string_format2_t("GameSound/Phrase/common/%s/%d.mp3", sex, phraseId)
                           : Kestov::string_format2_t("GameSound/HeBeiPhrase/%s/%s/%d.mp3",
                                                      phraseId > 6 ? "mahjong" : "common", sex, phraseId))
          .c_str());
  const int view = player->GetViewId();
  ChatBubbleData data;
  // The arrow goes with the anchor chosen in PlaceBubble: one value for the views anchored left,
  // another for those anchored right.
  data.arrowPlace = (view == 0 || view == 3) ? 0 : 3;
  data.showArrow = true;
  data.arrowOffset = 0;
  data.fade = true;
  data.lifetime = 1.0f;
  PlaceBubble(CTextChatBubble::create(data, text != nullptr ? text : ""), view);
}

void MJGame::OnEventEFaceChat(ITablePlayer*, int32_t) {}

void MJGame::OnEventAudioChat(ITablePlayer* player, int32_t durationMs) {
  if (player == nullptr) return;
  const int view = player->GetViewId();
  VoiceChatBubbleData data;
  data.place = (view == 0 || view == 3) ? VoiceChatBubbleData::Left : VoiceChatBubbleData::Right;
  // The bubble takes seconds: 2500 ms becomes 2.5.
  data.duration = durationMs / 1000.0f;
  PlaceBubble(CVoiceChatBubble::create(data), view);
}

void MJGame::PumpChatDlg() {
  std::vector<Phrase> phrases;
  const std::vector<std::string>& texts =
      traits_.plainVoices ? MJCore::CommonPhrases() : MJCore::MahjongPhrases();
  // The id is the position in the list, counted from 0. Sound files are named after phrase ids, so
  // changing the order of a list can pair a text with the wrong clip.
  for (size_t i = 0; i < texts.size(); ++i) phrases.push_back({static_cast<int>(i), texts[i]});
  CTableBase::PumpChatDlg(phrases);
}
