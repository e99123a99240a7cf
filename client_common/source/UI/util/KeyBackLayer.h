// KeyBackLayerT<Base>: a layer that takes the back key only while it is the
// top-most registered back-key layer.
//
// The layer registers from construction to destruction, whatever its place in
// the scene graph, and turns the engine's keypad on for itself. The engine
// calls the back-key callback of every keypad layer; only the registry's top
// item reacts, through onBackKeyClicked (default: leave the parent).
#pragma once

#include "UI/util/TopItemRegistry.h"
#include "engine/Keypad.h"
#include "engine/Layer.h"

template <class Base>
class KeyBackLayerT : public Base {
 public:
  KeyBackLayerT() {
    KeyBackLayerT_addItem(this);
    this->setKeypadEnabled(true);
  }
  ~KeyBackLayerT() override { KeyBackLayerT_removeItem(this); }

  virtual void onBackKeyClicked() { this->removeFromParentAndCleanup(true); }

  void keyBackClicked() override {
    if (KeyBackLayerT_getTopItem() == this) onBackKeyClicked();
  }
};
