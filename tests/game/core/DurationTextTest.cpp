// The short duration texts: two units, the last rounded up, the carry into
// the next unit, and nothing for a span that is not a real wait.
#include "game/core/DurationText.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "game/core/ToolMgr.h"
#include "tests/support/TestGame.h"

namespace game {
namespace {

class DurationTextTest : public ::testing::Test {
 protected:
  void SetUp() override { ToolMgr::Instance().SetUnitTexts({"K", "M", "B", "T"}); }

  test::TempDir dir;
  std::unique_ptr<Game> g = test::MakeGame(dir.Path());
};

TEST_F(DurationTextTest, ShowsTheTwoLargestUnitsRoundedUp) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  constexpr double kDay = 86400.0, kYear = 365.0 * kDay;
  const struct {
    double seconds;
    const char* text;
  } cases[] = {
      {0.2, "1s"},
      {1.0, "1s"},
      {44.1, "45s"},
      {59.0, "59s"},
      {59.5, "1m 00s"},
      {200.0, "3m 20s"},
      {185.0, "3m 05s"},
      {3599.0, "59m 59s"},
      {3599.5, "1h 00m"},
      {3600.0, "1h 00m"},
      {7500.0, "2h 05m"},
      {7501.0, "2h 06m"},
      {86399.0, "1d 0h"},
      {3 * kDay + 4 * 3600.0, "3d 4h"},
      {3 * kDay + 4 * 3600.0 + 1.0, "3d 5h"},
      {364 * kDay + 23 * 3600.0 + 1.0, "1y 0d"},
      {2 * kYear + 15 * kDay, "2y 15d"},
      {999 * kYear + 364 * kDay, "999y 364d"},
      {1500 * kYear, "1.5Ky"},
      {2.5e6 * kYear, "2.5My"},
      // Far past what whole seconds can count in 64 bits (the units of this
      // test's table end long before these amounts).
      {1e300, "31.71y"},
      {std::numeric_limits<double>::max(), "5.7y"},
      {0.0, ""},
      {-5.0, ""},
      {kNaN, ""},
      {kInf, ""},
      {-kInf, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(DurationText::Short(c.seconds), c.text) << c.seconds;
}

}  // namespace
}  // namespace game
