// The table of a mahjong family B rule set on the core's table flow: its
// local seat (set-aside tiles), the family's voices, the seat view of a chair
// (-1 for a chair no seat holds) and the settlement from the family's own
// record, which the rule set fills from its GAMEEND before the core's flow
// runs. `Kit` names the rule set's widget classes.
#pragma once

#include <string>

#include "FBGameEnd.h"
#include "GameEngine/ITablePlayer.h"
#include "FBPlayer.h"
#include "FBWidgets.h"
#include "MJGame.h"

namespace MJFamilyB {

// The family's operation and game-end voices: peng_0..3 for a peng, gang_0..3
// for any gang; zimo_0..3 or hu_0..3.
void PlayOperVoice(int op, const char* voice);
void PlayGameEndVoice(int kind, const char* voice);
// The core's result kind of a family outcome: 1 self-drawn, 2 on a discard;
// 0 and any other value as they are.
int KindOfOutcome(int outcome);
// The family's traits every rule set of it starts from, with the rule set's
// id, rules panel and folder (its head backgrounds head_bk_0 and head_bk_1).
MJCore::RuleTraits FamilyTraits(int gameId, const char* title, const char* rulesText,
                                const std::string& folder);

template <class Kit>
class FBGame : public MJGame {
 public:
  FBGame(const MJCore::RuleTraits& traits, GameEndLayer::Style style, bool drawnTileApart)
      : MJGame(traits), style_(style), drawnTileApart_(drawnTileApart) {}

  BaseMJCard* CreateMJCard(uint8_t card, int seat, int type) override {
    return Kit::Card::create(card, seat, type);
  }
  engine::Node* CreateMJOPCard(int seat, uint8_t card, int op) override {
    return Kit::OPCard::createNode(seat, card, op);
  }
  BaseMJBK* CreateMJBK() override { return Kit::BK::create(); }
  BaseMJBtn* CreateMJBtn(const std::vector<MJ_OPERATE>& offers) override { return Kit::Btn::create(offers); }
  BaseMJHuPanel* CreateMJHuPanel(const MJTingParam& param, bool modal) override {
    return Kit::HuPanel::create(param, modal);
  }
  BaseMJEffect* CreateMJEffect(int type) override { return Kit::Effect::create(type); }
  MJPlayer* CreateMJPlayer(int view) override {
    if (view == 0) return Player0::create(this, drawnTileApart_);
    return CreateOtherSeat(this, view);
  }
  MJGameEnd* CreateMJGameEnd() override {
    return GameEndLayer::create(style_, endData_, &Kit::Card::create, &Kit::OPCard::createNode);
  }
  bool TakesTingArrow(const BaseMJCard* tile) const override { return !Player0::IsAside(tile); }
  void PlayOperSndEffect(int op, MJPlayer* seat) override { PlayOperVoice(op, Voice(seat)); }
  void PlayGameEndSndEffect(int kind, MJPlayer* seat) override { PlayGameEndVoice(kind, Voice(seat)); }

  // The seat view of a chair; -1 for a chair outside the table.
  int ViewOfChair(int chair) {
    if (chair < 0 || chair >= traits_.seatCount) return -1;
    return CalcViewId(chair);
  }
  Player0* GetFamilySeat() const { return dynamic_cast<Player0*>(GetLocalSeat()); }
  int GetBankerView() const { return bankerView_; }
  const GameEndData& GetEndData() const { return endData_; }
  GameEndLayer* GetGameEndLayer() const { return dynamic_cast<GameEndLayer*>(GetResultLayer()); }
  typename Kit::BK* GetFamilyBK() const { return dynamic_cast<typename Kit::BK*>(GetBK()); }

 protected:
  // What every family record shares: outcome, banker, names, local chair.
  GameEndData BeginEndData(int outcome) {
    GameEndData d;
    d.outcome = outcome;
    d.bankerView = bankerView_;
    d.localView = 0;
    for (int v = 0; v < 4; ++v) {
      MJPlayer* seat = GetSeat(v);
      ITablePlayer* player = seat != nullptr ? seat->GetPlayer() : nullptr;
      d.names[v] = player != nullptr ? player->GetNickName() : "";
      if (v == 0 && player != nullptr) d.localChair = player->GetChairId();
    }
    return d;
  }
  void SetBankerChair(int chair) { bankerView_ = ViewOfChair(chair); }

  GameEndLayer::Style style_;
  bool drawnTileApart_;
  int bankerView_ = -1;
  GameEndData endData_;
};

}  // namespace MJFamilyB
