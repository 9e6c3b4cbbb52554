#pragma once
// Tolerant number parsing for saved amounts, and the text forms the widgets
// are given.
#include <initializer_list>
#include <string>
#include <string_view>

namespace game {

class Util {
 public:
  // Parses as the "en-US" culture does (".", "," groups, exponent, white
  // space around). On failure `value` is 0, the error is logged as
  // `str + " Error:" + why`, and false comes back.
  static bool TryDoubleParse(std::string_view str, double& value);
  static bool TryFloatParse(std::string_view str, float& value);
  // The parsed value, or 0 (with the error logged).
  static double DoubleParse(std::string_view str);
  static float FloatParse(std::string_view str);

  // `str` with its "{0}", "{1}", ... filled from `args`.
  static std::string FormatText(std::string_view str, std::initializer_list<std::string_view> args);
  // A date as "year-month-day" without leading zeros: 2024-5-7.
  static std::string DateText(int year, int month, int day);
  // A float in the general format (7 significant digits).
  static std::string FloatText(float value);
};

}  // namespace game
