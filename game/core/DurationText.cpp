#include "game/core/DurationText.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "game/core/ToolMgr.h"

namespace game {

namespace {

constexpr double kMinute = 60.0;
constexpr double kHour = 60.0 * kMinute;
constexpr double kDay = 24.0 * kHour;
constexpr double kYear = 365.0 * kDay;
// Beyond this many years the count itself is the news.
constexpr double kManyYears = 1000.0;

std::string TwoDigits(std::int64_t n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// `seconds` counted in whole `unit`s: rounded up for a wait; for time gone
// by, the nearest whole second counted down.
std::int64_t Whole(double seconds, double unit, DurationText::Rounding rounding) {
  if (rounding == DurationText::Rounding::Up) return static_cast<std::int64_t>(std::ceil(seconds / unit));
  return static_cast<std::int64_t>(std::floor(std::floor(seconds + 0.5) / unit));
}

}  // namespace

std::string DurationText::Short(double seconds, Rounding rounding) {
  if (!(seconds > 0.0) || !std::isfinite(seconds)) return {};
  // First, before any count in whole units that would not fit an integer.
  if (seconds >= kManyYears * kYear) return ToolMgr::ACNum(seconds / kYear, false, 3) + "y";
  // Each pair of units is tried on the span rounded up to its smaller unit,
  // so a count that rounds up to a whole larger unit moves on to it: 59m
  // 59.5s is "1h 00m", not "60m 00s".
  const std::int64_t s = Whole(seconds, 1.0, rounding);
  if (s < 60) return std::to_string(s) + "s";
  if (s < 60 * 60) return std::to_string(s / 60) + "m " + TwoDigits(s % 60) + "s";
  const std::int64_t m = Whole(seconds, kMinute, rounding);
  if (m < 24 * 60) return std::to_string(m / 60) + "h " + TwoDigits(m % 60) + "m";
  const std::int64_t h = Whole(seconds, kHour, rounding);
  if (h < 365 * 24) return std::to_string(h / 24) + "d " + std::to_string(h % 24) + "h";
  const std::int64_t d = Whole(seconds, kDay, rounding);
  return std::to_string(d / 365) + "y " + std::to_string(d % 365) + "d";
}

}  // namespace game
