// The cannons of the four chairs: PaoNode is one cannon (placement by view,
// size display, the local player's size buttons, recoil and muzzle flashes);
// PaoManager keeps them by view and follows the bus (seats, sizes, shots).
#pragma once

#include <array>
#include <cstdint>

#include "engine/Action.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/Types.h"
#include "engine/extensions.h"
#include "util/EventDispatcher.h"

class CButton;

namespace Fish {

class GameTable;

class PaoNode : public engine::Node {
 public:
  static PaoNode* create(int chair);
  ~PaoNode() override;

  bool init(int chair);
  void setSize(int size, bool animate);
  // Turns the barrel to angle degrees (clockwise, 0 straight up).
  void rotate(int angle);
  void fire(int angle);
  // The barrel's position in world space: where shots leave from.
  engine::Point getOriginPosition() const;
  // Raises bus 50 unless a request went less than 300 ms ago (wall clock).
  void requestAdjustSize(int size);
  void onClickedMinus();
  void onClickedPlus();

  int chair() const { return m_chair; }
  int size() const { return m_size; }
  engine::Node* barrel() const { return m_barrel; }
  engine::Sprite* image() const { return m_image; }
  engine::LabelAtlas* sizeLabel() const { return m_sizeLabel; }
  CButton* minusButton() const { return m_minus; }
  CButton* plusButton() const { return m_plus; }

  // The cannon image of a size: 1 below 50, 2 up to 499, 3 from 500.
  static int imageLevel(int size);
  // Where the cannon of a view stands on a W x H table.
  static engine::Point placeOf(int view, float width, float height);

 private:
  int m_chair = -1;
  int m_size = 0;
  engine::Node* m_barrel = nullptr;
  engine::Sprite* m_image = nullptr;
  engine::Sprite* m_sizeFrame = nullptr;
  engine::LabelAtlas* m_sizeLabel = nullptr;
  CButton* m_minus = nullptr;
  CButton* m_plus = nullptr;
  int64_t m_lastRequest = 0;
  engine::Action* m_recoil = nullptr;  // retained
};

class PaoManager {
 public:
  explicit PaoManager(GameTable* table);
  ~PaoManager();
  PaoManager(const PaoManager&) = delete;
  PaoManager& operator=(const PaoManager&) = delete;

  PaoNode* getPao(int chair) const;
  engine::Point getPaoPosition(int chair) const;

 private:
  void onEnterTable();
  void onPlayerEnter(int64_t chair);
  void onPlayerLeave(int64_t chair);
  void onAdjustPaoSizeNotify(int64_t chair, int64_t animate);
  void onFireNotify(int64_t message);
  void remove(int view);

  Kestov::WeakHost m_host;
  GameTable* m_table;
  std::array<PaoNode*, 4> m_paos{};  // by view
};

}  // namespace Fish
