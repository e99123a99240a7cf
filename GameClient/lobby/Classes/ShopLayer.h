// CShopLayer: the recharge offers. Six price tiers, read from the top 5, 10,
// 20, 50, 100 and 300; a tier's pay button hands (a, 1, b) of its tier to the
// host's payment.
#pragma once

#include <utility>

#include "LobbyPanel.h"

class CShopLayer : public CLobbyFullPanel {
 public:
  static constexpr int kTierCount = 6;
  static const std::pair<int, int> kTiers[kTierCount];

  ENGINE_CREATE_FUNC(CShopLayer)
  bool init() override;
  void OnPayClick(int tier);

  engine::ScrollView* GetScrollView() const { return m_pScroll; }
  CButton* GetPayButton(int tier) const { return m_pPay[tier]; }

 private:
  engine::ScrollView* m_pScroll = nullptr;
  CButton* m_pPay[kTierCount] = {};
};
