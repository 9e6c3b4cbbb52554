#pragma once
// Saved numbers are outside input: an edited or damaged save can hold any
// value, and a level or a count feeds powers and products that turn a wild
// value into infinite or negative money. Each owner holds what it reads to
// the range the game can reach, logging what it changed, so the game goes on
// from the nearest legal value instead of carrying the damage forward.
#include <cstdint>
#include <string_view>

namespace game::SavedRange {

// `value`, read under `key`, held to [lo, hi]; a value outside is logged and
// replaced by the nearer bound.
std::int32_t Clamp(std::string_view key, std::int32_t value, std::int32_t lo, std::int32_t hi);
// An amount read under `key`: a value that is not finite or lies below `lo`
// is logged and read as `fallback`.
double Amount(std::string_view key, double value, double lo, double fallback);

}  // namespace game::SavedRange
