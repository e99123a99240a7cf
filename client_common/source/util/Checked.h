// Checked numbers for values the server sends. A count, stage, number of seconds,
// coordinate or amount of gold from a message may be anything its type holds:
// converting a float outside an int's range (or NaN) is undefined, and so is a sum
// or a difference past the limits of its type. These helpers give the nearest
// value the result can hold instead, so a hostile value shows as an odd number on
// a label rather than as undefined behaviour. Where a value out of range means the
// message is wrong (a chair, a card, a coordinate on a board), refuse it with
// InRange before use instead of clamping it.
#pragma once

#include <cmath>
#include <limits>
#include <type_traits>

namespace Kestov {

// value converted to the integer type To, held to To's range; NaN gives 0.
template <class To, class From>
constexpr To ClampTo(From value) {
  static_assert(std::is_integral_v<To> && std::is_arithmetic_v<From>);
  using Limits = std::numeric_limits<To>;
  if constexpr (std::is_floating_point_v<From>) {
    if (std::isnan(value)) return 0;
    // To's limits as floats: the lowest is a power of two (exact), the highest is
    // rounded up to one, so a value at or past it is held to the limit.
    if (value <= static_cast<From>(Limits::lowest())) return Limits::lowest();
    if (value >= static_cast<From>(Limits::max())) return Limits::max();
    return static_cast<To>(value);
  } else if constexpr (std::is_same_v<From, bool>) {
    return static_cast<To>(value);
  } else {
    if constexpr (std::is_signed_v<From>) {
      if (value < 0) {
        if constexpr (!std::is_signed_v<To>) {
          return 0;
        } else {
          using WideSigned = std::common_type_t<From, To>;
          if (static_cast<WideSigned>(value) < static_cast<WideSigned>(Limits::lowest()))
            return Limits::lowest();
          return static_cast<To>(value);
        }
      }
    }
    using Wide = std::make_unsigned_t<std::common_type_t<From, To>>;
    if (value > 0 && static_cast<Wide>(value) > static_cast<Wide>(Limits::max())) return Limits::max();
    return static_cast<To>(value);
  }
}

// a + b, a - b and a * b held to the range of T (an integer type).
template <class T>
constexpr T SaturatingAdd(T a, T b) {
  T sum{};
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  if constexpr (std::is_signed_v<T>) {
    if (b < 0) return std::numeric_limits<T>::lowest();
  }
  return std::numeric_limits<T>::max();
}

template <class T>
constexpr T SaturatingSub(T a, T b) {
  T difference{};
  if (!__builtin_sub_overflow(a, b, &difference)) return difference;
  if constexpr (std::is_signed_v<T>) {
    if (b < 0) return std::numeric_limits<T>::max();
  }
  return std::numeric_limits<T>::lowest();
}

template <class T>
constexpr T SaturatingMul(T a, T b) {
  T product{};
  if (!__builtin_mul_overflow(a, b, &product)) return product;
  if constexpr (std::is_signed_v<T>) {
    if ((a < 0) != (b < 0)) return std::numeric_limits<T>::lowest();
  }
  return std::numeric_limits<T>::max();
}

// True when low <= value <= high, comparing across signedness without surprises
// (a negative value is never inside an unsigned range).
template <class T, class L, class H>
constexpr bool InRange(T value, L low, H high) {
  static_assert(std::is_integral_v<T> && std::is_integral_v<L> && std::is_integral_v<H>);
  auto lessThan = [](auto x, auto y) {
    using X = decltype(x);
    using Y = decltype(y);
    if constexpr (std::is_signed_v<X> == std::is_signed_v<Y>) {
      return x < y;
    } else if constexpr (std::is_signed_v<X>) {
      return x < 0 || static_cast<std::make_unsigned_t<X>>(x) < y;
    } else {
      return y >= 0 && x < static_cast<std::make_unsigned_t<Y>>(y);
    }
  };
  return !lessThan(value, low) && !lessThan(high, value);
}

}  // namespace Kestov
