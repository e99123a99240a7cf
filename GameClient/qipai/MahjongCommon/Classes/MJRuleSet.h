// A rule set's classes on the core in one place: its tile (a back colour),
// meld, reveal, background, bar, ting panel and banner over its traits, and a
// table base that names their factories. A rule set names them under its own
// prefix with aliases (using XTMJCard = XTMJKit::Card) and derives its table
// from MJRuleGame<Kit>, registering only its own three messages.
#pragma once

#include "MJGame.h"
#include "MJMessages.h"
#include "MJPlayer.h"
#include "MJRuleWidgets.h"

template <int Style, const MJCore::RuleTraits& (*TraitsOf)(), class OPCardBase = MJRuleOPCard>
struct MJRuleKit {
  static const MJCore::RuleTraits& Traits() { return TraitsOf(); }

  class Card : public MJStyledCard<Style> {
   public:
    using MJStyledCard<Style>::MJStyledCard;
    static BaseMJCard* create(uint8_t card, int seat, int type) {
      return MJConstructCreate<Card>(card, seat, type);
    }
  };

  class OPCard : public OPCardBase {
   public:
    OPCard() : OPCardBase(&Card::create) {}
    static OPCard* create(int seat, uint8_t card, int op) { return MJInitCreate<OPCard>(seat, card, op); }
    static engine::Node* createNode(int seat, uint8_t card, int op) { return create(seat, card, op); }
  };

  class RandLaiZi : public MJRuleRandLaiZi {
   public:
    RandLaiZi() : MJRuleRandLaiZi(&Card::create) {}
    static RandLaiZi* create(uint8_t card) { return MJInitCreate<RandLaiZi>(card); }
  };

  class BK : public MJRuleBK {
   public:
    BK() : MJRuleBK(TraitsOf(), &Card::create) {}
    ENGINE_CREATE_FUNC(BK)
  };

  class Btn : public MJRuleBtn {
   public:
    Btn() : MJRuleBtn(TraitsOf().buttonStyle, &OPCard::createNode) {}
    static Btn* create(const std::vector<MJ_OPERATE>& offers) { return MJInitCreate<Btn>(offers); }
  };

  class HuPanel : public MJRuleHuPanel {
   public:
    HuPanel() : MJRuleHuPanel(&Card::create, TraitsOf().tingTileScale) {}
    static HuPanel* create(const MJTingParam& param, bool modal) {
      return MJInitCreate<HuPanel>(param, modal);
    }
    // A hint as the rule set's catalogue carries it: its four fields copied.
    template <class Hint>
    static HuPanel* create(const Hint& hint, bool modal) {
      return create(MJCore::ToTing(hint), modal);
    }
  };

  class Effect : public BaseMJEffect {
   public:
    using BaseMJEffect::BaseMJEffect;
    static Effect* create(int type) { return MJConstructCreate<Effect>(type); }
  };
};

template <class Kit>
class MJRuleGame : public MJGame {
 public:
  MJRuleGame() : MJGame(Kit::Traits()) {}

  BaseMJCard* CreateMJCard(uint8_t card, int seat, int type) override {
    return Kit::Card::create(card, seat, type);
  }
  engine::Node* CreateMJOPCard(int seat, uint8_t card, int op) override {
    return Kit::OPCard::create(seat, card, op);
  }
  BaseMJBK* CreateMJBK() override { return Kit::BK::create(); }
  BaseMJBtn* CreateMJBtn(const std::vector<MJ_OPERATE>& offers) override { return Kit::Btn::create(offers); }
  BaseMJHuPanel* CreateMJHuPanel(const MJTingParam& param, bool modal) override {
    return Kit::HuPanel::create(param, modal);
  }
  BaseMJEffect* CreateMJEffect(int type) override { return Kit::Effect::create(type); }
  // Asked only by a rule set with a wild tile.
  BaseMJRandLaiZi* CreateMJRandLaiZi(uint8_t card) override { return Kit::RandLaiZi::create(card); }

 protected:
  // The rule set's own game start, game end and reconnect, each decoded into
  // the core's record by the rule set's decoder: ListenRuleMessages(&Decode,
  // &Decode, &Decode).
  template <class Start, class End, class Rejoin>
  void ListenRuleMessages(MJCore::GameStart (*start)(const Start&), MJCore::GameEnd (*end)(const End&),
                          MJCore::Reconnect (*reconnect)(const Rejoin&)) {
    ListenMessage<Start>([this, start](Start& m) { OnGameStartMsg(start(m)); });
    ListenMessage<End>([this, end](End& m) { OnGameEndMsg(end(m)); });
    ListenMessage<Rejoin>([this, reconnect](Rejoin& m) { OnReconnectMsg(reconnect(m)); });
  }
};

// The table of a rule set without a wild tile: the deal ends in
// OnAniFinished (the core's deal-end step, no reveal), which shows the wall
// counter without a plate.
template <class Kit>
class MJPlainRuleGame : public MJRuleGame<Kit> {
 public:
  void OnAniFinished() { this->OnSelLaiZiAniFinished(nullptr); }
};

// A rule set's class names over its kit: MJ_RULE_SET_NAMES(XTMJ) in namespace
// XTMJ, after XTMJKit, names XTMJCard, XTMJOPCard, XTMJBK, XTMJBtn,
// XTMJHuPanel, XTMJEffect and the seats XTMJPlayer, CMJPlayer0 .. CMJPlayer3.
#define MJ_RULE_SET_NAMES(P)          \
  using P##Card = P##Kit::Card;       \
  using P##OPCard = P##Kit::OPCard;   \
  using P##BK = P##Kit::BK;           \
  using P##Btn = P##Kit::Btn;         \
  using P##HuPanel = P##Kit::HuPanel; \
  using P##Effect = P##Kit::Effect;   \
  using P##Player = MJPlayer;         \
  using CMJPlayer0 = MJPlayer0;       \
  using CMJPlayer1 = MJPlayer1;       \
  using CMJPlayer2 = MJPlayer2;       \
  using CMJPlayer3 = MJPlayer3
