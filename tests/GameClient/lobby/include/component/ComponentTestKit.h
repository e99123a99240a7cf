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

namespace componenttest {

template <class T>
void CollectAll(engine::Node* root, std::vector<T*>& out) {
  if (!root) return;
  if (T* hit = dynamic_cast<T*>(root)) out.push_back(hit);
  for (engine::Node* child : root->getChildren()) CollectAll<T>(child, out);
}

template <class T>
std::vector<T*> FindAll(engine::Node* root) {
  std::vector<T*> out;
  CollectAll<T>(root, out);
  return out;
}

inline engine::Scene* Scene() { return engine::Director::getInstance()->getRunningScene(); }

// The texts of every label under root, in tree order.
inline std::vector<std::string> Texts(engine::Node* root) {
  std::vector<std::string> texts;
  for (engine::LabelTTF* label : FindAll<engine::LabelTTF>(root)) texts.push_back(label->getString());
  return texts;
}

inline bool HasText(engine::Node* root, const std::string& text) {
  for (const std::string& t : Texts(root)) {
    if (t == text) return true;
  }
  return false;
}

// The texts of the message boxes on the running scene.
inline std::vector<std::string> DialogTexts() {
  std::vector<std::string> texts;
  for (CTipDialog* dialog : FindAll<CTipDialog>(Scene())) texts.push_back(dialog->getLabel()->getString());
  return texts;
}

inline std::vector<std::string> ToastTexts() {
  std::vector<std::string> texts;
  for (CToast* toast : FindAll<CToast>(Scene())) {
    for (const std::string& t : Texts(toast)) texts.push_back(t);
  }
  return texts;
}

inline size_t WaitingLayers() { return FindAll<CWaitingLayer>(Scene()).size(); }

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
