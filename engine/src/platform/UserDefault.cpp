/*
 * Stores settings as typed text under string keys and keeps them in an XML file in the writable
 * folder. The first access loads the file into values_; getters parse the text on each call and
 * setters change memory only, until flush writes everything back. Values that XML would alter are
 * held in the file as hex. dirty_ marks changes that have not been flushed.
 */
#include "engine/UserDefault.h"

#include <tinyxml2.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {

namespace {
// XML turns "\r\n" into "\n" and drops text that is only blanks, and control
// bytes are not XML at all: such values are written as hex (enc="hex").
bool needsHex(const std::string& text) {
  bool onlyBlanks = !text.empty();
  // Read as unsigned, so UTF-8 bytes from 0x80 up do not count as control bytes. "a\tb" needs hex,
  // "a\nb" does not, and two spaces do.
  for (unsigned char c : text) {
    if ((c < 0x20 && c != '\n') || c == 0x7f) return true;
    if (c != ' ' && c != '\n') onlyBlanks = false;
  }
  return onlyBlanks;
}

// Two digits for each byte, high half first: a tab (9) becomes "09".
std::string toHex(const std::string& text) {
  static const char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size() * 2);
  for (unsigned char c : text) {
    out += kDigits[c >> 4];
    out += kDigits[c & 15];
  }
  return out;
}

bool fromHex(const std::string& hex, std::string* out) {
  auto digit = [](char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  // An even length guarantees that hex[i + 1] exists in the loop. On a bad digit out may already
  // hold part of the value, so use it only when the result is true.
  if (hex.size() % 2) return false;
  out->clear();
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    int hi = digit(hex[i]), lo = digit(hex[i + 1]);
    if (hi < 0 || lo < 0) return false;
    *out += static_cast<char>(hi * 16 + lo);
  }
  return true;
}
}  // namespace

UserDefault* UserDefault::getInstance() {
  static UserDefault* instance = new UserDefault();
  return instance;
}

std::string UserDefault::filePath() const { return FileUtils::getInstance()->getWritablePath() + fileName(); }

void UserDefault::ensureLoaded() {
  if (loaded_) return;
  // Set before reading, so that a missing or damaged file is not tried again on each access;
  // reload forces a new attempt.
  loaded_ = true;
  values_.clear();
  dirty_ = false;
  std::string text;
  if (!FileUtils::readRealFile(filePath(), &text)) return;  // first start: nothing stored
  tinyxml2::XMLDocument doc;
  if (doc.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
    log("UserDefault: %s is damaged (%s); starting empty", filePath().c_str(), doc.ErrorStr());
    return;
  }
  const tinyxml2::XMLElement* root = doc.RootElement();
  if (!root || std::string(root->Name()) != "userDefault") {
    log("UserDefault: %s has no userDefault element; starting empty", filePath().c_str());
    return;
  }
  for (auto* e = root->FirstChildElement("entry"); e; e = e->NextSiblingElement("entry")) {
    const char* key = e->Attribute("key");
    if (!key) continue;
    const char* type = e->Attribute("type");
    // GetText gives null for an element without text, which is how an empty value comes back.
    std::string text = e->GetText() ? e->GetText() : "";
    if (e->Attribute("enc", "hex")) {
      std::string decoded;
      if (!fromHex(text, &decoded)) {
        log("UserDefault: damaged value of \"%s\"; dropped", key);
        continue;
      }
      text = decoded;
    }
    // The getters do not check the type; they parse the text whatever it says. If a key occurs
    // twice, the later entry wins.
    values_[key] = Value{type ? type : "string", text};
  }
}

void UserDefault::set(const std::string& key, const std::string& type, const std::string& text) {
  // Loading must come first, because a later load would clear values_ and lose the new value.
  ensureLoaded();
  values_[key] = Value{type, text};
  dirty_ = true;
}

// The pointer leads into values_, so use it before the key is removed or the store is reloaded or
// reset.
const UserDefault::Value* UserDefault::get(const std::string& key) {
  ensureLoaded();
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) {
  const Value* v = get(key);
  if (!v) return defaultValue;
  // Only these exact words count; a stored "1" gives the default.
  if (v->text == "true") return true;
  if (v->text == "false") return false;
  return defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
  const Value* v = get(key);
  if (!v || v->text.empty()) return defaultValue;
  char* end = nullptr;
  long n = std::strtol(v->text.c_str(), &end, 10);
  // The whole text must be a number: "12abc" and "2.5" both stop the parse early and give the
  // default.
  if (!end || *end != '\0') return defaultValue;
  return static_cast<int>(n);
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) {
  return static_cast<float>(getDoubleForKey(key, defaultValue));
}

double UserDefault::getDoubleForKey(const std::string& key, double defaultValue) {
  const Value* v = get(key);
  if (!v || v->text.empty()) return defaultValue;
  char* end = nullptr;
  double d = std::strtod(v->text.c_str(), &end);
  if (!end || *end != '\0') return defaultValue;
  return d;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) {
  const Value* v = get(key);
  return v ? v->text : defaultValue;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) {
  set(key, "bool", value ? "true" : "false");
}

void UserDefault::setIntegerForKey(const std::string& key, int value) {
  set(key, "int", std::to_string(value));
}

void UserDefault::setFloatForKey(const std::string& key, float value) {
  char buf[64];
  // Nine significant digits are enough to bring a finite float back exactly.
  std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(value));
  set(key, "float", buf);
}

void UserDefault::setDoubleForKey(const std::string& key, double value) {
  char buf[64];
  // A double needs seventeen digits for the same exact round trip.
  std::snprintf(buf, sizeof buf, "%.17g", value);
  set(key, "double", buf);
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
  set(key, "string", value);
}

bool UserDefault::hasKey(const std::string& key) { return get(key) != nullptr; }

void UserDefault::removeKey(const std::string& key) {
  ensureLoaded();
  // Removing an absent key leaves the store unmarked, as nothing changed.
  if (values_.erase(key)) dirty_ = true;
}

bool UserDefault::flush() {
  // Without this, a flush before the first access would replace the stored settings with an empty
  // set. The file is written even when dirty_ is false.
  ensureLoaded();
  tinyxml2::XMLDocument doc;
  // Nodes made by doc belong to it and are freed with it.
  doc.InsertEndChild(doc.NewDeclaration("xml version=\"1.0\" encoding=\"utf-8\""));
  tinyxml2::XMLElement* root = doc.NewElement("userDefault");
  doc.InsertEndChild(root);
  for (auto& kv : values_) {
    tinyxml2::XMLElement* e = doc.NewElement("entry");
    e->SetAttribute("key", kv.first.c_str());
    e->SetAttribute("type", kv.second.type.c_str());
    if (needsHex(kv.second.text)) {
      e->SetAttribute("enc", "hex");
      e->SetText(toHex(kv.second.text).c_str());
    } else {
      e->SetText(kv.second.text.c_str());
    }
    root->InsertEndChild(e);
  }
  tinyxml2::XMLPrinter printer;
  doc.Print(&printer);
  // Written beside the store and renamed over it, so that a write cut short
  // leaves the previous settings rather than half a file.
  const std::string path = filePath();
  const std::string temp = path + ".new";
  if (!FileUtils::getInstance()->writeStringToFile(printer.CStr(), temp)) {
    log("UserDefault: cannot write %s", temp.c_str());
    return false;
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    // Logged before the temporary file is removed, since that call overwrites ec.
    log("UserDefault: cannot replace %s: %s", path.c_str(), ec.message().c_str());
    std::filesystem::remove(temp, ec);
    return false;
  }
  // Cleared only after the rename, so changes stay marked when either step fails.
  dirty_ = false;
  return true;
}

// Drops changes that were not flushed and reads the file again at once.
void UserDefault::reload() {
  loaded_ = false;
  ensureLoaded();
}

// Clears memory only; the file stays, and the next access loads it again.
void UserDefault::reset() {
  loaded_ = false;
  values_.clear();
  dirty_ = false;
}

}  // namespace engine
