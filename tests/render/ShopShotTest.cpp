// The shop and the prize wheel as the game program draws them, each opened
// through its own button: the window's panel fills its rectangle (no sky
// through it), its own chrome is there (the shop's green buy buttons, the
// wheel's red wedges), and nothing failed to load.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "tests/render/PngRead.h"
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
    const auto dir = std::filesystem::path(testing::TempDir()) / (std::string("cw-shop-shot-") + shot.name);
    std::filesystem::create_directories(dir);
    const auto script = dir / "window.script";
    const auto png = dir / "window.png";
    std::filesystem::remove(png);
    std::filesystem::remove_all(dir / "save");
    ASSERT_TRUE(test::WriteText(script, std::string("set gold 100000000\ndo unlock\ndo unlock\n") + shot.script +
                                            "log count Bad template\nlog count Failed UIPrb_Local\n"
                                            "log count Failed Load_UIPrefab\nlog count Sprite is null\n"));
    int rc = 0;
    const std::string out = test::RunProgram("--data \"" + std::string(CW_SOURCE_DIR) + "/assets\" --save \"" +
                                                 (dir / "save").string() + "\" --size 450x800 --screenshot \"" +
                                                 png.string() + "\" --script \"" + script.string() + "\"",
                                             rc);
    ASSERT_EQ(rc, 0) << out;
    const std::string none = "{\"ok\":true,\"value\":0}\n";
    EXPECT_NE(out.find(none + none + none + none), std::string::npos)
        << "a template or a sprite failed to load:\n"
        << out;

    const std::optional<test::PngPixels> read = test::ReadPng(png.string(), 3);
    ASSERT_TRUE(read) << "no picture at " << png;
    ASSERT_EQ(read->width, kWidth);
    ASSERT_EQ(read->height, kHeight);
    auto at = [&](int x, int y) {
      const std::size_t i = (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 3;
      return glm::ivec3(read->bytes[i], read->bytes[i + 1], read->bytes[i + 2]);
    };
    int sky = 0, parchment = 0, chrome = 0, all = 0;
    for (int y = shot.y0; y < shot.y1; y += 2) {
      for (int x = shot.x0; x < shot.x1; x += 2) {
        const glm::ivec3 c = at(x, y);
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
