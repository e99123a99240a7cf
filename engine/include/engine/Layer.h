// Layers: window-sized nodes that take touches and keys.
//
// A layer is anchored at (0.5, 0.5) with the anchor ignored for its position
// (so its lower-left corner is at its position) and has the window size.
// Touch-enabled layers register with the touch dispatcher in onEnter, before
// their children enter (so children registered at the same priority are
// asked first), and unregister in onExit; keypad-enabled layers likewise with
// the keypad dispatcher. One-by-one mode registers a targeted delegate that
// swallows the touches it claims.
#pragma once

#include "engine/Keypad.h"
#include "engine/Node.h"
#include "engine/Touch.h"

namespace engine {

enum class TouchMode { AllAtOnce = 0, OneByOne = 1 };

class Layer : public Node, public TouchDelegate, public KeypadDelegate {
 public:
  ENGINE_CREATE_FUNC(Layer)
  Layer();
  bool init() override;

  virtual void setTouchEnabled(bool enabled);
  bool isTouchEnabled() const { return touchEnabled_; }
  virtual void setTouchMode(TouchMode mode);
  TouchMode getTouchMode() const { return touchMode_; }
  virtual void setTouchPriority(int priority);
  int getTouchPriority() const { return touchPriority_; }
  // Whether a claimed touch is swallowed in one-by-one mode (true by default).
  virtual void setSwallowsTouches(bool swallows);
  bool isSwallowsTouches() const { return swallowsTouches_; }
  // Registers with the dispatcher according to the mode; override to change
  // how the layer registers.
  virtual void registerWithTouchDispatcher();
  virtual void unregisterWithTouchDispatcher();

  virtual void setKeypadEnabled(bool enabled);
  bool isKeypadEnabled() const { return keypadEnabled_; }
  void keyBackClicked() override {}
  void keyMenuClicked() override {}

  // Default handlers: a touch-enabled layer claims every touch unless it
  // overrides onTouchBegan.
  bool onTouchBegan(Touch* touch, Event* event) override;

  void onEnter() override;
  void onExit() override;
  const char* typeName() const override { return "Layer"; }

 protected:
  // Registers again after a change of mode or swallowing while on the stage.
  void reregister();
  bool touchEnabled_ = false;
  bool keypadEnabled_ = false;
  bool swallowsTouches_ = true;
  bool touchRegistered_ = false;
  bool keypadRegistered_ = false;
  TouchMode touchMode_ = TouchMode::AllAtOnce;
  int touchPriority_ = 0;
};

// The layer "with colour and opacity"; every node has both here.
class LayerRGBA : public Layer {
 public:
  ENGINE_CREATE_FUNC(LayerRGBA)
  const char* typeName() const override { return "LayerRGBA"; }
};

// A layer filled with one colour; transparent black by default.
class LayerColor : public LayerRGBA {
 public:
  ENGINE_CREATE_FUNC(LayerColor)
  static LayerColor* create(const Color4B& color);
  static LayerColor* create(const Color4B& color, float width, float height);
  bool init() override;
  virtual bool initWithColor(const Color4B& color);
  virtual bool initWithColor(const Color4B& color, float width, float height);
  void changeWidth(float width);
  void changeHeight(float height);
  void changeWidthAndHeight(float width, float height);
  void setBlendFunc(const BlendFunc& blend) { blendFunc_ = blend; }
  const BlendFunc& getBlendFunc() const { return blendFunc_; }
  const char* typeName() const override { return "LayerColor"; }

 private:
  BlendFunc blendFunc_;
};

}  // namespace engine
