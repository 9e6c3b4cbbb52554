#include "game/core/Notation.h"

#include <cmath>

#include "game/core/NetFormat.h"

namespace game {

namespace {

constexpr int kDigits = 3;  // significant digits of the two exponent forms

// The power of ten of three significant digits, moved down to a multiple of
// three; the digits before the point grow to match ("12.3", "123").
std::string Engineering(const netfmt::SignificantDigits& d) {
  const int shift = ((d.exponent % 3) + 3) % 3;
  const auto whole = static_cast<std::size_t>(1 + shift);
  std::string text = d.digits.substr(0, whole);
  if (whole < d.digits.size()) text += "." + d.digits.substr(whole);
  return text + "e" + std::to_string(d.exponent - shift);
}

std::string Scientific(const netfmt::SignificantDigits& d) {
  return d.digits.substr(0, 1) + "." + d.digits.substr(1) + "e" + std::to_string(d.exponent);
}

std::string Logarithm(double magnitude) { return "e" + netfmt::Custom(std::log10(magnitude), "0.00"); }

}  // namespace

std::optional<std::string> NotationText(NumberNotation notation, double num, double threshold) {
  if (notation == NumberNotation::Letters || !std::isfinite(num)) return std::nullopt;
  const double magnitude = std::fabs(num);
  if (magnitude < threshold) return std::nullopt;
  const std::string sign = num < 0 ? "-" : "";
  switch (notation) {
    case NumberNotation::Scientific: return sign + Scientific(netfmt::Significant(magnitude, kDigits));
    case NumberNotation::Engineering: return sign + Engineering(netfmt::Significant(magnitude, kDigits));
    case NumberNotation::Logarithm: return sign + Logarithm(magnitude);
    case NumberNotation::Letters: break;
  }
  return std::nullopt;
}

}  // namespace game
