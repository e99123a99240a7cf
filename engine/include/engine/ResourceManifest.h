// Resource manifest: the resources the code loads, listed instead of shipped.
//
// Every area keeps one text file `resource_manifest/<area>.manifest`. Format,
// one entry per line:
//
//   # comment (a line whose first non-blank character is '#')
//   <kind> <path> [key=value ...]
//       <item-kind> <name> [key=value ...]
//       | literal text line
//
// An unindented line starts an entry: its kind, its path exactly as the code
// spells it (relative to the resource root, odd spellings kept), and
// attributes. Indented lines belong to the entry above: items (frames of a
// sheet, armatures of an armature file, named children of a layout ...) or,
// after '|' and one optional space, a line of the entry's text (a file's
// contents, joined with '\n'). Values contain no blanks; sizes are WxH
// ("24x24"), points and rectangles comma-separated ("1,2" / "0,0,10,10").
// Kinds the engine reads:
//   image  <path> size=WxH                     a picture of that pixel size
//   sheet  <plist> texture=<png> size=WxH      a sprite sheet and its texture
//       frame <name> size=WxH [rect=x,y,w,h] [rotated=1] [offset=x,y] [original=WxH]
//   sound  <path>                               music or effect file
//   file   <path>                               any other file; its '|' lines are its text
// Other kinds (armature, layout, ...) are kept as they are for the code that
// reads them. A path listed twice keeps the later entry.
//
// Resolution policy (Resources): a real file under the resource root wins;
// else a manifest entry gives a virtual resource of its nominal size; else the
// load fails as a missing file would and the path joins the missing list with
// its caller. In strict mode (tests) an unexpected miss fails the test; in
// lenient mode (smoke runs, desktop host) a missing image becomes a 32x32
// placeholder and the list is printed at the end. Absolute paths outside the
// resource root (downloads, the writable folder) are not resources: a failed
// load there is logged and joins no list; it fails, except that a lenient run
// shows a file that exists but is not a PNG or JPEG as a placeholder.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/Types.h"

namespace engine {

struct ManifestItem {
  std::string kind;
  std::string name;
  std::map<std::string, std::string> attrs;
  std::string attr(const std::string& key, const std::string& fallback = "") const;
  bool hasAttr(const std::string& key) const { return attrs.count(key) != 0; }
};

struct ManifestEntry {
  std::string kind;
  std::string path;
  std::map<std::string, std::string> attrs;
  std::vector<ManifestItem> items;
  std::string text;
  bool hasText = false;
  std::string origin;  // "file:line" of the entry
  std::string attr(const std::string& key, const std::string& fallback = "") const;
  bool hasAttr(const std::string& key) const { return attrs.count(key) != 0; }
  // Items of one kind, in file order.
  std::vector<const ManifestItem*> itemsOfKind(const std::string& kind) const;
  const ManifestItem* findItem(const std::string& kind, const std::string& name) const;
};

// "24x24" -> (24, 24); false on anything else.
bool parseManifestSize(const std::string& text, Size* out);
// "1,2" -> (1, 2)
bool parseManifestPoint(const std::string& text, Point* out);
// "0,0,10,10"
bool parseManifestRect(const std::string& text, Rect* out);

class ResourceManifest {
 public:
  // Parses manifest text; format errors are collected, the rest is kept.
  void loadText(const std::string& text, const std::string& origin);
  bool loadFile(const std::string& path);
  // Every *.manifest file of a folder, in name order.
  void loadDirectory(const std::string& dir);
  const ManifestEntry* find(const std::string& path) const;
  void add(const ManifestEntry& entry);
  bool remove(const std::string& path);
  void clear();
  std::size_t size() const { return entries_.size(); }
  const std::map<std::string, ManifestEntry>& entries() const { return entries_; }
  const std::vector<std::string>& errors() const { return errors_; }

 private:
  std::map<std::string, ManifestEntry> entries_;
  std::vector<std::string> errors_;
};

enum class ResourceMode { Strict, Lenient };

struct MissingResource {
  std::string path;
  std::string kind;    // "image", "sheet", "frame", "file", "sound", ...
  std::string caller;  // the loader, and the caller's scope when one is set
  bool expected = false;
};

class Resources {
 public:
  enum class Source { RealFile, Manifest, Placeholder, Missing };
  struct ImageInfo {
    Source source = Source::Missing;
    Size size;
    std::string fullPath;  // the real file, or the manifest key
  };

  static Resources* getInstance();

  // The manifest in force; by default every file of the checked-in folder.
  ResourceManifest& manifest() { return manifest_; }
  const ResourceManifest& manifest() const { return manifest_; }
  // Folder of the checked-in manifests (set at build time).
  static std::string defaultManifestDir();

  // Lenient mode also prints the missing report when the process exits.
  void setMode(ResourceMode mode);
  ResourceMode getMode() const { return mode_; }
  bool isStrict() const { return mode_ == ResourceMode::Strict; }

  // Resolution used by the loaders. A miss is recorded with `caller`.
  ImageInfo resolveImage(const std::string& path, const char* caller);
  // The manifest entry for a path the code loads, of the given kind ("" any);
  // null and a recorded miss when there is none and no real file.
  const ManifestEntry* resolveEntry(const std::string& path, const std::string& kind, const char* caller);
  // True when a sound path is a real file or listed; records a miss otherwise.
  bool resolveSound(const std::string& path, const char* caller);

  void recordMissing(const std::string& path, const std::string& kind, const char* caller);
  // Declares that a test misses this path on purpose.
  void expectMissing(const std::string& path);
  // Removes a listed path (until the next reset) and expects its miss.
  void removePath(const std::string& path);
  const std::vector<MissingResource>& missing() const { return missing_; }
  std::vector<MissingResource> unexpectedMissing() const;
  bool wasMissed(const std::string& path) const;
  void clearMissing();
  // One line per miss: "missing <kind> <path> (caller)".
  std::string missingReport() const;
  // Prints the report to the engine log when anything was missed.
  void printMissingReport() const;

  // Names the code on whose behalf resources load, for the missing list.
  class ScopedCaller {
   public:
    explicit ScopedCaller(const std::string& name);
    ~ScopedCaller();
    ScopedCaller(const ScopedCaller&) = delete;
    ScopedCaller& operator=(const ScopedCaller&) = delete;
  };

  // Strict mode, the checked-in manifest reloaded, the lists emptied.
  void reset();

 private:
  ResourceManifest manifest_;
  ResourceManifest pristine_;
  bool pristineLoaded_ = false;
  ResourceMode mode_ = ResourceMode::Strict;
  std::vector<MissingResource> missing_;
  std::vector<std::string> expected_;
  std::vector<std::string> callers_;
  friend class ScopedCaller;
};

}  // namespace engine
