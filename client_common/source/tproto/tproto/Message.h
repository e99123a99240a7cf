// The object tree of the serialization runtime.
//
// Every payload exchanged with the game server is one message: a 4-byte
// little-endian opcode followed by the message's fields in the Protocol Buffers
// wire encoding. Message and record classes are plain classes whose members are
// field objects (Fields.h) plus one static metadata table that lists, in
// ascending field-number order, each field number with the member holding it.
//
// Encoding writes only non-empty fields, in table order; an object whose
// fields are all empty is never written. Decoding looks each tag's number up
// in the table, hands the value to that member, and skips numbers the class
// does not know. A known number with a wire type its member does not accept
// fails the parse, as does any truncated or oversized value. Parsing never
// clears first: receivers parse into a freshly built object.
#ifndef TPROTO_MESSAGE_H_
#define TPROTO_MESSAGE_H_

#include <cstdint>

#include "tproto/Coding.h"
#include "tproto/Serializer.h"

namespace tproto {

class SerializableObject {
 public:
  virtual ~SerializableObject() = default;
  virtual void Clear() = 0;
  virtual WireType GetWireType() const = 0;
  virtual bool IsEmpty() const = 0;
  virtual bool IsPrimitive() const = 0;
  // Bytes that Serialize writes. Not const: object fields and vectors cache
  // the sizes below them here, for the writing pass that follows.
  virtual int GetSerializedSize() = 0;
  // Appends the object at the serializer's position, growing an owned buffer
  // once to fit. False, with nothing written, when a borrowed buffer is short.
  virtual bool SerializeWithSR(Kestov::Serializer& sr);
  // Parses from the serializer's position up to start + size; on success the
  // position moves past the bytes consumed.
  virtual bool UnserializeWithSR(Kestov::Serializer& sr, WireType type);
  // REQUIRES: `out` has room for GetSerializedSize() bytes, computed after the
  // last change. Returns the end of what was written.
  virtual uint8_t* Serialize(uint8_t* out) = 0;
  // Advances `cursor` on success; never reads at or past `end`.
  virtual bool Unserialize(const uint8_t*& cursor, const uint8_t* end, WireType type) = 0;
};

// Base of every field object.
class MessageField : public SerializableObject {
 public:
  virtual int GetSerializedSizeWithTag(int number);
  // The tag varint (number << 3 | the field's wire type), then the value.
  virtual uint8_t* SerializeWithTag(uint8_t* out, int number);
};

class Message;
template <class T>
class VariantIntT;
template <class T>
class ZigZagVariantIntT;
template <class T>
class FixedNumberT;
class StringField;

// How a metadata entry designates its member. The classes are polymorphic, so
// offsetof is only conditionally supported on them (and warns), and a pointer
// to a data member cannot be widened from the field's type to MessageField.
// So every entry carries a plain function that returns its member (exact,
// one call, generated next to the class: see FieldOf), and the plain scalar
// members also carry a pointer to member converted to their base Message
// (static_cast from the derived class is exact too, and as cheap as an
// offset): the message loops code those scalars in line through it.
using FieldAccessor = MessageField& (*)(Message&);

// What the member is; kOther goes through the member's virtual operations.
// kContainer (records, lists, maps) goes through its tagged operations alone:
// they give 0 and write nothing when the field is empty, so the message loops
// need not ask IsEmpty first (for a record that would walk it twice).
enum class FieldKind : uint8_t { kOther, kInt32, kBool, kZigZag, kFixed32, kString, kContainer };

union ScalarMember {
  constexpr ScalarMember() : int32(nullptr) {}
  constexpr ScalarMember(VariantIntT<int> Message::*m) : int32(m) {}
  constexpr ScalarMember(VariantIntT<bool> Message::*m) : boolean(m) {}
  constexpr ScalarMember(ZigZagVariantIntT<int> Message::*m) : zigzag(m) {}
  constexpr ScalarMember(FixedNumberT<unsigned int> Message::*m) : fixed32(m) {}
  constexpr ScalarMember(StringField Message::*m) : string(m) {}
  VariantIntT<int> Message::*int32;
  VariantIntT<bool> Message::*boolean;
  ZigZagVariantIntT<int> Message::*zigzag;
  FixedNumberT<unsigned int> Message::*fixed32;
  StringField Message::*string;
};

// Built by EntryOf (Fields.h), which derives the kind from the member's type.
struct FieldEntry {
  int32_t number;
  FieldAccessor member;
  FieldKind kind;
  uint8_t tagSize;      // scalars: the bytes of their tag varint
  uint8_t tag[5];       // scalars: the tag varint itself
  ScalarMember scalar;  // the member active for `kind`; none for kOther
};

// A count followed by that many entries, sorted by ascending field number.
struct Metadata {
  int32_t count;
  const FieldEntry* entries;
};

template <class T>
struct MemberPointerClass;
template <class C, class F>
struct MemberPointerClass<F C::*> {
  using type = C;
};
template <class T>
struct MemberPointerField;
template <class C, class F>
struct MemberPointerField<F C::*> {
  using type = F;
};

// FieldOf<&TGD_ROOM::gameId> is the accessor of that member.
template <auto Member>
MessageField& FieldOf(Message& object) {
  using Class = typename MemberPointerClass<decltype(Member)>::type;
  return static_cast<Class&>(object).*Member;
}

// Base of records and of list items nested in messages.
class Message : public SerializableObject {
 public:
  virtual const Metadata& GetMetadata() const = 0;

  void Clear() override;
  WireType GetWireType() const override { return WIRETYPE_LENGTH_DELIMITED; }
  bool IsEmpty() const override;
  bool IsPrimitive() const override { return false; }
  int GetSerializedSize() override;
  uint8_t* Serialize(uint8_t* out) override;
  bool Unserialize(const uint8_t*& cursor, const uint8_t* end, WireType type) override;

  // For callers that hold the payload as another pointer type or as a
  // temporary: parses [begin, end) with no wire type by default.
  bool Unserialize(const void* begin, const void* end, WireType type = WIRETYPE_NONE);

 protected:
  Message() = default;
  Message(const Message&) = default;
  Message(Message&&) = default;
  Message& operator=(const Message&) = default;
  Message& operator=(Message&&) = default;

  // Serialize/Unserialize of the fields alone (no opcode).
  uint8_t* SerializeFields(uint8_t* out);
  bool UnserializeFields(const uint8_t*& cursor, const uint8_t* end);
  int GetFieldsSize();
};

// Base of every top-level message: the fields follow a fixed opcode.
class MessageWithOpcode : public Message {
 public:
  // family x 10000 + number.
  virtual int32_t GetOpcode() const = 0;

  int GetSerializedSize() override;
  // Writes the opcode as 4 bytes little-endian, then the fields.
  uint8_t* Serialize(uint8_t* out) override;
  // Reads 4 bytes of opcode first and does not compare them with GetOpcode:
  // the receiver chose the class by that opcode already.
  bool Unserialize(const uint8_t*& cursor, const uint8_t* end, WireType type) override;
  using Message::Unserialize;

 protected:
  MessageWithOpcode() = default;
  MessageWithOpcode(const MessageWithOpcode&) = default;
  MessageWithOpcode(MessageWithOpcode&&) = default;
  MessageWithOpcode& operator=(const MessageWithOpcode&) = default;
  MessageWithOpcode& operator=(MessageWithOpcode&&) = default;
};

// Base of the match-profile administration messages; adds nothing.
class MessageWithShellId : public MessageWithOpcode {
 protected:
  MessageWithShellId() = default;
  MessageWithShellId(const MessageWithShellId&) = default;
  MessageWithShellId(MessageWithShellId&&) = default;
  MessageWithShellId& operator=(const MessageWithShellId&) = default;
  MessageWithShellId& operator=(MessageWithShellId&&) = default;
};

}  // namespace tproto

#endif  // TPROTO_MESSAGE_H_
