// BaseMJBtn: the operation bar the local player sees when the server offers
// operations, and MJMultiSelectLayer, the chooser one button opens when it
// stands for several variants (two chi runs, several gangs).
//
// Buttons go by exact operation values (an entry with 0x8000 adds nothing),
// right to left from pass. The bar never removes itself: the local seat that
// made it removes it after a choice. Pressing a group button with several
// entries a second time closes its chooser.
#pragma once

#include <functional>
#include <vector>

#include "BaseMJOPCard.h"
#include "MJLayout.h"
#include "MJRecords.h"
#include "MJCreate.h"
#include "engine/Layer.h"
#include "engine/Node.h"

class CButton;
class MJMultiSelectLayer;

class BaseMJBtn : public engine::Layer {
 public:
  using ResultCallback = std::function<void(const MJ_OPERATE&)>;

  using engine::Layer::init;
  virtual bool init(const std::vector<MJ_OPERATE>& offers);
  virtual int GetButtonStyle() const = 0;
  // The meld shown in the chooser; any node a rule set draws its melds with.
  virtual engine::Node* CreateMJOPCard(int seat, uint8_t card, int op) const = 0;

  void CallFunc(const MJ_OPERATE& choice);
  std::string GetResPath(const char* pattern) const;
  void SetResultCallback(const ResultCallback& callback) { callback_ = callback; }

  void OnPassClick();
  void OnHuClick();
  void OnTingClick();
  void OnXiaoClick();
  void OnGangClick();
  void OnPengClick();
  void OnChiClick();

  const std::vector<MJ_OPERATE>& GetOffers() const { return offers_; }
  CButton* GetButton(MJCore::BarButton button) const;
  MJMultiSelectLayer* GetChooser() const { return chooser_; }

 protected:
  void OnGroupClick(int mask, MJCore::BarButton button);

  ResultCallback callback_;
  std::vector<MJ_OPERATE> offers_;
  MJMultiSelectLayer* chooser_ = nullptr;
  CButton* buttons_[7] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
};

class MJMultiSelectLayer : public engine::Layer {
 public:
  using ResultCallback = std::function<void(const MJ_OPERATE&)>;

  static MJMultiSelectLayer* create(const std::vector<MJ_OPERATE>& entries, BaseMJBtn* bar);
  using engine::Layer::init;
  bool init(const std::vector<MJ_OPERATE>& entries, BaseMJBtn* bar);
  void SetResultCallback(const ResultCallback& callback) { callback_ = callback; }
  const std::vector<MJ_OPERATE>& GetEntries() const { return entries_; }
  CButton* GetEntryButton(size_t i) const { return i < buttons_.size() ? buttons_[i] : nullptr; }

 private:
  ResultCallback callback_;
  std::vector<MJ_OPERATE> entries_;
  std::vector<CButton*> buttons_;
};

// The nine "common/tip/" pieces of the chooser and panel frames.
struct SPRITE9_INFO;
void MJTipFrameInfo(SPRITE9_INFO& info, const char* folder);
