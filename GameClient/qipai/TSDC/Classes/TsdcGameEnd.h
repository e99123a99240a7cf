// TSDC::CTsdcGameEnd: the modal panel at the end of a Tangshan game: the result
// rows of the exported layout "game/tsdc/gameEnd/GameEnd_1.csb" (found by child
// names, see SetGameEnd), the win, draw or lose armature, each view's gold change
// floating up by its seat, and four buttons (share, back, change table, continue)
// reported through one callback.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Armature.h"
#include "engine/Layer.h"
#include "engine/Touch.h"
#include "engine/Types.h"
#include "engine/extensions.h"

namespace TSDC {

// What the table hands to the panel. Rows (nickNames, golds, labels, results) are
// in finishing order; goldsByView by view id. Labels: 1 全歼, 2 半歼, 3 投降, -1
// none; results: 1 won, 0 draw, -1 lost (not shown).
struct GameEndData {
  std::string nickNames[4];
  int32_t golds[4] = {0, 0, 0, 0};
  int32_t goldsByView[4] = {0, 0, 0, 0};
  int32_t labels[4] = {-1, -1, -1, -1};
  int32_t results[4] = {0, 0, 0, 0};
};

class CTsdcGameEnd : public engine::LayerColor {
 public:
  enum EventType { EVENT_CONTINUE = 0, EVENT_BACK = 1, EVENT_CHANGE_TABLE = 2, EVENT_SHARE = 3 };
  enum ResultKind { RESULT_NONE = -1, RESULT_WIN = 0, RESULT_DRAW = 1, RESULT_LOSE = 2 };
  typedef std::function<void(EventType)> Callback;

  ENGINE_CREATE_FUNC(CTsdcGameEnd)
  bool init() override;

  // localResult: the local row's result, 255 when the local player has no row (a
  // win is shown then).
  void SetGameEnd(const GameEndData& data, int localResult, const Callback& callback);
  void OnShowResultAni();
  void animationEvent(engine::Armature* armature, engine::MovementEventType type, const std::string& name);

  void OnShareClick();
  void OnBackClick();
  void OnChangeTableClick();
  void OnContinueClick();

  // A modal panel: every touch that reaches it while shown is claimed.
  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

  int GetResultKind() const { return m_result; }
  engine::ui::Widget* GetRoot() const { return m_root; }

 private:
  void Raise(EventType type);
  void FillRow(int row, const GameEndData& data);
  engine::Armature* AddArmature(const char* file, const char* name, const engine::Point& at);

  Callback m_callback;
  engine::ui::Widget* m_root = nullptr;
  int m_result = RESULT_NONE;
};

}  // namespace TSDC
