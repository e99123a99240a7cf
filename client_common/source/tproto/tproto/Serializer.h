// Kestov::Serializer: the growable byte buffer every message is encoded into
// before it is sent, and a read cursor over received bytes.
//
// Four members, in this order: start, position (end of the written data when
// writing, read position when reading), size (capacity when writing, length of
// the data when reading) and a borrowed flag. A borrowed buffer belongs to
// somebody else: it is never grown nor freed.
//
// Growth (owned buffers only): when used + n exceeds the capacity, the capacity
// grows by half of itself (at least 8, at most 4 MiB at a time); when that is
// still short it becomes used + n + 8.
#ifndef KESTOV_SERIALIZER_H_
#define KESTOV_SERIALIZER_H_

#include <cstdint>
#include <cstring>
#include <type_traits>

namespace Kestov {

class Serializer {
 public:
  // An empty owned buffer, for writing.
  Serializer() = default;
  // A borrowed buffer over `size` bytes of somebody else's memory: for reading
  // a payload, or for writing into a buffer the caller sized.
  Serializer(const void* data, int32_t size)
      : start_(static_cast<uint8_t*>(const_cast<void*>(data))),
        position_(start_),
        size_(size < 0 ? 0 : size),
        borrowed_(1) {}
  ~Serializer() { Clear(); }

  Serializer(const Serializer&) = delete;
  Serializer& operator=(const Serializer&) = delete;
  Serializer(Serializer&& other) noexcept { TakeFrom(other); }
  Serializer& operator=(Serializer&& other) noexcept {
    if (this != &other) {
      Clear();
      TakeFrom(other);
    }
    return *this;
  }

  // Frees an owned buffer and sets all four members to zero.
  void Clear();

  // Makes room for `n` more bytes after the position. An owned buffer grows by
  // the rule above; a borrowed one cannot, so it answers whether it has room.
  // False also when the total would not fit the 32-bit size.
  bool Reserve(int32_t n);

  uint8_t* Start() const { return start_; }
  uint8_t* Position() const { return position_; }
  int32_t Size() const { return size_; }
  bool IsBorrowed() const { return borrowed_ != 0; }
  // Bytes written (or consumed) so far: position - start.
  int32_t Used() const { return static_cast<int32_t>(position_ - start_); }
  // Bytes after the position up to start + size.
  int32_t Remaining() const { return size_ - Used(); }
  const uint8_t* End() const { return start_ + size_; }

  // REQUIRES: start <= p <= start + size.
  void SetPosition(uint8_t* p) { position_ = p; }
  void Advance(int32_t n) { position_ += n; }

  // Appends raw bytes, growing an owned buffer; false when there is no room.
  bool Write(const void* data, int32_t n) {
    if (!Reserve(n)) return false;
    if (n > 0) std::memcpy(position_, data, static_cast<size_t>(n));
    position_ += n;
    return true;
  }

  // Reads one plain value of sizeof(T) bytes at the position (little-endian,
  // as laid out in memory). Once the position has reached the end it yields
  // nothing and leaves `out` unchanged.
  template <class T>
  bool SafeReadElement(T& out) {
    static_assert(std::is_trivially_copyable<T>::value, "plain values only");
    if (Remaining() < static_cast<int32_t>(sizeof(T))) return false;
    std::memcpy(&out, position_, sizeof(T));
    position_ += sizeof(T);
    return true;
  }

 private:
  void TakeFrom(Serializer& other) {
    start_ = other.start_;
    position_ = other.position_;
    size_ = other.size_;
    borrowed_ = other.borrowed_;
    other.start_ = other.position_ = nullptr;
    other.size_ = 0;
    other.borrowed_ = 0;
  }

  uint8_t* start_ = nullptr;
  uint8_t* position_ = nullptr;
  int32_t size_ = 0;
  uint8_t borrowed_ = 0;
};

}  // namespace Kestov

#endif  // KESTOV_SERIALIZER_H_
