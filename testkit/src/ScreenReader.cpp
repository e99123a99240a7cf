/*
 * Reads the texts on the screen out of the running scene's node tree, searched anew on each call.
 * Texts gathers the label strings under a node, and HasText and ToastTexts build on it.
 */
#include "testkit/ScreenReader.h"

#include "UI/TipDialog.h"
#include "UI/Toast.h"
#include "UI/WaitingLayer.h"

namespace testkit {

engine::Scene* RunningScene() { return engine::Director::getInstance()->getRunningScene(); }

std::vector<std::string> Texts(engine::Node* root) {
  std::vector<std::string> texts;
  // A null root stands for the whole running scene.
  for (engine::LabelTTF* label : FindAll<engine::LabelTTF>(root ? root : RunningScene())) {
    texts.push_back(label->getString());
  }
  return texts;
}

bool HasText(const std::string& text, engine::Node* root) {
  for (const std::string& t : Texts(root)) {
    // Only the whole string counts: a label with a longer text around it is no match.
    if (t == text) return true;
  }
  return false;
}

std::vector<std::string> DialogTexts() {
  std::vector<std::string> texts;
  for (CTipDialog* dialog : FindAll<CTipDialog>(RunningScene()))
    texts.push_back(dialog->getLabel()->getString());
  return texts;
}

std::vector<std::string> ToastTexts() {
  std::vector<std::string> texts;
  for (CToast* toast : FindAll<CToast>(RunningScene())) {
    for (const std::string& t : Texts(toast)) texts.push_back(t);
  }
  return texts;
}

size_t WaitingLayers() { return FindAll<CWaitingLayer>(RunningScene()).size(); }

}  // namespace testkit
