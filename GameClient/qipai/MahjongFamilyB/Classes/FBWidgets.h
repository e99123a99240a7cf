// The table widgets of mahjong family B (Anguo, Shijiazhuang) on the core's
// bases: the tile with its set-aside mark, Anguo's meld of 71-wide steps, the
// background with the warning countdown and the set-aside panel, the
// operation bar (peng, gang, hu, pass; no chi) that keeps the tile of the
// choice, and the gang chooser.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "BaseMJBtn.h"
#include "BaseMJCard.h"
#include "MJRuleWidgets.h"
#include "UI/Button.h"

namespace MJFamilyB {

// A family tile: the shared tile with the set-aside (kou) mark. A set-aside
// tile shows a closed back and is never discarded.
class Card : public BaseMJCard {
 public:
  using BaseMJCard::BaseMJCard;
  int GetCardStyle() const override { return 4; }

  void SetIsClose(bool aside);
  bool GetIsClose() const { return aside_; }
  // Clears the raised flag without moving the tile.
  void Reset_All_sta() { selected_ = false; }
  // The closed back of another seat's view.
  void CloseotherCard();
  // A closed back of the given picture (the accepted set-aside look).
  void SetClosedBack(const std::string& image);

 private:
  bool aside_ = false;
};

// Anguo's tile: green backs whatever the style, a fixed lift of 22.5.
class GreenCard : public Card {
 public:
  using Card::Card;
  std::string GetCardStyleResPath() const override { return MJCore::CardStyleResPath(1); }
  float GetSelectYPos() const override { return 22.5f * getScaleY(); }
};

// Anguo's meld: peng and the three gangs only, 71 apart on the local seat.
class SteppedOPCard : public MJRuleOPCard {
 public:
  using MJRuleOPCard::MJRuleOPCard;
  void ProcessOpCard(std::vector<uint8_t>& tiles) override;
  std::vector<MJCore::MeldSlot> GetMeldSlots(int count) const override;
};

// The background: the core's, with side strips along the bottom corners, the
// warning digits of the local player's last three seconds and the set-aside
// panel.
class BK : public MJRuleBK {
 public:
  BK(const MJCore::RuleTraits& traits, MJCardFactory factory, const char* tickSound)
      : MJRuleBK(traits, factory),
        traits_(traits),
        tickSound_(tickSound),
        remainNum_(traits.Res("remainCard/num.png")) {}
  bool init() override;
  // The wall counter in the rule set's own digits.
  const char* ResRemainNum() const override { return remainNum_.c_str(); }
  void update(float dt) override;
  void SetCurPlayer(int view) override;
  void OnGameEnd() override;
  // The panel behind the set-aside candidates, made once.
  engine::Sprite* setkoumianban();
  void RemoveKouPanel();

  engine::LabelAtlas* GetWarningLabel() const { return warning_; }
  engine::Sprite* GetKouPanel() const { return kouPanel_; }

 private:
  const MJCore::RuleTraits& traits_;
  const char* tickSound_;
  std::string remainNum_;
  engine::LabelAtlas* warning_ = nullptr;
  engine::Sprite* kouPanel_ = nullptr;
  std::string shown_ = "00";
  bool localTurn_ = false;
};

// A chooser entry: the gang it stands for.
class CGangCardBtn : public CButton {
 public:
  static CGangCardBtn* create(const char* image);
  int op = 0;
  int tile = 0;
};

// The gang chooser: one meld and one button per offered gang.
class GangLayer : public engine::Layer {
 public:
  using Callback = std::function<void(int op, int tile)>;
  static GangLayer* create(const std::vector<MJ_OPERATE>& offers, MJMeldFactory meld);
  using engine::Layer::init;
  virtual bool init(const std::vector<MJ_OPERATE>& offers, MJMeldFactory meld);
  void setCallback(const Callback& callback) { callback_ = callback; }
  void OnGangClick(CGangCardBtn* sender);
  const std::vector<CGangCardBtn*>& GetEntryButtons() const { return buttons_; }
  size_t GetMeldCount() const { return melds_; }

 private:
  Callback callback_;
  std::vector<CGangCardBtn*> buttons_;
  size_t melds_ = 0;
};

// The operation bar: buttons by the OR of the offered bits, right to left
// from pass; the tile of the last choice is kept.
class Btn : public BaseMJBtn {
 public:
  explicit Btn(MJMeldFactory meld) : meld_(meld) {}
  using BaseMJBtn::init;
  bool init(const std::vector<MJ_OPERATE>& offers) override;
  int GetButtonStyle() const override { return 0; }
  engine::Node* CreateMJOPCard(int seat, uint8_t card, int op) const override {
    return meld_(seat, card, op);
  }

  using BaseMJBtn::CallFunc;
  void CallFunc(int op, int tile);
  // The tile of the first offered operation with any of the bits; 0 when none.
  int GetOperCard(int bits) const;
  int GetBarTile() const { return barTile_; }
  GangLayer* GetGangLayer() const { return gang_; }

  void OnPassClick() { CallFunc(0, 0); }
  void OnHuClick() { CallFunc(128, GetOperCard(128)); }
  void OnPengClick() { CallFunc(8, GetOperCard(8)); }
  void OnGangClick();

 private:
  MJMeldFactory meld_;
  int flags_ = 0;
  int barTile_ = 0;
  GangLayer* gang_ = nullptr;
};

// The first gang bit of an operation in the order 16, 32, 64; 0 when none.
int FirstGangBit(int op);
// How many gang bits the offers carry in all (the chooser's width counts them).
int GangBitCount(const std::vector<MJ_OPERATE>& offers);

}  // namespace MJFamilyB
