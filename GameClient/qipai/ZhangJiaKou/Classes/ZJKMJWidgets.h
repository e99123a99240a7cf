// Zhangjiakou's table widgets: the tile with its corner marks (set-aside,
// shown wind) and used flag, the background, banner and waiting-tiles panel
// from the core, and its own meld view, operation bar and chooser over whole
// offers (the core's offer bar over ZJKMJ_OPERATE), and the set-aside and
// shown-wind panel of the staged deal.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "BaseMJCard.h"
#include "BaseMJEffect.h"
#include "MJCreate.h"
#include "MJOfferBar.h"
#include "MJRuleWidgets.h"
#include "ZJKMJRules.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"

namespace ZJKMJ {

class ZJKMJCard : public BaseMJCard {
 public:
  ZJKMJCard(uint8_t card, int seat, int type) : BaseMJCard(card, seat, type) {}
  static ZJKMJCard* create(uint8_t card, int seat, int type) {
    return MJConstructCreate<ZJKMJCard>(card, seat, type);
  }
  static BaseMJCard* createBase(uint8_t card, int seat, int type) { return create(card, seat, type); }
  int GetCardStyle() const override { return 4; }

  // The corner mark at the tile's top-right corner; one at a time.
  void ShowKouMark() { ShowCornerMark("game/zjkmj/kouMark.png"); }
  void ShowMingMark() { ShowCornerMark("game/zjkmj/mingMark.png"); }
  void ClearCornerMark();
  void EnlargeCornerMark();
  engine::Sprite* GetCornerMark() const { return mark_; }

  // A set-aside or shown tile a meld has taken (it stays on the screen).
  bool IsUsed() const { return used_; }
  void SetUsed(bool used) { used_ = used; }

 private:
  void ShowCornerMark(const char* image);

  bool used_ = false;
  engine::Sprite* mark_ = nullptr;
};

class ZJKMJBK : public MJRuleBK {
 public:
  ZJKMJBK() : MJRuleBK(Traits(), &ZJKMJCard::createBase) {}
  ENGINE_CREATE_FUNC(ZJKMJBK)
};

class ZJKMJEffect : public BaseMJEffect {
 public:
  using BaseMJEffect::BaseMJEffect;
  static ZJKMJEffect* create(int type) { return MJConstructCreate<ZJKMJEffect>(type); }
};

// Points ("分") per winning tile.
class ZJKMJHuPanel : public MJRuleHuPanel {
 public:
  ZJKMJHuPanel() : MJRuleHuPanel(&ZJKMJCard::createBase, Traits().tingTileScale) {}
  static ZJKMJHuPanel* create(const MJTingParam& param, bool modal) {
    return MJInitCreate<ZJKMJHuPanel>(param, modal);
  }
  std::string GetFanName() const override { return "分"; }
};

// One meld from its whole record (MeldEntries gives what and in which order);
// a gang's fourth tile lies on the second. Nothing to draw: no size.
class ZJKMJOPCard : public engine::Sprite {
 public:
  static ZJKMJOPCard* create(int view, const trelon::ZJKMJ_OPERATE& op, bool showMarked, bool reveal) {
    return MJInitCreate<ZJKMJOPCard>(view, op, showMarked, reveal);
  }
  using engine::Sprite::init;
  bool init(int view, const trelon::ZJKMJ_OPERATE& op, bool showMarked, bool reveal);
  void EnlargeCornerMark();

  int GetView() const { return view_; }
  const trelon::ZJKMJ_OPERATE& GetOperate() const { return op_; }
  const std::vector<ZJKMJCard*>& GetCards() const { return cards_; }

 private:
  int view_ = -1;
  trelon::ZJKMJ_OPERATE op_;
  std::vector<ZJKMJCard*> cards_;
};

// The chooser among several variants, each drawn with its marked tiles.
class MJMultiSelectLayer : public MJOfferChooser<trelon::ZJKMJ_OPERATE> {
 public:
  static MJMultiSelectLayer* create(const std::vector<trelon::ZJKMJ_OPERATE>& offers) {
    return MJInitCreate<MJMultiSelectLayer>(offers);
  }
  using MJOfferChooser<trelon::ZJKMJ_OPERATE>::init;
  bool init(const std::vector<trelon::ZJKMJ_OPERATE>& offers);
};

// Chi, peng, gang, hu and pass, light style, scaled by s. Pass answers an
// empty record and hu the type 128 alone; the others the offer as sent.
class ZJKMJBtn : public MJOfferBar<trelon::ZJKMJ_OPERATE> {
 public:
  static ZJKMJBtn* create(const std::vector<trelon::ZJKMJ_OPERATE>& offers) {
    return MJInitCreate<ZJKMJBtn>(offers);
  }
  MJMultiSelectLayer* GetChooser() const { return static_cast<MJMultiSelectLayer*>(chooser_); }

 protected:
  std::string ButtonImage(MJCore::BarButton button) const override;
  float ButtonScale() const override;
  bool HasButton(MJCore::BarButton button) const override {
    return button != MJCore::kBarTing && button != MJCore::kBarXiao;
  }
  trelon::ZJKMJ_OPERATE PassChoice() const override { return {}; }
  trelon::ZJKMJ_OPERATE HuChoice() const override;
  trelon::ZJKMJ_OPERATE DeclareChoice(int) const override { return {}; }
  Chooser* CreateChooser(const std::vector<trelon::ZJKMJ_OPERATE>& entries) override {
    return MJMultiSelectLayer::create(entries);
  }
};

// The question of a deal stage over its tiles (at most four, as many as the
// server sent): type 0 which tiles to set aside (limit -1: all or nothing),
// type 1 which winds to show (one of each wind). The answer callback hears
// yes or no once; the panel sends nothing itself.
class ZJKMJKouPanel : public engine::Layer {
 public:
  enum Type { Kou = 0, Ming = 1 };
  static ZJKMJKouPanel* create(int type, const std::string& tiles, int limit) {
    return MJInitCreate<ZJKMJKouPanel>(type, tiles, limit);
  }
  using engine::Layer::init;
  bool init(int type, const std::string& tiles, int limit);
  void OnCardClicked(ZJKMJCard* card);
  void OnYes();
  void OnNo();

  std::function<void(bool)> answer;

  int GetType() const { return type_; }
  int GetLimit() const { return limit_; }
  const std::vector<ZJKMJCard*>& GetCards() const { return cards_; }
  const std::vector<ZJKMJCard*>& GetSelection() const { return selection_; }
  // The picked tiles' bytes, in picking order.
  std::string SelectedTiles() const;
  // The tiles the panel shows.
  std::string Tiles() const;
  bool IsAnswered() const { return answered_; }
  engine::Sprite* GetBackground() const { return bg_; }
  engine::LabelTTF* GetPrompt() const { return prompt_; }
  CButton* GetYesButton() const { return yes_; }
  CButton* GetNoButton() const { return no_; }

 private:
  void Answer(bool yes);

  int type_ = Kou;
  int limit_ = 0;
  std::vector<ZJKMJCard*> cards_;
  std::vector<ZJKMJCard*> selection_;
  bool answered_ = false;
  engine::Sprite* bg_ = nullptr;
  engine::LabelTTF* prompt_ = nullptr;
  CButton* yes_ = nullptr;
  CButton* no_ = nullptr;
};

}  // namespace ZJKMJ
