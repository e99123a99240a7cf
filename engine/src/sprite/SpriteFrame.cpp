/*
 * Describes rectangles of textures as sprite frames and loads whole sheets of them into a cache by
 * name. A sheet comes from a plist file, parsed with tinyxml2 into a small value tree and read by
 * its format number, or from a manifest entry when there is no real file. Either way the texture
 * is found first, then the frames are created and stored in frames_, and their names are noted per
 * sheet in framesBySheet_, which lets a whole sheet be removed again. A lookup of an absent name
 * gives null in strict runs and a placeholder otherwise.
 */
#include "engine/SpriteFrame.h"

#include <tinyxml2.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/ResourceManifest.h"

namespace engine {

// --- SpriteFrame ---

SpriteFrame* SpriteFrame::create(const std::string& textureFile, const Rect& rect) {
  // Without trimming data the frame is its own original: no rotation, no offset, and an original
  // size equal to the rect's.
  return create(textureFile, rect, false, Point(), rect.size);
}

SpriteFrame* SpriteFrame::create(const std::string& textureFile, const Rect& rect, bool rotated,
                                 const Point& offset, const Size& originalSize) {
  Texture2D* tex = TextureCache::getInstance()->addImage(textureFile);
  if (!tex) return nullptr;
  return createWithTexture(tex, rect, rotated, offset, originalSize);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
  return createWithTexture(texture, rect, false, Point(), rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                            const Point& offset, const Size& originalSize) {
  auto* f = new SpriteFrame();
  if (!f->initWithTexture(texture, rect, rotated, offset, originalSize)) {
    delete f;
    return nullptr;
  }
  f->autorelease();
  return f;
}

SpriteFrame::~SpriteFrame() { safeRelease(texture_); }

bool SpriteFrame::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Point& offset,
                                  const Size& originalSize) {
  assignRetained(texture_, texture);
  rect_ = rect;
  rotated_ = rotated;
  offset_ = offset;
  originalSize_ = originalSize;
  return true;
}

void SpriteFrame::setTexture(Texture2D* texture) { assignRetained(texture_, texture); }

SpriteFrame* SpriteFrame::clone() const {
  SpriteFrame* f = createWithTexture(texture_, rect_, rotated_, offset_, originalSize_);
  if (f) f->name_ = name_;
  return f;
}

// --- Property lists ---

namespace {

// One node of a property list. kind tells which of the other fields holds the value; None stands
// for a missing or unknown element. dict is a list of pairs in file order, so a repeated key is
// kept twice and get() returns the first.
struct PlistValue {
  enum Kind { None, String, Number, Bool, Dict, Array } kind = None;
  std::string text;
  double number = 0;
  bool flag = false;
  std::vector<std::pair<std::string, PlistValue>> dict;
  std::vector<PlistValue> array;

  const PlistValue* get(const std::string& key) const {
    for (auto& kv : dict)
      if (kv.first == key) return &kv.second;
    return nullptr;
  }
  std::string str(const std::string& key) const {
    const PlistValue* v = get(key);
    return v && v->kind == String ? v->text : "";
  }
  // Accepts numbers written as strings too: strtod reads the leading number, so "12px" gives 12,
  // and text without a number gives 0.
  double num(const std::string& key) const {
    const PlistValue* v = get(key);
    if (!v) return 0;
    if (v->kind == Number) return v->number;
    if (v->kind == String) return std::strtod(v->text.c_str(), nullptr);
    return 0;
  }
  bool boolean(const std::string& key) const {
    const PlistValue* v = get(key);
    return v && ((v->kind == Bool && v->flag) || (v->kind == Number && v->number != 0));
  }
};

// Converts an element and its children by recursion. The depth limit bounds the stack use on
// deeply nested input: the top value has depth 0, and anything deeper than 32 becomes None, as do
// null and unknown elements.
PlistValue parseValue(const tinyxml2::XMLElement* e, int depth) {
  PlistValue v;
  if (!e || depth > 32) return v;
  std::string name = e->Name();
  if (name == "dict") {
    v.kind = PlistValue::Dict;
    const tinyxml2::XMLElement* c = e->FirstChildElement();
    while (c) {
      if (std::string(c->Name()) == "key") {
        std::string key = c->GetText() ? c->GetText() : "";
        // In a plist dict a key and its value are siblings, so the value is the next element and
        // the walk then jumps past both. A key at the end has no value: it is stored as None and
        // the loop ends.
        const tinyxml2::XMLElement* val = c->NextSiblingElement();
        v.dict.emplace_back(key, parseValue(val, depth + 1));
        c = val ? val->NextSiblingElement() : nullptr;
      } else {
        c = c->NextSiblingElement();
      }
    }
  } else if (name == "array") {
    v.kind = PlistValue::Array;
    for (auto* c = e->FirstChildElement(); c; c = c->NextSiblingElement())
      v.array.push_back(parseValue(c, depth + 1));
  } else if (name == "string") {
    v.kind = PlistValue::String;
    v.text = e->GetText() ? e->GetText() : "";
  } else if (name == "integer" || name == "real") {
    v.kind = PlistValue::Number;
    v.number = e->GetText() ? std::strtod(e->GetText(), nullptr) : 0;
  } else if (name == "true" || name == "false") {
    v.kind = PlistValue::Bool;
    v.flag = name == "true";
  }
  return v;
}

// "{{1,2},{3,4}}" -> 1 2 3 4
std::vector<float> numbersIn(const std::string& s) {
  std::vector<float> out;
  const char* p = s.c_str();
  while (*p) {
    if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '.') {
      char* end = nullptr;
      out.push_back(std::strtof(p, &end));
      if (end == p) {
        // A lone '-' or '.' is no number and strtof does not advance; stepping over it keeps the
        // loop from running forever.
        ++p;
      } else {
        p = end;
      }
    } else {
      ++p;
    }
  }
  return out;
}

Rect rectFrom(const std::string& s) {
  std::vector<float> n = numbersIn(s);
  if (n.size() < 4) return Rect();
  return Rect(n[0], n[1], n[2], n[3]);
}

Point pointFrom(const std::string& s) {
  std::vector<float> n = numbersIn(s);
  if (n.size() < 2) return Point();
  return Point(n[0], n[1]);
}

Size sizeFrom(const std::string& s) {
  Point p = pointFrom(s);
  return Size(p.x, p.y);
}

}  // namespace

// --- SpriteFrameCache ---

SpriteFrameCache* SpriteFrameCache::getInstance() {
  static SpriteFrameCache* instance = new SpriteFrameCache();
  return instance;
}

std::string SpriteFrameCache::sheetKey(const std::string& plist) const {
  return FileUtils::getInstance()->manifestKey(plist);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
  return addSpriteFramesWithFile(plist, std::string());
}

// Loads from the real file if there is one, else from the manifest. Returns false, with no frames
// added, if the sheet or its texture cannot be had. A textureFile that is not empty overrides the
// one the sheet names.
bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
  FileUtils* fu = FileUtils::getInstance();
  std::string key = sheetKey(plist);
  // Fallback texture name: a key of "ui/icons.plist" gives "ui/icons.png".
  std::string defaultTexture = key;
  std::size_t dot = defaultTexture.rfind('.');
  if (dot != std::string::npos) defaultTexture = defaultTexture.substr(0, dot);
  defaultTexture += ".png";

  if (fu->isRealFile(plist)) {
    std::string text;
    FileUtils::readRealFile(fu->fullPathForFilename(plist), &text);
    tinyxml2::XMLDocument doc;
    if (doc.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
      log("SpriteFrameCache: cannot parse %s", key.c_str());
      Resources::getInstance()->recordMissing(key, "sheet", "SpriteFrameCache::addSpriteFramesWithFile");
      return false;
    }
    // The texture: as given, else the sheet's metadata (relative to the
    // sheet), else the sheet's name with ".png".
    std::string tex = textureFile;
    if (tex.empty()) {
      const tinyxml2::XMLElement* root = doc.RootElement();
      // This tree is used for the texture name alone; addSpriteFramesWithPlistText() parses the
      // text again for the frames.
      PlistValue top = parseValue(root ? root->FirstChildElement("dict") : nullptr, 0);
      const PlistValue* meta = top.get("metadata");
      std::string named = meta ? meta->str("textureFileName") : "";
      if (named.empty() && meta) named = meta->str("realTextureFileName");
      tex = named.empty() ? defaultTexture : fu->fullPathFromRelativeFile(named, key);
    }
    Texture2D* texture = TextureCache::getInstance()->addImage(tex);
    if (!texture) return false;
    return addSpriteFramesWithPlistText(text, key, texture);
  }

  const ManifestEntry* e =
      Resources::getInstance()->resolveEntry(plist, "sheet", "SpriteFrameCache::addSpriteFramesWithFile");
  if (!e) return false;
  std::string tex = textureFile.empty() ? e->attr("texture", defaultTexture) : textureFile;
  Texture2D* texture = TextureCache::getInstance()->addImage(tex);
  if (!texture) return false;
  for (const ManifestItem* item : e->itemsOfKind("frame")) {
    // The defaults build on each other, so the order matters: the rect starts as the item's size
    // at the origin, may be replaced, and then supplies the original size unless that is given
    // too.
    Size size;
    parseManifestSize(item->attr("size", "1x1"), &size);
    Rect rect(Point(), size);
    if (item->hasAttr("rect")) parseManifestRect(item->attr("rect"), &rect);
    Point offset;
    if (item->hasAttr("offset")) parseManifestPoint(item->attr("offset"), &offset);
    Size original = rect.size;
    if (item->hasAttr("original")) parseManifestSize(item->attr("original"), &original);
    SpriteFrame* f =
        SpriteFrame::createWithTexture(texture, rect, item->attr("rotated") == "1", offset, original);
    addSpriteFrame(f, item->name);
    framesBySheet_[key].insert(item->name);
  }
  framesBySheet_[key];  // a sheet without frames is still loaded
  return true;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture) {
  if (!texture) return false;
  std::string key = sheetKey(plist);
  std::string text;
  if (!FileUtils::getInstance()->getFileData(plist, &text)) return false;
  return addSpriteFramesWithPlistText(text, key, texture);
}

bool SpriteFrameCache::addSpriteFramesWithPlistText(const std::string& text, const std::string& sheet,
                                                    Texture2D* texture) {
  tinyxml2::XMLDocument doc;
  if (doc.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
    log("SpriteFrameCache: cannot parse sheet %s", sheet.c_str());
    return false;
  }
  const tinyxml2::XMLElement* root = doc.RootElement();
  if (!root) return false;
  const tinyxml2::XMLElement* dictElement =
      std::string(root->Name()) == "dict" ? root : root->FirstChildElement("dict");
  PlistValue top = parseValue(dictElement, 0);
  const PlistValue* frames = top.get("frames");
  if (!frames || frames->kind != PlistValue::Dict) {
    log("SpriteFrameCache: sheet %s has no frames", sheet.c_str());
    return false;
  }
  const PlistValue* meta = top.get("metadata");
  // Range-checked as a real: casting 1e20 or NaN to int is undefined.
  double formatValue = meta ? meta->num("format") : 0;
  // The negated form matters: comparisons with NaN are false, so NaN is rejected here, while a
  // test for "< 0 or >= 4" would let it through. Missing metadata counts as format 0, and a
  // fraction such as 2.7 is cut to 2 below.
  if (!(formatValue >= 0 && formatValue < 4)) {
    log("SpriteFrameCache: sheet %s has unsupported format %g", sheet.c_str(), formatValue);
    return false;
  }
  int format = static_cast<int>(formatValue);
  for (auto& kv : frames->dict) {
    const PlistValue& d = kv.second;
    Rect rect;
    bool rotated = false;
    Point offset;
    Size original;
    if (format == 0) {
      rect = Rect(static_cast<float>(d.num("x")), static_cast<float>(d.num("y")),
                  static_cast<float>(d.num("width")), static_cast<float>(d.num("height")));
      offset = Point(static_cast<float>(d.num("offsetX")), static_cast<float>(d.num("offsetY")));
      original =
          Size(static_cast<float>(d.num("originalWidth")), static_cast<float>(d.num("originalHeight")));
    } else if (format == 1 || format == 2) {
      rect = rectFrom(d.str("frame"));
      // The rotated key counts in format 2 and is ignored in format 1.
      rotated = format == 2 && d.boolean("rotated");
      offset = pointFrom(d.str("offset"));
      original = sizeFrom(d.str("sourceSize"));
    } else {
      // Format 3 uses other key names. The size comes from spriteSize if its width is positive:
      // textureRect {{10,20},{30,40}} with spriteSize {28,36} gives the rect 10, 20, 28, 36.
      Size spriteSize = sizeFrom(d.str("spriteSize"));
      Rect tr = rectFrom(d.str("textureRect"));
      rect = Rect(tr.origin, spriteSize.width > 0 ? spriteSize : tr.size);
      rotated = d.boolean("textureRotated");
      offset = pointFrom(d.str("spriteOffset"));
      original = sizeFrom(d.str("spriteSourceSize"));
    }
    // Falls back to the rect's size when the sheet gives no usable original, since sprites take
    // their content size from this value.
    if (original.width <= 0 || original.height <= 0) original = rect.size;
    SpriteFrame* f = SpriteFrame::createWithTexture(texture, rect, rotated, offset, original);
    addSpriteFrame(f, kv.first);
    framesBySheet_[sheet].insert(kv.first);
  }
  // Indexing creates the entry if the loop did not, so isSheetLoaded() is true for a sheet with an
  // empty frames dict.
  framesBySheet_[sheet];
  return true;
}

// The name is written into the frame itself, so a frame added under two names carries the later
// one.
void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
  if (!frame) return;
  frame->setName(name);
  putRetained(frames_, name, frame);
}

SpriteFrame* SpriteFrameCache::findSpriteFrame(const std::string& name) const {
  auto it = frames_.find(name);
  return it == frames_.end() ? nullptr : it->second;
}

// Unlike findSpriteFrame(), this records a miss, on each call that finds nothing.
SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) {
  SpriteFrame* f = findSpriteFrame(name);
  if (f) return f;
  Resources* res = Resources::getInstance();
  res->recordMissing(name, "frame", "SpriteFrameCache::spriteFrameByName");
  if (res->isStrict()) return nullptr;
  // Lenient runs go on with a visible stand-in; it is not cached, so the
  // frame still counts as absent for code that probes.
  auto* tex = new Texture2D();
  tex->initWithSize("placeholder:" + name, Size(32, 32), Resources::Source::Placeholder);
  tex->autorelease();
  SpriteFrame* stand = SpriteFrame::createWithTexture(tex, Rect(0, 0, 32, 32));
  stand->setName(name);
  return stand;
}

// The name may stay in framesBySheet_; a later removal of that sheet finds no frame for it and
// moves on.
void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
  auto it = frames_.find(name);
  if (it == frames_.end()) return;
  SpriteFrame* f = it->second;
  frames_.erase(it);
  f->release();
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
  auto it = framesBySheet_.find(sheetKey(plist));
  if (it == framesBySheet_.end()) return;
  std::set<std::string> names;
  // The names are moved out first, because erasing the entry destroys its set.
  names.swap(it->second);
  framesBySheet_.erase(it);
  for (const std::string& n : names) removeSpriteFrameByName(n);
}

void SpriteFrameCache::removeSpriteFrames() {
  framesBySheet_.clear();
  releaseAll(frames_);
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
  for (auto it = frames_.begin(); it != frames_.end();) {
    // A count of 1 means the cache holds the last reference. The name is taken out of the sheets
    // while the iterator is still valid, as it->first is gone after the erase. The sheets
    // themselves stay loaded, even with no names left.
    if (it->second->getReferenceCount() == 1) {
      SpriteFrame* f = it->second;
      for (auto& sheet : framesBySheet_) sheet.second.erase(it->first);
      it = frames_.erase(it);
      f->release();
    } else {
      ++it;
    }
  }
}

bool SpriteFrameCache::isSheetLoaded(const std::string& plist) const {
  return framesBySheet_.count(sheetKey(plist)) != 0;
}

}  // namespace engine
