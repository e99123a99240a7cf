// A catalogue: every message class of one description file by opcode, so that
// tools and tests can build the class that belongs to a received opcode.
#ifndef TPROTO_CATALOGUE_H_
#define TPROTO_CATALOGUE_H_

#include <cstdint>
#include <memory>

#include "tproto/Message.h"

namespace tproto {

struct CatalogueEntry {
  int32_t opcode;
  const char* name;
  std::unique_ptr<MessageWithOpcode> (*create)();
};

// Entries sorted by ascending opcode.
struct Catalogue {
  int32_t count;
  const CatalogueEntry* entries;

  // The entry of an opcode, or null.
  const CatalogueEntry* Find(int32_t opcode) const {
    int low = 0, high = count - 1;
    while (low <= high) {
      const int mid = low + (high - low) / 2;
      if (entries[mid].opcode == opcode) return &entries[mid];
      if (entries[mid].opcode < opcode) {
        low = mid + 1;
      } else {
        high = mid - 1;
      }
    }
    return nullptr;
  }
  const CatalogueEntry* begin() const { return entries; }
  const CatalogueEntry* end() const { return entries + count; }
};

}  // namespace tproto

#endif  // TPROTO_CATALOGUE_H_
