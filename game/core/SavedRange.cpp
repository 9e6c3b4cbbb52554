/*
 * Checks one number just read from a save and returns it unchanged and unlogged, or logs a warning
 * and returns a replacement.
 */
#include "game/core/SavedRange.h"

#include <cmath>
#include <string>

#include "game/core/Log.h"
#include "game/core/NetFormat.h"

namespace game::SavedRange {

std::int32_t Clamp(std::string_view key, std::int32_t value, std::int32_t lo, std::int32_t hi) {
  // An inverted range collapses to `lo`: with 1..0, a value of 5 becomes 1.
  if (hi < lo) hi = lo;
  if (lo <= value && value <= hi) return value;
  const std::int32_t held = value < lo ? lo : hi;
  Log::Warning("Saved " + std::string(key) + " = " + std::to_string(value) + " is out of range " +
               std::to_string(lo) + ".." + std::to_string(hi) + ", read as " + std::to_string(held));
  return held;
}

double Amount(std::string_view key, double value, double lo, double fallback) {
  // Infinity would pass the lower bound alone. `fallback` is returned without being checked
  // against `lo`.
  if (std::isfinite(value) && value >= lo) return value;
  Log::Warning("Saved " + std::string(key) + " = " + netfmt::General(value) + " is not a usable amount, read as " +
               netfmt::General(fallback));
  return fallback;
}

}  // namespace game::SavedRange
