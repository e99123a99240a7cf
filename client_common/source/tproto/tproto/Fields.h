// Field templates: the members of message and record classes.
//
//   template                      holds                  wire type  empty when
//   VariantIntT<int>              signed 32-bit          0          0
//   VariantIntT<bool>             bool                   0          false
//   ZigZagVariantIntT<int>        signed 32-bit, zigzag  0          0
//   FixedNumberT<unsigned int>    32 bits                5          0
//   StringField                   byte string            2          length 0
//   ObjectFieldT<R>               one record R           2          every field of R empty
//   VectorT<E, packed, isObject>  a list of E            2          no elements
//   MapT<K, V, isObject>          map, ascending keys    2          no entries
//
// Each value's parse accepts its own wire type or none (a packed run's
// elements, a top-level value); any other wire type fails. A packed scalar list
// also reads the unpacked form (one tagged value per element). A record list is
// written one length-delimited entry per element; a map one entry per pair,
// key as field 1 and value as field 2, in ascending key order. A bool is read
// from the lowest byte of its varint. A map entry without a key is dropped.
#ifndef TPROTO_FIELDS_H_
#define TPROTO_FIELDS_H_

#include <cstddef>
#include <map>
#include <type_traits>
#include <string>
#include <utility>
#include <vector>

#include "tproto/Message.h"

namespace tproto {

// ---- numbers ----

template <class T>
class NumberT : public MessageField {
 public:
  using value_type = T;

  NumberT() = default;
  NumberT(T value) : value_(value) {}  // NOLINT: a field reads as its value

  T Get() const { return value_; }
  void Set(T value) { value_ = value; }
  operator T() const { return value_; }  // NOLINT

  void Clear() override { value_ = T(); }
  bool IsEmpty() const override { return value_ == T(); }
  bool IsPrimitive() const override { return true; }

 protected:
  T value_ = T();
};

// The wire operations of a number template, from its static ValueSize,
// WriteValue and ReadValue; the value's parse accepts `Wire` or none.
template <class Derived, class T, WireType Wire>
class ScalarFieldT : public NumberT<T> {
 public:
  using NumberT<T>::NumberT;
  static constexpr WireType kWireType = Wire;

  WireType GetWireType() const override { return Wire; }
  int GetSerializedSize() override { return Derived::ValueSize(this->value_); }
  uint8_t* Serialize(uint8_t* out) override { return Derived::WriteValue(this->value_, out); }
  bool Unserialize(const uint8_t*& cursor, const uint8_t* end, WireType type) override {
    if (type != Wire && type != WIRETYPE_NONE) return false;
    return Derived::ReadValue(this->value_, cursor, end);
  }
};

template <class T>
class VariantIntT;

template <>
class VariantIntT<int> : public ScalarFieldT<VariantIntT<int>, int, WIRETYPE_VARINT> {
 public:
  using ScalarFieldT::ScalarFieldT;
  VariantIntT& operator=(int value) {
    value_ = value;
    return *this;
  }

  // A negative value takes ten bytes; reading keeps the varint's low 32 bits.
  static int ValueSize(int value) { return Coding_CalcSizeOfVarint32WithSignExtended(value); }
  static uint8_t* WriteValue(int value, uint8_t* out) {
    return Coding_WriteVarint32WithSignExtended(value, out);
  }
  static bool ReadValue(int& value, const uint8_t*& cursor, const uint8_t* end) {
    uint32_t raw;
    if (!Coding_ReadVarint32(raw, cursor, end)) return false;
    value = static_cast<int>(raw);
    return true;
  }
};

template <>
class VariantIntT<bool> : public ScalarFieldT<VariantIntT<bool>, bool, WIRETYPE_VARINT> {
 public:
  using ScalarFieldT::ScalarFieldT;
  VariantIntT& operator=(bool value) {
    value_ = value;
    return *this;
  }

  // One byte, 0 or 1; reading takes the lowest byte of the varint.
  static int ValueSize(bool) { return 1; }
  static uint8_t* WriteValue(bool value, uint8_t* out) {
    *out = value ? 1 : 0;
    return out + 1;
  }
  static bool ReadValue(bool& value, const uint8_t*& cursor, const uint8_t* end) {
    uint32_t raw;
    if (!Coding_ReadVarint32(raw, cursor, end)) return false;
    value = static_cast<uint8_t>(raw) != 0;
    return true;
  }
};

template <class T>
class ZigZagVariantIntT;

template <>
class ZigZagVariantIntT<int> : public ScalarFieldT<ZigZagVariantIntT<int>, int, WIRETYPE_VARINT> {
 public:
  using ScalarFieldT::ScalarFieldT;
  ZigZagVariantIntT& operator=(int value) {
    value_ = value;
    return *this;
  }

  static uint32_t Encode(int n) { return (static_cast<uint32_t>(n) << 1) ^ static_cast<uint32_t>(n >> 31); }
  static int Decode(uint32_t u) { return static_cast<int>((u >> 1) ^ (0u - (u & 1))); }

  static int ValueSize(int value) { return Coding_CalcSizeOfVarint32(Encode(value)); }
  static uint8_t* WriteValue(int value, uint8_t* out) { return Coding_WriteVarint32(Encode(value), out); }
  static bool ReadValue(int& value, const uint8_t*& cursor, const uint8_t* end) {
    uint32_t raw;
    if (!Coding_ReadVarint32(raw, cursor, end)) return false;
    value = Decode(raw);
    return true;
  }
};

template <class T>
class FixedNumberT;

template <>
class FixedNumberT<unsigned int>
    : public ScalarFieldT<FixedNumberT<unsigned int>, unsigned int, WIRETYPE_FIXED32> {
 public:
  using ScalarFieldT::ScalarFieldT;
  FixedNumberT& operator=(unsigned int value) {
    value_ = value;
    return *this;
  }

  // Result codes travel in this form and are read as signed.
  int32_t GetSigned() const { return static_cast<int32_t>(value_); }

  static int ValueSize(unsigned int) { return 4; }
  static uint8_t* WriteValue(unsigned int value, uint8_t* out) { return Coding_WriteFixed32(value, out); }
  static bool ReadValue(unsigned int& value, const uint8_t*& cursor, const uint8_t* end) {
    uint32_t raw;
    if (!Coding_ReadFixed32(raw, cursor, end)) return false;
    value = raw;
    return true;
  }
};

// ---- strings ----

// A byte string: UTF-8 text or raw bytes. An empty field holds no allocation
// (the library's small-string buffer is its shared empty text); writing a
// non-empty text or parsing gives the field a string of its own.
class StringField : public MessageField {
 public:
  StringField() = default;
  StringField(const std::string& text) : text_(text) {}        // NOLINT
  StringField(std::string&& text) : text_(std::move(text)) {}  // NOLINT
  StringField(const char* text) { Assign(text); }              // NOLINT
  StringField(const StringField& other) : MessageField(other), text_(other.text_) {}
  StringField(StringField&& other) noexcept : MessageField(other), text_(std::move(other.text_)) {
    other.text_.clear();
  }

  StringField& operator=(const StringField& other) {
    if (this != &other) text_ = other.text_;
    return *this;
  }
  StringField& operator=(StringField&& other) noexcept {
    if (this != &other) {
      text_ = std::move(other.text_);
      other.text_.clear();
    }
    return *this;
  }
  StringField& operator=(const std::string& text) {
    if (&text != &text_) text_ = text;
    return *this;
  }
  StringField& operator=(std::string&& text) {
    text_ = std::move(text);
    return *this;
  }
  StringField& operator=(const char* text) {
    Assign(text);
    return *this;
  }

  void Assign(const char* text) {
    if (text == nullptr || *text == '\0') {
      text_.clear();
    } else {
      text_.assign(text);
    }
  }
  void Assign(const void* data, size_t length) { text_.assign(static_cast<const char*>(data), length); }

  // The bytes and their length.
  const std::string& GetImpl() const { return text_; }
  const std::string& Get() const { return text_; }
  std::string& Mutable() { return text_; }
  operator const std::string&() const { return text_; }  // NOLINT
  const char* c_str() const { return text_.c_str(); }
  const char* data() const { return text_.data(); }
  size_t size() const { return text_.size(); }
  bool empty() const { return text_.empty(); }

  friend bool operator==(const StringField& a, const StringField& b) { return a.text_ == b.text_; }
  friend bool operator==(const StringField& a, const std::string& b) { return a.text_ == b; }
  friend bool operator==(const StringField& a, const char* b) { return a.text_ == b; }
  friend bool operator!=(const StringField& a, const StringField& b) { return !(a == b); }
  friend bool operator!=(const StringField& a, const std::string& b) { return !(a == b); }
  friend bool operator!=(const StringField& a, const char* b) { return !(a == b); }

  static constexpr WireType kWireType = WIRETYPE_LENGTH_DELIMITED;

  void Clear() override { text_.clear(); }
  WireType GetWireType() const override { return kWireType; }
  bool IsEmpty() const override { return text_.empty(); }
  bool IsPrimitive() const override { return false; }
  int GetSerializedSize() override {
    return Coding_CalcSizeOfVarint32(static_cast<uint32_t>(text_.size())) + static_cast<int>(text_.size());
  }
  uint8_t* Serialize(uint8_t* out) override { return Coding_WriteString(text_, out); }
  bool Unserialize(const uint8_t*& cursor, const uint8_t* end, WireType type) override {
    if (type != WIRETYPE_LENGTH_DELIMITED && type != WIRETYPE_NONE) return false;
    return Coding_ReadString(text_, cursor, end);
  }

 private:
  std::string text_;
};

// ---- helpers shared by the containers ----

namespace detail {

// Writes a length varint and an object's content from `out`. `cached` is the
// content size from the last size pass (0 means not known yet); when the
// content written differs, the real size is kept and the object written again
// from the same start, until both agree.
template <class Object>
uint8_t* WriteWithLength(Object& object, int& cached, uint8_t* out) {
  if (cached == 0) cached = object.Object::GetSerializedSize();
  for (;;) {
    uint8_t* content = Coding_WriteVarint32(static_cast<uint32_t>(cached), out);
    uint8_t* after = object.Object::Serialize(content);
    const int written = static_cast<int>(after - content);
    if (written == cached) return after;
    cached = written;
  }
}

inline int LengthDelimitedSize(int content) {
  return Coding_CalcSizeOfVarint32(static_cast<uint32_t>(content)) + content;
}

// Reads a varint length and checks it against the input: [content, limit).
inline bool ReadLength(const uint8_t*& cursor, const uint8_t* end, const uint8_t*& limit) {
  uint32_t length;
  const uint8_t* p = cursor;
  if (!Coding_ReadVarint32(length, p, end)) return false;
  if (length > static_cast<uint64_t>(end - p)) return false;
  cursor = p;
  limit = p + length;
  return true;
}

}  // namespace detail

// ---- one record ----

template <class R>
class ObjectFieldT : public MessageField {
 public:
  using value_type = R;

  ObjectFieldT() = default;
  ObjectFieldT(const R& value) : value_(value) {}  // NOLINT
  ObjectFieldT& operator=(const R& value) {
    value_ = value;
    return *this;
  }
  ObjectFieldT& operator=(R&& value) {
    value_ = std::move(value);
    return *this;
  }

  R& Get() { return value_; }
  const R& Get() const { return value_; }
  R* operator->() { return &value_; }
  const R* operator->() const { return &value_; }
  R& operator*() { return value_; }
  const R& operator*() const { return value_; }

  static constexpr WireType kWireType = WIRETYPE_LENGTH_DELIMITED;

  void Clear() override {
    value_.Clear();
    cachedSize_ = 0;
  }
  WireType GetWireType() const override { return kWireType; }
  bool IsEmpty() const override { return value_.IsEmpty(); }
  bool IsPrimitive() const override { return false; }
  // The length varint and the record's fields; caches the latter.
  int GetSerializedSize() override {
    cachedSize_ = value_.GetSerializedSize();
    return detail::LengthDelimitedSize(cachedSize_);
  }
  uint8_t* Serialize(uint8_t* out) override { return detail::WriteWithLength(value_, cachedSize_, out); }

  // Tagged, an empty record gives 0 and writes nothing: its content size is 0
  // exactly when every field is empty, so one walk answers both questions.
  // (A top-level message's content is never 0: it keeps the plain rule.)
  static constexpr bool kTaggedSkipsEmpty = !std::is_base_of<MessageWithOpcode, R>::value;

  int GetSerializedSizeWithTag(int number) override {
    if constexpr (!kTaggedSkipsEmpty) return MessageField::GetSerializedSizeWithTag(number);
    cachedSize_ = value_.R::GetSerializedSize();
    if (cachedSize_ == 0) return 0;
    return Coding_CalcSizeOfVarint32(Coding_MakeTag(number, kWireType)) +
           detail::LengthDelimitedSize(cachedSize_);
  }
  uint8_t* SerializeWithTag(uint8_t* out, int number) override {
    if constexpr (!kTaggedSkipsEmpty) return MessageField::SerializeWithTag(out, number);
    if (cachedSize_ == 0) cachedSize_ = value_.R::GetSerializedSize();
    if (cachedSize_ == 0) return out;
    out = Coding_WriteVarint32(Coding_MakeTag(number, kWireType), out);
    return detail::WriteWithLength(value_, cachedSize_, out);
  }
  bool Unserialize(const uint8_t*& cursor, const uint8_t* end, WireType type) override {
    if (type != WIRETYPE_LENGTH_DELIMITED && type != WIRETYPE_NONE) return false;
    const uint8_t* p = cursor;
    const uint8_t* limit;
    if (!detail::ReadLength(p, end, limit)) return false;
    if (!value_.Unserialize(p, limit, type)) return false;
    cursor = limit;
    return true;
  }

 private:
  R value_;
  int cachedSize_ = 0;
};

// ---- lists ----

// VectorT<VariantIntT<int>, true, false> (packed scalars) or
// VectorT<R, false, true> (records, one entry per element).
template <class E, bool packed, bool isObject>
class VectorT : public MessageField {
  static_assert(packed != isObject, "scalars are packed, records are not");

 public:
  using value_type = E;
  using iterator = typename std::vector<E>::iterator;
  using const_iterator = typename std::vector<E>::const_iterator;

  VectorT() = default;

  std::vector<E>& Get() { return elements_; }
  const std::vector<E>& Get() const { return elements_; }
  size_t size() const { return elements_.size(); }
  bool empty() const { return elements_.empty(); }
  E& operator[](size_t i) { return elements_[i]; }
  const E& operator[](size_t i) const { return elements_[i]; }
  iterator begin() { return elements_.begin(); }
  iterator end() { return elements_.end(); }
  const_iterator begin() const { return elements_.begin(); }
  const_iterator end() const { return elements_.end(); }
  void push_back(const E& element) { elements_.push_back(element); }
  void push_back(E&& element) { elements_.push_back(std::move(element)); }
  // Appends an empty element and returns it.
  E& Add() {
    elements_.emplace_back();
    return elements_.back();
  }
  void reserve(size_t n) { elements_.reserve(n); }
  void clear() { Clear(); }

  static constexpr WireType kWireType = WIRETYPE_LENGTH_DELIMITED;
  // Tagged, an empty list gives 0 and writes nothing.
  static constexpr bool kTaggedSkipsEmpty = true;

  void Clear() override {
    elements_.clear();
    cachedSize_ = 0;
    elementSizes_.clear();
  }
  WireType GetWireType() const override { return kWireType; }
  bool IsEmpty() const override { return elements_.empty(); }
  bool IsPrimitive() const override { return false; }

  // Untagged: the length varint, then the element values back to back.
  int GetSerializedSize() override {
    cachedSize_ = ContentSize();
    return detail::LengthDelimitedSize(cachedSize_);
  }
  uint8_t* Serialize(uint8_t* out) override {
    if (cachedSize_ == 0) cachedSize_ = ContentSize();
    for (;;) {
      uint8_t* content = Coding_WriteVarint32(static_cast<uint32_t>(cachedSize_), out);
      uint8_t* after = content;
      for (E& element : elements_) after = element.E::Serialize(after);
      const int written = static_cast<int>(after - content);
      if (written == cachedSize_) return after;
      cachedSize_ = written;
    }
  }

  int GetSerializedSizeWithTag(int number) override {
    if (elements_.empty()) return 0;
    const int tagSize = Coding_CalcSizeOfVarint32(Coding_MakeTag(number, kWireType));
    if (packed) return tagSize + GetSerializedSize();
    int size = 0;
    elementSizes_.resize(elements_.size());
    for (size_t i = 0; i < elements_.size(); ++i) {
      elementSizes_[i] = elements_[i].E::GetSerializedSize();
      size += tagSize + detail::LengthDelimitedSize(elementSizes_[i]);
    }
    cachedSize_ = size;
    return size;
  }

  uint8_t* SerializeWithTag(uint8_t* out, int number) override {
    if (elements_.empty()) return out;
    const uint32_t tag = Coding_MakeTag(number, kWireType);
    if (packed) return Serialize(Coding_WriteVarint32(tag, out));
    if (elementSizes_.size() != elements_.size()) {
      elementSizes_.assign(elements_.size(), 0);
    }
    for (size_t i = 0; i < elements_.size(); ++i) {
      out = Coding_WriteVarint32(tag, out);
      out = detail::WriteWithLength(elements_[i], elementSizes_[i], out);
    }
    return out;
  }

  bool Unserialize(const uint8_t*& cursor, const uint8_t* end, WireType type) override {
    if (packed) return UnserializePacked(cursor, end, type);
    return UnserializeRecords(cursor, end, type);
  }

 private:
  int ContentSize() {
    int size = 0;
    for (E& element : elements_) size += element.E::GetSerializedSize();
    return size;
  }

  bool UnserializePacked(const uint8_t*& cursor, const uint8_t* end, WireType type) {
    if (type != WIRETYPE_LENGTH_DELIMITED && type != WIRETYPE_NONE) {
      // The unpacked form: one element per tag.
      E element;
      if (!element.E::Unserialize(cursor, end, type)) return false;
      elements_.push_back(std::move(element));
      return true;
    }
    const uint8_t* p = cursor;
    const uint8_t* limit;
    if (!detail::ReadLength(p, end, limit)) return false;
    while (p < limit) {
      E element;
      if (!element.E::Unserialize(p, limit, WIRETYPE_NONE)) return false;
      elements_.push_back(std::move(element));
    }
    cursor = limit;
    return true;
  }

  bool UnserializeRecords(const uint8_t*& cursor, const uint8_t* end, WireType type) {
    if (type != WIRETYPE_LENGTH_DELIMITED && type != WIRETYPE_NONE) return false;
    const uint8_t* p = cursor;
    const uint8_t* limit;
    if (!detail::ReadLength(p, end, limit)) return false;
    if (type == WIRETYPE_LENGTH_DELIMITED) {
      if (elements_.empty()) {
        // The rest of the enclosing record is most likely more elements of
        // about this size: reserve for them rather than moving every element
        // at each doubling. Every element takes at least 2 bytes, so this
        // never reserves more than the input could fill anyway.
        const size_t estimate = static_cast<size_t>(end - limit) / static_cast<size_t>(limit - p + 2);
        elements_.reserve(1 + (estimate < 255 ? estimate : 255));
      }
      if (!Add().Unserialize(p, limit, WIRETYPE_NONE)) return false;
    } else {
      while (p < limit) {
        if (!Add().Unserialize(p, limit, WIRETYPE_NONE)) return false;
      }
    }
    cursor = limit;
    return true;
  }

  std::vector<E> elements_;
  int cachedSize_ = 0;
  std::vector<int> elementSizes_;  // records: each element's content size
};

// ---- maps ----

// MapT<K, V, isObject>: K a number field (VariantIntT<int> or
// FixedNumberT<unsigned int>), V a number field, StringField, or (isObject) a
// record. Only ever written as a field of a message: it has no untagged form.
template <class K, class V, bool isObject>
class MapT : public MessageField {
 public:
  using key_type = typename K::value_type;
  using mapped_type = V;
  using Storage = std::map<key_type, V>;
  using iterator = typename Storage::iterator;
  using const_iterator = typename Storage::const_iterator;

  MapT() = default;

  Storage& Get() { return entries_; }
  const Storage& Get() const { return entries_; }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  V& operator[](key_type key) { return entries_[key]; }
  // A missing key reads as the empty value.
  const V& At(key_type key) const {
    auto it = entries_.find(key);
    if (it != entries_.end()) return it->second;
    static const V empty;
    return empty;
  }
  const V* Find(key_type key) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second;
  }
  bool Contains(key_type key) const { return entries_.count(key) != 0; }
  size_t erase(key_type key) { return entries_.erase(key); }
  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  void clear() { Clear(); }

  static constexpr WireType kWireType = WIRETYPE_LENGTH_DELIMITED;
  // Tagged, an empty map gives 0 and writes nothing.
  static constexpr bool kTaggedSkipsEmpty = true;

  void Clear() override {
    entries_.clear();
    valueSizes_.clear();
  }
  WireType GetWireType() const override { return kWireType; }
  bool IsEmpty() const override { return entries_.empty(); }
  bool IsPrimitive() const override { return false; }
  int GetSerializedSize() override { return 0; }
  uint8_t* Serialize(uint8_t* out) override { return out; }

  int GetSerializedSizeWithTag(int number) override {
    const int tagSize = Coding_CalcSizeOfVarint32(Coding_MakeTag(number, kWireType));
    int size = 0;
    valueSizes_.resize(entries_.size());
    size_t i = 0;
    for (auto& entry : entries_) {
      const int entrySize = EntrySize(entry.first, entry.second, valueSizes_[i++]);
      size += tagSize + detail::LengthDelimitedSize(entrySize);
    }
    return size;
  }

  // Per entry: tag, entry length, key tag (8 varint, 13 fixed32), key, value
  // tag (16 varint, 18 string or record, 21 fixed32), value.
  uint8_t* SerializeWithTag(uint8_t* out, int number) override {
    const uint32_t tag = Coding_MakeTag(number, kWireType);
    if (valueSizes_.size() != entries_.size()) GetSerializedSizeWithTag(number);
    size_t i = 0;
    for (auto& entry : entries_) {
      int& valueSize = valueSizes_[i++];
      out = Coding_WriteVarint32(tag, out);
      if constexpr (isObject) {
        // The record's size is the one cached by the size pass; should the
        // record write otherwise, the entry is written again with the size
        // it really has.
        uint8_t* const entryStart = out;
        for (;;) {
          const int known = valueSize;
          const int entrySize = 2 + K::ValueSize(entry.first) + detail::LengthDelimitedSize(known);
          out = Coding_WriteVarint32(static_cast<uint32_t>(entrySize), entryStart);
          out = WriteKey(entry.first, out);
          out = detail::WriteWithLength(entry.second, valueSize, out);
          if (valueSize == known) break;
        }
      } else {
        const int entrySize = EntrySize(entry.first, entry.second, valueSize);
        out = Coding_WriteVarint32(static_cast<uint32_t>(entrySize), out);
        out = WriteKey(entry.first, out);
        out = entry.second.V::Serialize(out);
      }
    }
    return out;
  }

  bool Unserialize(const uint8_t*& cursor, const uint8_t* end, WireType type) override {
    if (type != WIRETYPE_LENGTH_DELIMITED && type != WIRETYPE_NONE) return false;
    const uint8_t* p = cursor;
    const uint8_t* limit;
    if (!detail::ReadLength(p, end, limit)) return false;
    K key;
    V value;
    bool hasKey = false;
    while (p < limit) {
      uint32_t tag;
      if (!Coding_ReadVarint32(tag, p, limit)) return false;
      const WireType fieldType = static_cast<WireType>(tag & 7);
      switch (tag >> 3) {
        case 1:
          if (!key.K::Unserialize(p, limit, fieldType)) return false;
          hasKey = true;
          break;
        case 2:
          if (!ParseValue(value, p, limit, fieldType)) return false;
          break;
        default:
          if (!Coding_SkipField(p, limit, fieldType)) return false;
      }
    }
    // An entry without a key is dropped; a later entry with the same key wins.
    if (hasKey) entries_.insert_or_assign(key.Get(), std::move(value));
    cursor = limit;
    return true;
  }

 private:
  static constexpr WireType ValueWireType() {
    if constexpr (isObject) {
      return WIRETYPE_LENGTH_DELIMITED;
    } else {
      return V::kWireType;
    }
  }

  // The key's tag and value, then the value's tag.
  static uint8_t* WriteKey(key_type key, uint8_t* out) {
    *out++ = static_cast<uint8_t>(Coding_MakeTag(1, K::kWireType));
    out = K::WriteValue(key, out);
    *out++ = static_cast<uint8_t>(Coding_MakeTag(2, ValueWireType()));
    return out;
  }

  // Key size + value size + the two tag bytes; caches a record's content size.
  static int EntrySize(key_type key, V& value, int& valueSize) {
    int size = 2 + K::ValueSize(key);
    if constexpr (isObject) {
      valueSize = value.V::GetSerializedSize();
      size += detail::LengthDelimitedSize(valueSize);
    } else {
      size += value.V::GetSerializedSize();
    }
    return size;
  }

  static bool ParseValue(V& value, const uint8_t*& p, const uint8_t* limit, WireType type) {
    if constexpr (isObject) {
      if (type != WIRETYPE_LENGTH_DELIMITED) return false;
      const uint8_t* recordEnd;
      if (!detail::ReadLength(p, limit, recordEnd)) return false;
      if (!value.Unserialize(p, recordEnd, type)) return false;
      p = recordEnd;
      return true;
    } else {
      return value.V::Unserialize(p, limit, type);
    }
  }

  Storage entries_;
  std::vector<int> valueSizes_;  // in key order: each value's cached size
};

// ---- metadata entries ----

template <class F, class = void>
struct TaggedSkipsEmpty : std::false_type {};
template <class F>
struct TaggedSkipsEmpty<F, std::void_t<decltype(F::kTaggedSkipsEmpty)>>
    : std::integral_constant<bool, F::kTaggedSkipsEmpty> {};

// The metadata entry of a member: EntryOf<&TGD_ROOM::gameId>(1).
template <auto Member>
constexpr FieldEntry EntryOf(int32_t number) {
  using Class = typename MemberPointerClass<decltype(Member)>::type;
  using Field = typename MemberPointerField<decltype(Member)>::type;
  static_assert(std::is_base_of<Message, Class>::value, "members of message classes only");
  constexpr FieldKind kind = std::is_same<Field, VariantIntT<int>>::value             ? FieldKind::kInt32
                             : std::is_same<Field, VariantIntT<bool>>::value          ? FieldKind::kBool
                             : std::is_same<Field, ZigZagVariantIntT<int>>::value     ? FieldKind::kZigZag
                             : std::is_same<Field, FixedNumberT<unsigned int>>::value ? FieldKind::kFixed32
                             : std::is_same<Field, StringField>::value                ? FieldKind::kString
                             : TaggedSkipsEmpty<Field>::value                         ? FieldKind::kContainer
                                                                                      : FieldKind::kOther;
  if constexpr (kind == FieldKind::kOther || kind == FieldKind::kContainer) {
    return FieldEntry{number, &FieldOf<Member>, kind, 0, {0, 0, 0, 0, 0}, ScalarMember()};
  } else {
    FieldEntry entry{number, &FieldOf<Member>, kind,
                     0,      {0, 0, 0, 0, 0},  ScalarMember(static_cast<Field Message::*>(Member))};
    uint32_t tag = Coding_MakeTag(number, Field::kWireType);
    while (tag >= 0x80) {
      entry.tag[entry.tagSize++] = static_cast<uint8_t>(tag | 0x80);
      tag >>= 7;
    }
    entry.tag[entry.tagSize++] = static_cast<uint8_t>(tag);
    return entry;
  }
}

}  // namespace tproto

#endif  // TPROTO_FIELDS_H_
