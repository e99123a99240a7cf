// One player's panel on the ZedIdeDer table: head, name, gold, the three
// leader icons with their dead crosses, and the turn countdown (a number over
// the head and a ring running out). 174 x 238, anchored at its bottom middle.
// A tap on the head raises EventD 32 with the node's view id.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/Types.h"
#include "engine/extensions.h"

class ITablePlayer;
class IUser;

namespace ZedIdeDer {

class PlayerNode : public engine::Node, public engine::TouchDelegate {
 public:
  static PlayerNode* create();

  void reset(ITablePlayer* player);
  // The local user, at view 0.
  void reset(IUser* localUser);
  void setName(const std::string& name, bool vip);
  void setHead(const std::string& url);
  void setVip(bool vip);
  void setGold(int64_t gold);
  void showCountdown(float seconds);
  void hideCountdown();
  void clear();
  // arm 1 army, 2 navy, 3 air; any other is refused (logged).
  void markDeadOfLeader(int arm);
  engine::Point getLeaderIconPosition(int arm) const;
  // The head frame's centre in world space.
  engine::Point getHeadPosition() const;
  bool hitHead(engine::Touch* touch) const;

  // "%d", "%d,%04d" from 10000, "%d万" above 999999.
  static std::string GoldText(int64_t gold);

  int viewId() const { return m_viewId; }
  void setViewId(int view) { m_viewId = view; }
  engine::Sprite* headFrame() const { return m_headFrame; }
  const std::string& nameText() const { return m_nameText; }
  const std::string& goldText() const { return m_goldText; }
  bool isLeaderMarkedDead(int arm) const { return arm >= 1 && arm <= 3 && m_cross[arm - 1] != nullptr; }
  bool hasVipSign() const { return m_vipSign != nullptr; }
  bool isCountingDown() const { return m_counting; }
  float remaining() const { return m_remaining; }
  int shownNumber() const { return m_shownNumber; }
  engine::Node* numberNode() const { return m_number; }

  void onEnter() override;
  void onExit() override;
  void update(float dt) override;
  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

 private:
  bool init() override;
  void updateCountdownNumber(int n);

  int m_viewId = 0;
  engine::Sprite* m_headFrame = nullptr;
  engine::Sprite* m_leaders[3] = {nullptr, nullptr, nullptr};
  engine::Sprite* m_cross[3] = {nullptr, nullptr, nullptr};
  engine::Node* m_head = nullptr;
  engine::Sprite* m_vipSign = nullptr;
  engine::LabelTTF* m_name = nullptr;
  std::string m_nameText;
  engine::LabelTTF* m_gold = nullptr;
  std::string m_goldText;
  engine::Node* m_number = nullptr;
  int m_shownNumber = -1;
  float m_total = 0;
  float m_remaining = 0;
  bool m_counting = false;
  engine::ProgressTimer* m_ring = nullptr;
};

}  // namespace ZedIdeDer
