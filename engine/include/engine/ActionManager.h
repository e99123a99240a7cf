// ActionManager: runs the actions of every node, once per frame, before the
// scheduler's updates.
//
// Targets are stepped in the order they first received an action, each
// target's actions in the order they were added. A target is retained while
// it has actions; each action is retained while it runs and during its step.
// An action that finishes is stopped (`stop`) and removed; one removed early
// (stopAction, stopAllActions, cleanup) is dropped without `stop`. Actions
// added during the manager's own update get their first step next frame.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/Action.h"
#include "engine/Ref.h"

namespace engine {

class ActionManager : public Ref {
 public:
  ActionManager();
  ~ActionManager() override;

  void addAction(Action* action, Node* target, bool paused);
  void removeAllActions();
  void removeAllActionsFromTarget(Node* target);
  void removeAction(Action* action);
  void removeActionByTag(int tag, Node* target);
  Action* getActionByTag(int tag, Node* target) const;
  unsigned int numberOfRunningActionsInTarget(Node* target) const;
  void pauseTarget(Node* target);
  void resumeTarget(Node* target);
  bool isTargetPaused(Node* target) const;
  std::size_t targetCount() const;

  void update(float dt) override;

 private:
  struct Element;
  Element* find(Node* target) const;
  void purge();
  std::vector<std::unique_ptr<Element>> elements_;
  std::unordered_map<Node*, Element*> index_;
  bool updating_ = false;
  bool needsPurge_ = false;
};

}  // namespace engine
