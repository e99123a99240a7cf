/*
 * Builds widget trees from layout entries in the resource manifest and turns touches on them into
 * events for listeners. LayoutReader makes a widget for each "widget" item, applies its attributes
 * and hangs it under a parent named earlier in the same entry, or under the root. A widget with
 * touch enabled is registered with the touch dispatcher from onEnter to onExit; a touch it accepts
 * in onTouchBegan leads through the other touch methods to emit, which calls the listeners. The
 * kinds differ mainly in where their content size comes from, and Helper searches a tree by name
 * or tag.
 */
#include "engine/UILayout.h"

#include <cstdio>
#include <cstdlib>
#include <map>

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/ResourceManifest.h"
#include "engine/Texture.h"

namespace engine {
namespace ui {

// ---------------------------------------------------------------------------
// Widget

Widget* Widget::create() { return createWith<Widget>(static_cast<bool (Widget::*)()>(&Widget::init)); }

Widget::~Widget() = default;

bool Widget::init() {
  if (!Node::init()) return false;
  setAnchorPoint(Point(0.5f, 0.5f));
  setCascadeOpacityEnabled(true);
  setCascadeColorEnabled(true);
  return true;
}

void Widget::setTouchEnabled(bool enabled) {
  if (touchEnabled_ == enabled) return;
  touchEnabled_ = enabled;
  // Off stage just the flag changes; onEnter reads it and registers then.
  if (!running_) return;
  if (enabled)
    registerTouch();
  else
    unregisterTouch();
}

void Widget::setTouchPriority(int priority) {
  if (touchPriority_ == priority) return;
  touchPriority_ = priority;
  if (registered_) Director::getInstance()->getTouchDispatcher()->setPriority(priority, this);
}

void Widget::setSwallowTouches(bool swallow) {
  if (swallowTouches_ == swallow) return;
  swallowTouches_ = swallow;
  // The dispatcher takes the swallow flag at registration, so a change needs a new one. That has
  // side effects: the widget moves ahead of others with equal priority, and a touch in progress is
  // lost because its claim belonged to the old registration.
  if (registered_) {
    unregisterTouch();
    registerTouch();
  }
}

void Widget::registerTouch() {
  if (registered_) return;
  Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, touchPriority_, swallowTouches_);
  registered_ = true;
}

void Widget::unregisterTouch() {
  if (!registered_) return;
  // Own fields are settled before removeDelegate, which may drop the dispatcher's reference to
  // this widget at once.
  registered_ = false;
  // A removed handler gets no end or cancel for a touch it had claimed, so the highlight has to be
  // cleared here.
  highlighted_ = false;
  Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
}

void Widget::onEnter() {
  // Registering before Node::onEnter gives this widget an earlier sequence number than anything
  // that registers during that call, so at equal priority those are offered touches before it.
  if (touchEnabled_) registerTouch();
  Node::onEnter();
}

void Widget::onExit() {
  unregisterTouch();
  Node::onExit();
}

void Widget::addTouchEventListener(Ref* target, SEL_TouchEvent selector) {
  touchTarget_ = target;
  touchSelector_ = selector;
}

// Tests in the widget's own space, where its area runs from (0,0) to the content size whatever its
// anchor point.
bool Widget::hitTest(const Point& worldPoint) const {
  const Point p = convertToNodeSpace(worldPoint);
  const Size& s = getContentSize();
  return Rect(0, 0, s.width, s.height).containsPoint(p);
}

void Widget::emit(TouchEventType type) {
  RefPtr<Widget> keep(this);  // a handler may remove the layout
  if (touchTarget_ != nullptr && touchSelector_ != nullptr) (touchTarget_->*touchSelector_)(this, type);
  if (touchCallback_) {
    // Called through a copy, since the handler may replace or clear touchCallback_ while it is
    // still running.
    auto f = touchCallback_;
    f(this, type);
  }
  // A click is an ENDED event, so it comes after the general listeners and does not follow a
  // cancelled touch.
  if (type == TouchEventType::ENDED && clickCallback_) {
    auto f = clickCallback_;
    f(this);
  }
}

bool Widget::onTouchBegan(Touch* touch, Event*) {
  // False leaves the touch unclaimed: the dispatcher offers it to the next handler and sends this
  // widget no move or end for it.
  if (!touchEnabled_ || !enabled_ || !isVisibleInHierarchy() || !hitTest(touch->getLocation())) return false;
  highlighted_ = true;
  emit(TouchEventType::BEGAN);
  return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
  highlighted_ = hitTest(touch->getLocation());
  emit(TouchEventType::MOVED);
}

void Widget::onTouchEnded(Touch* touch, Event*) {
  highlighted_ = false;
  // Lifting the finger outside the widget, or after it was disabled, becomes CANCELED and so
  // causes no click.
  emit(hitTest(touch->getLocation()) && enabled_ ? TouchEventType::ENDED : TouchEventType::CANCELED);
}

void Widget::onTouchCancelled(Touch*, Event*) {
  highlighted_ = false;
  emit(TouchEventType::CANCELED);
}

Widget* Widget::seekWidgetByName(const std::string& name) { return Helper::seekWidgetByName(this, name); }

Widget* Widget::seekWidgetByTag(int tag) { return Helper::seekWidgetByTag(this, tag); }

void Widget::describeExtra(std::string& out) const {
  out += " kind=" + kind_;
  if (touchEnabled_) out += " touch";
  if (!enabled_) out += " disabled";
}

// Searches depth first, testing a widget before its children, so with duplicate names the first in
// that order is returned.
Widget* Helper::seekWidgetByName(Widget* root, const std::string& name) {
  if (root == nullptr) return nullptr;
  if (root->getName() == name) return root;
  for (Node* child : root->getChildren()) {
    // A child that is not a Widget casts to null and ends that branch; widgets below such a node
    // are not found.
    if (Widget* w = seekWidgetByName(dynamic_cast<Widget*>(child), name)) return w;
  }
  return nullptr;
}

Widget* Helper::seekWidgetByTag(Widget* root, int tag) {
  if (root == nullptr) return nullptr;
  if (root->getTag() == tag) return root;
  for (Node* child : root->getChildren()) {
    if (Widget* w = seekWidgetByTag(dynamic_cast<Widget*>(child), tag)) return w;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------
// Kinds

Layout* Layout::create() { return createWith<Layout>(static_cast<bool (Layout::*)()>(&Layout::init)); }

bool Layout::init() {
  if (!Widget::init()) return false;
  kind_ = "Layout";
  // Replaces the centre anchor from Widget::init, so a layout is placed by its origin corner.
  setAnchorPoint(Point(0, 0));
  return true;
}

Button* Button::create() { return createWith<Button>(static_cast<bool (Button::*)()>(&Button::init)); }

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled) {
  Button* b = create();
  if (b != nullptr) b->loadTextures(normal, pressed, disabled);
  return b;
}

bool Button::init() {
  if (!Widget::init()) return false;
  kind_ = "Button";
  setTouchEnabled(true);
  return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled) {
  normal_ = normal;
  pressed_ = pressed;
  disabled_ = disabled;
  if (normal.empty()) return;
  // The size follows the normal picture alone. If it can't be loaded the names are still kept and
  // the size stays as it was.
  if (Texture2D* t = TextureCache::getInstance()->addImage(normal)) setContentSize(t->getContentSize());
}

void Button::describeExtra(std::string& out) const {
  Widget::describeExtra(out);
  out += " image=" + normal_;
  if (!title_.empty()) out += " title=" + title_;
}

Text* Text::create() { return createWith<Text>(static_cast<bool (Text::*)()>(&Text::init)); }

Text* Text::create(const std::string& text, const std::string& fontName, float fontSize) {
  Text* t = create();
  if (t != nullptr) {
    t->setFontName(fontName);
    t->setFontSize(fontSize);
    t->setString(text);
  }
  return t;
}

bool Text::init() {
  if (!Widget::init()) return false;
  kind_ = "Text";
  return true;
}

void Text::remeasure() {
  // A size fixed from outside is kept; otherwise changes of text or font size measure again.
  if (!fixedSize_) setContentSize(TextMetric::measure(text_, fontSize_));
}

void Text::setString(const std::string& text) {
  text_ = text;
  remeasure();
}

void Text::setFontSize(float size) {
  fontSize_ = size;
  remeasure();
}

void Text::describeExtra(std::string& out) const {
  Widget::describeExtra(out);
  out += " text=\"" + text_ + "\"";
}

TextAtlas* TextAtlas::create() {
  return createWith<TextAtlas>(static_cast<bool (TextAtlas::*)()>(&TextAtlas::init));
}

TextAtlas* TextAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth,
                             int itemHeight, const std::string& startChar) {
  TextAtlas* t = create();
  if (t != nullptr) t->setProperty(text, charMapFile, itemWidth, itemHeight, startChar);
  return t;
}

bool TextAtlas::init() {
  if (!Widget::init()) return false;
  kind_ = "TextAtlas";
  return true;
}

void TextAtlas::setProperty(const std::string& text, const std::string& charMapFile, int itemWidth,
                            int itemHeight, const std::string& startChar) {
  // The cell size must be stored before setString, which computes the content size from it.
  charMap_ = charMapFile;
  itemWidth_ = itemWidth;
  itemHeight_ = itemHeight;
  startChar_ = startChar;
  setString(text);
}

void TextAtlas::setString(const std::string& text) {
  text_ = text;
  // One cell per byte: "12:30" with 20x30 cells gives 100x30. A character of several bytes takes
  // as many cells.
  setContentSize(Size(static_cast<float>(text_.size()) * itemWidth_, static_cast<float>(itemHeight_)));
}

void TextAtlas::describeExtra(std::string& out) const {
  Widget::describeExtra(out);
  out += " text=\"" + text_ + "\" charMap=" + charMap_;
}

ImageView* ImageView::create() {
  return createWith<ImageView>(static_cast<bool (ImageView::*)()>(&ImageView::init));
}

ImageView* ImageView::create(const std::string& file) {
  ImageView* v = create();
  if (v != nullptr) v->loadTexture(file);
  return v;
}

bool ImageView::init() {
  if (!Widget::init()) return false;
  kind_ = "ImageView";
  return true;
}

void ImageView::loadTexture(const std::string& file) {
  file_ = file;
  if (file.empty()) return;
  if (Texture2D* t = TextureCache::getInstance()->addImage(file)) setContentSize(t->getContentSize());
}

void ImageView::describeExtra(std::string& out) const {
  Widget::describeExtra(out);
  out += " image=" + file_;
}

Widget* TouchGroup::getWidgetByName(const std::string& name) {
  // The group's own name is not tested; the search starts at its children and stops at the first
  // match.
  for (Node* child : getChildren()) {
    if (Widget* w = Helper::seekWidgetByName(dynamic_cast<Widget*>(child), name)) return w;
  }
  return nullptr;
}

Widget* TouchGroup::getWidgetByTag(int tag) {
  for (Node* child : getChildren()) {
    if (Widget* w = Helper::seekWidgetByTag(dynamic_cast<Widget*>(child), tag)) return w;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------
// Reader

namespace {

// Decodes %XX escapes in one pass: "a%20b" becomes "a b". Decoded output is not scanned again, so
// "%2541" gives "%41".
std::string unescape(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    // Two characters must follow the percent sign, so the one in "50%" is copied as it is.
    if (s[i] == '%' && i + 2 < s.size()) {
      const std::string hex = s.substr(i + 1, 2);
      char* end = nullptr;
      long v = std::strtol(hex.c_str(), &end, 16);
      // Both characters must have been consumed as hex; otherwise, as in "%4g", the percent sign
      // is kept as plain text.
      if (end == hex.c_str() + 2) {
        out += static_cast<char>(v);
        i += 2;
        continue;
      }
    }
    out += s[i];
  }
  return out;
}

// Reads an attribute with its escapes decoded. The fallback is returned as given, without
// decoding.
template <class Entry>
std::string attr(const Entry& e, const char* key, const std::string& fallback = "") {
  return e.hasAttr(key) ? unescape(e.attr(key)) : fallback;
}

Widget* makeWidget(const std::string& kind) {
  if (kind == "Layout" || kind == "Panel") return Layout::create();
  if (kind == "Button") return Button::create();
  if (kind == "Text" || kind == "Label") return Text::create();
  if (kind == "TextAtlas" || kind == "LabelAtlas") return TextAtlas::create();
  if (kind == "ImageView") return ImageView::create();
  // An unknown kind still gives a plain widget that carries the kind's name, so its place in the
  // tree and its children are kept.
  Widget* w = Widget::create();
  if (w != nullptr) w->setWidgetKind(kind.empty() ? "Widget" : kind);
  return w;
}

// Applies the attributes that are present to a new widget. The order matters: setting text or
// atlas properties computes a content size, so an explicit size has to come last.
template <class Entry>
void applyAttributes(Widget* w, const Entry& e) {
  Point p;
  Size s;
  // The short-circuit skips the setter when the attribute is missing or doesn't parse, leaving the
  // value from init.
  if (e.hasAttr("anchor") && parseManifestPoint(e.attr("anchor"), &p)) w->setAnchorPoint(p);
  if (e.hasAttr("pos") && parseManifestPoint(e.attr("pos"), &p)) w->setPosition(p);
  if (e.hasAttr("tag")) w->setTag(std::atoi(e.attr("tag").c_str()));
  if (e.hasAttr("z")) w->setLocalZOrder(std::atoi(e.attr("z").c_str()));
  if (e.hasAttr("scale")) w->setScale(std::strtof(e.attr("scale").c_str(), nullptr));
  if (e.hasAttr("opacity")) w->setOpacity(static_cast<uint8_t>(std::atoi(e.attr("opacity").c_str())));
  if (e.hasAttr("color")) {
    int r = 255, g = 255, b = 255;
    // All three numbers are needed; "255,128" reads two and leaves the colour alone.
    if (std::sscanf(e.attr("color").c_str(), "%d,%d,%d", &r, &g, &b) == 3) {
      w->setColor(Color3B(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)));
    }
  }
  if (e.hasAttr("visible")) w->setVisible(e.attr("visible") != "0");
  if (Text* t = dynamic_cast<Text*>(w)) {
    // Font settings go in before the text, so the measurement made by setString uses the final
    // font size.
    if (e.hasAttr("font")) t->setFontName(attr(e, "font"));
    if (e.hasAttr("fontSize")) t->setFontSize(std::strtof(e.attr("fontSize").c_str(), nullptr));
    t->setString(attr(e, "text"));
  } else if (Button* b = dynamic_cast<Button*>(w)) {
    b->setTitleText(attr(e, "text"));
    if (e.hasAttr("fontSize")) b->setTitleFontSize(std::strtof(e.attr("fontSize").c_str(), nullptr));
    // Image names only: the layout's own size stands for the picture's.
    b->setImageNames(attr(e, "image"), attr(e, "pressed"), attr(e, "disabled"));
  } else if (TextAtlas* a = dynamic_cast<TextAtlas*>(w)) {
    Size item;
    // Without an item attribute the cell is 0x0, which makes the content size zero until a size
    // attribute sets it.
    parseManifestSize(e.attr("item", "0x0"), &item);
    a->setProperty(attr(e, "text"), attr(e, "charMap"), static_cast<int>(item.width),
                   static_cast<int>(item.height), attr(e, "start", "0"));
  } else if (ImageView* v = dynamic_cast<ImageView*>(w)) {
    v->setTextureFileName(attr(e, "image"));
  } else if (Layout* l = dynamic_cast<Layout*>(w)) {
    l->setBackGroundImage(attr(e, "image"));
  }
  // Runs for all kinds after their own settings, so "0" can switch off the touch that Button::init
  // turned on.
  if (e.hasAttr("touch")) w->setTouchEnabled(e.attr("touch") != "0");
  // A size the layout gives wins over any measure.
  if (e.hasAttr("size") && parseManifestSize(e.attr("size"), &s)) {
    // Without the fixed flag a later setString would measure again and overwrite the given size.
    if (Text* t = dynamic_cast<Text*>(w)) t->setFixedSize(true);
    w->setContentSize(s);
  }
}

}  // namespace

// Builds the tree for a layout path. An unresolved path gives null in strict mode and a
// placeholder otherwise, so callers must be ready for both.
Widget* LayoutReader::widgetFromFile(const std::string& path) {
  const ManifestEntry* entry = Resources::getInstance()->resolveEntry(path, "layout", "ui::LayoutReader");
  if (entry == nullptr) {
    log("ui::LayoutReader: no layout \"%s\"", path.c_str());
    if (Resources::getInstance()->isStrict()) return nullptr;
    // Lenient runs go on with an empty, window-sized stand-in.
    Layout* placeholder = Layout::create();
    placeholder->setName("root");
    placeholder->setWidgetKind("Placeholder");
    placeholder->setContentSize(Director::getInstance()->getWinSize());
    return placeholder;
  }
  Widget* root = makeWidget(entry->attr("kind", "Layout"));
  if (root == nullptr) return nullptr;
  root->setName(entry->attr("name", "root"));
  applyAttributes(root, *entry);
  // Names seen so far, for parent lookup. Items are handled in order, so a parent has to be listed
  // before its children.
  std::map<std::string, Widget*> byName;
  byName[root->getName()] = root;
  for (const ManifestItem& item : entry->items) {
    if (item.kind != "widget") continue;
    Widget* w = makeWidget(item.attr("kind", "Widget"));
    if (w == nullptr) continue;
    w->setName(item.name);
    applyAttributes(w, item);
    Widget* parent = root;
    if (item.hasAttr("parent")) {
      auto it = byName.find(item.attr("parent"));
      // An unknown parent is logged and the widget goes under the root, so it is not lost.
      if (it == byName.end()) {
        log("ui::LayoutReader: \"%s\" in \"%s\" names an unknown parent \"%s\"", item.name.c_str(),
            path.c_str(), item.attr("parent").c_str());
      } else {
        parent = it->second;
      }
    }
    parent->addChild(w);
    // Entered after the parent lookup, so an item can't become its own parent. A repeated name
    // replaces the earlier one, and later children go to the newer widget.
    byName[item.name] = w;
  }
  return root;
}

}  // namespace ui
}  // namespace engine
