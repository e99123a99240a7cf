// The local seat of mahjong family B: the core's local seat with set-aside
// (kou) tiles, which stay in the hand behind closed backs, are laid out
// before the other tiles and are never discarded, and with Anguo's set-aside
// phase: the candidates of a stage, their choosing, the answer rule and the
// tiles the request names. Shijiazhuang's seat never enters the phase.
#pragma once

#include <string>
#include <vector>

#include "FBWidgets.h"
#include "MJPlayer.h"

namespace MJFamilyB {

class Player0 : public MJPlayer0 {
 public:
  static Player0* create(MJSeatHost* host, bool drawnTileApart);

  void Reset() override;
  void FirstSetHandCard(const uint8_t* bytes, int count) override;
  void AddHandCard(uint8_t card, bool revealed) override;
  void ResetHandCardPos(bool apart) override;
  void OpenCard() override;
  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

  // The set-aside phase.
  void SetKouState(bool on) { kouState_ = on; }
  bool GetKouState() const { return kouState_; }
  void Set_counthand(int rule) { rule_ = rule; }
  int Get_counthand() const { return rule_; }
  void Set_beforekou(int bound) { bound_ = bound; }
  void Setopcount(int stage) { stage_ = stage; }
  int Getopcount() const { return stage_; }
  // The stage's tiles shown for choosing (at most four).
  void FirstSetKouCard(const uint8_t* bytes, int count);
  BaseMJCard* GetKouCardFromPt(const engine::Point& point) const;
  // Candidates chosen.
  int GetKouCardSize() const;
  // Whether the answer rule accepts n chosen candidates.
  bool GetIsKouCard(int n) const;
  // Chooses every candidate.
  void SetOnceKou();
  // The chosen candidates' tiles, in candidate order.
  std::string getkoudate() const;
  // Marks set aside exactly the hand tiles of the chosen candidates.
  void op_koutohand(bool skip);
  void clear_koucarddate();
  // Reconnect: marks up to n of the first `handCount` tiles whose bytes the
  // set-aside list holds, each listed byte once.
  void SetKouCard(const uint8_t* bytes, int n, int handCount, bool unused);
  // The accepted look of the set-aside tiles.
  void SetHandCardForKou();
  // Moves the drawn tile one gap past the last tile not set aside.
  void SetLastCard();

  const std::vector<BaseMJCard*>& GetKouCards() const { return candidates_; }
  static bool IsAside(const BaseMJCard* tile);

 private:
  Player0() = default;
  void CloseAsideTiles();
  void PlaceCandidates();

  bool drawnApart_ = false;
  bool kouState_ = false;
  int rule_ = 0;
  int bound_ = 0;
  int stage_ = 0;
  std::vector<BaseMJCard*> candidates_;
  std::vector<BaseMJCard*> stageTiles_;  // the hand tiles of the candidates, in the same order
  BaseMJCard* touchedCandidate_ = nullptr;
  std::string kouBack_;  // the accepted set-aside back, once the server accepted
};

// The seat of view 1, 2 or 3: the core's, but its hand keeps the order its
// tiles came in (a winner's hand as the server lists it). Null for any other view.
MJPlayer* CreateOtherSeat(MJSeatHost* host, int view);

}  // namespace MJFamilyB
