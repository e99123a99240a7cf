/*
 * Lists the promotions held by the data storage, one picture row each with a logo and a text, and
 * passes a clicked row's address to the agent. Rows are laid out in unscaled units, and the list
 * layer alone carries the screen scale.
 */
#include "HuodongLayer.h"

#include "GameEngine/IAgent.h"
#include "GameEngine/IDataStorage.h"
#include "util/StringFormat.h"

using engine::Point;

std::string CHuodongItem::LogoFile(int32_t logo) {
  return Kestov::string_format2_t("huodong/huodong_item%d.png", logo >= 0 && logo <= 5 ? logo : 0);
}

CHuodongItem* CHuodongItem::create(const ACTIVITY_ITEM& activity) {
  using Init = bool (CHuodongItem::*)(const ACTIVITY_ITEM&);
  return engine::createWith<CHuodongItem>(static_cast<Init>(&CHuodongItem::init), activity);
}

bool CHuodongItem::init(const ACTIVITY_ITEM& activity) {
  // This sprite is loaded just for its height: half of it is an argument of initWithPicture, which
  // is called before the item has a picture of its own.
  engine::Sprite* probe = engine::Sprite::create("huodong/huodong_bg.png");
  const float half = probe ? probe->getContentSize().height / 2 : 0;
  if (!initWithPicture("huodong/huodong_bg.png", Vertical, half)) return false;
  m_url = activity.url;
  if (engine::Sprite* logo = AddPicture(this, LogoFile(activity.logo).c_str(), Point(50, 60), 1)) {
    logo->setAnchorPoint(Point(0, 0.5f));
  }
  AddText(this, activity.content, 26, Point(0, 0.5f), Point(300, 60), engine::Color3B(255, 255, 255));
  return true;
}

void CHuodongItem::onClick() { IAgent::sharedAgent()->OnOpenURL(m_url.c_str()); }

bool CHuodongLayer::init() {
  if (!initFrame("huodong/huodong_title.png")) return false;
  const engine::Size win = LobbyWinSize();
  const float s = LobbyScale();
  engine::Layer* list = engine::Layer::create();
  list->setAnchorPoint(Point(0, 0));
  list->setScale(s);
  const auto& activities = IDataStorage::shareDataStorage()->getActivityList();
  for (size_t i = 0; i < activities.size(); ++i) {
    CHuodongItem* item = CHuodongItem::create(activities[i]);
    // Positions come from the index, so a row that fails leaves a gap and the others keep their
    // places.
    if (!item) continue;
    item->setPosition(Point(win.width / 2, 90 + 150.0f * i));
    list->addChild(item);
  }
  // Three rows sit at 90, 240 and 390 in a height of 480, which leaves 90 above the last centre as
  // below the first.
  list->setContentSize(engine::Size(win.width, 30 + 150.0f * activities.size()));
  m_pScroll = engine::ScrollView::create(engine::Size(win.width, 668 * s), list);
  m_pScroll->setDirection(engine::ScrollView::Direction::VERTICAL);
  m_pScroll->setBounceable(true);
  m_pScroll->setTouchEnabled(true);
  m_pScroll->setPosition(Point(0, 0));
  m_pContentLayer->addChild(m_pScroll);
  m_pScroll->setContentOffset(m_pScroll->minContainerOffset());
  return true;
}
