// MJOfferBar: the operation bar's logic over any offer record, and
// MJOfferChooser, the chooser a group button opens when it stands for several
// variants. BaseMJBtn is the core's bar over MJ_OPERATE; a rule set whose
// offers are records of their own (the whole tiles of a meld) derives the
// bar over its record and names its meld factory instead of copying it.
//
// What the bar does for every record: the buttons by exact operation value,
// right to left from pass (the second 150 left of it, each later one 170
// further, all times the bar's scale); the group buttons' masks (gang 112,
// peng 8, chi 7): none listed does nothing, one answers at once, several
// toggle the chooser, placed over the pressed button and kept inside the
// window. `MJOfferOp(const Offer&)`, found by lookup, gives an offer's bits.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "MJLayout.h"
#include "MJTile.h"
#include "UI/Button.h"
#include "UI/Sprite9.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Node.h"

// The nine "common/tip/" pieces of the chooser and panel frames.
void MJTipFrameInfo(SPRITE9_INFO& info, const char* folder);

template <class Offer>
class MJOfferChooser : public engine::Layer {
 public:
  using ResultCallback = std::function<void(const Offer&)>;
  // The meld an entry shows; null shows none.
  using MeldFactory = std::function<engine::Node*(const Offer&)>;

  static MJOfferChooser* create(const std::vector<Offer>& entries, const MeldFactory& meld) {
    MJOfferChooser* layer = new MJOfferChooser();
    if (layer->init(entries, meld)) {
      layer->autorelease();
      return layer;
    }
    delete layer;
    return nullptr;
  }

  using engine::Layer::init;
  bool init(const std::vector<Offer>& entries, const MeldFactory& meld) {
    if (!engine::Layer::init()) return false;
    entries_ = entries;
    MJCore::ChooserGeometry g = MJCore::Chooser(static_cast<int>(entries.size()), {0, 0}, 0);
    engine::Size size(g.width, g.height);
    SPRITE9_INFO info;
    MJTipFrameInfo(info, "common/tip/");
    info.size = size;
    if (CSprite9* frame = CSprite9::create(info)) {
      frame->setAnchorPoint(engine::Point(0, 0));
      frame->setPosition(engine::Point(0, 0));
      addChild(frame);
    }
    setContentSize(size);
    for (size_t i = 0; i < entries.size(); ++i) {
      MJCore::Point at = MJCore::ChooserEntryPos(static_cast<int>(i));
      if (engine::Node* node = meld ? meld(entries[i]) : nullptr) {
        node->setPosition(engine::Point(at.x, at.y));
        addChild(node);
      }
      CButton* pick = CButton::create("game/common/mahjong/MJBtn/btn_chi_card.png");
      pick->setPosition(engine::Point(at.x + 70, at.y));
      Offer entry = entries[i];
      pick->setButtonEvent(CButton::BtEvent_ReleasedInside, [this, entry](CButton::BtEvent) {
        if (callback_) callback_(entry);
      });
      addChild(pick);
      buttons_.push_back(pick);
    }
    return true;
  }

  void SetResultCallback(const ResultCallback& callback) { callback_ = callback; }
  const std::vector<Offer>& GetEntries() const { return entries_; }
  CButton* GetEntryButton(size_t i) const { return i < buttons_.size() ? buttons_[i] : nullptr; }

 private:
  ResultCallback callback_;
  std::vector<Offer> entries_;
  std::vector<CButton*> buttons_;
};

template <class Offer>
class MJOfferBar : public engine::Layer {
 public:
  using ResultCallback = std::function<void(const Offer&)>;
  using Chooser = MJOfferChooser<Offer>;

  using engine::Layer::init;
  virtual bool init(const std::vector<Offer>& offers) {
    if (!engine::Layer::init()) return false;
    offers_ = offers;
    std::vector<int> ops;
    for (const Offer& o : offers) ops.push_back(MJOfferOp(o));
    const float k = ButtonScale();
    const float winW = engine::Director::getInstance()->getWinSize().width;
    for (const MJCore::BarSlot& slot : MJCore::BarButtons(ops, winW, k)) {
      if (!HasButton(slot.button)) continue;
      CButton* button = CButton::create(ButtonImage(slot.button).c_str());
      button->m_nPressStyle = 2;
      if (k != 1) button->setScale(k);
      button->setPosition(engine::Point(slot.x, MJCore::kBarY * k));
      MJCore::BarButton which = slot.button;
      button->setButtonEvent(CButton::BtEvent_ReleasedInside,
                             [this, which](CButton::BtEvent) { Click(which); });
      addChild(button);
      buttons_[which] = button;
    }
    return true;
  }

  void CallFunc(const Offer& choice) {
    if (callback_) callback_(choice);
  }
  void SetResultCallback(const ResultCallback& callback) { callback_ = callback; }

  void OnPassClick() { CallFunc(PassChoice()); }
  void OnHuClick() { CallFunc(HuChoice()); }
  void OnTingClick() { CallFunc(DeclareChoice(MJCore::kOpTing)); }
  void OnXiaoClick() { CallFunc(DeclareChoice(MJCore::kOpXiao)); }
  void OnGangClick() { OnGroupClick(MJCore::kOpGangMask, MJCore::kBarGang); }
  void OnPengClick() { OnGroupClick(MJCore::kOpPeng, MJCore::kBarPeng); }
  void OnChiClick() { OnGroupClick(MJCore::kOpChiMask, MJCore::kBarChi); }

  const std::vector<Offer>& GetOffers() const { return offers_; }
  CButton* GetButton(MJCore::BarButton button) const { return buttons_[button]; }
  Chooser* GetOfferChooser() const { return chooser_; }

 protected:
  // The button's image path.
  virtual std::string ButtonImage(MJCore::BarButton button) const = 0;
  // Buttons, their places and steps times this.
  virtual float ButtonScale() const { return 1; }
  // Whether the rule set's bar has the button at all.
  virtual bool HasButton(MJCore::BarButton) const { return true; }
  virtual Offer PassChoice() const = 0;
  virtual Offer HuChoice() const = 0;
  virtual Offer DeclareChoice(int op) const = 0;
  // The chooser of several entries; the core's frame and pick buttons with
  // the rule set's meld.
  virtual Chooser* CreateChooser(const std::vector<Offer>& entries) = 0;

  void OnGroupClick(int mask, MJCore::BarButton which) {
    std::vector<Offer> entries;
    for (const Offer& o : offers_)
      if (MJOfferOp(o) & mask) entries.push_back(o);
    if (entries.empty()) return;
    if (entries.size() == 1) {
      CallFunc(entries[0]);
      return;
    }
    if (chooser_ != nullptr) {
      chooser_->removeFromParent();
      chooser_ = nullptr;
      return;
    }
    Chooser* chooser = CreateChooser(entries);
    if (chooser == nullptr) return;
    CButton* button = buttons_[which];
    engine::Point at = button != nullptr ? button->getPosition() : engine::Point(0, 0);
    MJCore::ChooserGeometry g = MJCore::Chooser(static_cast<int>(entries.size()), {at.x, at.y},
                                                engine::Director::getInstance()->getWinSize().width);
    chooser->ignoreAnchorPointForPosition(false);
    chooser->setAnchorPoint(engine::Point(0.5f, 0));
    chooser->setPosition(engine::Point(g.anchorPos.x, g.anchorPos.y));
    chooser->SetResultCallback([this](const Offer& choice) { CallFunc(choice); });
    addChild(chooser);
    chooser_ = chooser;
  }

  ResultCallback callback_;
  std::vector<Offer> offers_;
  Chooser* chooser_ = nullptr;
  CButton* buttons_[7] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

 private:
  void Click(MJCore::BarButton which) {
    switch (which) {
      case MJCore::kBarPass:
        OnPassClick();
        break;
      case MJCore::kBarHu:
        OnHuClick();
        break;
      case MJCore::kBarTing:
        OnTingClick();
        break;
      case MJCore::kBarXiao:
        OnXiaoClick();
        break;
      case MJCore::kBarGang:
        OnGangClick();
        break;
      case MJCore::kBarPeng:
        OnPengClick();
        break;
      case MJCore::kBarChi:
        OnChiClick();
        break;
    }
  }
};
