#include "game/core/NetFormat.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <utility>
#include <vector>

// We print numbers the way the .NET runtime the game first shipped on did
// (the Framework-era formatter): 15 significant digits for a double, 7 for a
// float, and no "-0". Newer .NET versions print "-0" for a negative zero and
// for a negative value that rounds to zero ("-0.4" with "0"); the older
// runtime cleared the sign once the rounded digits were all zero, and the
// saves and screens of the game were written with that one, so a negative
// amount that rounds away shows "0" here too.

namespace game::netfmt {

namespace {

// A value as decimal digits: |value| = 0.d1d2d3... × 10^scale, no trailing
// zeros in `digits`; zero has no digits.
struct Decimal {
  std::string digits;
  int scale = 0;
  bool negative = false;
};

// Keeps the first `keep` digits, rounding half away from zero on the next one.
void RoundDigits(Decimal& d, int keep);

// The value's first `precision` significant digits, rounded half away from
// zero as the .NET runtime rounds its digit string: a value exactly halfway
// at the last digit (92721425639082.25 to 15 digits) goes up, where a
// correctly rounded conversion would take it to even. The digits rounded
// from are the exact binary value's, correctly rounded to a few more than
// kept; where those few read as a possible half ("…50", "…49", which a
// longer expansion may yet move either way) they are taken again to
// kTieDigits, so only a value whose digits after the kept ones are a 4 and
// then nines to the 40th could still be taken for a tie.
constexpr int kSpareDigits = 2;
constexpr int kTieDigits = 40;

// `magnitude` (positive, finite) as `count` significant digits and the
// scale of the first: 0.d1d2… × 10^scale.
Decimal Digits(double magnitude, int count) {
  Decimal out;
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, count - 1);
  const std::string_view text(buf, static_cast<std::size_t>(res.ptr - buf));
  const std::size_t e = text.find('e');
  for (char c : text.substr(0, e)) {
    if (c != '.') out.digits += c;
  }
  std::size_t expAt = e + 1;
  const bool expNegative = text[expAt] == '-';
  if (text[expAt] == '+' || text[expAt] == '-') ++expAt;
  int exponent = 0;
  std::from_chars(text.data() + expAt, text.data() + text.size(), exponent);
  out.scale = (expNegative ? -exponent : exponent) + 1;
  return out;
}

Decimal Decompose(double value, int precision) {
  const bool negative = std::signbit(value);
  const double magnitude = std::fabs(value);
  if (magnitude == 0.0) return Decimal{{}, 0, negative};
  Decimal out = Digits(magnitude, precision + kSpareDigits);
  const std::string_view spare = std::string_view(out.digits).substr(static_cast<std::size_t>(precision));
  if (spare.substr(0, 2) == "50" || spare.substr(0, 2) == "49") out = Digits(magnitude, kTieDigits);
  out.negative = negative;
  RoundDigits(out, precision);
  return out;
}

const char* NonFiniteText(double value) {
  if (std::isnan(value)) return "NaN";
  return value > 0 ? "Infinity" : "-Infinity";
}

std::string GeneralOf(double value, int precision) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  const Decimal d = Decompose(value, precision);
  if (d.digits.empty()) return "0";
  std::string out = d.negative ? "-" : "";
  const int exponent = d.scale - 1;
  const int count = static_cast<int>(d.digits.size());
  if (exponent >= precision || exponent < -4) {
    out += d.digits[0];
    if (count > 1) {
      out += '.';
      out.append(d.digits, 1);
    }
    out += exponent < 0 ? "E-" : "E+";
    const int magnitude = std::abs(exponent);
    if (magnitude < 10) out += '0';
    out += std::to_string(magnitude);
  } else if (d.scale > 0) {
    if (count <= d.scale) {
      out += d.digits;
      out.append(static_cast<std::size_t>(d.scale - count), '0');
    } else {
      out.append(d.digits, 0, static_cast<std::size_t>(d.scale));
      out += '.';
      out.append(d.digits, static_cast<std::size_t>(d.scale));
    }
  } else {
    out += "0.";
    out.append(static_cast<std::size_t>(-d.scale), '0');
    out += d.digits;
  }
  return out;
}

// ---- custom formats ----

constexpr std::string_view kPerMille = "\xE2\x80\xB0";  // U+2030 in UTF-8

// The sections of a custom format ("positive;negative;zero"); a ';' inside
// quotes or after a backslash belongs to its section.
std::vector<std::string_view> SplitSections(std::string_view format) {
  std::vector<std::string_view> sections;
  std::size_t start = 0;
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if (c == '\\') {
      ++i;
    } else if (c == '\'' || c == '"') {
      while (++i < format.size() && format[i] != c) {
      }
    } else if (c == ';') {
      sections.push_back(format.substr(start, i - start));
      start = i + 1;
    }
  }
  sections.push_back(format.substr(std::min(start, format.size())));
  return sections;
}

// Which section formats the value: a missing or empty section falls back to
// the first one.
std::size_t PickSection(const std::vector<std::string_view>& sections, std::size_t wanted) {
  return wanted < sections.size() && !sections[wanted].empty() ? wanted : 0;
}

struct Layout {
  int digitCount = 0;      // '0' and '#' placeholders
  int decimalPos = -1;     // placeholders before the decimal point
  int firstZero = INT_MAX; // index of the first '0' placeholder
  int lastZero = 0;        // index after the last '0' placeholder
  int scaleAdjust = 0;     // powers of ten: '%' +2, per mille +3, scaling ',' -3
  bool grouping = false;
};

Layout Analyse(std::string_view section) {
  Layout l;
  int groupPos = -1;
  int groupCount = 0;
  for (std::size_t i = 0; i < section.size(); ++i) {
    const char c = section[i];
    switch (c) {
      case '#':
        ++l.digitCount;
        break;
      case '0':
        if (l.firstZero == INT_MAX) l.firstZero = l.digitCount;
        ++l.digitCount;
        l.lastZero = l.digitCount;
        break;
      case '.':
        if (l.decimalPos < 0) l.decimalPos = l.digitCount;
        break;
      case ',':
        // Commas right before the decimal point scale by 1000 each; one
        // between digit placeholders turns on grouping.
        if (l.digitCount > 0 && l.decimalPos < 0) {
          if (groupPos >= 0) {
            if (groupPos == l.digitCount) {
              ++groupCount;
              break;
            }
            l.grouping = true;
          }
          groupPos = l.digitCount;
          groupCount = 1;
        }
        break;
      case '%':
        l.scaleAdjust += 2;
        break;
      case '\\':
        ++i;
        break;
      case '\'':
      case '"':
        while (++i < section.size() && section[i] != c) {
        }
        break;
      default:
        if (section.substr(i, kPerMille.size()) == kPerMille) {
          l.scaleAdjust += 3;
          i += kPerMille.size() - 1;
        }
        break;
    }
  }
  if (l.decimalPos < 0) l.decimalPos = l.digitCount;
  if (groupPos >= 0) {
    if (groupPos == l.decimalPos) {
      l.scaleAdjust -= groupCount * 3;
    } else {
      l.grouping = true;
    }
  }
  return l;
}

// Keeps the first `keep` digits, rounding half away from zero on the next one.
void RoundDigits(Decimal& d, int keep) {
  const int count = static_cast<int>(d.digits.size());
  int i = 0;
  while (i < keep && i < count) ++i;
  if (i == keep && i < count && d.digits[static_cast<std::size_t>(i)] >= '5') {
    while (i > 0 && d.digits[static_cast<std::size_t>(i - 1)] == '9') --i;
    if (i > 0) {
      ++d.digits[static_cast<std::size_t>(i - 1)];
    } else {
      ++d.scale;
      d.digits[0] = '1';
      i = 1;
    }
  } else {
    while (i > 0 && d.digits[static_cast<std::size_t>(i - 1)] == '0') --i;
  }
  d.digits.resize(static_cast<std::size_t>(i));
  if (d.digits.empty()) d.scale = 0;
}

std::string FormatSection(std::string_view section, const Layout& l, const Decimal& d, bool minus) {
  // Integer digits, padded to the leftmost '0', and fraction digits, padded
  // to the rightmost '0'.
  const std::size_t count = d.digits.size();
  std::string whole;
  std::string fraction;
  if (d.scale > 0) {
    const std::size_t intCount = static_cast<std::size_t>(d.scale);
    whole = d.digits.substr(0, std::min(intCount, count));
    if (intCount > count) whole.append(intCount - count, '0');
    if (count > intCount) fraction = d.digits.substr(intCount);
  } else if (count > 0) {
    fraction.assign(static_cast<std::size_t>(-d.scale), '0');
    fraction += d.digits;
  }
  const int minWhole = l.firstZero < l.decimalPos ? l.decimalPos - l.firstZero : 0;
  if (static_cast<int>(whole.size()) < minWhole) {
    whole.insert(0, static_cast<std::size_t>(minWhole) - whole.size(), '0');
  }
  const int minFraction = l.lastZero > l.decimalPos ? l.lastZero - l.decimalPos : 0;
  if (static_cast<int>(fraction.size()) < minFraction) fraction.resize(static_cast<std::size_t>(minFraction), '0');

  // One piece per integer digit, carrying the group separator that follows
  // it; written straight into the text (amounts run to dozens of digits and
  // are formatted many times a second).
  const int wholeCount = static_cast<int>(whole.size());
  std::string out = minus ? "-" : "";
  out.reserve(out.size() + whole.size() + whole.size() / 3 + fraction.size() + section.size() + 1);
  const auto appendPiece = [&](int k) {
    out += whole[static_cast<std::size_t>(k)];
    const int fromRight = wholeCount - 1 - k;
    if (l.grouping && fromRight > 0 && fromRight % 3 == 0) out += ',';
  };

  // Digits that do not fit the integer placeholders all go to the first one.
  const int excess = wholeCount - l.decimalPos;
  bool excessWritten = false;
  bool pointWritten = false;
  int placeholder = 0;
  for (std::size_t i = 0; i < section.size(); ++i) {
    const char c = section[i];
    if (!excessWritten && (c == '#' || c == '0' || c == '.')) {
      excessWritten = true;
      for (int k = 0; k < excess; ++k) appendPiece(k);
    }
    switch (c) {
      case '#':
      case '0': {
        if (placeholder < l.decimalPos) {
          const int k = placeholder + excess;
          if (k >= 0 && k < wholeCount) appendPiece(k);
        } else {
          const std::size_t k = static_cast<std::size_t>(placeholder - l.decimalPos);
          if (k < fraction.size()) out += fraction[k];
        }
        ++placeholder;
        break;
      }
      case '.':
        // Only the first point counts, and only when a fraction digit shows.
        if (!pointWritten && placeholder == l.decimalPos && !fraction.empty()) out += '.';
        pointWritten = true;
        break;
      case ',':
        break;
      case '%':
        out += '%';
        break;
      case '\\':
        if (i + 1 < section.size()) out += section[++i];
        break;
      case '\'':
      case '"':
        while (++i < section.size() && section[i] != c) out += section[i];
        break;
      default:
        if (section.substr(i, kPerMille.size()) == kPerMille) {
          out += kPerMille;
          i += kPerMille.size() - 1;
        } else {
          out += c;
        }
        break;
    }
  }
  return out;
}

bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsWhite(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsWhite(text.back())) text.remove_suffix(1);
  return text;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string General(double value) { return GeneralOf(value, 15); }

std::string General(float value) { return GeneralOf(static_cast<double>(value), 7); }

std::string Custom(double value, std::string_view format) {
  if (format.empty()) return General(value);
  if (!std::isfinite(value)) return NonFiniteText(value);
  const std::vector<std::string_view> sections = SplitSections(format);
  Decimal d = Decompose(value, 15);
  std::size_t section = PickSection(sections, d.digits.empty() ? 2 : d.negative ? 1 : 0);
  Layout layout = Analyse(sections[section]);
  if (!d.digits.empty()) {
    d.scale += layout.scaleAdjust;
    RoundDigits(d, d.scale + layout.digitCount - layout.decimalPos);
    if (d.digits.empty()) {
      // Rounded away to zero: the zero section shows it, when there is one.
      const std::size_t zero = PickSection(sections, 2);
      if (zero != section) {
        section = zero;
        layout = Analyse(sections[section]);
      }
    }
  }
  // Only the first section adds the minus sign; the others write their own.
  const bool minus = d.negative && section == 0 && !d.digits.empty();
  return FormatSection(sections[section], layout, d, minus);
}

SignificantDigits Significant(double value, int count) {
  Decimal d = Decompose(value, 15);
  RoundDigits(d, count);
  SignificantDigits out;
  out.exponent = d.digits.empty() ? 0 : d.scale - 1;
  out.digits = std::move(d.digits);
  out.digits.resize(static_cast<std::size_t>(std::max(count, 0)), '0');
  return out;
}

double RoundHalfEven(double value) { return std::nearbyint(value); }

double RoundHalfEven(double value, int decimals) {
  // Math.Round(value, decimals): scale, round halves to even, scale back,
  // for the magnitudes where the scaling keeps the value exact enough.
  static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  if (decimals < 0) decimals = 0;
  if (decimals > 15) decimals = 15;
  if (std::fabs(value) < 1e16) {
    const double power = kPowers[decimals];
    value = std::nearbyint(value * power) / power;
  }
  return value;
}

std::optional<double> ParseDouble(std::string_view text) {
  ParseFailure failure;
  return ParseDouble(text, failure);
}

std::optional<double> ParseDouble(std::string_view text, ParseFailure& failure) {
  failure = ParseFailure::Format;
  const std::string_view s = Trim(text);
  if (s == "Infinity") {
    failure = ParseFailure::None;
    return HUGE_VAL;
  }
  if (s == "-Infinity") {
    failure = ParseFailure::None;
    return -HUGE_VAL;
  }
  if (s == "NaN") {
    failure = ParseFailure::None;
    return std::nan("");
  }

  std::size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  std::string digits;  // integer and fraction digits, no separators
  int wholeCount = 0;
  bool point = false;
  for (; i < s.size(); ++i) {
    const char c = s[i];
    if (IsDigit(c)) {
      digits += c;
      if (!point) ++wholeCount;
    } else if (c == ',' && !point && !digits.empty()) {
      // Group separators anywhere in the integer part after its first digit.
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (digits.empty()) return std::nullopt;

  long exponent = 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    std::size_t j = i + 1;
    bool expNegative = false;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) expNegative = s[j++] == '-';
    if (j < s.size() && IsDigit(s[j])) {
      for (; j < s.size() && IsDigit(s[j]); ++j) {
        if (exponent < 100000000) exponent = exponent * 10 + (s[j] - '0');
      }
      if (expNegative) exponent = -exponent;
      i = j;
    }
  }
  if (i != s.size()) return std::nullopt;

  const std::size_t firstNonZero = digits.find_first_not_of('0');
  if (firstNonZero == std::string::npos) {
    failure = ParseFailure::None;
    return negative ? -0.0 : 0.0;
  }
  // Decimal exponent of the first significant digit's position, to tell an
  // overflow (a failure) from an underflow (zero).
  const long magnitude = static_cast<long>(wholeCount) - static_cast<long>(firstNonZero) + exponent;
  const std::string plain = digits.substr(firstNonZero) + "e" +
                            std::to_string(exponent + wholeCount - static_cast<long>(digits.size()));
  double value = 0.0;
  const auto res = std::from_chars(plain.data(), plain.data() + plain.size(), value);
  if (res.ec == std::errc::result_out_of_range) {
    if (magnitude > 0) {
      failure = ParseFailure::Overflow;
      return std::nullopt;
    }
    value = 0.0;
  } else if (res.ec != std::errc{}) {
    return std::nullopt;
  }
  failure = ParseFailure::None;
  return negative ? -value : value;
}

std::optional<std::int64_t> ParseInt64(std::string_view text) {
  std::string_view s = Trim(text);
  if (!s.empty() && s.front() == '+') {
    s.remove_prefix(1);
    if (!s.empty() && s.front() == '-') return std::nullopt;
  }
  std::int64_t value = 0;
  const auto res = std::from_chars(s.data(), s.data() + s.size(), value);
  if (s.empty() || res.ec != std::errc{} || res.ptr != s.data() + s.size()) return std::nullopt;
  return value;
}

std::string DateTime(int year, int month, int day, int hour, int minute, int second) {
  const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%d/%d/%04d %d:%02d:%02d %s", month, day, year, hour12, minute, second,
                hour < 12 ? "AM" : "PM");
  return buf;
}

std::string LocalDateTime(double utcSeconds) {
  const std::time_t stamp = static_cast<std::time_t>(std::floor(utcSeconds));
  std::tm local{};
  localtime_r(&stamp, &local);
  return DateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                  local.tm_sec);
}

std::string Composite(std::string_view format, std::initializer_list<std::string_view> args) {
  const std::vector<std::string_view> list(args);
  std::string out;
  std::size_t i = 0;
  while (i < format.size()) {
    const char c = format[i];
    if (c == '}') {
      out += '}';
      i += (i + 1 < format.size() && format[i + 1] == '}') ? 2 : 1;
      continue;
    }
    if (c != '{') {
      out += c;
      ++i;
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == '{') {
      out += '{';
      i += 2;
      continue;
    }
    // "{index[,alignment][:format]}"; the format part means nothing to a text.
    std::size_t j = i + 1;
    std::size_t index = 0;
    const std::size_t indexStart = j;
    while (j < format.size() && IsDigit(format[j]) && index < 1000000) {
      index = index * 10 + static_cast<std::size_t>(format[j++] - '0');
    }
    bool ok = j > indexStart;
    while (ok && j < format.size() && format[j] == ' ') ++j;
    int alignment = 0;
    if (ok && j < format.size() && format[j] == ',') {
      ++j;
      while (j < format.size() && format[j] == ' ') ++j;
      const bool left = j < format.size() && format[j] == '-';
      if (left) ++j;
      const std::size_t widthStart = j;
      while (j < format.size() && IsDigit(format[j]) && alignment < 100000) {
        alignment = alignment * 10 + (format[j++] - '0');
      }
      ok = j > widthStart;
      if (left) alignment = -alignment;
      while (ok && j < format.size() && format[j] == ' ') ++j;
    }
    if (ok && j < format.size() && format[j] == ':') {
      while (j < format.size() && format[j] != '}') ++j;
    }
    ok = ok && j < format.size() && format[j] == '}';
    if (!ok) {
      out += '{';
      ++i;
      continue;
    }
    if (index >= list.size()) {
      out.append(format.substr(i, j + 1 - i));
    } else {
      const std::string_view arg = list[index];
      const std::size_t width = static_cast<std::size_t>(std::abs(alignment));
      const std::size_t pad = width > arg.size() ? width - arg.size() : 0;
      if (alignment > 0) out.append(pad, ' ');
      out.append(arg);
      if (alignment < 0) out.append(pad, ' ');
    }
    i = j + 1;
  }
  return out;
}

}  // namespace game::netfmt
