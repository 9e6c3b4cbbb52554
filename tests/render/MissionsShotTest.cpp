// The mission and achievement screens as the game program draws them: each
// opened through its bottom-bar button, its panel covers its rectangle with
// parchment rather than sky, its rows' collect buttons are drawn (green, or
// grey under their cover), and no template or window failed to load.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

#include <glm/glm.hpp>

#include "tests/render/RunProgram.h"

namespace {

// Five floors of factory 1 and no diamonds: two missions are done.
constexpr const char* kFiveFloors =
    "set gold 100000000000\nset diamond 100000\ndo unlock\ndo upgrade 1\ndo unlock\n"
    "do unlock\ndo skip diamond\ndo unlock\ndo unlock\ndo skip diamond\ndo unlock\n"
    "do unlock\ndo skip diamond\ndo unlock\nset diamond 0\n";

struct Shot {
  const char* name;
  std::string script;  // opens the window and leaves it standing
  glm::ivec4 box;      // the panel in pixels of 450 x 800: x0, y0, x1, y1 (y down)
  int buttonsAtLeast;  // pixels of collect buttons and covers expected inside it
};

void PrintTo(const Shot& shot, std::ostream* os) { *os << shot.name; }

class MissionsShot : public testing::TestWithParam<Shot> {};

TEST_P(MissionsShot, PanelAndRowsDrawnAndNothingFailedToLoad) {
  const Shot& shot = GetParam();
  const test::Shot taken = test::TakeShot(std::filesystem::path(testing::TempDir()) / ("cw-shot-" + std::string(shot.name)),
                                          shot.script + "tick 0.1 5\nwindows\n");
  const std::string& out = taken.out;
  ASSERT_EQ(taken.rc, 0) << out;
  EXPECT_NE(out.find("\"" + std::string(shot.name) + "\"]}\n"), std::string::npos) << "the window is open:\n" << out;
  EXPECT_TRUE(taken.NothingFailedToLoad()) << "a template or a window failed to load:\n" << out;

  ASSERT_TRUE(taken.png) << "no picture";
  ASSERT_EQ(taken.png->width, 450);
  int sky = 0, total = 0, parchment = 0, buttons = 0;
  for (int y = shot.box.y; y < shot.box.w; y += 2) {
    for (int x = shot.box.x; x < shot.box.z; x += 2) {
      const glm::ivec3 c = taken.At(x, y);
      ++total;
      if (c.b > 200 && c.b > c.r + 40) ++sky;
      if (c.r > 200 && c.g > 180 && c.b > 130 && c.r > c.b + 20) ++parchment;
      const bool green = c.g > 150 && c.g > c.r + 40 && c.g > c.b + 40;
      const bool grey = std::abs(c.r - c.g) < 20 && std::abs(c.g - c.b) < 20 && c.r > 140 && c.r < 235;
      if (green || grey) ++buttons;
    }
  }
  EXPECT_LT(sky * 20, total) << "the panel hides the sky";
  EXPECT_GT(parchment * 2, total) << "the panel and its row cards are parchment";
  EXPECT_GE(buttons, shot.buttonsAtLeast) << "the collect buttons of the rows are drawn";
}

INSTANTIATE_TEST_SUITE_P(
    Windows, MissionsShot,
    testing::Values(Shot{"MissionWindow", std::string(kFiveFloors) + "press MainWindow/Root/Bottom/btnMisson\n",
                         {40, 130, 410, 680}, 300},
                    Shot{"AchievementWindow",
                         "set gold 100000000\ndo unlock\ndo upgrade 1\ndo unlock\ndo unlock\ndo skip ad\n"
                         "tick 0.1 3\ndo unlock\nrun 30\npress MainWindow/Root/Bottom/btnAchievement\n",
                         {40, 130, 410, 680}, 300}),
    [](const testing::TestParamInfo<Shot>& param) { return std::string(param.param.name); });

}  // namespace
