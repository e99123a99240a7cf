/*
 * Turns layouts into hexadecimal text in UserDefault and back, and supplies the last layout or a
 * random one. Writes go through save; reads go through load, which lets a text pass only after
 * DecodeHex and GameLogic::IsValidLayout. getLast and putLast share m_layout as a cache in front
 * of the store.
 */
#include "LayoutStorage.h"

#include "ChessDefines.h"
#include "GameLogic.h"
#include "engine/UserDefault.h"
#include "util/SingletonObject.h"

namespace ZedIdeDer {

const char LayoutStorage::kLastKey[] = "ZedIdeDer_layoutLast";

std::string LayoutStorage::SlotKey(int slot) { return "ZedIdeDer_layout" + std::to_string(slot); }

namespace {

int NibbleOf(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 0;
}

}  // namespace

std::string LayoutStorage::EncodeHex(const std::string& layout) {
  static const char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(layout.size() * 2);
  for (char c : layout) {
    // Without the unsigned cast a negative char would give a negative index. Byte 0x2b becomes
    // "2b": 43 / 16 = 2 and 43 % 16 = 11.
    const uint8_t b = static_cast<uint8_t>(c);
    text.push_back(kDigits[b / 16]);
    text.push_back(kDigits[b % 16]);
  }
  return text;
}

bool LayoutStorage::DecodeHex(const std::string& text, size_t bytes, std::string& out) {
  out.clear();
  if (text.size() != bytes * 2) return false;
  out.reserve(bytes);
  for (size_t i = 0; i < text.size(); i += 2) {
    out.push_back(static_cast<char>(NibbleOf(text[i]) * 16 + NibbleOf(text[i + 1])));
  }
  return true;
}

void LayoutStorage::save(const std::string& key, const std::string& layout) {
  engine::UserDefault* store = engine::UserDefault::getInstance();
  store->setStringForKey(key, EncodeHex(layout));
  store->flush();
}

LayoutStorage LayoutStorage::load(const std::string& key) {
  LayoutStorage stored;
  const std::string text = engine::UserDefault::getInstance()->getStringForKey(key, "");
  std::string layout;
  // The length check comes first, so IsValidLayout is given exactly kLayoutCellCount bytes; on
  // failure m_layout stays empty.
  if (DecodeHex(text, kLayoutCellCount, layout) && GameLogic::IsValidLayout(layout)) {
    stored.m_layout = layout;
  }
  return stored;
}

void LayoutStorage::putLast(const std::string& layout) {
  m_layout = layout;
  save(kLastKey, layout);
}

const std::string& LayoutStorage::getLast() {
  if (GameLogic::IsValidLayout(m_layout)) return m_layout;
  m_layout = load(kLastKey).m_layout;
  // The random layout stays in m_layout, so later calls return the same one until forget or
  // putLast changes it.
  if (m_layout.empty()) GameLogic::RandomLayout(m_layout);
  return m_layout;
}

LayoutStorage& TheLayoutStorage() { return Kestov::SingletonObjectT<LayoutStorage>::instance(); }

}  // namespace ZedIdeDer
