// Input (SeedFormat.h): an opcode, a byte that picks among the catalogues'
// classes sharing it, then a payload parsed as that class. An opcode no
// catalogue knows picks a class by its value, so every input reaches a parser.
// A parse that succeeds must re-encode to bytes of the size the class reports,
// which parse again and encode the same: our own encoding is a fixed point.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "SeedFormat.h"
#include "tproto/Catalogue.h"
#include "tproto/Coding.h"

namespace {

struct KnownCatalogue {
  const char* name;
  const tproto::Catalogue& (*get)();
};

}  // namespace

#include "catalogue_list.inc"

namespace {

using tproto::CatalogueEntry;

void Check(bool condition) {
  if (!condition) std::abort();
}

struct Class {
  const CatalogueEntry* entry;
  const char* catalogue;
};

// Every class of every catalogue, by opcode, then catalogue name.
const std::vector<Class>& Classes() {
  static const std::vector<Class> all = [] {
    std::vector<Class> list;
    for (const KnownCatalogue& known : kCatalogues) {
      for (const CatalogueEntry& entry : known.get()) list.push_back({&entry, known.name});
    }
    std::sort(list.begin(), list.end(), [](const Class& a, const Class& b) {
      return std::make_tuple(a.entry->opcode, std::string(a.catalogue)) <
             std::make_tuple(b.entry->opcode, std::string(b.catalogue));
    });
    return list;
  }();
  return all;
}

const CatalogueEntry& Pick(int32_t opcode, uint8_t which) {
  const std::vector<Class>& all = Classes();
  Check(!all.empty());
  auto first = std::lower_bound(all.begin(), all.end(), opcode,
                                [](const Class& c, int32_t code) { return c.entry->opcode < code; });
  auto last = first;
  while (last != all.end() && last->entry->opcode == opcode) ++last;
  if (first == last) return *all[static_cast<uint32_t>(opcode) % all.size()].entry;
  return *first[which % (last - first)].entry;
}

std::string Encode(tproto::SerializableObject& object) {
  Kestov::Serializer sr;
  const int size = object.GetSerializedSize();
  Check(object.SerializeWithSR(sr));
  Check(sr.Used() == size);
  return std::string(reinterpret_cast<const char*>(sr.Start()), static_cast<size_t>(sr.Used()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < catalogue_fuzz::kHeaderSize) return 0;
  uint32_t opcode = 0;
  const uint8_t* cursor = data;
  Check(tproto::Coding_ReadFixed32(opcode, cursor, data + size));
  const CatalogueEntry& entry = Pick(static_cast<int32_t>(opcode), data[4]);
  const uint8_t* payload = data + catalogue_fuzz::kHeaderSize;
  std::unique_ptr<tproto::MessageWithOpcode> message = entry.create();
  Check(message->GetOpcode() == entry.opcode);
  if (!message->Unserialize(payload, data + size)) return 0;
  const std::string first = Encode(*message);
  std::unique_ptr<tproto::MessageWithOpcode> again = entry.create();
  Check(again->Unserialize(first.data(), first.data() + first.size()));
  Check(Encode(*again) == first);
  return 0;
}
