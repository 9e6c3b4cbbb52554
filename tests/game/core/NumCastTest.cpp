// Float-to-integer conversion that holds out-of-range values at the ends,
// and the game's clocks and countdowns that go through it.
#include "game/core/NumCast.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "game/core/TimeMgr.h"
#include "tests/support/TestGame.h"

namespace game {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr std::int64_t kMax64 = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin64 = std::numeric_limits<std::int64_t>::min();

// In C++ a cast from a floating value that does not fit the integer type is undefined, NaN
// included. TruncateTo therefore has to settle those values itself: the nearer end for what is too
// large or too small, 0 for NaN.
TEST(NumCast, TruncatesTowardZeroAndHoldsAtTheEnds) {
  struct Case {
    double value;
    std::int32_t as32;
    std::int64_t as64;
  };
  // Doubles just below 2^63 lie 1024 apart, so 2^63 - 1024 is the last one that converts as it is.
  // The 64-bit maximum itself turns into 2^63 as a double, so a range test that only asks for
  // "greater than the maximum" would let 2^63 through.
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
      {9223372036854775808.0, INT32_MAX, kMax64},                 // 2^63
      {-9223372036854775808.0, INT32_MIN, kMin64},
      {1e300, INT32_MAX, kMax64},
      {-1e300, INT32_MIN, kMin64},
      {kInf, INT32_MAX, kMax64},
      {-kInf, INT32_MIN, kMin64},
      {kNaN, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TruncateTo<std::int32_t>(c.value), c.as32) << c.value;
    EXPECT_EQ(TruncateTo<std::int64_t>(c.value), c.as64) << c.value;
  }
  EXPECT_EQ(TruncateTo<std::uint8_t>(-1.0), 0);
  EXPECT_EQ(TruncateTo<std::uint8_t>(300.0), 255);
}

TEST(NumCast, AWallClockPastTheIntegerRangeGivesTheEndStamp) {
  test::TempDir dir;
  // MakeGame fills this pointer in, which lets the test set the wall time by hand.
  engine::VirtualClock* clock = nullptr;
  auto g = test::MakeGame(dir.Path(), {}, &clock);
  // Seconds and milliseconds hold at the ends separately: 1e16 seconds fit into 64 bits, but a
  // thousand times that is 1e19, above about 9.22e18.
  const struct {
    double wall;
    std::int64_t seconds;
    std::int64_t millis;
  } cases[] = {
      {1767225600.4, 1767225600, 1767225600400},
      {1e16, 10000000000000000, kMax64},  // milliseconds leave the range first
      {9.3e18, kMax64, kMax64},
      {-9.3e18, kMin64, kMin64},
      {kInf, kMax64, kMax64},
  };
  for (const auto& c : cases) {
    clock->SetWall(c.wall);
    EXPECT_EQ(TimeMgr::GetTimeStamp(true), c.seconds) << c.wall;
    EXPECT_EQ(TimeMgr::GetTimeStamp(false), c.millis) << c.wall;
  }
}

}  // namespace
}  // namespace game
