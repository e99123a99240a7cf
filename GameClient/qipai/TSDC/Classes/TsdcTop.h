// TSDC::CTsdcTop: the Tangshan centre bar: the base score (shown doubled, as the
// lobby shows this game's base), the multiple and, for a moment, the multiple a
// declaring stage brings. It has no buttons and raises no events.
#pragma once

#include <string>

#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Node.h"

namespace TSDC {

class CTsdcTop : public engine::Layer {
 public:
  ENGINE_CREATE_FUNC(CTsdcTop)
  bool init() override;

  virtual void reset();
  // Shows twice the given base score.
  virtual void SetBaseScore(int score);
  virtual void SetMultiple(int multiple);
  // ":n" grows to twice its size in 0.2 s, fades out in 1 s, then hides.
  virtual void SetStageMultiple(int multiple);
  void UnshowStageMult(engine::Node* node);

  const std::string& GetBaseScoreText() const { return m_baseScore->getString(); }
  const std::string& GetMultipleText() const { return m_multiple->getString(); }
  engine::LabelAtlas* GetStageMultiple() const { return m_stageMultiple; }

 private:
  engine::LabelAtlas* m_baseScore = nullptr;
  engine::LabelAtlas* m_multiple = nullptr;
  engine::LabelAtlas* m_stageMultiple = nullptr;
};

}  // namespace TSDC
