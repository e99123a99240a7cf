/*
 * Plays the banner for a mahjong operation. init chooses an image set by type, CreateAni stacks
 * four sprites and gives each its own timeline, and a separate action on the banner itself ends
 * the show through OnAniFinished. The finish callback is read only at that point, so it may still
 * be set after init.
 */
#include "BaseMJEffect.h"

#include "util/StringFormat.h"
#include "engine/Action.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"

using namespace engine;

namespace {

FiniteTimeAction* Seq(std::vector<FiniteTimeAction*> steps) { return Sequence::create(steps); }

}  // namespace

// Compares whole values, not single bits, so a combination such as 8 + 16 = 24 gives -1. The three
// chi values share one banner, and so do the three gang values.
int BaseMJEffect::TypeForOperation(int op, bool ting, bool xiao) {
  switch (op) {
    case 1:
    case 2:
    case 4:
      return Chi;
    case 8:
      return Peng;
    case 16:
    case 32:
    case 64:
      return Gang;
    case 128:
      return Hu;
    case 256:
      return ting ? Ting : -1;
    case 512:
      return xiao ? Xiao : -1;
    default:
      return -1;
  }
}

bool BaseMJEffect::init() {
  if (!Sprite::init()) return false;
  static const char* const kPatterns[6] = {
      "game/common/mahjong/Effect/Chi%d.png",  "game/common/mahjong/Effect/Peng%d.png",
      "game/common/mahjong/Effect/Gang%d.png", "game/common/mahjong/Effect/Hu%d.png",
      "game/common/mahjong/Effect/Ting%d.png", "game/common/mahjong/Effect/Xiao%d.png"};
  // The bounds keep the index inside kPatterns; a further built-in type needs both a new pattern
  // and a higher limit.
  if (type_ >= 0 && type_ <= 5) {
    CreateAni(kPatterns[type_]);
  } else {
    ProcessEffect(type_);
  }
  return true;
}

void BaseMJEffect::ProcessEffect(int) {}

void BaseMJEffect::CreateAni(const char* pattern) {
  Sprite* frames[4];
  for (int i = 0; i < 4; ++i) {
    // The image files count from 1, so frame 0 of a chi loads Chi1.png.
    frames[i] = Sprite::create(Kestov::string_format2_t(pattern, i + 1));
    // An empty sprite takes the place of a missing image, because the timelines below use all four
    // pointers unchecked.
    if (frames[i] == nullptr) frames[i] = Sprite::create();
    frames[i]->setScale(1.6f);
    frames[i]->setPosition(Point(0, 0));
    addChild(frames[i]);
  }
  // Spawn runs its tracks side by side, so the delay at the head of each Seq counts from the
  // banner's start. This frame dims by 0.175 s, returns at 0.35 s and is gone at 0.35 + 0.035 +
  // 0.14 + 0.14 = 0.665 s.
  frames[0]->runAction(Spawn::create(std::vector<FiniteTimeAction*>{
      ScaleTo::create(0.035f, 2.0f), Seq({DelayTime::create(0.035f), FadeTo::create(0.14f, 47)}),
      Seq({DelayTime::create(0.35f), ScaleTo::create(0.035f, 2.2f), ScaleTo::create(0.07f, 0.5f),
           ScaleTo::create(0.07f, 1.0f)}),
      Seq({DelayTime::create(0.35f), FadeIn::create(0.035f), DelayTime::create(0.14f),
           FadeOut::create(0.14f)})}));
  // This frame stays visible longest, until 0.91 + 0.105 = 1.015 s.
  frames[1]->runAction(Spawn::create(std::vector<FiniteTimeAction*>{
      ScaleTo::create(0.035f, 2.0f),
      Seq({DelayTime::create(0.385f), ScaleTo::create(0.07f, 0.5f), ScaleTo::create(0.07f, 1.0f)}),
      Seq({DelayTime::create(0.91f), FadeOut::create(0.105f)})}));
  // Two appearances: out by 0.21 s, back from 0.35 s, then down to half opacity until 0.805 s,
  // where the zero-length fade hides it at once.
  frames[2]->runAction(Spawn::create(std::vector<FiniteTimeAction*>{
      Seq({ScaleTo::create(0.035f, 2.2f), ScaleTo::create(0.14f, 1.72f)}),
      Seq({DelayTime::create(0.07f), FadeOut::create(0.14f)}),
      Seq({DelayTime::create(0.35f), ScaleTo::create(0.035f, 2.2f), ScaleTo::create(0.07f, 0.5f),
           ScaleTo::create(0.07f, 1.0f), ScaleTo::create(0.28f, 1.2f)}),
      Seq({DelayTime::create(0.35f), FadeIn::create(0.035f), DelayTime::create(0.07f),
           FadeTo::create(0.35f, 127), FadeOut::create(0)})}));
  frames[3]->runAction(Spawn::create(std::vector<FiniteTimeAction*>{
      ScaleTo::create(0.035f, 2.0f), Seq({DelayTime::create(0.07f), FadeOut::create(0)}),
      Seq({DelayTime::create(0.385f), ScaleTo::create(0.07f, 0.5f), ScaleTo::create(0.07f, 1.0f)}),
      Seq({DelayTime::create(0.35f), FadeIn::create(0.035f), DelayTime::create(0.14f),
           FadeOut::create(0)})}));
  // The 1.4 s must stay longer than the longest track, 1.015 s, or the banner would vanish before
  // its frames have finished.
  runAction(Sequence::create(DelayTime::create(1.4f), CallFunc::create([this] { OnAniFinished(); })));
}

void BaseMJEffect::OnAniFinished() {
  if (finish_) finish_();
  // Comes last because leaving the parent may release the banner; no member may be touched after
  // it.
  removeFromParent();
}
