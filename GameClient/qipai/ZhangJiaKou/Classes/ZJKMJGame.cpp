/*
 * Turns the server's table messages into changes on the seats, the table background and the
 * set-aside panel. A game runs from the start message through the staged deal, then alternates
 * draws, offers and operation notices until the end message; a reconnect message rebuilds the
 * table instead. Server chairs are mapped to seats first, and hints and questions go to the local
 * seat, seats_[0]. The panel in kouPanel_ and the tagged closing steps of the deal outlive a
 * single message, so reset and reconnect must clear both. end_ keeps the last result for the end
 * hook, the end sound and the result layer.
 */
#include "ZJKMJGame.h"

#include "GameEngine/ITablePlayer.h"
#include "MJCreate.h"
#include "MJOffers.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Log.h"

using namespace engine;

namespace ZJKMJ {

namespace {

const int kDealEndTag = 0x5A4A01;  // the close and open steps of the local deal

using MJCore::RemoveLater;

std::vector<trelon::ZJKMJ_OPERATE> Offers(const tproto::VectorT<trelon::ZJKMJ_OPERATE, false, true>& list) {
  return std::vector<trelon::ZJKMJ_OPERATE>(list.Get().begin(), list.Get().end());
}

}  // namespace

ZJKMJGame* ZJKMJGame::create() { return MJConstructCreate<ZJKMJGame>(); }

// The parameter type of each lambda picks the overload that takes the whole message, where the
// core has a handler of the same name.
ZJKMJGame::ZJKMJGame() : MJGame(Traits()) {
  ListenMessage<trelon::MSG_ZJKMJ_GAMESTART>([this](trelon::MSG_ZJKMJ_GAMESTART& m) { OnGameStartMsg(m); });
  ListenMessage<trelon::MSG_ZJKMJ_DELIVER_KOU>(
      [this](trelon::MSG_ZJKMJ_DELIVER_KOU& m) { OnDeliverKouMsg(m); });
  ListenMessage<trelon::MSG_ZJKMJ_DELIVER_NOTIFY>(
      [this](trelon::MSG_ZJKMJ_DELIVER_NOTIFY& m) { OnDeliverNotify(m); });
  ListenMessage<trelon::MSG_ZJKMJ_PICKCARD>([this](trelon::MSG_ZJKMJ_PICKCARD& m) { OnPickCardMsg(m); });
  ListenMessage<trelon::MSG_ZJKMJ_OPERATE>([this](trelon::MSG_ZJKMJ_OPERATE& m) { OnOperateMsg(m); });
  ListenMessage<trelon::MSG_ZJKMJ_OPERATE_NOTIFY>(
      [this](trelon::MSG_ZJKMJ_OPERATE_NOTIFY& m) { OnOperateNotifyMsg(m); });
  ListenMessage<trelon::MSG_ZJKMJ_GAMEEND>([this](trelon::MSG_ZJKMJ_GAMEEND& m) { OnGameEndMsg(m); });
  ListenMessage<trelon::MSG_ZJKMJ_RECONNECT>([this](trelon::MSG_ZJKMJ_RECONNECT& m) { OnReconnectMsg(m); });
}

// Takes a view position, while GetZSeatOfChair takes a server chair. Both give null for a missing
// seat, so callers test the result.
ZJKMJPlayer* ZJKMJGame::GetZSeat(int view) const { return dynamic_cast<ZJKMJPlayer*>(GetSeat(view)); }

ZJKMJPlayer* ZJKMJGame::GetZSeatOfChair(int chair) const {
  return dynamic_cast<ZJKMJPlayer*>(GetPlayerByChairId(chair));
}

// A count out of range becomes 0 instead of being clamped, so a loop driven by it adds nothing
// rather than a full set of wrong tiles.
int ZJKMJGame::Count(int n, const char* what) const {
  if (n >= 0 && n <= kMaxCount) return n;
  engine::log("ZJKMJGame: %s %d outside 0..%d: refused", what, n, kMaxCount);
  return 0;
}

// An empty kou string is the "no" answer: the request is still sent, with nothing set aside.
void ZJKMJGame::SendKou(int stage, const std::string& kou, const std::string& ming) {
  trelon::MSG_ZJKMJ_KOU_REQUEST request;
  request.stage = stage;
  request.kouCards = kou;
  request.mingCards = ming;
  SendTableRequest(request);
}

void ZJKMJGame::RemoveKouPanel() { RemoveLater(kouPanel_); }

// At most one panel is open, so the old one goes first. kouPanel_ can be null afterwards when
// creation fails; callers must test it before setting answer.
void ZJKMJGame::OpenKouPanel(int type, const std::string& tiles, int limit) {
  RemoveKouPanel();
  kouPanel_ = ZJKMJKouPanel::create(type, tiles, limit);
  if (kouPanel_ != nullptr) addChild(kouPanel_);
}

// ---- game start and the staged deal ----

void ZJKMJGame::OnGameStartMsg(const trelon::MSG_ZJKMJ_GAMESTART& m) {
  MJCore::GameStart start;
  start.banker = m.banker;
  OnGameStartMsg(start);
}

// Nobody is to move while the deal runs, so the current player is -1 and the timer 0; the stage
// messages start it later.
bool ZJKMJGame::OnGameStartHook(const MJCore::GameStart& start) {
  if (MJPlayer* banker = GetPlayerByChairId(start.banker)) banker->SetIsBanker(true);
  bk_->SetCurPlayer(-1);
  bk_->StartTimer(0);
  return false;  // the deal comes in stages
}

// A pending close or open step would otherwise still fire after the reset, on a hand that is no
// longer there.
void ZJKMJGame::OnResetHook() {
  stopActionByTag(kDealEndTag);
  RemoveKouPanel();
}

void ZJKMJGame::OnDeliverKouMsg(const trelon::MSG_ZJKMJ_DELIVER_KOU& m) {
  RemoveKouPanel();
  const int stage = m.stage;
  // The panel and the request take only the tiles the server gave.
  const std::string tiles = m.tiles.Get().substr(0, 4);
  // Stage 1 asks about all the tiles (limit -1), stages 2 and 3 let the player select up to the
  // server's limit, and stage 4 asks nothing but sets the wall count. With a limit of 0 or less,
  // stages 2 and 3 open no panel, yet the timer still runs.
  switch (stage) {
    case 1:
      OpenKouPanel(ZJKMJKouPanel::Kou, tiles, -1);
      if (kouPanel_ != nullptr) {
        ZJKMJKouPanel* panel = kouPanel_;
        panel->answer = [this, panel](bool yes) { OnDeliverKouStage1(panel->Tiles(), yes); };
      }
      bk_->StartTimer(10);
      break;
    case 2:
    case 3:
      if (m.limit > 0) {
        OpenKouPanel(ZJKMJKouPanel::Kou, tiles, m.limit);
        if (kouPanel_ != nullptr) {
          ZJKMJKouPanel* panel = kouPanel_;
          panel->answer = [this, panel, stage](bool yes) {
            SendKou(stage, yes ? panel->SelectedTiles() : std::string(), std::string());
            // Hidden rather than removed, since this runs inside the panel's own callback; the
            // next stage or the local deliver notice removes it.
            panel->setVisible(false);
          };
        }
      }
      bk_->StartTimer(10);
      break;
    case 4:
      remain_ = m.remain;
      bk_->OnStartGame(m.remain, 0);
      bk_->StartTimer(0);
      break;
    default:
      break;
  }
}

// Each path sends one stage 1 request. "No" sends empty strings; "yes" without a wind tile sends
// the tiles at once; "yes" with a wind holds the request back until the second panel, which asks
// for the shown winds, is answered.
void ZJKMJGame::OnDeliverKouStage1(const std::string& tiles, bool yes) {
  if (!yes) {
    SendKou(1, std::string(), std::string());
    if (kouPanel_ != nullptr) kouPanel_->setVisible(false);
    return;
  }
  RemoveKouPanel();
  bool wind = false;
  for (char c : tiles) wind = wind || IsWind(static_cast<uint8_t>(c));
  if (!wind) {
    SendKou(1, tiles, std::string());
    return;
  }
  OpenKouPanel(ZJKMJKouPanel::Ming, tiles, 0);
  // Without the second panel nobody could answer, so the tiles are sent with no shown winds and
  // the server still gets its reply.
  if (kouPanel_ == nullptr) {
    SendKou(1, tiles, std::string());
    return;
  }
  ZJKMJKouPanel* panel = kouPanel_;
  // The panel stays open after its answer, and takes no second one.
  panel->answer = [this, panel, tiles](bool showWinds) {
    SendKou(1, tiles, showWinds ? panel->SelectedTiles() : std::string());
  };
}

// Adds one chair's delivery to what the seat already holds: hand tiles, set-aside tiles, shown
// winds, flowers and whites. Several notices may arrive for a chair, so nothing is cleared here.
void ZJKMJGame::OnDeliverNotify(const trelon::MSG_ZJKMJ_DELIVER_NOTIFY& m) {
  ZJKMJPlayer* seat = GetZSeatOfChair(m.chair);
  if (seat == nullptr) return;
  const bool local = seat->Seat() == seats_[0];
  // What the local seat received settles the question, so a panel still open is out of date.
  if (local) RemoveKouPanel();
  for (char c : m.tiles.Get()) seat->AddHandCard(static_cast<uint8_t>(c), false, false, false);
  for (int i = Count(m.kouCount, "set-aside tiles"); i > 0; --i) seat->AddKouCard();
  for (char c : m.mingCards.Get()) seat->AddMingCard(static_cast<uint8_t>(c));
  seat->Seat()->AddHuaCards(m.flowers);
  for (int i = Count(m.whites, "whites"); i > 0; --i) seat->AddBaiCard();
  if (!local || !m.complete) return;
  // Stopping the earlier sequence keeps two from overlapping. The hand closes after 0.3 s and
  // opens after 0.6 s; the tag lets reset and reconnect cancel both steps.
  stopActionByTag(kDealEndTag);
  Action* steps = Sequence::create(
      std::vector<FiniteTimeAction*>{DelayTime::create(0.3f), CallFunc::create([this] { OnMyCardClosed(); }),
                                     DelayTime::create(0.3f), CallFunc::create([this] { OnMyCardOpend(); })});
  steps->setTag(kDealEndTag);
  runAction(steps);
}

// ---- play ----

void ZJKMJGame::OnPickCardMsg(const trelon::MSG_ZJKMJ_PICKCARD& m) {
  ZJKMJPlayer* seat = GetZSeatOfChair(m.chair);
  if (seat == nullptr) return;
  seat->Seat()->AddHuaCards(m.flowers);
  for (int i = Count(m.whites, "whites"); i > 0; --i) seat->AddBaiCard();
  seat->AddHandCard(static_cast<uint8_t>(m.card.Get()), false, true, true);
  const std::vector<trelon::ZJKMJ_OPERATE> offers = Offers(m.operates);
  seat->OnNextPushCard(offers);
  remain_ = m.remain;
  bk_->UpdateRemainCard(m.remain);
  bk_->SetCurPlayer(seat->Seat()->GetViewId());
  bk_->StartTimer(10);
  if (seat->Seat() == seats_[0])
    ApplyTingParamsOnPickCard(MJCore::ToTings(m.tings), AnyOp(offers, MJCore::kOpHu));
}

void ZJKMJGame::OnOperateMsg(const trelon::MSG_ZJKMJ_OPERATE& m) {
  ZJKMJPlayer* seat = GetZSeatOfChair(m.chair);
  // With no seat for the chair the timer still runs, but no player is marked as the one to act.
  if (seat == nullptr) {
    bk_->SetCurPlayer(-1);
    bk_->StartTimer(10);
    return;
  }
  const std::vector<trelon::ZJKMJ_OPERATE> offers = Offers(m.operates);
  seat->OnNextOperate(offers);
  bk_->StartTimer(10);
  bk_->SetCurPlayer(seat->Seat()->GetViewId());
  // Ting hints help to choose a discard, so they are applied only when a discard is among the
  // offers.
  if (seat->Seat() == seats_[0] && AnyOp(offers, MJCore::kOpDiscard))
    ApplyTingParamsOnPickCard(MJCore::ToTings(m.tings), false);
}

void ZJKMJGame::OnOperateNotifyMsg(const trelon::MSG_ZJKMJ_OPERATE_NOTIFY& m) {
  ZJKMJPlayer* seat = GetZSeatOfChair(m.chair);
  if (seat == nullptr) return;
  const trelon::ZJKMJ_OPERATE& op = m.operate.Get();
  const int type = op.op.Get();
  if (type == 0) {
    // A pass changes nothing on the screen; the local seat's bar goes.
    if (seat->Seat() == seats_[0]) seat->OnOperate(op);
    return;
  }
  // The acting seat shows the operation first; then the others hear of the tile, and the seat on
  // sourceChair learns that the tile was its own.
  seat->OnOperate(op);
  for (MJPlayer* other : seats_) {
    if (other == nullptr || other == seat->Seat()) continue;
    const bool wasSource = other->GetPlayer() != nullptr && other->GetPlayer()->GetChairId() == m.sourceChair;
    other->OnOtherOper(static_cast<uint8_t>(op.card.Get()), wasSource);
  }
  // Hu gets a banner below but no operation sound here.
  if (type != MJCore::kOpHu) PlayOperSndEffect(type, seat->Seat());
  // Banners for chi, peng, the gangs and hu only.
  if ((type & ~(MJCore::kOpChiMask | MJCore::kOpPeng | MJCore::kOpGangMask | MJCore::kOpHu)) == 0)
    PlayOperEffect(type, seat->Seat()->GetViewId());
}

// ---- game end and reconnect ----

void ZJKMJGame::OnGameEndMsg(const trelon::MSG_ZJKMJ_GAMEEND& m) {
  // Stored before the core's handler is called, because the hook, the sound and the result layer
  // read end_ and not the shorter core record.
  end_ = m;
  MJCore::GameEnd end;
  end.kind = m.outcome;
  end.banker = m.banker;
  end.winner = m.winner;
  end.discarder = m.discarder;
  for (int c = 0; c < 4; ++c) {
    end.gold[c] = MJCore::At(m.gold, c).Get();
    end.score[c] = MJCore::At(m.score, c).Get();
  }
  OnGameEndMsg(end);
}

// The seat passed in is ignored: the voice is that of the winner's seat, looked up from end_.
void ZJKMJGame::PlayGameEndSndEffect(int kind, MJPlayer*) {
  MJGame::PlayGameEndSndEffect(kind, GetPlayerByChairId(end_.winner));
}

// Lays the winner's hand open. What the seat showed is cleared first, or melds and tiles would
// appear twice; the winning tile is added last. A drawn game has no hand to show.
void ZJKMJGame::OnGameEndHook(const MJCore::GameEnd& end) {
  if (end.kind == MJCore::kDrawn) return;
  ZJKMJPlayer* seat = GetZSeatOfChair(end_.winner);
  if (seat == nullptr) return;
  seat->Seat()->ClearOperCard();
  seat->ClearAllHandCards();
  for (size_t i = 0; i < end_.melds.size(); ++i) seat->AddOperCard(end_.melds[i], true, true);
  seat->ShowCardsOnGameEnd(end_.hand, end_.kouCards, end_.mingCards);
  seat->AddHandCard(static_cast<uint8_t>(end_.winTile.Get()), true, true, true);
}

void ZJKMJGame::OnReconnectMsg(const trelon::MSG_ZJKMJ_RECONNECT& m) {
  // The message is the whole table: what the seats showed goes first.
  StopDeal();
  stopActionByTag(kDealEndTag);
  RemoveKouPanel();
  ClearTingDisplayInfo();
  for (MJPlayer* seat : seats_)
    if (seat != nullptr) seat->Reset();
  if (MJPlayer* banker = GetPlayerByChairId(m.banker)) banker->SetIsBanker(true);
  remain_ = m.remain;
  bk_->OnStartGame(m.remain, 0);
  for (int c = 0; c < 4; ++c) {
    ZJKMJPlayer* seat = GetZSeat(CalcViewId(c));
    if (seat == nullptr) continue;
    // A chair the server left out reads empty.
    const trelon::MSG_ZJKMJ_RECONNECT_USERCARD u = MJCore::At(m.chairs, c);
    const std::string& discards = u.discards.Get();
    seat->Seat()->SetPushCard(reinterpret_cast<const uint8_t*>(discards.data()),
                              static_cast<int>(discards.size()));
    // Set-aside and shown tiles already used in melds are gathered before the hand is set, so the
    // seat can tell them from those still held. Melds with two and one kKouMark tiles give usedKou
    // 3.
    int usedKou = 0;
    std::string usedMing;
    for (size_t i = 0; i < u.melds.size(); ++i) {
      seat->AddOperCard(u.melds[i], false, false);
      usedKou += CountMark(u.melds[i], kKouMark);
      usedMing += TilesOfMark(u.melds[i], kMingMark);
    }
    const std::string& hand = u.hand.Get();
    const bool local = seat->Seat() == seats_[0];
    // Other seats get null with the hand's size: only the number of tiles is passed on for them,
    // not their faces.
    seat->SetCardsOnReconnect(local ? reinterpret_cast<const uint8_t*>(hand.data()) : nullptr,
                              static_cast<int>(hand.size()), Count(u.kouCount, "set-aside tiles"),
                              Count(usedKou, "used set-aside tiles"), u.mingCards, usedMing);
    seat->Seat()->AddHuaCards(u.flowers);
    for (int i = Count(u.whites, "whites"); i > 0; --i) seat->AddBaiCard();
    seat->Seat()->SetIsAuto(MJCore::At(m.autoPlay, c).Get());
  }
  bk_->SetCurPlayer(CalcViewId(m.turnChair));
  bk_->StartTimer(10);
  ZJKMJPlayer* seat = GetZSeatOfChair(m.turnChair);
  if (seat == nullptr) return;
  const std::vector<trelon::ZJKMJ_OPERATE> offers = Offers(m.operates);
  // The player to move either must discard, as after a draw, or is choosing among offers; the seat
  // has a separate entry for each.
  if (m.mustDiscard) {
    seat->OnNextPushCard(offers);
    if (seat->Seat() == seats_[0])
      ApplyTingParamsOnPickCard(MJCore::ToTings(m.tings), AnyOp(offers, MJCore::kOpHu));
  } else {
    seat->OnNextOperate(offers);
  }
}

}  // namespace ZJKMJ

// The module is built on the first call and the same one is returned from then on.
IGameModule* IGameModule_getModuleZhangJiaKou() {
  static MJGameModule<ZJKMJ::ZJKMJGame> module(ZJKMJ::kGameId);
  return &module;
}
KESTOV_REGISTER_GAME_MODULE(ZJKMJ::kGameId, IGameModule_getModuleZhangJiaKou);
