/*
 * Parses text manifests that list resources with their attributes, items and text, and decides
 * where a requested resource comes from. Resources copies a manifest loaded once from the default
 * folder, and its resolve methods answer from that copy, with images and sounds looked for on disk
 * first. What cannot be found goes through recordMissing, which logs it and keeps relative paths
 * in missing_ for the queries and reports. The mode decides whether a missing image yields a
 * placeholder, and reset brings back the starting state between uses.
 */
#include "engine/ResourceManifest.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Texture.h"

#ifndef ENGINE_MANIFEST_DIR
#define ENGINE_MANIFEST_DIR ""
#endif

namespace fs = std::filesystem;

namespace engine {

// The fallback stands in for an absent attribute only; "key=" is present and gives an empty
// string.
std::string ManifestItem::attr(const std::string& key, const std::string& fallback) const {
  auto it = attrs.find(key);
  return it == attrs.end() ? fallback : it->second;
}

std::string ManifestEntry::attr(const std::string& key, const std::string& fallback) const {
  auto it = attrs.find(key);
  return it == attrs.end() ? fallback : it->second;
}

// The pointers lead into items, so they hold only while the entry is neither changed nor removed.
std::vector<const ManifestItem*> ManifestEntry::itemsOfKind(const std::string& k) const {
  std::vector<const ManifestItem*> out;
  for (const ManifestItem& i : items)
    if (i.kind == k) out.push_back(&i);
  return out;
}

const ManifestItem* ManifestEntry::findItem(const std::string& k, const std::string& name) const {
  for (const ManifestItem& i : items)
    if (i.kind == k && i.name == name) return &i;
  return nullptr;
}

namespace {

// Limit on the magnitude of a figure, itself still accepted. Floats represent each whole number
// exactly up to 16777216, so nothing in range is rounded to a neighbour. The test that uses it is
// a negated <=, which also refuses NaN.
constexpr float kLargestFigure = 1e7f;

// Needs exactly count figures. On failure out may be partly filled, so the callers below parse
// into a local array and leave their own result untouched.
bool parseFloats(const std::string& text, char sep, std::size_t count, float* out) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < count; ++i) {
    // The last figure takes all the remaining text, so a surplus one is caught: "64x32x8" with
    // count 2 leaves "32x8", where the parse stops at the x and fails.
    std::size_t end = i + 1 < count ? text.find(sep, start) : text.size();
    if (end == std::string::npos) return false;
    std::string part = text.substr(start, end - start);
    if (part.empty()) return false;
    char* stop = nullptr;
    out[i] = std::strtof(part.c_str(), &stop);
    if (!stop || *stop != '\0') return false;
    // Pixel figures: what is not finite or lies beyond any screen is refused, so
    // that every reader may take them as whole numbers.
    if (!(std::fabs(out[i]) <= kLargestFigure)) return false;
    start = end + 1;
  }
  return true;
}

std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream ss(line);
  std::string w;
  while (ss >> w) out.push_back(w);
  return out;
}
}  // namespace

bool parseManifestSize(const std::string& text, Size* out) {
  float v[2];
  // Zero is allowed, negative sizes are not. A null out makes this a pure check, as loadText uses
  // it.
  if (!parseFloats(text, 'x', 2, v) || v[0] < 0 || v[1] < 0) return false;
  if (out) *out = Size(v[0], v[1]);
  return true;
}

bool parseManifestPoint(const std::string& text, Point* out) {
  float v[2];
  // Either coordinate may be negative, unlike a size.
  if (!parseFloats(text, ',', 2, v)) return false;
  if (out) *out = Point(v[0], v[1]);
  return true;
}

bool parseManifestRect(const std::string& text, Rect* out) {
  float v[4];
  // The order is x, y, width, height; only the last two must not be negative.
  if (!parseFloats(text, ',', 4, v) || v[2] < 0 || v[3] < 0) return false;
  if (out) *out = Rect(v[0], v[1], v[2], v[3]);
  return true;
}

// Reads one manifest line by line and adds to what is already loaded. A line starting in the first
// column opens an entry, an indented one adds an item to it, and an indented '|' adds a line of
// text. Blank lines and those starting with '#' are skipped. Mistakes are collected in errors_
// with their line number, and reading goes on.
void ResourceManifest::loadText(const std::string& text, const std::string& origin) {
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  ManifestEntry* current = nullptr;
  auto error = [&](const std::string& what) {
    errors_.push_back(origin + ":" + std::to_string(lineNo) + ": " + what);
  };
  auto parseAttrs = [&](const std::vector<std::string>& w, std::size_t from,
                        std::map<std::string, std::string>* attrs) {
    for (std::size_t i = from; i < w.size(); ++i) {
      // Split at the first '=', so "k=a=b" gives k the value "a=b". Blanks end a word, so a value
      // cannot contain them.
      std::size_t eq = w[i].find('=');
      if (eq == std::string::npos || eq == 0) {
        error("attribute without '=': " + w[i]);
        continue;
      }
      (*attrs)[w[i].substr(0, eq)] = w[i].substr(eq + 1);
    }
  };
  while (std::getline(in, line)) {
    ++lineNo;
    // Files with Windows line ends leave a '\r' that would otherwise stick to the last word or
    // text.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos) continue;
    if (line[first] == '#') continue;
    bool indented = first > 0;
    if (indented && line[first] == '|') {
      if (!current) {
        error("text line outside an entry");
        continue;
      }
      std::string t = line.substr(first + 1);
      // Only one space after the bar is dropped, so deeper indentation in the text survives.
      if (!t.empty() && t[0] == ' ') t.erase(0, 1);
      // The break goes between lines, not after the last. hasText rather than an empty text is
      // tested, so a leading blank line counts: "|" and then "| a" give "\na".
      if (current->hasText) current->text += "\n";
      current->text += t;
      current->hasText = true;
      continue;
    }
    std::vector<std::string> w = words(line);
    if (w.size() < 2) {
      error("expected '<kind> <path>'");
      continue;
    }
    if (indented) {
      if (!current) {
        error("item outside an entry");
        continue;
      }
      ManifestItem item;
      item.kind = w[0];
      item.name = w[1];
      parseAttrs(w, 2, &item.attrs);
      // A bad value is reported but the item is still added, so readers have to check the parse
      // result themselves.
      if (item.hasAttr("size") && !parseManifestSize(item.attr("size"), nullptr))
        error("bad size " + item.attr("size"));
      if (item.hasAttr("rect") && !parseManifestRect(item.attr("rect"), nullptr))
        error("bad rect " + item.attr("rect"));
      current->items.push_back(std::move(item));
      continue;
    }
    ManifestEntry entry;
    entry.kind = w[0];
    entry.path = w[1];
    entry.origin = origin + ":" + std::to_string(lineNo);
    parseAttrs(w, 2, &entry.attrs);
    if ((entry.kind == "image" || entry.kind == "sheet") && !entry.hasAttr("size"))
      error(entry.kind + " " + entry.path + " has no size=WxH");
    if (entry.hasAttr("size") && !parseManifestSize(entry.attr("size"), nullptr))
      error("bad size " + entry.attr("size"));
    // A later entry with the same path replaces the earlier one whole, items and text included.
    entries_[entry.path] = std::move(entry);
    // Points at the stored entry so that the indented lines after it land there; the path is taken
    // from w because entry has been moved from.
    current = &entries_[w[1]];
  }
  // A sheet's texture is an image of the sheet's size unless listed itself.
  for (auto& kv : entries_) {
    const ManifestEntry& e = kv.second;
    if (e.kind != "sheet") continue;
    // Done after the whole text is read, so an image listed below its sheet still counts.
    // "ui/a.plist" without a texture attribute gives "ui/a.png".
    std::string tex = e.attr("texture");
    if (tex.empty()) {
      tex = e.path;
      std::size_t dot = tex.rfind('.');
      if (dot != std::string::npos) tex = tex.substr(0, dot);
      tex += ".png";
    }
    if (entries_.count(tex)) continue;
    ManifestEntry img;
    img.kind = "image";
    img.path = tex;
    // A sheet without a size, already reported above, still gets a usable image of 1x1.
    img.attrs["size"] = e.attr("size", "1x1");
    img.origin = e.origin;
    entries_[tex] = img;
  }
}

bool ResourceManifest::loadFile(const std::string& path) {
  std::string text;
  if (!FileUtils::readRealFile(path, &text)) {
    errors_.push_back(path + ": cannot read");
    return false;
  }
  // Only the file name goes into messages and origins, so they do not depend on where the folder
  // lies.
  loadText(text, fs::path(path).filename().string());
  return true;
}

void ResourceManifest::loadDirectory(const std::string& dir) {
  std::error_code ec;
  if (dir.empty() || !fs::is_directory(dir, ec)) return;
  std::vector<std::string> files;
  for (const auto& f : fs::directory_iterator(dir, ec))
    if (f.path().extension() == ".manifest") files.push_back(f.path().string());
  // Directory order is unspecified. Sorting fixes which duplicate wins: an entry in b.manifest
  // replaces the same path from a.manifest.
  std::sort(files.begin(), files.end());
  for (const std::string& f : files) loadFile(f);
}

// The pointer is good until the entry is removed or the manifest is cleared or assigned anew.
const ManifestEntry* ResourceManifest::find(const std::string& path) const {
  auto it = entries_.find(path);
  return it == entries_.end() ? nullptr : &it->second;
}

// Replaces an entry with the same path. A sheet added here gets no texture image derived for it,
// as that happens in loadText.
void ResourceManifest::add(const ManifestEntry& entry) { entries_[entry.path] = entry; }

bool ResourceManifest::remove(const std::string& path) { return entries_.erase(path) != 0; }

void ResourceManifest::clear() {
  entries_.clear();
  errors_.clear();
}

// --- Resources ---

Resources* Resources::getInstance() {
  // The first call also loads the manifests through reset. Nothing that reset calls may come back
  // to getInstance, because the static is still being initialised then.
  static Resources* instance = [] {
    auto* r = new Resources();
    r->reset();
    return r;
  }();
  return instance;
}

std::string Resources::defaultManifestDir() { return ENGINE_MANIFEST_DIR; }

// Names the code that asks for resources for as long as the object lives; scopes nest, and
// recordMissing uses the innermost name.
Resources::ScopedCaller::ScopedCaller(const std::string& name) {
  Resources::getInstance()->callers_.push_back(name);
}

Resources::ScopedCaller::~ScopedCaller() {
  auto& c = Resources::getInstance()->callers_;
  // A reset inside the scope empties the stack, so there may be nothing left to pop.
  if (!c.empty()) c.pop_back();
}

void Resources::recordMissing(const std::string& path, const std::string& kind, const char* caller) {
  if (FileUtils::isAbsolutePath(path)) {
    // Outside the resource root (downloads, recordings, the writable folder):
    // not a shipped resource, so a failure there is the caller's to handle.
    log("cannot load %s \"%s\" (%s)", kind.c_str(), path.c_str(), caller ? caller : "");
    return;
  }
  MissingResource m;
  m.path = path;
  m.kind = kind;
  m.caller = caller ? caller : "";
  // Gives, for example, "AudioEngine::playEffect from Menu" when a scope named Menu is open.
  if (!callers_.empty()) m.caller += " from " + callers_.back();
  m.expected = std::find(expected_.begin(), expected_.end(), path) != expected_.end();
  log("missing %s \"%s\" (%s)%s", kind.c_str(), path.c_str(), m.caller.c_str(),
      m.expected ? " [expected]" : "");
  missing_.push_back(std::move(m));
}

// Tries a real image file, then a manifest entry with a valid size, then the placeholder if the
// mode is lenient. In strict mode a miss returns info as it was constructed, so callers should
// look at source before using the size.
Resources::ImageInfo Resources::resolveImage(const std::string& path, const char* caller) {
  ImageInfo info;
  FileUtils* fu = FileUtils::getInstance();
  if (path.empty()) {
    recordMissing(path, "image", caller);
    if (!isStrict()) {
      info.source = Source::Placeholder;
      info.size = Size(32, 32);
    }
    return info;
  }
  bool undecodable = false;
  if (fu->isRealFile(path)) {
    std::string full = FileUtils::isAbsolutePath(path) ? path : fu->getResourceRoot() + path;
    std::string bytes;
    int w = 0, h = 0;
    if (FileUtils::readRealFile(full, &bytes) && Image::readImageSize(bytes, &w, &h)) {
      info.source = Source::RealFile;
      info.size = Size(static_cast<float>(w), static_cast<float>(h));
      info.fullPath = full;
      return info;
    }
    // A file that cannot be read ends up here too. The manifest may still supply a size for it.
    log("Resources: %s is not a PNG or JPEG image", full.c_str());
    undecodable = true;
  }
  std::string key = fu->manifestKey(path);
  // The kind is not checked: a valid size is enough, so a sheet's own path resolves as well.
  if (const ManifestEntry* e = manifest_.find(key)) {
    Size s;
    if (parseManifestSize(e->attr("size"), &s)) {
      info.source = Source::Manifest;
      info.size = s;
      info.fullPath = key;
      return info;
    }
  }
  recordMissing(key, "image", caller);
  // Lenient runs show a stand-in for a missing resource and for a file that
  // is there but not an image; an absent file outside the resources fails.
  if (!isStrict() && (undecodable || !FileUtils::isAbsolutePath(key))) {
    info.source = Source::Placeholder;
    info.size = Size(32, 32);
    info.fullPath = key;
  }
  return info;
}

const ManifestEntry* Resources::resolveEntry(const std::string& path, const std::string& kind,
                                             const char* caller) {
  std::string key = FileUtils::getInstance()->manifestKey(path);
  const ManifestEntry* e = manifest_.find(key);
  // An empty kind accepts any entry; an entry of another kind is reported as missing just like an
  // absent one.
  if (e && (kind.empty() || e->kind == kind)) return e;
  recordMissing(key, kind.empty() ? "file" : kind, caller);
  return nullptr;
}

bool Resources::resolveSound(const std::string& path, const char* caller) {
  FileUtils* fu = FileUtils::getInstance();
  if (fu->isRealFile(path)) return true;
  std::string key = fu->manifestKey(path);
  // Any entry will do, whatever its kind.
  if (manifest_.find(key)) return true;
  recordMissing(key, "sound", caller);
  return false;
}

void Resources::setMode(ResourceMode mode) {
  mode_ = mode;
  static bool hooked = false;
  // The exit handler is registered once, however often the mode changes.
  if (mode == ResourceMode::Lenient && !hooked) {
    hooked = true;
    std::atexit([] {
      Resources* r = Resources::getInstance();
      // Checked again at exit, since the mode may have gone back to strict or the list been
      // cleared. The instance is never deleted, so it can still be used here.
      if (r->getMode() != ResourceMode::Lenient || r->missing_.empty()) return;
      std::fprintf(stderr, "%zu missing resource(s):\n%s", r->missing_.size(), r->missingReport().c_str());
    });
  }
}

void Resources::expectMissing(const std::string& path) {
  expected_.push_back(path);
  // Misses already recorded are marked too, so the call works before or after the load. The path
  // must be in the recorded form, relative to the resource root.
  for (MissingResource& m : missing_)
    if (m.path == path) m.expected = true;
}

void Resources::removePath(const std::string& path) {
  // Takes away the manifest entry only; a real file at that path is still found. A reset restores
  // the entry.
  manifest_.remove(path);
  expectMissing(path);
}

std::vector<MissingResource> Resources::unexpectedMissing() const {
  std::vector<MissingResource> out;
  for (const MissingResource& m : missing_)
    if (!m.expected) out.push_back(m);
  return out;
}

// Absolute paths give false even after a failed load, because recordMissing only logs those.
bool Resources::wasMissed(const std::string& path) const {
  for (const MissingResource& m : missing_)
    if (m.path == path) return true;
  return false;
}

// The expected paths are kept, so later misses of them are still marked.
void Resources::clearMissing() { missing_.clear(); }

std::string Resources::missingReport() const {
  std::string out;
  for (const MissingResource& m : missing_) {
    out += "missing " + m.kind + " " + m.path + " (" + m.caller + ")";
    if (m.expected) out += " [expected]";
    out += "\n";
  }
  return out;
}

void Resources::printMissingReport() const {
  if (missing_.empty()) return;
  log("%zu missing resource(s):\n%s", missing_.size(), missingReport().c_str());
}

void Resources::reset() {
  // The folder is read only the first time; later resets copy the result and do not see changes on
  // disk.
  if (!pristineLoaded_) {
    pristine_.loadDirectory(defaultManifestDir());
    pristineLoaded_ = true;
    for (const std::string& e : pristine_.errors()) log("manifest: %s", e.c_str());
  }
  // Discards entries added or removed since the last reset, and pointers obtained from find must
  // not be used after it.
  manifest_ = pristine_;
  mode_ = ResourceMode::Strict;
  missing_.clear();
  expected_.clear();
  callers_.clear();
}

}  // namespace engine
