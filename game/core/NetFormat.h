#pragma once
// Number and date texts exactly as the .NET formats of the "en-US" culture
// print them, since saved amounts and every number the player sees use them.
//  - General ("G"/ToString()): 15 significant digits, trailing zeros dropped,
//    exponent form ("1.5E+20", "1E-05") from a decimal exponent of 15 up or
//    of -5 and below (0.0001 still prints plainly); "NaN", "Infinity",
//    "-Infinity".
//  - Custom formats ("0", "#0", "#0.0", "#0.00", "0%", "0000", "000", ...):
//    the value's 15-significant-digit decimal form rounded half away from zero.
//  - Math.Round: halves to even.
//  - Parsing: "." decimal point, "," group separators, exponent, surrounding
//    white space.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace game::netfmt {

std::string General(double value);
std::string General(float value);  // a float shows 7 significant digits
std::string Custom(double value, std::string_view format);
double RoundHalfEven(double value);

// A finite value's 15-significant-digit decimal form rounded half away from
// zero to `count` significant digits, as the custom formats round: exactly
// `count` digits (zeros padded on) and the power of ten of the first one
// (9.995e20 gives "100" and 21). Zero gives zeros and 0; the sign is dropped.
struct SignificantDigits {
  std::string digits;
  int exponent = 0;
};
SignificantDigits Significant(double value, int count);
double RoundHalfEven(double value, int decimals);

// Parses like double.Parse(text, NumberStyles.Float | AllowThousands, en-US).
// None on an empty, malformed or out-of-range text.
std::optional<double> ParseDouble(std::string_view text);
// The same, telling why it failed, since the error texts differ.
enum class ParseFailure { None, Format, Overflow };
std::optional<double> ParseDouble(std::string_view text, ParseFailure& failure);
std::optional<std::int64_t> ParseInt64(std::string_view text);

// The default "en-US" date-time text: "12/23/2026 9:04:38 AM".
std::string DateTime(int year, int month, int day, int hour, int minute, int second);
// Local time of a UTC stamp (the device's time zone) in that form.
std::string LocalDateTime(double utcSeconds);

// Composite formatting: "{0}", "{1}" placeholders filled with the texts given
// (already formatted by the caller); "{{" and "}}" are literal braces; a
// placeholder with no argument stays as it is.
std::string Composite(std::string_view format, std::initializer_list<std::string_view> args);

}  // namespace game::netfmt
