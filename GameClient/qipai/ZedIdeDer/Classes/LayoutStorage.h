// The stored layouts of ZedIdeDer in the engine's key-value store: three named
// slots ("ZedIdeDer_layout0" to "ZedIdeDer_layout2") and the layout last
// finished with the ready button ("ZedIdeDer_layoutLast").
//
// A stored value is the 33-byte layout as 66 hexadecimal digits, two per byte,
// high nibble first, written in lowercase ("00" for an empty cell). Reading
// accepts either case; any other character reads as 0, a value of another
// length or one that is no valid layout reads as no layout (empty). Every save
// is flushed at once, so a layout survives the process being killed.
//
// One process-wide object (Kestov::SingletonObjectT<LayoutStorage>::instance())
// keeps the last layout; the dialog's slot reads are plain values of the class.
#pragma once

#include <string>

namespace ZedIdeDer {

class LayoutStorage {
 public:
  static constexpr int kSlotCount = 3;
  static const char kLastKey[];  // "ZedIdeDer_layoutLast"
  static std::string SlotKey(int slot);

  static void save(const std::string& key, const std::string& layout);
  // The layout under key, or an empty one.
  static LayoutStorage load(const std::string& key);

  // The hexadecimal form and back. Decode fails (out emptied) unless the text
  // is exactly twice as long as `bytes`; it checks nothing else.
  static std::string EncodeHex(const std::string& layout);
  static bool DecodeHex(const std::string& text, size_t bytes, std::string& out);

  // Keeps the layout as the last one and saves it.
  void putLast(const std::string& layout);
  // The last layout, always valid: the kept one, else the stored one, else a
  // new random layout (kept, not stored until putLast).
  const std::string& getLast();
  // Forgets the kept layout, as a new process would start.
  void forget() { m_layout.clear(); }

  const std::string& layout() const { return m_layout; }
  bool empty() const { return m_layout.empty(); }

 private:
  std::string m_layout;
};

LayoutStorage& TheLayoutStorage();

}  // namespace ZedIdeDer
