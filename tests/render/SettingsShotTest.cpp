// The settings window as the game program draws it, opened through the
// main screen's gear: on a phone-shaped window and, at an interface size of
// 150 %, on a landscape one, where the larger interface has room and the tall
// panel shrinks back to fit. Its panel fills its rectangle (no sky through
// it), its green row buttons are there, and nothing failed to load.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <glm/glm.hpp>

#include "tests/render/RunProgram.h"

namespace {

struct Shot {
  const char* name;
  const char* size;
  const char* before;  // what the script does before the gear is pressed
  // The window's panel in pixels of the picture, top left origin.
  int x0, y0, x1, y1;
};

const Shot kShots[] = {
    {"phone", "450x800", "", 40, 150, 410, 700},
    {"landscape-150", "1600x800", "do setting scale 150\ntick 0.02\n", 640, 150, 960, 650},
};

bool Green(glm::ivec3 c) { return c.g > 150 && c.g > c.r + 40 && c.g > c.b + 40; }

TEST(SettingsShot, TheWindowDrawsItsPanelAndRows) {
  for (const Shot& shot : kShots) {
    SCOPED_TRACE(shot.name);
    test::ShotOptions options;
    options.size = shot.size;
    const test::Shot taken = test::TakeShot(
        std::filesystem::path(testing::TempDir()) / (std::string("cw-settings-shot-") + shot.name),
        std::string(shot.before) + "press MainWindow/Root/btnSetting\nrun 0.5\nlog count Sprite is null\n", options);
    ASSERT_EQ(taken.rc, 0) << taken.out;
    EXPECT_NE(taken.out.find("{\"ok\":true,\"value\":0}\n"), std::string::npos) << "a sprite failed to load:\n"
                                                                                << taken.out;
    EXPECT_TRUE(taken.NothingFailedToLoad()) << "a template or a window failed to load:\n" << taken.out;

    ASSERT_TRUE(taken.png) << "no picture";
    int sky = 0, parchment = 0, green = 0, all = 0;
    for (int y = shot.y0; y < shot.y1; y += 2) {
      for (int x = shot.x0; x < shot.x1; x += 2) {
        const glm::ivec3 c = taken.At(x, y);
        ++all;
        if (c.b > 200 && c.b > c.r + 40) ++sky;
        if (c.r > 200 && c.g > 180 && c.b > 130 && c.r > c.b + 20) ++parchment;
        if (Green(c)) ++green;
      }
    }
    EXPECT_LT(sky, all / 20) << "the sky shows through the window";
    EXPECT_GT(parchment, all / 3) << "the window's panel is drawn";
    EXPECT_GT(green, all / 10) << "the rows' buttons are drawn";
  }
}

}  // namespace
