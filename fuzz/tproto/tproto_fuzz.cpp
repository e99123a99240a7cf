// Input: one selector byte, then the bytes under test.
//   selector < 8   the raw coding functions over the bytes;
//   otherwise      the bytes are a message payload: the class is the one of its
//                  opcode when the catalogue knows it, else one of the largest
//                  messages picked by the selector.
// A parse that succeeds must re-encode to bytes that parse again and encode the
// same (our own encoding is a fixed point), with sizes that match the bytes.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "protocol/trelon_messages.h"
#include "tproto/Coding.h"

namespace {

using namespace tproto;

// Unlike assert, this still fires in builds with NDEBUG, and the fuzzer reports the abort as a
// crash.
void Check(bool condition) {
  if (!condition) std::abort();
}

// Runs one coding function repeatedly over the bytes. A successful read continues where it stopped
// and a failed one restarts a byte further on, so every pass advances and the loop ends. Selectors
// 5 to 7 all take the default case.
void FuzzCoding(int selector, const uint8_t* data, const uint8_t* end) {
  const uint8_t* cursor = data;
  while (cursor < end) {
    const uint8_t* before = cursor;
    bool ok = false;
    switch (selector) {
      case 0: {
        uint32_t v;
        ok = Coding_ReadVarint32(v, cursor, end);
        if (ok) {
          // Five groups of seven bits cover 32 bits. For example, 300 is written as AC 02, so the
          // size function must return 2.
          uint8_t out[5];
          uint32_t back;
          const uint8_t* p = out;
          uint8_t* e = Coding_WriteVarint32(v, out);
          Check(e - out == Coding_CalcSizeOfVarint32(v));
          Check(Coding_ReadVarint32(back, p, e) && back == v && p == e);
          Check(ZigZagVariantIntT<int>::Decode(ZigZagVariantIntT<int>::Encode(static_cast<int>(v))) ==
                static_cast<int>(v));
          // A negative value is widened to 64 bits before writing, so -1 needs ten bytes where the
          // plain form needs five.
          uint8_t wide[10];
          e = Coding_WriteVarint32WithSignExtended(static_cast<int32_t>(v), wide);
          Check(e - wide == Coding_CalcSizeOfVarint32WithSignExtended(static_cast<int32_t>(v)));
        }
        break;
      }
      case 1: {
        uint64_t v;
        ok = Coding_ReadVarint64(v, cursor, end);
        // Nine groups of seven bits hold only 63 bits, so a 64-bit value may take a tenth byte but
        // no more.
        if (ok) Check(cursor - before <= 10);
        break;
      }
      case 2: {
        uint32_t v;
        ok = Coding_ReadFixed32(v, cursor, end);
        break;
      }
      case 3: {
        uint64_t v;
        ok = Coding_ReadFixed64(v, cursor, end);
        break;
      }
      case 4: {
        std::string text;
        ok = Coding_ReadString(text, cursor, end);
        // The length prefix is consumed too, so the text cannot outgrow the bytes the cursor
        // passed.
        if (ok) Check(text.size() <= static_cast<size_t>(cursor - before));
        break;
      }
      default: {
        // The low three bits of this byte choose the wire type, for example 0x0A & 7 = 2. The
        // field starts after it and may be empty.
        const WireType type = static_cast<WireType>(*cursor++ & 7);
        const uint8_t* at = cursor;
        const int skipped = Coding_PopField(cursor, end, type);
        // A positive result is the exact number of bytes skipped; any other result must leave the
        // cursor at the field's start.
        Check(skipped > 0 ? skipped == static_cast<int>(cursor - at) : cursor == at);
        ok = skipped > 0;
        break;
      }
    }
    Check(cursor >= before && cursor <= end);
    if (!ok) {
      // A failed read must not move the cursor. The default case is exempt because it has already
      // consumed its type byte.
      Check(selector >= 5 || cursor == before);
      cursor = before + 1;  // step over one byte and go on
    }
  }
}

// The size announced before writing must equal the bytes written. The result is copied out because
// the serializer is local.
std::string Encode(SerializableObject& object) {
  Kestov::Serializer sr;
  const int size = object.GetSerializedSize();
  Check(object.SerializeWithSR(sr));
  Check(sr.Used() == size);
  return std::string(reinterpret_cast<const char*>(sr.Start()), static_cast<size_t>(sr.Used()));
}

// Indexed by the selector modulo the list length, so selector 13 picks entry 3. Each opcode here
// must be in the catalogue, or FuzzMessage aborts.
const int32_t kLargest[] = {
    trelon::MSG_LOBBY_LOGIN_REPLY::kOpcode,         trelon::MSG_TABLE_WELCOME_NOTIFY::kOpcode,
    trelon::MSG_KMATCH_ROUND_INFO_REPLY::kOpcode,   trelon::MSG_KMATCH_PROFILE_LIST_NOTIFY::kOpcode,
    trelon::MSG_MATCH_NOTIFY_RULES::kOpcode,        trelon::MSG_LOBBY_ROULETTE_DETAIL_REPLY::kOpcode,
    trelon::MSG_KMATCH_NOTIFY_STAGE_BEGIN::kOpcode, trelon::MSG_ROLE_TASK_DETAIL_REPLY::kOpcode,
    trelon::MSG_LOBBY_ROLE_DATA_NOTIFY::kOpcode,    trelon::MSG_KMATCH_ROUND_LIST_REPLY::kOpcode,
};

void FuzzMessage(int selector, const uint8_t* data, size_t size) {
  const Catalogue& catalogue = trelon::trelon_messages_catalogue();
  const CatalogueEntry* entry = nullptr;
  uint32_t opcode = 0;
  const uint8_t* p = data;
  // Reads through a separate pointer, so the opcode stays at the front of the payload given to
  // Unserialize. Fewer than four bytes leave entry null and lead to the fallback.
  if (Coding_ReadFixed32(opcode, p, data + size)) {
    entry = catalogue.Find(static_cast<int32_t>(opcode));
  }
  if (entry == nullptr) {
    entry = catalogue.Find(kLargest[selector % (sizeof(kLargest) / sizeof(kLargest[0]))]);
  }
  Check(entry != nullptr);
  std::unique_ptr<MessageWithOpcode> message = entry->create();
  if (!message->Unserialize(data, data + size)) return;
  // The opcode test is what makes the downcast below valid.
  if (entry->opcode == trelon::MSG_LOBBY_ROLE_DATA_NOTIFY::kOpcode) {
    // Its texts are records of their own, parsed the way the client does.
    for (const auto& record : static_cast<trelon::MSG_LOBBY_ROLE_DATA_NOTIFY&>(*message).recordsByKind) {
      const std::string& text = record.second.GetImpl();
      Kestov::Serializer reader(text.data(), static_cast<int32_t>(text.size()));
      trelon::TGD_ROLE_BASEINFO info;
      trelon::TGD_COIN_COLLECTION coins;
      trelon::TGD_VIP vip;
      trelon::TGD_FLAGS flags;
      SerializableObject* target =
          record.first == trelon::ROLE_DATA_BASEINFO ? static_cast<SerializableObject*>(&info)
          : record.first == trelon::ROLE_DATA_COINS  ? static_cast<SerializableObject*>(&coins)
          : record.first == trelon::ROLE_DATA_VIP    ? static_cast<SerializableObject*>(&vip)
                                                     : static_cast<SerializableObject*>(&flags);
      // A record may be refused, but one that parses must use up its whole text. Kinds other than
      // the three named are read as flags.
      if (target->UnserializeWithSR(reader, WIRETYPE_NONE)) Check(reader.Remaining() == 0);
    }
  }
  const std::string first = Encode(*message);
  std::unique_ptr<MessageWithOpcode> again = entry->create();
  Check(again->Unserialize(first.data(), first.data() + first.size()));
  // Compared with our first encoding, not with the input.
  Check(Encode(*again) == first);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int selector = data[0];
  if (selector < 8) {
    FuzzCoding(selector, data + 1, data + size);
  } else {
    FuzzMessage(selector, data + 1, size - 1);
  }
  return 0;
}
