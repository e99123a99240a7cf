/*
 * Finds, reads and writes files for the engine. A read looks for a real file first, absolute or
 * below the resource root, and then falls back to the text of a manifest entry; a relative write
 * goes below the writable folder. Both folders are stored with a trailing slash, so full paths are
 * built by plain concatenation.
 */
#include "engine/FileUtils.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/Log.h"
#include "engine/ResourceManifest.h"

namespace fs = std::filesystem;

namespace engine {

namespace {
std::string withSlash(const std::string& dir) {
  // An empty folder stays empty; adding a slash would turn "not set" into the file system root.
  if (dir.empty() || dir.back() == '/') return dir;
  return dir + "/";
}
}  // namespace

FileUtils* FileUtils::getInstance() {
  static FileUtils* instance = new FileUtils();
  return instance;
}

void FileUtils::setResourceRoot(const std::string& dir) { resourceRoot_ = withSlash(dir); }

void FileUtils::setWritablePath(const std::string& dir) { writablePath_ = withSlash(dir); }

std::string FileUtils::getWritablePath() const {
  if (writablePath_.empty()) return writablePath_;
  std::error_code ec;
  // The folder is created when first asked for. A failure is logged but the path is still
  // returned, so the caller learns of it when its write fails.
  if (!fs::is_directory(writablePath_, ec)) {
    fs::create_directories(writablePath_, ec);
    if (ec)
      log("FileUtils: cannot create the writable folder %s: %s", writablePath_.c_str(), ec.message().c_str());
  }
  return writablePath_;
}

bool FileUtils::isAbsolutePath(const std::string& path) { return !path.empty() && path[0] == '/'; }

bool FileUtils::isRealFile(const std::string& path) const {
  if (path.empty()) return false;
  std::error_code ec;
  if (isAbsolutePath(path)) return fs::is_regular_file(path, ec);
  // Without a root a relative path matches no real file, rather than being looked up in the
  // current directory.
  if (resourceRoot_.empty()) return false;
  return fs::is_regular_file(resourceRoot_ + path, ec);
}

bool FileUtils::isFileExist(const std::string& path) const {
  if (isRealFile(path)) return true;
  // A manifest entry counts as existing even with no file on disk.
  return Resources::getInstance()->manifest().find(manifestKey(path)) != nullptr;
}

bool FileUtils::isDirectoryExist(const std::string& path) const {
  std::error_code ec;
  std::string p = isAbsolutePath(path) ? path : resourceRoot_ + path;
  return fs::is_directory(p, ec);
}

bool FileUtils::createDirectory(const std::string& path) const {
  std::error_code ec;
  std::string p = isAbsolutePath(path) ? path : writablePathFor(path);
  fs::create_directories(p, ec);
  // Judged by the result, so a folder that was already there also gives true.
  return fs::is_directory(p, ec);
}

// A path that is not found comes back unchanged, so the result does not prove that the file
// exists.
std::string FileUtils::fullPathForFilename(const std::string& path) const {
  if (path.empty() || isAbsolutePath(path)) return path;
  if (!resourceRoot_.empty()) {
    std::error_code ec;
    std::string full = resourceRoot_ + path;
    if (fs::is_regular_file(full, ec)) return full;
  }
  return path;
}

std::string FileUtils::fullPathFromRelativeFile(const std::string& filename,
                                                const std::string& relativeFile) const {
  if (isAbsolutePath(filename)) return filename;
  std::size_t slash = relativeFile.rfind('/');
  // The folder part keeps its slash: "b.png" relative to "ui/a.plist" gives "ui/b.png", and
  // relative to "a.plist" just "b.png".
  std::string dir = slash == std::string::npos ? "" : relativeFile.substr(0, slash + 1);
  return dir + filename;
}

// Manifest entries are looked up relative to the root: with root "res/", "res/ui/a.png" becomes
// "ui/a.png".
std::string FileUtils::manifestKey(const std::string& path) const {
  if (!resourceRoot_.empty() && path.compare(0, resourceRoot_.size(), resourceRoot_) == 0)
    return path.substr(resourceRoot_.size());
  return path;
}

bool FileUtils::readRealFile(const std::string& fullPath, std::string* out) {
  std::ifstream in(fullPath, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  // An empty file sets a fail state on ss only, so it still reads as success with an empty string.
  ss << in.rdbuf();
  if (out) *out = ss.str();
  return true;
}

bool FileUtils::getFileData(const std::string& path, std::string* out) const {
  if (isRealFile(path)) {
    std::string full = isAbsolutePath(path) ? path : resourceRoot_ + path;
    // A file that is there but cannot be opened falls through to the manifest.
    if (readRealFile(full, out)) return true;
  }
  Resources* res = Resources::getInstance();
  const ManifestEntry* e = res->manifest().find(manifestKey(path));
  if (e) {
    if (out) *out = e->text;
    return true;
  }
  res->recordMissing(manifestKey(path), "file", "FileUtils::getFileData");
  return false;
}

// A missing file and an empty one both give an empty string; getFileData tells them apart.
std::string FileUtils::getStringFromFile(const std::string& path) const {
  std::string s;
  getFileData(path, &s);
  return s;
}

std::string FileUtils::writablePathFor(const std::string& relative) const {
  if (isAbsolutePath(relative)) return relative;
  return getWritablePath() + relative;
}

bool FileUtils::writeStringToFile(const std::string& content, const std::string& path) const {
  std::string full = writablePathFor(path);
  std::error_code ec;
  fs::path parent = fs::path(full).parent_path();
  if (!parent.empty()) fs::create_directories(parent, ec);
  std::ofstream outFile(full, std::ios::binary | std::ios::trunc);
  if (!outFile) {
    log("FileUtils: cannot write %s", full.c_str());
    return false;
  }
  outFile << content;
  // Closed before the check, so that a failure to write out the last buffered bytes shows in the
  // result.
  outFile.close();
  return static_cast<bool>(outFile);
}

bool FileUtils::removeFile(const std::string& path) const {
  std::error_code ec;
  return fs::remove(writablePathFor(path), ec);
}

void FileUtils::reset() {
  resourceRoot_.clear();
  writablePath_.clear();
}

}  // namespace engine
