#pragma once
// Exported UI layouts and their widgets.
//
// A layout file (".csb", ".json") is a resource; headless, its tree comes
// from the layout's entry in the resource manifest:
//
//   layout <path> size=WxH [kind=Layout] [name=<root name>]
//       widget <name> kind=<Kind> [parent=<name>] [pos=x,y] [size=WxH]
//              [anchor=x,y] [tag=N] [z=N] [visible=0] [touch=0|1] [scale=s]
//              [opacity=N] [color=r,g,b] [text=..] [font=..] [fontSize=N]
//              [image=..] [pressed=..] [disabled=..]
//              [charMap=..] [item=WxH] [start=N]
//
// Widgets are listed parents first; one without parent= hangs under the
// root. Kinds: Layout (also Panel), Button, Text (also Label), TextAtlas
// (also LabelAtlas), ImageView, and any other name, which gives a plain
// widget that remembers its kind. Values hold no blanks; "%20" in a text
// stands for one (and "%25" for '%').
//
// Widgets take touches themselves: a touch-enabled widget (buttons by
// default) registers a targeted delegate, swallowing unless told otherwise, at its touch priority
// while it is on the stage, and reports BEGAN, MOVED, then ENDED when the
// touch is released over it or CANCELED otherwise. Only enabled widgets
// visible up to the root are hit.
#include <functional>
#include <string>

#include "engine/Layer.h"
#include "engine/Touch.h"

namespace engine {
namespace ui {

enum class TouchEventType { BEGAN = 0, MOVED = 1, ENDED = 2, CANCELED = 3 };
typedef void (Ref::*SEL_TouchEvent)(Ref* sender, TouchEventType type);
#define toucheventselector(_SELECTOR) static_cast<::engine::ui::SEL_TouchEvent>(&_SELECTOR)

class Widget : public Node, public TouchDelegate {
 public:
  static Widget* create();
  ~Widget() override;
  bool init() override;

  virtual void setTouchEnabled(bool enabled);
  bool isTouchEnabled() const { return touchEnabled_; }
  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }
  void setBright(bool bright) { bright_ = bright; }
  bool isBright() const { return bright_; }
  bool isHighlighted() const { return highlighted_; }
  void setTouchPriority(int priority);
  int getTouchPriority() const { return touchPriority_; }
  // A widget that does not swallow lets the touch reach delegates asked
  // after it too (a list's rows inside a table view); swallowing by default.
  void setSwallowTouches(bool swallow);
  bool isSwallowTouches() const { return swallowTouches_; }

  void addTouchEventListener(Ref* target, SEL_TouchEvent selector);
  void addTouchEventListener(const std::function<void(Ref*, TouchEventType)>& callback) {
    touchCallback_ = callback;
  }
  void addClickEventListener(const std::function<void(Ref*)>& callback) { clickCallback_ = callback; }

  // The kind the layout named ("Button", "Text", ...).
  const std::string& getWidgetKind() const { return kind_; }
  void setWidgetKind(const std::string& kind) { kind_ = kind; }
  // A window point inside the content rectangle.
  virtual bool hitTest(const Point& worldPoint) const;

  // Depth-first search below (and including) this widget.
  Widget* seekWidgetByName(const std::string& name);
  Widget* seekWidgetByTag(int tag);

  bool onTouchBegan(Touch* touch, Event* event) override;
  void onTouchMoved(Touch* touch, Event* event) override;
  void onTouchEnded(Touch* touch, Event* event) override;
  void onTouchCancelled(Touch* touch, Event* event) override;

  void onEnter() override;
  void onExit() override;

  const char* typeName() const override { return "Widget"; }
  void describeExtra(std::string& out) const override;

 protected:
  void emit(TouchEventType type);
  void registerTouch();
  void unregisterTouch();

  std::string kind_ = "Widget";
  bool touchEnabled_ = false;
  bool enabled_ = true;
  bool bright_ = true;
  bool highlighted_ = false;
  bool registered_ = false;
  bool swallowTouches_ = true;
  int touchPriority_ = 0;
  Ref* touchTarget_ = nullptr;  // not retained: usually the owner of the layout
  SEL_TouchEvent touchSelector_ = nullptr;
  std::function<void(Ref*, TouchEventType)> touchCallback_;
  std::function<void(Ref*)> clickCallback_;
};

class Layout : public Widget {
 public:
  static Layout* create();
  bool init() override;
  void setBackGroundImage(const std::string& file) { backgroundImage_ = file; }
  const std::string& getBackGroundImage() const { return backgroundImage_; }
  void setClippingEnabled(bool enabled) { clipping_ = enabled; }
  bool isClippingEnabled() const { return clipping_; }
  const char* typeName() const override { return "Layout"; }

 private:
  std::string backgroundImage_;
  bool clipping_ = false;
};

class Button : public Widget {
 public:
  static Button* create();
  static Button* create(const std::string& normal, const std::string& pressed = "",
                        const std::string& disabled = "");
  bool init() override;
  // Names the images; the size comes from the normal image when it loads.
  void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled);
  // Names the images without loading them (the layout gives the size).
  void setImageNames(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    normal_ = normal;
    pressed_ = pressed;
    disabled_ = disabled;
  }
  const std::string& getNormalImage() const { return normal_; }
  const std::string& getPressedImage() const { return pressed_; }
  const std::string& getDisabledImage() const { return disabled_; }
  void setTitleText(const std::string& text) { title_ = text; }
  const std::string& getTitleText() const { return title_; }
  void setTitleFontSize(float size) { titleFontSize_ = size; }
  float getTitleFontSize() const { return titleFontSize_; }
  void setTitleColor(const Color3B& c) { titleColor_ = c; }
  const Color3B& getTitleColor() const { return titleColor_; }
  // Recorded: a stretchable background and the zoom while pressed.
  void setScale9Enabled(bool enabled) { scale9_ = enabled; }
  bool isScale9Enabled() const { return scale9_; }
  void setPressedActionEnabled(bool enabled) { pressedAction_ = enabled; }
  bool isPressedActionEnabled() const { return pressedAction_; }
  const char* typeName() const override { return "Button"; }
  void describeExtra(std::string& out) const override;

 private:
  std::string normal_, pressed_, disabled_, title_;
  float titleFontSize_ = 14;
  Color3B titleColor_;
  bool scale9_ = false;
  bool pressedAction_ = false;
};

class Text : public Widget {
 public:
  static Text* create();
  static Text* create(const std::string& text, const std::string& fontName, float fontSize);
  bool init() override;
  void setString(const std::string& text);
  const std::string& getString() const { return text_; }
  void setText(const std::string& text) { setString(text); }
  const std::string& getStringValue() const { return text_; }
  void setFontSize(float size);
  float getFontSize() const { return fontSize_; }
  void setFontName(const std::string& name) { fontName_ = name; }
  const std::string& getFontName() const { return fontName_; }
  // A size given by the layout stays; otherwise the text's measure.
  void setFixedSize(bool fixed) { fixedSize_ = fixed; }
  const char* typeName() const override { return "Text"; }
  void describeExtra(std::string& out) const override;

 private:
  void remeasure();
  std::string text_;
  std::string fontName_ = "arial";
  float fontSize_ = 20;
  bool fixedSize_ = false;
};

class TextAtlas : public Widget {
 public:
  static TextAtlas* create();
  static TextAtlas* create(const std::string& text, const std::string& charMapFile, int itemWidth,
                           int itemHeight, const std::string& startChar);
  bool init() override;
  void setProperty(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                   const std::string& startChar);
  void setString(const std::string& text);
  const std::string& getString() const { return text_; }
  void setStringValue(const std::string& text) { setString(text); }
  const std::string& getStringValue() const { return text_; }
  const std::string& getCharMapFile() const { return charMap_; }
  const char* typeName() const override { return "TextAtlas"; }
  void describeExtra(std::string& out) const override;

 private:
  std::string text_, charMap_, startChar_ = "0";
  int itemWidth_ = 0, itemHeight_ = 0;
};

class ImageView : public Widget {
 public:
  static ImageView* create();
  static ImageView* create(const std::string& file);
  bool init() override;
  void loadTexture(const std::string& file);
  void setTextureFileName(const std::string& file) { file_ = file; }
  const std::string& getTextureFile() const { return file_; }
  const char* typeName() const override { return "ImageView"; }
  void describeExtra(std::string& out) const override;

 private:
  std::string file_;
};

// The layer that holds layout trees; their widgets take touches themselves.
class TouchGroup : public Layer {
 public:
  ENGINE_CREATE_FUNC(TouchGroup)
  void addWidget(Widget* widget) { addChild(widget); }
  void removeWidget(Widget* widget) { removeChild(widget, true); }
  Widget* getWidgetByName(const std::string& name);
  Widget* getWidgetByTag(int tag);
  const char* typeName() const override { return "TouchGroup"; }
};

class LayoutReader {
 public:
  // The root widget of the layout, autoreleased. A layout the manifest
  // does not list is a recorded miss: null in strict mode, an empty
  // window-sized Layout of kind "Placeholder" in lenient mode.
  static Widget* widgetFromFile(const std::string& path);
  static Widget* widgetFromJsonFile(const std::string& path) { return widgetFromFile(path); }
  static Node* createNode(const std::string& path) { return widgetFromFile(path); }
};

struct Helper {
  static Widget* seekWidgetByName(Widget* root, const std::string& name);
  static Widget* seekWidgetByTag(Widget* root, int tag);
};

}  // namespace ui
}  // namespace engine
