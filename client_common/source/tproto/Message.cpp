/*
 * Encodes and decodes records in the Protocol Buffers wire format by walking a table of field
 * entries that each message class supplies. Writing takes two passes over the same members: the
 * first adds up the sizes, the second fills a buffer of that size without bounds checks, so no
 * member may change in between. Reading goes tag by tag, finds the entry by field number and
 * passes the value to the in-line scalar code or to the member itself. The opcode variant puts
 * four fixed bytes in front of the same field loops.
 */
#include "tproto/Message.h"

#include "tproto/Fields.h"

namespace tproto {

// ---- SerializableObject ----

bool SerializableObject::SerializeWithSR(Kestov::Serializer& sr) {
  const int size = GetSerializedSize();  // also refreshes every cached size below
  if (!sr.Reserve(size)) return false;
  // Fetched after Reserve, which may move the block when it grows.
  uint8_t* at = sr.Position();
  sr.Advance(size);
  Serialize(at);
  return true;
}

// On failure the serializer's position stays where it was, though the object may already hold some
// of the new values.
bool SerializableObject::UnserializeWithSR(Kestov::Serializer& sr, WireType type) {
  const uint8_t* cursor = sr.Position();
  // Without a position the range becomes empty, from End() to End().
  if (cursor == nullptr) cursor = sr.End();
  if (!Unserialize(cursor, sr.End(), type)) return false;
  sr.SetPosition(const_cast<uint8_t*>(cursor));
  return true;
}

// ---- MessageField ----

int MessageField::GetSerializedSizeWithTag(int number) {
  // A tag takes one byte up to field 15 (15 << 3 | 2 = 122); field 16 starts at 128 and needs two.
  return Coding_CalcSizeOfVarint32(Coding_MakeTag(number, GetWireType())) + GetSerializedSize();
}

uint8_t* MessageField::SerializeWithTag(uint8_t* out, int number) {
  out = Coding_WriteVarint32(Coding_MakeTag(number, GetWireType()), out);
  return Serialize(out);
}

// ---- Message ----

namespace {

// The scalar kinds are coded in line below, reached through their pointer to
// member; each case does exactly what the member's own virtual operations do,
// and kOther goes through them.

inline bool FieldIsEmpty(const FieldEntry& entry, Message& self) {
  const ScalarMember& m = entry.scalar;
  switch (entry.kind) {
    case FieldKind::kInt32:
      return (self.*m.int32).Get() == 0;
    case FieldKind::kZigZag:
      return (self.*m.zigzag).Get() == 0;
    case FieldKind::kBool:
      return !(self.*m.boolean).Get();
    case FieldKind::kFixed32:
      return (self.*m.fixed32).Get() == 0;
    case FieldKind::kString:
      return (self.*m.string).empty();
    case FieldKind::kContainer:
    case FieldKind::kOther:
      break;
  }
  return entry.member(self).IsEmpty();
}

// The table holds the tag already encoded, so a one-byte tag is a single store and a longer one is
// copied.
inline uint8_t* WriteTag(const FieldEntry& entry, uint8_t* out) {
  if (entry.tagSize == 1) {
    *out = entry.tag[0];
    return out + 1;
  }
  return Coding_WriteRawWithoutSize(entry.tag, entry.tagSize, out);
}

// The bytes a field adds to its message: 0 when it is empty. Plain ints come
// first: they are most of every record.
inline int FieldSize(const FieldEntry& entry, Message& self) {
  const ScalarMember& m = entry.scalar;
  if (entry.kind == FieldKind::kInt32) {
    const int v = (self.*m.int32).Get();
    return v == 0 ? 0 : entry.tagSize + VariantIntT<int>::ValueSize(v);
  }
  // A 200-byte string behind a one-byte tag adds 1 + 2 + 200 = 203 bytes, because its length no
  // longer fits in one varint byte.
  if (entry.kind == FieldKind::kString) {
    const size_t n = (self.*m.string).size();
    if (n == 0) return 0;
    return entry.tagSize + Coding_CalcSizeOfVarint32(static_cast<uint32_t>(n)) + static_cast<int>(n);
  }
  switch (entry.kind) {
    case FieldKind::kZigZag: {
      const int v = (self.*m.zigzag).Get();
      return v == 0 ? 0 : entry.tagSize + ZigZagVariantIntT<int>::ValueSize(v);
    }
    case FieldKind::kBool:
      return (self.*m.boolean).Get() ? entry.tagSize + 1 : 0;
    case FieldKind::kFixed32:
      return (self.*m.fixed32).Get() == 0 ? 0 : entry.tagSize + 4;
    default:
      break;
  }
  MessageField& field = entry.member(self);
  // A container is not asked IsEmpty first, unlike kOther. WriteField makes the same distinction;
  // the two must stay in step or the size would not match the bytes written.
  if (entry.kind == FieldKind::kContainer) return field.GetSerializedSizeWithTag(entry.number);
  return field.IsEmpty() ? 0 : field.GetSerializedSizeWithTag(entry.number);
}

inline uint8_t* WriteField(const FieldEntry& entry, Message& self, uint8_t* out) {
  const ScalarMember& m = entry.scalar;
  if (entry.kind == FieldKind::kInt32) {
    const int v = (self.*m.int32).Get();
    if (v == 0) return out;
    // Most fields are a one-byte tag and a small value: two plain stores.
    if (entry.tagSize == 1 && static_cast<uint32_t>(v) < 0x80) {
      // The unsigned comparison keeps negative values out of this path, since -1 becomes
      // 0xFFFFFFFF. Field 3 holding 5 goes out as 0x18 0x05.
      out[0] = entry.tag[0];
      out[1] = static_cast<uint8_t>(v);
      return out + 2;
    }
    return VariantIntT<int>::WriteValue(v, WriteTag(entry, out));
  }
  if (entry.kind == FieldKind::kString) {
    const std::string& text = (self.*m.string).GetImpl();
    if (text.empty()) return out;
    return Coding_WriteString(text, WriteTag(entry, out));
  }
  switch (entry.kind) {
    case FieldKind::kZigZag: {
      const int v = (self.*m.zigzag).Get();
      if (v == 0) return out;
      return ZigZagVariantIntT<int>::WriteValue(v, WriteTag(entry, out));
    }
    case FieldKind::kBool:
      if (!(self.*m.boolean).Get()) return out;
      return VariantIntT<bool>::WriteValue(true, WriteTag(entry, out));
    case FieldKind::kFixed32: {
      const unsigned int v = (self.*m.fixed32).Get();
      if (v == 0) return out;
      return Coding_WriteFixed32(v, WriteTag(entry, out));
    }
    default:
      break;
  }
  MessageField& field = entry.member(self);
  if (entry.kind == FieldKind::kContainer) return field.SerializeWithTag(out, entry.number);
  return field.IsEmpty() ? out : field.SerializeWithTag(out, entry.number);
}

// The in-line cases apply only when the wire type is the expected one. Any other type, and every
// other kind, falls through to the member's own Unserialize, which decides whether to accept it.
inline bool ReadField(const FieldEntry& entry, Message& self, const uint8_t*& p, const uint8_t* end,
                      WireType type) {
  const ScalarMember& m = entry.scalar;
  switch (entry.kind) {
    case FieldKind::kInt32:
      if (type == WIRETYPE_VARINT) {
        uint32_t raw;
        // Only the low 32 bits are kept, which restores a negative number sent as a ten-byte
        // varint: for -1 they are 0xFFFFFFFF, and the cast gives -1 again.
        if (!Coding_ReadVarint32(raw, p, end)) return false;
        (self.*m.int32) = static_cast<int>(raw);
        return true;
      }
      break;
    case FieldKind::kFixed32:
      if (type == WIRETYPE_FIXED32) {
        uint32_t raw;
        if (!Coding_ReadFixed32(raw, p, end)) return false;
        (self.*m.fixed32) = raw;
        return true;
      }
      break;
    case FieldKind::kString:
      if (type == WIRETYPE_LENGTH_DELIMITED) return Coding_ReadString((self.*m.string).Mutable(), p, end);
      break;
    default:
      break;
  }
  return entry.member(self).Unserialize(p, end, type);
}

// Fields mostly arrive in table order: try the entry after the last match,
// then the last match again (a repeated field), then search the table.
inline int FindEntry(const Metadata& md, int number, int last, bool matched) {
  // An empty table must leave here: `last` is 0 before the first match, and entries[last] is read
  // below.
  if (md.count == 0) return -1;
  const int next = matched ? last + 1 : 0;
  if (next < md.count && md.entries[next].number == number) return next;
  if (md.entries[last].number == number) return last;
  // The search relies on entries sorted by ascending number. With fields 1, 3 and 7, looking for 5
  // probes 3, then 7, and ends with -1.
  int low = 0, high = md.count - 1;
  while (low <= high) {
    const int mid = low + (high - low) / 2;
    const int at = md.entries[mid].number;
    if (at == number) return mid;
    if (at < number) {
      low = mid + 1;
    } else {
      high = mid - 1;
    }
  }
  return -1;
}

}  // namespace

// Resets just the members listed in the table.
void Message::Clear() {
  const Metadata& md = GetMetadata();
  for (int i = 0; i < md.count; ++i) md.entries[i].member(*this).Clear();
}

bool Message::IsEmpty() const {
  const Metadata& md = GetMetadata();
  // The accessors hand out mutable members; IsEmpty only reads through them.
  Message& self = const_cast<Message&>(*this);
  // The first non-empty field settles the answer; a table without entries counts as empty.
  for (int i = 0; i < md.count; ++i) {
    if (!FieldIsEmpty(md.entries[i], self)) return false;
  }
  return true;
}

// The loops copy count and entries out of the table: writes through `out`
// could otherwise alias it and force a reload per field.
int Message::GetFieldsSize() {
  const Metadata& md = GetMetadata();
  const FieldEntry* entries = md.entries;
  const int count = md.count;
  int size = 0;
  for (int i = 0; i < count; ++i) size += FieldSize(entries[i], *this);
  return size;
}

int Message::GetSerializedSize() { return GetFieldsSize(); }

// Fields go out in table order. A zero scalar or empty string leaves no bytes, so a reader cannot
// tell it from an absent field.
uint8_t* Message::SerializeFields(uint8_t* out) {
  const Metadata& md = GetMetadata();
  const FieldEntry* entries = md.entries;
  const int count = md.count;
  for (int i = 0; i < count; ++i) out = WriteField(entries[i], *this, out);
  return out;
}

uint8_t* Message::Serialize(uint8_t* out) { return SerializeFields(out); }

// Reads into the members as they stand, without clearing them: a field absent from the input keeps
// its earlier value, and empty input succeeds. On failure the cursor does not move, but fields
// read before the error keep their new values.
bool Message::UnserializeFields(const uint8_t*& cursor, const uint8_t* end) {
  const Metadata& md = GetMetadata();
  const uint8_t* p = cursor;
  int last = 0;
  bool matched = false;
  while (p < end) {
    uint32_t tag;
    if (!Coding_ReadVarint32(tag, p, end)) return false;
    // A tag of 0x1A (26) splits into field number 3 and wire type 2.
    const int number = static_cast<int>(tag >> 3);
    const WireType type = static_cast<WireType>(tag & 7);
    const int index = FindEntry(md, number, last, matched);
    if (index < 0) {
      // Unknown fields are stepped over and dropped, so newer senders can add some. A wire type
      // that cannot be skipped fails the whole message, as its length is unknown. `last` stays as
      // it is, so the next guess still starts from the last known field.
      if (!Coding_SkipField(p, end, type)) return false;
      continue;
    }
    if (!ReadField(md.entries[index], *this, p, end, type)) return false;
    last = index;
    matched = true;
  }
  cursor = p;
  return true;
}

// Both accepted types read up to `end`. No length prefix is read here, so for a nested message the
// caller must already have consumed it and narrowed `end`.
bool Message::Unserialize(const uint8_t*& cursor, const uint8_t* end, WireType type) {
  if (type != WIRETYPE_LENGTH_DELIMITED && type != WIRETYPE_NONE) return false;
  return UnserializeFields(cursor, end);
}

// The advanced cursor is local, so the caller learns only success or failure.
bool Message::Unserialize(const void* begin, const void* end, WireType type) {
  const uint8_t* cursor = static_cast<const uint8_t*>(begin);
  return Unserialize(cursor, static_cast<const uint8_t*>(end), type);
}

// ---- MessageWithOpcode ----

int MessageWithOpcode::GetSerializedSize() { return 4 + GetFieldsSize(); }

// The opcode has no tag and goes lowest byte first: 0x01020304 is sent as 04 03 02 01.
uint8_t* MessageWithOpcode::Serialize(uint8_t* out) {
  out = Coding_WriteFixed32(static_cast<uint32_t>(GetOpcode()), out);
  return SerializeFields(out);
}

// Input shorter than the four opcode bytes fails. The local cursor keeps the caller's in place
// even when the opcode reads well and a later field does not.
bool MessageWithOpcode::Unserialize(const uint8_t*& cursor, const uint8_t* end, WireType type) {
  if (type != WIRETYPE_LENGTH_DELIMITED && type != WIRETYPE_NONE) return false;
  const uint8_t* p = cursor;
  uint32_t opcode;
  if (!Coding_ReadFixed32(opcode, p, end)) return false;
  if (!UnserializeFields(p, end)) return false;
  cursor = p;
  return true;
}

}  // namespace tproto
