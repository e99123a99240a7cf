// The pieces of the roulette: a prize slot (CLotteryItem), a login-day gift
// (CLotteryItemEx), a won prize with its amount (CLotteryItemWithText), a day
// number (CDaySp) and the prize sheet shown after a turn (CLotteryPrize).
#pragma once

#include <functional>
#include <string>

#include "GameEngine/Catalogue.h"
#include "UI/util/KeyBackLayer.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"

namespace lottery {

// The label of a wheel slot: "%d" with "个" or "天", "%d万" for gold above 9999,
// "%d个" of hundredths for coupons.
std::string SlotText(const trelon::TGD_GOODS_ITEM& goods);
// The amount under a gift or a won prize; vipWord is "天会员" (gifts) or "天".
std::string AmountText(const trelon::TGD_GOODS_ITEM& goods, const char* vipWord);

}  // namespace lottery

class CLotteryItem : public engine::Sprite {
 public:
  ENGINE_CREATE_FUNC(CLotteryItem)
  bool init() override;
  // The prize picture of field 5 and, for a big prize, its badge.
  virtual void setData(const trelon::TGD_GOODS_ITEM& goods);
  engine::Sprite* getPicture() const { return m_pPicture; }
  engine::Sprite* getBadge() const { return m_pBadge; }

 protected:
  void clearPicture();
  engine::Sprite* m_pPicture = nullptr;
  engine::Sprite* m_pBadge = nullptr;
};

class CDaySp : public engine::Sprite {
 public:
  static CDaySp* create(int32_t day);
  virtual bool init(int32_t day);

 private:
  using engine::Sprite::init;
};

class CLotteryItemEx : public CLotteryItem {
 public:
  ENGINE_CREATE_FUNC(CLotteryItemEx)
  void setData(const trelon::TGD_GOODS_ITEM& goods) override { setData(goods, false, false); }
  void setData(const trelon::TGD_GOODS_ITEM& goods, bool canTake, bool taken);
  bool canTake() const { return m_pCanTake != nullptr; }
  bool taken() const { return m_pTaken != nullptr; }
  engine::LabelTTF* getAmount() const { return m_pAmount; }

 private:
  void clearMarks();
  engine::LabelTTF* m_pAmount = nullptr;
  CDaySp* m_pDay = nullptr;
  engine::Sprite* m_pCanTake = nullptr;
  engine::Sprite* m_pTaken = nullptr;
};

class CLotteryItemWithText : public CLotteryItem {
 public:
  ENGINE_CREATE_FUNC(CLotteryItemWithText)
  void setData(const trelon::TGD_GOODS_ITEM& goods) override;
  engine::LabelTTF* getAmount() const { return m_pAmount; }

 private:
  engine::LabelTTF* m_pAmount = nullptr;
};

class CLotteryPrize : public KeyBackLayerT<engine::LayerColor> {
 public:
  static CLotteryPrize* create(const trelon::TGD_GOODS_LIST& won);
  virtual bool init(const trelon::TGD_GOODS_LIST& won);
  void setCallback(const std::function<void()>& callback) { m_callback = callback; }
  void onCloseEvent();
  bool onTouchBegan(engine::Touch*, engine::Event*) override { return true; }
  void onBackKeyClicked() override {}

 private:
  using engine::LayerColor::init;
  std::function<void()> m_callback;
};
