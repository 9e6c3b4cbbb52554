// The payback advisor's lines as the game program draws them: under the
// first coin row's buy button of the upgrade window the line's dark letters
// show on the row's warm-white card, and with the advisor switched off the
// card is bare there.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <glm/glm.hpp>

#include "tests/render/RunProgram.h"

namespace {

// Dark-brown letters in the line's box under the first row's buy button:
// 200 x 28 reference pixels at (222, -70) of a row whose middle is 282 pixels
// down at 450 x 800, so about x 298..418 and y 316..333: the letters' part
// of it, clear of the button's lip above and the card's rim below and right.
// Ink is anything darker than the card.
int InkUnderTheFirstBuyButton(const test::Shot& shot) {
  int ink = 0;
  for (int y = 319; y <= 330; ++y) {
    for (int x = 300; x <= 410; ++x) {
      if (shot.At(x, y).r < 200) ++ink;
    }
  }
  return ink;
}

TEST(PaybackShot, TheUpgradeRowsLineIsDrawnAndGoesWithTheSwitch) {
  const std::string open = "set gold 100000000\ndo unlock\ndo unlock\n";
  const std::string window = "press MainWindow/Root/Bottom/btnUpgrade\nrun 0.5\n";
  const auto dir = std::filesystem::path(testing::TempDir());
  const test::Shot on = test::TakeShot(dir / "cw-payback-shot-on", open + window + "get payback.upgrade.101\n");
  const test::Shot off = test::TakeShot(dir / "cw-payback-shot-off", open + "do setting payback 0\n" + window);
  for (const test::Shot* shot : {&on, &off}) {
    ASSERT_EQ(shot->rc, 0) << shot->out;
    EXPECT_TRUE(shot->NothingFailedToLoad()) << shot->out;
    ASSERT_TRUE(shot->png) << "no picture";
  }
  ASSERT_NE(on.out.find("\"value\":\"pays back in"), std::string::npos) << "no line to draw:\n" << on.out;
  EXPECT_GT(InkUnderTheFirstBuyButton(on), 40) << "the line is not drawn";
  EXPECT_LT(InkUnderTheFirstBuyButton(off), 5) << "something is drawn where the line was";
}

}  // namespace
