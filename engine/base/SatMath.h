#pragma once
// Arithmetic that stops at the ends of the range instead of wrapping or
// being undefined. Wall-clock stamps come from saves and from the device
// clock, and the game's amounts reach far past any integer: a damaged stamp,
// a clock set absurdly far off or a huge amount must give an absurd number,
// not undefined behaviour.
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>

namespace engine {

constexpr std::int64_t SatAdd(std::int64_t a, std::int64_t b) {
  std::int64_t out = 0;
  if (!__builtin_add_overflow(a, b, &out)) return out;
  return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

constexpr std::int64_t SatSub(std::int64_t a, std::int64_t b) {
  std::int64_t out = 0;
  if (!__builtin_sub_overflow(a, b, &out)) return out;
  return b < 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

// `value` truncated toward zero, held to the range of I; NaN gives 0. Every
// float-to-integer conversion of an outside or derived value goes through here.
template <std::integral I>
constexpr I TruncateTo(double value) {
  using Limits = std::numeric_limits<I>;
  if (std::isnan(value)) return 0;
  // The bounds as doubles: the lower one exactly, the upper one rounded up
  // to the next power of two, so everything below it fits.
  if (value <= static_cast<double>(Limits::min())) return Limits::min();
  if (value >= static_cast<double>(Limits::max())) return Limits::max();
  return static_cast<I>(value);
}

}  // namespace engine
