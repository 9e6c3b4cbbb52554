// The welcome-back window, the rating question, the flying bonus and its
// window as the game program draws them: each is opened the way a player
// opens it, and its panel stands where its template puts it, in the warm
// parchment of the windows rather than the sky or the dimmed screen behind,
// and the run logged no template or window it could not make.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include <glm/glm.hpp>

#include "tests/render/RunProgram.h"

namespace {

constexpr int kWidth = 450;
constexpr int kHeight = 800;

struct Shot {
  const char* name;
  const char* options;  // extra command-line options
  const char* script;   // opens the window; the picture is taken at its end
  // The panel on the reference screen (750 x 1334, y down).
  float left, top, right, bottom;
};

// Names the case in test output instead of its bytes.
void PrintTo(const Shot& shot, std::ostream* os) { *os << shot.name; }

class OfflineShot : public ::testing::TestWithParam<Shot> {};

TEST_P(OfflineShot, PanelIsDrawnAndNothingFailedToLoad) {
  const Shot& shot = GetParam();
  test::ShotOptions options;
  options.size = std::to_string(kWidth) + "x" + std::to_string(kHeight);
  options.extra = shot.options;
  const test::Shot taken = test::TakeShot(
      std::filesystem::path(testing::TempDir()) / (std::string("cw-offline-shot-") + shot.name), shot.script, options);
  ASSERT_EQ(taken.rc, 0) << taken.out;
  EXPECT_TRUE(taken.NothingFailedToLoad()) << "a template or a window failed to load:\n" << taken.out;

  ASSERT_TRUE(taken.png) << "no picture";
  ASSERT_EQ(taken.png->width, kWidth);
  ASSERT_EQ(taken.png->height, kHeight);
  const float sx = static_cast<float>(kWidth) / 750.0f;
  const float sy = static_cast<float>(kHeight) / 1334.0f;
  int warm = 0, sky = 0, all = 0;
  for (int y = static_cast<int>(shot.top * sy); y < static_cast<int>(shot.bottom * sy); y += 2) {
    for (int x = static_cast<int>(shot.left * sx); x < static_cast<int>(shot.right * sx); x += 2) {
      const glm::ivec3 c = taken.At(x, y);
      if (c.b > 200 && c.b > c.r + 40) ++sky;
      if (c.r > 150 && c.r > c.b + 40) ++warm;
      ++all;
    }
  }
  ASSERT_GT(all, 0);
  EXPECT_LT(sky * 10, all) << "the sky shows through where the panel should be";
  EXPECT_GT(warm * 3, all) << "too little of the panel's parchment and gold: " << warm << " of " << all;
}

// The panels keep clear of their edges, so a rim or a shadow a pixel off
// does not decide the count.
const Shot kShots[] = {
    {"offline", "", "do unlock\nrun 1\naway 400\nrun 0.5\n", 110, 380, 640, 960},
    {"rate", "", "do unlock\nset gold 100000000\nrepeat 14 do upgrade 1\nrun 0.5\n", 110, 420, 640, 920},
    {"flyreward", "", "set gold 100000000\ndo unlock\ndo unlock\ndo unlock\nrun 61\npress MainWindow/Root/FlyReward/btnFly\nrun 0.5\n",
     110, 400, 640, 940},
};

INSTANTIATE_TEST_SUITE_P(Windows, OfflineShot, ::testing::ValuesIn(kShots),
                         [](const ::testing::TestParamInfo<Shot>& p) { return std::string(p.param.name); });

}  // namespace
