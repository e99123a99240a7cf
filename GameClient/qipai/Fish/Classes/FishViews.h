// The table's views that are not fish, bullets or cannons: the stage
// backgrounds and their wave, the player panels and empty-seat markers, the
// big-win tray, the flying coins and gain numbers, and the shake.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "UI/util/OrderedTouchNode.h"
#include "engine/ClippingNode.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/Types.h"
#include "engine/extensions.h"
#include "util/EventDispatcher.h"

namespace Fish {

class GameTable;

class StageManager {
 public:
  explicit StageManager(GameTable* table);
  ~StageManager();
  StageManager(const StageManager&) = delete;
  StageManager& operator=(const StageManager&) = delete;

  // The background of a stage, scaled to the table's height; null when the
  // picture is missing.
  engine::Sprite* createBackground(int stage);
  void onChangeStageNotify(int64_t stage);
  void showAnimation(engine::Sprite* old);

  engine::Sprite* background() const { return m_background; }
  int notices() const { return m_notices; }

 private:
  Kestov::WeakHost m_host;
  GameTable* m_table;
  engine::Sprite* m_background = nullptr;
  int m_notices = 0;
};

class PlayerPanel : public ClickEventNodeT<engine::Node, 0> {
 public:
  static PlayerPanel* create(GameTable* table, int chair);
  bool init(GameTable* table, int chair);
  void setName(const std::string& name);
  void setVip(int level);
  void setHead(const std::string& head);
  void setGold(int gold);
  void onClicked() override;

  int chair() const { return m_chair; }
  engine::LabelAtlas* goldLabel() const { return m_gold; }
  engine::LabelTTF* nameLabel() const { return m_name; }
  engine::Sprite* vipBadge() const { return m_vip; }

  // Where a panel of that size stands at a view on a W x H table.
  static engine::Point placeOf(int view, const engine::Size& panel, float width, float height);

 private:
  int m_chair = -1;
  engine::ClippingNode* m_head = nullptr;
  engine::Sprite* m_vip = nullptr;
  engine::LabelTTF* m_name = nullptr;
  engine::LabelAtlas* m_gold = nullptr;
};

class PlayerManager {
 public:
  explicit PlayerManager(GameTable* table);
  ~PlayerManager();
  PlayerManager(const PlayerManager&) = delete;
  PlayerManager& operator=(const PlayerManager&) = delete;

  PlayerPanel* panel(int view) const { return m_panels[static_cast<size_t>(view)]; }
  engine::Sprite* waiter(int view) const { return m_waiters[static_cast<size_t>(view)]; }

 private:
  void onEnterTable();
  void onPlayerEnter(int64_t chair);
  void onPlayerLeave(int64_t chair);
  void onGoldChanged(int64_t chair, int64_t gold);
  void addWaiter(int view);
  void removePanel(int view);
  void removeWaiter(int view);

  Kestov::WeakHost m_host;
  GameTable* m_table;
  std::array<PlayerPanel*, 4> m_panels{};
  std::array<engine::Sprite*, 4> m_waiters{};
};

struct BonusTray {
  static engine::Node* create(GameTable* table, int chair, int gold);
};

struct FlyingGold {
  struct Coin {
    float x = 0;
    float y = 0;
    bool gold = true;
    float delay = 0;
  };
  // The coins a capture throws from `from`: gold coins are a fifth of the coin
  // value, at most 20 in all, in one row below 7 coins, else two.
  static std::vector<Coin> layout(const engine::Point& from, int coinValue);
  static void createBatch(GameTable* table, int chair, const engine::Point& from, int coinValue, int gold);
  static void createOne(GameTable* table, const Coin& coin, const engine::Point& to);
  static void createNumber(GameTable* table, int chair, const engine::Point& from, int gold);
};

void effect_shakeNode(engine::Node* node, float delay);
void effect_shakeScreen(float delay);

}  // namespace Fish
