/*
 * Lays out one row per price tier in a scrolling list and turns a pay button's index back into the
 * tier's amounts. The same index j links kTiers, the row position and m_pPay, so the table order
 * decides both the layout and what is paid.
 */
#include "ShopLayer.h"

#include "GameEngine/IAgent.h"
#include "UI/Button.h"
#include "util/StringFormat.h"

using engine::Point;

// The first number names the tier's pictures and is the first payment argument; the second is the
// last argument. The order runs from the bottom row up.
const std::pair<int, int> CShopLayer::kTiers[kTierCount] = {{300, 300}, {100, 100}, {50, 50},
                                                            {20, 20},   {10, 10},   {5, 5}};

bool CShopLayer::init() {
  if (!initFrame("shop/shop_title.png")) return false;
  const engine::Size win = LobbyWinSize();
  const float s = LobbyScale();
  engine::Layer* list = engine::Layer::create();
  list->setAnchorPoint(Point(0, 0));
  list->setScale(s);
  // Six rows of 150 make 900; a new tier needs this height raised as well. Row 0 (300) starts at y
  // = 0 and row 5 (5) at y = 750.
  list->setContentSize(engine::Size(win.width, 900));
  for (int j = 0; j < kTierCount; ++j) {
    const float y = 150.0f * j;
    const int price = kTiers[j].first;
    if (engine::Sprite* frame = AddPicture(list, "shop/icon_bg.png", Point(0, y), 1)) {
      frame->setAnchorPoint(Point(0, 0.5f));
    }
    const std::string detail = Kestov::string_format2_t("shop/detail%d.png", price);
    if (engine::Sprite* picture = AddPicture(list, detail.c_str(), Point(60, y + 105), 1)) {
      picture->setAnchorPoint(Point(0, 0.5f));
    }
    const std::string pay = Kestov::string_format2_t("shop/pay%d.png", price);
    m_pPay[j] = AddButton(list, pay.c_str(), Point(580, y + 85), 1, [this, j] { OnPayClick(j); });
  }
  m_pScroll = engine::ScrollView::create(engine::Size(1024 * s, 668 * s), list);
  m_pScroll->setDirection(engine::ScrollView::Direction::VERTICAL);
  m_pScroll->setBounceable(true);
  m_pScroll->setTouchEnabled(true);
  m_pScroll->setPosition(Point(win.width / 2 - 180 * s, 0));
  m_pContentLayer->addChild(m_pScroll);
  // Opens at the top, on the cheapest tier: with a scale of 1 the 900 high list is shifted by 668
  // - 900 = -232.
  m_pScroll->setContentOffset(m_pScroll->minContainerOffset());
  if (engine::Sprite* girl =
          AddPicture(m_pContentLayer, "vip/girl.png", Point(win.width / 2 - 140 * s, 0), s)) {
    girl->setAnchorPoint(Point(1, 0));
  }
  return true;
}

void CShopLayer::OnPayClick(int tier) {
  // The index is checked because the method is public and reads the table with it. Tier 2, for
  // example, pays (50, 1, 50).
  if (tier < 0 || tier >= kTierCount) return;
  IAgent::sharedAgent()->GoPay(kTiers[tier].first, 1, kTiers[tier].second);
}
