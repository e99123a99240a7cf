// File utilities: the resource root (where shipped resources would be) and
// the writable folder (settings, downloads, recordings).
//
// A relative path names a resource: it is a real file under the resource root
// when one exists there, else whatever the resource manifest says of it (see
// ResourceManifest.h). An absolute path is used as it stands. Writes with a
// relative path go to the writable folder, which is created on demand.
#pragma once

#include <string>
#include <vector>

namespace engine {

class FileUtils {
 public:
  static FileUtils* getInstance();
  static FileUtils* sharedFileUtils() { return getInstance(); }

  void setResourceRoot(const std::string& dir);
  // With a trailing '/' (empty when unset).
  const std::string& getResourceRoot() const { return resourceRoot_; }
  void setWritablePath(const std::string& dir);
  // With a trailing '/'; created when missing.
  std::string getWritablePath() const;

  static bool isAbsolutePath(const std::string& path);
  // A real file (absolute, or relative under the resource root).
  bool isRealFile(const std::string& path) const;
  // A real file or a path the manifest lists (of any kind). Records nothing.
  bool isFileExist(const std::string& path) const;
  bool isDirectoryExist(const std::string& path) const;
  bool createDirectory(const std::string& path) const;
  // Absolute paths unchanged; a relative path with a real file under the
  // resource root becomes root + path; any other path is returned unchanged
  // (so that the manifest still finds it by its relative name).
  std::string fullPathForFilename(const std::string& path) const;
  // `filename` taken relative to the folder of `relativeFile`.
  std::string fullPathFromRelativeFile(const std::string& filename, const std::string& relativeFile) const;
  // The manifest key of a path: relative paths unchanged, paths under the
  // resource root relative to it.
  std::string manifestKey(const std::string& path) const;

  // Whole contents of a real file, else the text the manifest gives for it.
  // False (and a recorded miss) when neither exists.
  bool getFileData(const std::string& path, std::string* out) const;
  std::string getStringFromFile(const std::string& path) const;
  // Reads only real files, records nothing: for files the program itself writes.
  static bool readRealFile(const std::string& fullPath, std::string* out);

  bool writeStringToFile(const std::string& content, const std::string& path) const;
  bool removeFile(const std::string& path) const;
  // Full path of a path in the writable folder.
  std::string writablePathFor(const std::string& relative) const;

  void reset();

 private:
  std::string resourceRoot_;
  std::string writablePath_;
};

}  // namespace engine
