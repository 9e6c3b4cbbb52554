#pragma once
// Float-to-integer conversions that cannot go wrong. A plain cast of a value
// outside the integer's range (or of a NaN) is undefined, and the game's
// amounts and clocks reach far past any integer: every conversion of an
// outside or derived value goes through here.
#include <cmath>
#include <concepts>
#include <limits>

namespace game {

// `value` truncated toward zero, held to the range of I; NaN gives 0.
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

}  // namespace game
