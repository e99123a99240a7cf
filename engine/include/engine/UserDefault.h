// Key-value store of user settings.
//
// Values are kept in memory; `flush` writes them all to "UserDefault.xml" in
// the writable folder:
//   <?xml version="1.0" encoding="utf-8"?>
//   <userDefault>
//     <entry key="BGMusicMute" type="bool">true</entry> ...
//   </userDefault>
// A string that XML would not give back unchanged (a carriage return, a
// control byte, nothing but blanks) is written as hex digits with enc="hex".
// The file is read on first use after start (or `reload`), so values set
// without a flush are lost on a restart. A damaged or unreadable file is
// logged and treated as empty; the next flush replaces it.
#pragma once

#include <map>
#include <string>

namespace engine {

class UserDefault {
 public:
  static UserDefault* getInstance();
  static UserDefault* sharedUserDefault() { return getInstance(); }

  bool getBoolForKey(const std::string& key, bool defaultValue = false);
  int getIntegerForKey(const std::string& key, int defaultValue = 0);
  float getFloatForKey(const std::string& key, float defaultValue = 0);
  double getDoubleForKey(const std::string& key, double defaultValue = 0);
  std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");

  void setBoolForKey(const std::string& key, bool value);
  void setIntegerForKey(const std::string& key, int value);
  void setFloatForKey(const std::string& key, float value);
  void setDoubleForKey(const std::string& key, double value);
  void setStringForKey(const std::string& key, const std::string& value);

  bool hasKey(const std::string& key);
  void removeKey(const std::string& key);
  // Writes the file; false when it cannot be written (logged).
  bool flush();
  bool isDirty() const { return dirty_; }

  static std::string fileName() { return "UserDefault.xml"; }
  std::string filePath() const;
  // Forgets the memory and reads the file again, as a restart would.
  void reload();
  // Forgets the memory without reading (the next access reads the file).
  void reset();

 private:
  struct Value {
    std::string type;
    std::string text;
  };
  void ensureLoaded();
  void set(const std::string& key, const std::string& type, const std::string& text);
  const Value* get(const std::string& key);
  std::map<std::string, Value> values_;
  bool loaded_ = false;
  bool dirty_ = false;
};

}  // namespace engine
