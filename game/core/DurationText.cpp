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

// `seconds` counted in whole `unit`s, rounded up.
std::int64_t WholeUp(double seconds, double unit) { return static_cast<std::int64_t>(std::ceil(seconds / unit)); }

}  // namespace

std::string DurationText::Short(double seconds) {
  if (!(seconds > 0.0) || !std::isfinite(seconds)) return {};
  // Each pair of units is tried on the span rounded up to its smaller unit,
  // so a count that rounds up to a whole larger unit moves on to it: 59m
  // 59.5s is "1h 00m", not "60m 00s".
  const std::int64_t s = WholeUp(seconds, 1.0);
  if (s < 60) return std::to_string(s) + "s";
  if (s < 60 * 60) return std::to_string(s / 60) + "m " + TwoDigits(s % 60) + "s";
  const std::int64_t m = WholeUp(seconds, kMinute);
  if (m < 24 * 60) return std::to_string(m / 60) + "h " + TwoDigits(m % 60) + "m";
  const std::int64_t h = WholeUp(seconds, kHour);
  if (h < 365 * 24) return std::to_string(h / 24) + "d " + std::to_string(h % 24) + "h";
  if (seconds < kManyYears * kYear) {
    const std::int64_t d = WholeUp(seconds, kDay);
    return std::to_string(d / 365) + "y " + std::to_string(d % 365) + "d";
  }
  return ToolMgr::ACNum(seconds / kYear, false, 3) + "y";
}

}  // namespace game
