// The upgrade screen as the game program draws it, opened from the bottom
// bar: its panel and rows cover the sky inside the window's rectangle, the
// rows' cards are drawn, and nothing failed to load.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <glm/glm.hpp>

#include "tests/render/RunProgram.h"

namespace {

TEST(UpgradesShot, TheWindowCoversItsRectangleAndNothingFailedToLoad) {
  // The sprite count is asked before the two that every shot asks.
  const test::Shot shot = test::TakeShot(std::filesystem::path(testing::TempDir()) / "cw-upgrades-shot",
                                         "set gold 100000000\ndo unlock\ndo unlock\npress MainWindow/Root/Bottom/btnUpgrade\n"
                                         "run 0.5\nwindows\nlog count Sprite is null\n");
  const std::string& out = shot.out;
  ASSERT_EQ(shot.rc, 0) << out;
  EXPECT_NE(out.find("\"UpgradeWindow\"]}\n{\"ok\":true,\"value\":0}\n{\"ok\":true,\"value\":0}\n"
                     "{\"ok\":true,\"value\":0}\n"),
            std::string::npos)
      << "the window is not open, or a template or sprite failed to load:\n"
      << out;
  EXPECT_TRUE(shot.NothingFailedToLoad()) << "a template or a window failed to load:\n" << out;

  ASSERT_TRUE(shot.png) << "no picture";
  ASSERT_EQ(shot.png->width, 450);
  ASSERT_EQ(shot.png->height, 800);
  // The window's panel: 700 x 1140 reference pixels, 50 below the middle,
  // so x 15..435 and y 88..772 at 450 x 800.
  int sky = 0, cover = 0, card = 0;
  for (int y = 92; y < 768; y += 2) {
    for (int x = 20; x < 430; x += 2) {
      const glm::ivec3 c = shot.At(x, y);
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
