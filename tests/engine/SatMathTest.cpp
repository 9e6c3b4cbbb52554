// Saturating 64-bit sums and differences at and around the ends of the range.
#include "engine/base/SatMath.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace engine {
namespace {

constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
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

}  // namespace
}  // namespace engine
