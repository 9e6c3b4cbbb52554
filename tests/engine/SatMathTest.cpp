// Saturating sums, differences and float conversions at and around the ends
// of the range.
#include "engine/base/SatMath.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace engine {
namespace {

constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

TEST(SatMathTest, StopsAtTheEndsInsteadOfWrapping) {
  struct Case {
    std::int64_t a, b, sum, difference;
  };
  const Case cases[] = {
      {5, 3, 8, 2},
      {kMax, 1, kMax, kMax - 1},
      {kMax, kMax, kMax, 0},
      {kMin, -1, kMin, kMin + 1},
      {kMin, kMin, kMin, 0},
      {kMax, kMin, -1, kMax},
      {kMin, kMax, -1, kMin},
      {0, kMin, kMin, kMax},  // -kMin does not fit
      {-1, kMin, kMin, kMax},
      {1767225600, kMin, kMin + 1767225600, kMax},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << " and " << c.b);
    EXPECT_EQ(SatAdd(c.a, c.b), c.sum);
    EXPECT_EQ(SatSub(c.a, c.b), c.difference);
  }
}

TEST(SatMathTest, FloatsTruncateTowardZeroAndHoldAtTheEnds) {
  struct Case {
    double value;
    std::int32_t as32;
    std::int64_t as64;
  };
  const Case cases[] = {
      {0.0, 0, 0},
      {-0.0, 0, 0},
      {2.9, 2, 2},
      {-2.9, -2, -2},
      {2147483647.0, INT32_MAX, 2147483647},
      {2147483647.9, INT32_MAX, 2147483647},
      {2147483648.0, INT32_MAX, 2147483648},
      {-2147483648.0, INT32_MIN, -2147483648LL},
      {-2147483649.0, INT32_MIN, -2147483649LL},
      {9223372036854774784.0, INT32_MAX, 9223372036854774784LL},  // the largest double below 2^63
      {9223372036854775808.0, INT32_MAX, kMax},                 // 2^63
      {-9223372036854775808.0, INT32_MIN, kMin},
      {1e300, INT32_MAX, kMax},
      {-1e300, INT32_MIN, kMin},
      {kInf, INT32_MAX, kMax},
      {-kInf, INT32_MIN, kMin},
      {kNaN, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TruncateTo<std::int32_t>(c.value), c.as32) << c.value;
    EXPECT_EQ(TruncateTo<std::int64_t>(c.value), c.as64) << c.value;
  }
  EXPECT_EQ(TruncateTo<std::uint8_t>(-1.0), 0);
  EXPECT_EQ(TruncateTo<std::uint8_t>(300.0), 255);
}

}  // namespace
}  // namespace engine
