// Number and date texts as the "en-US" .NET formats print them: the general
// format, custom formats, Math.Round, parsing, date-time and composite texts.
#include "game/core/NetFormat.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace game::netfmt {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct DoubleCase {
  double value;
  const char* text;
};

TEST(NetFormatGeneral, DoubleShowsFifteenSignificantDigits) {
  const std::vector<DoubleCase> cases = {
      {0.0, "0"},
      {-0.0, "0"},  // the older runtime never printed "-0"
      {1.0, "1"},
      {-1.5, "-1.5"},
      {100.0, "100"},
      {1234.5678, "1234.5678"},
      {0.1 + 0.2, "0.3"},
      {1.0 / 3.0, "0.333333333333333"},
      {2.0 / 3.0, "0.666666666666667"},
      {123456789012345.0, "123456789012345"},
      {999999999999999.0, "999999999999999"},
      // Exponent form from a decimal exponent of 15.
      {1e15, "1E+15"},
      {999999999999999.9, "1E+15"},  // rounds up into the next exponent
      {1.5e20, "1.5E+20"},
      {12345678901234567890.0, "1.23456789012346E+19"},
      {-2.5e100, "-2.5E+100"},
      {DBL_MAX, "1.79769313486232E+308"},
      // Plain down to an exponent of -4, exponent form below.
      {0.0001, "0.0001"},
      {0.000123456, "0.000123456"},
      {0.00001, "1E-05"},
      {1.5e-7, "1.5E-07"},
      {5e-324, "4.94065645841247E-324"},
      {kNaN, "NaN"},
      {kInf, "Infinity"},
      {-kInf, "-Infinity"},
  };
  for (const DoubleCase& c : cases) EXPECT_EQ(General(c.value), c.text) << c.text;
}

TEST(NetFormatGeneral, FloatShowsSevenSignificantDigits) {
  struct FloatCase {
    float value;
    const char* text;
  };
  const std::vector<FloatCase> cases = {
      {1.1f, "1.1"},  // not the 1.10000002384186 of its double value
      {0.1f, "0.1"},
      {3.14159265f, "3.141593"},
      {0.3333333f, "0.3333333"},
      {1234567.0f, "1234567"},
      {-0.0f, "0"},
      {1e7f, "1E+07"},
      {12345678.0f, "1.234568E+07"},
      {16777216.0f, "1.677722E+07"},
      {1e-5f, "1E-05"},
      {0.0001f, "0.0001"},
  };
  for (const FloatCase& c : cases) EXPECT_EQ(General(c.value), c.text) << c.text;
}

struct CustomCase {
  double value;
  const char* format;
  const char* text;
};

TEST(NetFormatCustom, RoundsTheFifteenDigitFormHalfAwayFromZero) {
  const std::vector<CustomCase> cases = {
      {2.5, "0", "3"},
      {3.5, "0", "4"},
      {-2.5, "0", "-3"},
      {999.5, "#0", "1000"},
      {999.4, "#0", "999"},
      {12.5, "#0", "13"},
      {0.125, "#0.00", "0.13"},
      // 1.005 and 2.675 lie just below the half in binary; their 15-digit
      // forms are exact halves and round up.
      {1.005, "0.00", "1.01"},
      {2.675, "#0.00", "2.68"},
      {99.999, "#0.00", "100.00"},
      {0.999, "#0.00", "1.00"},
      {12.04, "#0.0", "12.0"},
      {0.5, "0", "1"},
      {0.05, "0", "0"},
      // Digits beyond the 15th significant one print as zeros.
      {1.5e20, "0", "150000000000000000000"},
      {123456789012345678.0, "0", "123456789012346000"},
  };
  for (const CustomCase& c : cases) EXPECT_EQ(Custom(c.value, c.format), c.text) << c.value << " " << c.format;
}

TEST(NetFormatCustom, PlaceholdersPointGroupsPercentAndLiterals) {
  const std::vector<CustomCase> cases = {
      {7.0, "0000", "0007"},
      {12345.0, "000", "12345"},
      {5.0, "0##", "005"},
      {5.0, "##0", "5"},
      {0.0, "#0", "0"},
      {0.0, "#", ""},
      {0.4, "#", ""},
      {12.0, "#0.0", "12.0"},
      {12.0, "#0.#", "12"},
      {0.05, "0.00", "0.05"},
      {0.5, ".00", ".50"},
      {12.345, ".00", "12.35"},
      {0.5, "#.#0", ".50"},
      {1.25, "0.0.0", "1.25"},  // a second point is dropped, its digits stay
      {123456.0, "00-00", "1234-56"},  // digits that do not fit go to the first placeholder
      {12.0, "00-00", "00-12"},
      {0.256, "0%", "26%"},
      {0.2567, "0.0\xE2\x80\xB0", "256.7\xE2\x80\xB0"},
      {1234567.891, "#,##0.00", "1,234,567.89"},
      {1234567.0, "#,#", "1,234,567"},
      {1000.0, "#,##0", "1,000"},
      {100.0, "#,##0", "100"},
      {7.0, "0,000", "0,007"},
      {-1234567.0, "#,##0", "-1,234,567"},
      {1.5e20, "#,##0", "150,000,000,000,000,000,000"},
      {1234567.0, "0,,", "1"},               // each comma before the point divides by 1000
      {1234567890.0, "#,##0,,", "1,235"},    // groups and scales at once
      {1.5, "$0.0 'units'", "$1.5 units"},
      {1.5, "0.0 \"x;y\"", "1.5 x;y"},
      {5.0, "\\#0", "#5"},
      {-1.5, "0.0 'left'", "-1.5 left"},
      {12.5, "", "12.5"},  // an empty format is the general one
      {kNaN, "0", "NaN"},
      {-kInf, "#0.00", "-Infinity"},
  };
  for (const CustomCase& c : cases) EXPECT_EQ(Custom(c.value, c.format), c.text) << c.value << " " << c.format;
}

TEST(NetFormatCustom, NegativeZeroAndSections) {
  const std::vector<CustomCase> cases = {
      // No "-0": a negative value rounding to zero loses its sign.
      {-0.4, "0", "0"},
      {-0.0, "0", "0"},
      {-1e-20, "0.00", "0.00"},
      {-0.004, "#0.00", "0.00"},
      // Sections: positive;negative;zero. The negative one writes its own sign.
      {-12.34, "0.0;(0.0)", "(12.3)"},
      {12.34, "0.0;(0.0)", "12.3"},
      {0.0, "0;-0;'zero'", "zero"},
      {-0.001, "0.0;(0.0);'zero'", "zero"},  // rounded to zero: the zero section
      {-0.001, "0.0;(0.0)", "0.0"},          // ... or the first one without a sign
      {-5.0, "0;;'zero'", "-5"},             // an empty section falls back to the first
      {5.0, "0;;'zero'", "5"},
  };
  for (const CustomCase& c : cases) EXPECT_EQ(Custom(c.value, c.format), c.text) << c.value << " " << c.format;
}

TEST(NetFormatSignificant, RoundsTheFifteenDigitFormToTheDigitsAsked) {
  struct SigCase {
    double value;
    int count;
    const char* digits;
    int exponent;
  };
  const std::vector<SigCase> cases = {
      {123456.0, 3, "123", 5},
      {9.995e20, 3, "100", 21},   // a carry moves the exponent
      {9.994e20, 3, "999", 20},
      {999.5, 3, "100", 3},
      {1.0, 3, "100", 0},          // padded with zeros
      {0.0, 3, "000", 0},
      {-0.000123456, 2, "12", -4},  // the sign is dropped
      {std::numeric_limits<double>::max(), 3, "180", 308},
  };
  for (const SigCase& c : cases) {
    const SignificantDigits d = Significant(c.value, c.count);
    EXPECT_EQ(d.digits, c.digits) << c.value;
    EXPECT_EQ(d.exponent, c.exponent) << c.value;
  }
}

TEST(NetFormatRound, MathRoundHalvesToEven) {
  struct RoundCase {
    double value;
    int decimals;
    double rounded;
  };
  const std::vector<RoundCase> cases = {
      {0.5, 0, 0.0},    {1.5, 0, 2.0},   {2.5, 0, 2.0},   {-0.5, 0, 0.0},   {-1.5, 0, -2.0},
      {-2.5, 0, -2.0},  {2.4, 0, 2.0},   {2.6, 0, 3.0},   {0.125, 2, 0.12}, {1.25, 1, 1.2},
      {1.35, 1, 1.4},   {1.005, 2, 1.0},  // 100.49999... after scaling
      {123.456, 2, 123.46}, {1e17 + 8, 3, 1e17 + 8},
  };
  for (const RoundCase& c : cases) {
    EXPECT_EQ(RoundHalfEven(c.value, c.decimals), c.rounded) << c.value << " to " << c.decimals;
    if (c.decimals == 0) {
      EXPECT_EQ(RoundHalfEven(c.value), c.rounded) << c.value;
    }
  }
}

TEST(NetFormatParse, AcceptsTheCultureNumberForms) {
  struct ParseCase {
    const char* text;
    double value;
  };
  const std::vector<ParseCase> cases = {
      {"1,234.5", 1234.5},
      {" 12 ", 12.0},
      {"\t42\n", 42.0},
      {"1e3", 1000.0},
      {"-1.5E-3", -0.0015},
      {"+7", 7.0},
      {".5", 0.5},
      {"5.", 5.0},
      {"1,2,3", 123.0},
      {"1.5E+20", 1.5e20},
      {"150000000000000000000", 1.5e20},
      {"0.1", 0.1},
      {"1e-400", 0.0},  // too small is zero, not a failure
      {"Infinity", kInf},
      {"-Infinity", -kInf},
  };
  for (const ParseCase& c : cases) {
    const std::optional<double> parsed = ParseDouble(c.text);
    ASSERT_TRUE(parsed.has_value()) << c.text;
    EXPECT_EQ(*parsed, c.value) << c.text;
  }
  const std::optional<double> nan = ParseDouble("NaN");
  ASSERT_TRUE(nan.has_value());
  EXPECT_TRUE(std::isnan(*nan));
}

TEST(NetFormatParse, RejectsMalformedAndTooLargeTexts) {
  struct BadCase {
    const char* text;
    ParseFailure why;
  };
  const std::vector<BadCase> cases = {
      {"", ParseFailure::Format},        {"   ", ParseFailure::Format},   {"abc", ParseFailure::Format},
      {"1.2.3", ParseFailure::Format},   {"1e", ParseFailure::Format},    {"e5", ParseFailure::Format},
      {",5", ParseFailure::Format},      {"1.2,3", ParseFailure::Format}, {"- 5", ParseFailure::Format},
      {"--1", ParseFailure::Format},     {".", ParseFailure::Format},     {"+", ParseFailure::Format},
      {"12abc", ParseFailure::Format},   {"1 2", ParseFailure::Format},   {"0x10", ParseFailure::Format},
      {"1e400", ParseFailure::Overflow}, {"-1e400", ParseFailure::Overflow},
      {"1.7976931348623159e308", ParseFailure::Overflow},
      // The general text of the largest double is above it: it never read back.
      {"1.79769313486232E+308", ParseFailure::Overflow},
  };
  for (const BadCase& c : cases) {
    ParseFailure why = ParseFailure::None;
    EXPECT_FALSE(ParseDouble(c.text, why).has_value()) << c.text;
    EXPECT_EQ(why, c.why) << c.text;
  }
}

TEST(NetFormatParse, SavedAmountsReadBackUnchanged) {
  for (double amount : {1.5e20, 2.5, 0.1, 123456789.123, 9.87654321e-7, -4.5e-300}) {
    EXPECT_EQ(ParseDouble(General(amount)), amount) << General(amount);
  }
  EXPECT_EQ(ParseDouble(Custom(1.5e20, "0")), 1.5e20);
}

TEST(NetFormatParse, Int64) {
  struct IntCase {
    const char* text;
    std::optional<std::int64_t> value;
  };
  const std::vector<IntCase> cases = {
      {"0", 0},
      {"-5", -5},
      {" 42 ", 42},
      {"+7", 7},
      {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
      {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
      {"9223372036854775808", std::nullopt},
      {"", std::nullopt},
      {"1.0", std::nullopt},
      {"1,000", std::nullopt},
      {"abc", std::nullopt},
      {"+-1", std::nullopt},
      {"- 1", std::nullopt},
  };
  for (const IntCase& c : cases) EXPECT_EQ(ParseInt64(c.text), c.value) << c.text;
}

TEST(NetFormatDate, TwelveHourClockWithMonthFirst) {
  struct DateCase {
    int y, mo, d, h, mi, s;
    const char* text;
  };
  const std::vector<DateCase> cases = {
      {2026, 12, 23, 9, 4, 38, "12/23/2026 9:04:38 AM"},
      {2026, 1, 1, 0, 0, 0, "1/1/2026 12:00:00 AM"},
      {2026, 1, 1, 12, 0, 0, "1/1/2026 12:00:00 PM"},
      {2026, 1, 1, 23, 59, 59, "1/1/2026 11:59:59 PM"},
      {999, 7, 4, 13, 5, 0, "7/4/0999 1:05:00 PM"},
  };
  for (const DateCase& c : cases) EXPECT_EQ(DateTime(c.y, c.mo, c.d, c.h, c.mi, c.s), c.text);
}

// Sets a fixed-offset time zone for one test and puts the old one back.
class ZoneGuard {
 public:
  explicit ZoneGuard(const char* zone) {
    if (const char* old = std::getenv("TZ")) old_ = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~ZoneGuard() {
    if (old_) {
      setenv("TZ", old_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  ZoneGuard(const ZoneGuard&) = delete;
  ZoneGuard& operator=(const ZoneGuard&) = delete;

 private:
  std::optional<std::string> old_;
};

TEST(NetFormatDate, LocalTimeOfAStampUsesTheDeviceZone) {
  const double newYear2026 = 1767225600.0;  // 2026-01-01 00:00:00 UTC
  {
    ZoneGuard zone("XST-9");  // nine hours east of UTC
    EXPECT_EQ(LocalDateTime(newYear2026), "1/1/2026 9:00:00 AM");
    EXPECT_EQ(LocalDateTime(newYear2026 + 0.999), "1/1/2026 9:00:00 AM");
  }
  {
    ZoneGuard zone("XST5");  // five hours west
    EXPECT_EQ(LocalDateTime(newYear2026), "12/31/2025 7:00:00 PM");
    EXPECT_EQ(LocalDateTime(newYear2026 - 0.5), "12/31/2025 6:59:59 PM");
  }
}

TEST(NetFormatComposite, FillsPlaceholders) {
  EXPECT_EQ(Composite("{0}:{1}", {"05", "09"}), "05:09");
  EXPECT_EQ(Composite("{1}{0}{1}", {"a", "b"}), "bab");
  EXPECT_EQ(Composite("{{0}} is {0}", {"x"}), "{0} is x");
  EXPECT_EQ(Composite("{2} stays", {"a"}), "{2} stays");
  EXPECT_EQ(Composite("[{0,5}]", {"ab"}), "[   ab]");
  EXPECT_EQ(Composite("[{0,-4}]", {"ab"}), "[ab  ]");
  EXPECT_EQ(Composite("{0:0.00}", {"7"}), "7");
  EXPECT_EQ(Composite("{x} {0", {"a"}), "{x} {0");
  EXPECT_EQ(Composite("", {}), "");
}

}  // namespace
}  // namespace game::netfmt
