#pragma once
// 64-bit sums and differences that stop at the ends of the range instead of
// wrapping. Wall-clock stamps come from saves and from the device clock; a
// damaged stamp or a clock set absurdly far off must give an absurd span, not
// undefined behaviour.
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

}  // namespace engine
