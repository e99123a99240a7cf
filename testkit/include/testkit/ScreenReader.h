// Reading what the screen shows, off the scene graph: the nodes of a type under
// a root, the texts of its labels, the message boxes, toasts and waiting layers
// on the running scene.
#pragma once

#include <string>
#include <vector>

#include "engine/engine.h"

namespace testkit {

template <class T>
void CollectAll(engine::Node* root, std::vector<T*>& out) {
  if (!root) return;
  if (T* hit = dynamic_cast<T*>(root)) out.push_back(hit);
  for (engine::Node* child : root->getChildren()) CollectAll<T>(child, out);
}

// Every node of type T under root (root included), in tree order.
template <class T>
std::vector<T*> FindAll(engine::Node* root) {
  std::vector<T*> out;
  CollectAll<T>(root, out);
  return out;
}

// The running scene, or null.
engine::Scene* RunningScene();
// The texts of every label under root (the running scene when null), in tree order.
std::vector<std::string> Texts(engine::Node* root = nullptr);
bool HasText(const std::string& text, engine::Node* root = nullptr);
// The texts of the message boxes, and of the toasts, on the running scene.
std::vector<std::string> DialogTexts();
std::vector<std::string> ToastTexts();
// How many waiting layers the running scene shows.
size_t WaitingLayers();

}  // namespace testkit
