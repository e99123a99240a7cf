// Knock-out match rooms: the match board with its countdown and the award
// dialog shown when the player is knocked out. The layer follows MyKmatch
// through the bus (80 state, 81 out); the countdown runs on the wall clock's
// whole seconds and is resynchronised when the store's seconds differ by 2 or
// more.
#pragma once

#include <cstdint>
#include <string>

#include "UI/util/OrderedTouchNode.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "protocol/trelon_messages.h"
#include "util/EventDispatcher.h"

class CButton;

namespace Fish {

class GameTable;

class MatchLayer : public engine::Node {
 public:
  static MatchLayer* create(GameTable* table);
  explicit MatchLayer(GameTable* table);

  bool init() override;
  void update(float dt) override;
  void onStateChanged();
  void onBeOut(int64_t message);
  void updateScore();
  void showTime(int seconds);

  // "m:ss".
  static std::string timeText(int seconds);

  engine::Sprite* board() const { return m_board; }
  engine::LabelTTF* valueLabel() const { return m_value; }
  engine::LabelTTF* rankLabel() const { return m_rank; }
  engine::LabelAtlas* countdown() const { return m_countdown; }
  engine::Sprite* closingSign() const { return m_sign; }
  int secondsShown() const { return m_shown; }

 private:
  void removeAll();

  Kestov::WeakHost m_host;
  GameTable* m_table;
  int64_t m_lastSecond = 0;
  int m_shown = 0;
  engine::Sprite* m_board = nullptr;
  engine::LabelTTF* m_value = nullptr;
  engine::LabelTTF* m_rank = nullptr;
  engine::LabelAtlas* m_countdown = nullptr;
  engine::Sprite* m_sign = nullptr;
};

class DlgMatchAward : public OrderedTouchNodeT<engine::LayerColor> {
 public:
  static DlgMatchAward* createAndShow(GameTable* table, int zOrder, int rank,
                                      const trelon::TGD_MATCH_COIN_LIST& prizes);
  bool init(GameTable* table, int rank, const trelon::TGD_MATCH_COIN_LIST& prizes);
  bool hitTest(engine::Touch*) override { return true; }

  // The amount shown for a prize ("%g"), or empty for a currency not shown.
  static std::string prizeText(const std::string& currency, int amount);

  engine::Node* prizeRow() const { return m_row; }
  CButton* shareButton() const { return m_share; }
  CButton* leaveButton() const { return m_leave; }
  CButton* againButton() const { return m_again; }

 private:
  using engine::LayerColor::init;
  GameTable* m_table = nullptr;
  engine::Node* m_row = nullptr;
  CButton* m_share = nullptr;
  CButton* m_leave = nullptr;
  CButton* m_again = nullptr;
};

}  // namespace Fish
