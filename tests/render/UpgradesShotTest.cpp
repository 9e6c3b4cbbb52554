// The upgrade screen as the game program draws it, opened from the bottom
// bar: its panel and rows cover the sky inside the window's rectangle, the
// rows' cards are drawn, and nothing failed to load.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "tests/render/PngRead.h"
#include "tests/render/RunProgram.h"

namespace {

TEST(UpgradesShot, TheWindowCoversItsRectangleAndNothingFailedToLoad) {
  const auto dir = std::filesystem::path(testing::TempDir()) / "cw-upgrades-shot";
  std::filesystem::create_directories(dir);
  const auto script = dir / "upgrades.script";
  const auto png = dir / "upgrades.png";
  std::filesystem::remove(png);
  std::filesystem::remove_all(dir / "save");
  ASSERT_TRUE(test::WriteText(script,
                              "set gold 100000000\ndo unlock\ndo unlock\npress MainWindow/Root/Bottom/btnUpgrade\n"
                              "run 0.5\nwindows\nlog count Bad template\nlog count Failed UIPrb_Local\n"
                              "log count Sprite is null\n"));
  int rc = 0;
  const std::string out = test::RunProgram("--data \"" + std::string(CW_SOURCE_DIR) + "/assets\" --save \"" +
                                               (dir / "save").string() + "\" --size 450x800 --screenshot \"" +
                                               png.string() + "\" --script \"" + script.string() + "\"",
                                           rc);
  ASSERT_EQ(rc, 0) << out;
  EXPECT_NE(out.find("\"UpgradeWindow\"]}\n{\"ok\":true,\"value\":0}\n{\"ok\":true,\"value\":0}\n"
                     "{\"ok\":true,\"value\":0}\n"),
            std::string::npos)
      << "the window is not open, or a template or sprite failed to load:\n"
      << out;

  const std::optional<test::PngPixels> read = test::ReadPng(png.string(), 3);
  ASSERT_TRUE(read) << "no picture at " << png;
  ASSERT_EQ(read->width, 450);
  ASSERT_EQ(read->height, 800);
  auto at = [&](int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * 450 + static_cast<std::size_t>(x)) * 3;
    return glm::ivec3(read->bytes[i], read->bytes[i + 1], read->bytes[i + 2]);
  };
  // The window's panel: 700 x 1140 reference pixels, 50 below the middle,
  // so x 15..435 and y 88..772 at 450 x 800.
  int sky = 0, cover = 0, card = 0;
  for (int y = 92; y < 768; y += 2) {
    for (int x = 20; x < 430; x += 2) {
      const glm::ivec3 c = at(x, y);
      if (c.b > 200 && c.b > c.r + 40) ++sky;
      else ++cover;
      // The rows' warm-white cards.
      if (c.r > 240 && c.g > 230 && c.b > 200) ++card;
    }
  }
  EXPECT_GT(cover, 20 * sky) << "sky shows through the window";
  EXPECT_GT(card, 2000) << "the rows are drawn";
}

}  // namespace
