#include "tproto/Serializer.h"

#include <cstdlib>

namespace Kestov {

namespace {
constexpr int64_t kMaxStep = 4 * 1024 * 1024;
constexpr int64_t kMaxSize = INT32_MAX;
}  // namespace

void Serializer::Clear() {
  if (!borrowed_) std::free(start_);
  start_ = position_ = nullptr;
  size_ = 0;
  borrowed_ = 0;
}

bool Serializer::Reserve(int32_t n) {
  if (n < 0) return false;
  const int64_t used = Used();
  const int64_t needed = used + n;
  if (needed <= size_) return true;
  // A borrowed buffer is somebody else's memory: writing past it would corrupt
  // it, so a short one refuses instead of being written anyway.
  if (borrowed_) return false;
  int64_t step = size_ / 2;
  if (step < 8) step = 8;
  if (step > kMaxStep) step = kMaxStep;
  int64_t capacity = size_ + step;
  if (capacity < needed) capacity = needed + 8;
  if (capacity > kMaxSize) {
    if (needed > kMaxSize) return false;
    capacity = kMaxSize;
  }
  void* grown = std::realloc(start_, static_cast<size_t>(capacity));
  if (grown == nullptr) return false;
  start_ = static_cast<uint8_t*>(grown);
  position_ = start_ + used;
  size_ = static_cast<int32_t>(capacity);
  return true;
}

}  // namespace Kestov
