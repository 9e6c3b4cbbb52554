// The shop and the prize wheel as the game program draws them, each opened
// through its own button: the window's panel fills its rectangle (no sky
// through it), its own chrome is there (the shop's green buy buttons, the
// wheel's red wedges), and nothing failed to load.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <glm/glm.hpp>

#include "tests/render/RunProgram.h"

namespace {

constexpr int kWidth = 450;
constexpr int kHeight = 800;

struct Shot {
  const char* name;
  const char* script;  // after the two floors that open both buttons
  // The window's panel in pixels of the 450 x 800 picture, top left origin.
  int x0, y0, x1, y1;
  bool (*chrome)(glm::ivec3);
  int minChrome;  // pixels of that chrome, counted every second pixel
};

bool Green(glm::ivec3 c) { return c.g > 150 && c.g > c.r + 40 && c.g > c.b + 40; }
bool Red(glm::ivec3 c) { return c.r > 180 && c.g < 110 && c.b < 110; }

const Shot kShots[] = {
    {"shop", "press MainWindow/Root/Bottom/btnShop\nrun 0.5\n", 40, 150, 410, 700, Green, 2000},
    {"spin", "press MainWindow/Root/Top/btnSpin\nrun 0.5\n", 40, 160, 410, 660, Red, 3000},
};

TEST(ShopShot, EachWindowDrawsItsPanelAndChrome) {
  for (const Shot& shot : kShots) {
    SCOPED_TRACE(shot.name);
    const test::Shot taken = test::TakeShot(
        std::filesystem::path(testing::TempDir()) / (std::string("cw-shop-shot-") + shot.name),
        std::string("set gold 100000000\ndo unlock\ndo unlock\n") + shot.script +
            "log count Failed Load_UIPrefab\nlog count Sprite is null\n");
    ASSERT_EQ(taken.rc, 0) << taken.out;
    const std::string none = "{\"ok\":true,\"value\":0}\n";
    EXPECT_NE(taken.out.find(none + none + none + none), std::string::npos)
        << "a template or a sprite failed to load:\n"
        << taken.out;
    EXPECT_TRUE(taken.NothingFailedToLoad()) << "a template or a window failed to load:\n" << taken.out;

    ASSERT_TRUE(taken.png) << "no picture";
    ASSERT_EQ(taken.png->width, kWidth);
    ASSERT_EQ(taken.png->height, kHeight);
    int sky = 0, parchment = 0, chrome = 0, all = 0;
    for (int y = shot.y0; y < shot.y1; y += 2) {
      for (int x = shot.x0; x < shot.x1; x += 2) {
        const glm::ivec3 c = taken.At(x, y);
        ++all;
        if (c.b > 200 && c.b > c.r + 40) ++sky;
        if (c.r > 200 && c.g > 180 && c.b > 130 && c.r > c.b + 20) ++parchment;
        if (shot.chrome(c)) ++chrome;
      }
    }
    EXPECT_LT(sky, all / 20) << "the sky shows through the window";
    EXPECT_GT(parchment, all / 3) << "the window's panel is drawn";
    EXPECT_GT(chrome, shot.minChrome) << "the window's own chrome is drawn";
  }
}

}  // namespace
