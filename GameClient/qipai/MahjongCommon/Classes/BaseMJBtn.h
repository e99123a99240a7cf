// BaseMJBtn: the operation bar the local player sees when the server offers
// operations, and MJMultiSelectLayer, the chooser one button opens when it
// stands for several variants (two chi runs, several gangs): the core's
// offer bar (MJOfferBar.h) over MJ_OPERATE.
//
// Buttons go by exact operation values (an entry with 0x8000 adds nothing),
// right to left from pass. The bar never removes itself: the local seat that
// made it removes it after a choice. Pressing a group button with several
// entries a second time closes its chooser.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "BaseMJOPCard.h"
#include "MJCreate.h"
#include "MJLayout.h"
#include "MJOfferBar.h"
#include "MJRecords.h"
#include "engine/Layer.h"
#include "engine/Node.h"

inline int MJOfferOp(const MJ_OPERATE& o) { return o.op; }

class BaseMJBtn;

class MJMultiSelectLayer : public MJOfferChooser<MJ_OPERATE> {
 public:
  static MJMultiSelectLayer* create(const std::vector<MJ_OPERATE>& entries, BaseMJBtn* bar);
  using MJOfferChooser<MJ_OPERATE>::init;
  bool init(const std::vector<MJ_OPERATE>& entries, BaseMJBtn* bar);
};

class BaseMJBtn : public MJOfferBar<MJ_OPERATE> {
 public:
  virtual int GetButtonStyle() const = 0;
  // The meld shown in the chooser; any node a rule set draws its melds with.
  virtual engine::Node* CreateMJOPCard(int seat, uint8_t card, int op) const = 0;

  std::string GetResPath(const char* pattern) const;
  MJMultiSelectLayer* GetChooser() const { return static_cast<MJMultiSelectLayer*>(chooser_); }

 protected:
  std::string ButtonImage(MJCore::BarButton button) const override;
  MJ_OPERATE PassChoice() const override { return {0, 0}; }
  MJ_OPERATE HuChoice() const override;
  MJ_OPERATE DeclareChoice(int op) const override { return {op, 0}; }
  Chooser* CreateChooser(const std::vector<MJ_OPERATE>& entries) override;
};
