// BaseMJEffect: the banner played when a player chis, pengs, gangs, wins,
// declares ting or declares xiao. Types 0..5 play four frames over 1.4 s and
// then remove the banner (OnAniFinished, after the finish callback); any other
// type is left whole to the rule set's ProcessEffect. Its timeline runs on the
// engine's frame clock.
#pragma once

#include <functional>

#include "MJCreate.h"
#include "engine/Sprite.h"

class BaseMJEffect : public engine::Sprite {
 public:
  enum EffType { Chi = 0, Peng = 1, Gang = 2, Hu = 3, Ting = 4, Xiao = 5 };

  explicit BaseMJEffect(int type) : type_(type) {}
  bool init() override;
  virtual void ProcessEffect(int type);
  void OnAniFinished();

  void SetFinishCallback(const std::function<void()>& callback) { finish_ = callback; }
  int GetEffType() const { return type_; }
  // The operation bits of a notice to a banner type; -1 for no banner. Ting
  // (256) and xiao (512) have theirs only in a rule set that declares them.
  static int TypeForOperation(int op, bool ting = false, bool xiao = false);

 protected:
  void CreateAni(const char* pattern);

  int type_;
  std::function<void()> finish_;
};
