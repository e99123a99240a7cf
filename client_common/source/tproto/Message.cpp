#include "tproto/Message.h"

namespace tproto {

// ---- SerializableObject ----

bool SerializableObject::SerializeWithSR(Kestov::Serializer& sr) {
  const int size = GetSerializedSize();  // also refreshes every cached size below
  if (!sr.Reserve(size)) return false;
  uint8_t* at = sr.Position();
  sr.Advance(size);
  Serialize(at);
  return true;
}

bool SerializableObject::UnserializeWithSR(Kestov::Serializer& sr, WireType type) {
  const uint8_t* cursor = sr.Position();
  if (cursor == nullptr) cursor = sr.End();
  if (!Unserialize(cursor, sr.End(), type)) return false;
  sr.SetPosition(const_cast<uint8_t*>(cursor));
  return true;
}

// ---- MessageField ----

int MessageField::GetSerializedSizeWithTag(int number) {
  return Coding_CalcSizeOfVarint32(Coding_MakeTag(number, GetWireType())) + GetSerializedSize();
}

uint8_t* MessageField::SerializeWithTag(uint8_t* out, int number) {
  out = Coding_WriteVarint32(Coding_MakeTag(number, GetWireType()), out);
  return Serialize(out);
}

// ---- Message ----

void Message::Clear() {
  const Metadata& md = GetMetadata();
  for (int i = 0; i < md.count; ++i) md.entries[i].member(*this).Clear();
}

bool Message::IsEmpty() const {
  const Metadata& md = GetMetadata();
  // The accessors hand out mutable members; IsEmpty only reads through them.
  Message& self = const_cast<Message&>(*this);
  for (int i = 0; i < md.count; ++i) {
    if (!md.entries[i].member(self).IsEmpty()) return false;
  }
  return true;
}

int Message::GetFieldsSize() {
  const Metadata& md = GetMetadata();
  int size = 0;
  for (int i = 0; i < md.count; ++i) {
    MessageField& field = md.entries[i].member(*this);
    if (!field.IsEmpty()) size += field.GetSerializedSizeWithTag(md.entries[i].number);
  }
  return size;
}

int Message::GetSerializedSize() { return GetFieldsSize(); }

uint8_t* Message::SerializeFields(uint8_t* out) {
  const Metadata& md = GetMetadata();
  for (int i = 0; i < md.count; ++i) {
    MessageField& field = md.entries[i].member(*this);
    if (!field.IsEmpty()) out = field.SerializeWithTag(out, md.entries[i].number);
  }
  return out;
}

uint8_t* Message::Serialize(uint8_t* out) { return SerializeFields(out); }

namespace {

// Fields mostly arrive in table order: try the entry after the last match,
// then the last match again (a repeated field), then search the table.
int FindEntry(const Metadata& md, int number, int last, bool matched) {
  if (md.count == 0) return -1;
  const int next = matched ? last + 1 : 0;
  if (next < md.count && md.entries[next].number == number) return next;
  if (md.entries[last].number == number) return last;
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

bool Message::UnserializeFields(const uint8_t*& cursor, const uint8_t* end) {
  const Metadata& md = GetMetadata();
  const uint8_t* p = cursor;
  int last = 0;
  bool matched = false;
  while (p < end) {
    uint32_t tag;
    if (!Coding_ReadVarint32(tag, p, end)) return false;
    const int number = static_cast<int>(tag >> 3);
    const WireType type = static_cast<WireType>(tag & 7);
    const int index = FindEntry(md, number, last, matched);
    if (index < 0) {
      if (!Coding_SkipField(p, end, type)) return false;
      continue;
    }
    if (!md.entries[index].member(*this).Unserialize(p, end, type)) return false;
    last = index;
    matched = true;
  }
  cursor = p;
  return true;
}

bool Message::Unserialize(const uint8_t*& cursor, const uint8_t* end, WireType type) {
  if (type != WIRETYPE_LENGTH_DELIMITED && type != WIRETYPE_NONE) return false;
  return UnserializeFields(cursor, end);
}

bool Message::Unserialize(const void* begin, const void* end, WireType type) {
  const uint8_t* cursor = static_cast<const uint8_t*>(begin);
  return Unserialize(cursor, static_cast<const uint8_t*>(end), type);
}

// ---- MessageWithOpcode ----

int MessageWithOpcode::GetSerializedSize() { return 4 + GetFieldsSize(); }

uint8_t* MessageWithOpcode::Serialize(uint8_t* out) {
  out = Coding_WriteFixed32(static_cast<uint32_t>(GetOpcode()), out);
  return SerializeFields(out);
}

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
