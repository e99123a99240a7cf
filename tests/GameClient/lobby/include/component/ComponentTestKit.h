// What the tests of the shared components read off the scene graph: nodes of a
// type under a root, the texts of the message boxes and toasts on the running
// scene, and a click on a button.
#pragma once

#include <string>
#include <vector>

#include "UI/Button.h"
#include "UI/TipDialog.h"
#include "UI/Toast.h"
#include "UI/WaitingLayer.h"
#include "engine/engine.h"
#include "testkit/ScreenReader.h"

namespace componenttest {

using testkit::CollectAll;
using testkit::DialogTexts;
using testkit::FindAll;
using testkit::ToastTexts;
using testkit::WaitingLayers;

inline engine::Scene* Scene() { return testkit::RunningScene(); }

// The texts of every label under root, in tree order (none under a null root).
inline std::vector<std::string> Texts(engine::Node* root) {
  return root ? testkit::Texts(root) : std::vector<std::string>{};
}

inline bool HasText(engine::Node* root, const std::string& text) {
  return root && testkit::HasText(text, root);
}

// Sends a click to the button, as a tap on it would.
inline void Click(CButton* button) { button->_callFunc(CButton::BtEvent_ReleasedInside); }

// The first button under root showing the picture.
inline CButton* ButtonShowing(engine::Node* root, const std::string& picture) {
  for (CButton* button : FindAll<CButton>(root)) {
    if (button->getNormalSprite() && button->getNormalSprite()->getTextureSource() == picture) return button;
  }
  return nullptr;
}

}  // namespace componenttest
