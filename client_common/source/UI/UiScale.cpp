/*
 * Keeps one provider for the whole program in a function-local static, built on first use, and
 * asks it on each ScreenScale call, so a changed scale is picked up at once.
 */
#include "UI/UiScale.h"

#include <algorithm>
#include <utility>

#include "engine/engine.h"

namespace uikit {
namespace {

ScreenScaleProvider& providerSlot() {
  static ScreenScaleProvider provider;
  return provider;
}

}  // namespace

void SetScreenScaleProvider(ScreenScaleProvider provider) { providerSlot() = std::move(provider); }

float ScreenScale() {
  const ScreenScaleProvider& provider = providerSlot();
  if (provider) return provider();
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  return std::min(win.width, win.height) / 768.0f;
}

}  // namespace uikit
