// The tip windows as the game program draws them, each opened through its
// bubble in the tip column: the window's panel covers its rectangle (no sky
// shows through it), and the run logged no template it could not read and
// no window it could not make.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <glm/glm.hpp>

#include "tests/render/RunProgram.h"

namespace {

// The tips open with the third floor; at 130 s a guide and the first cash
// gift stand in the column, at 190 s the treasure chest below them.
constexpr const char* kTipsOpen =
    "do unlock\nrun 20\nset gold 100000000\nset diamond 2000\ndo unlock\ndo unlock\ndo skip ad\ntick 0.1 3\n"
    "do unlock\nrun 130\n";
// The sky behind the tower, unmasked.
constexpr glm::ivec3 kSky(140, 191, 242);
constexpr const char* kBubble = "press MainWindow/Root/Top/LeftPanel/Tip/tip#";

struct Shot {
  const char* window;
  std::string steps;  // after kTipsOpen, ending with the window open
  glm::vec2 panel;    // the panel's size on the reference screen, centred
};

const Shot kShots[] = {
    {"TipGuideWindow", std::string(kBubble) + "1/BtnInformation\nrun 0.5\n", {600, 620}},
    {"TipGiftWindow", std::string(kBubble) + "2/BtnInformation\nrun 2.5\n", {600, 680}},
    {"GoldItemWindow", "run 60\n" + std::string(kBubble) + "3/BtnInformation\nrun 0.5\n", {600, 660}},
    // The news wait for a column without gifts or guides: the guide read,
    // the gift taken, the chest sold.
    {"TipNewsWindow",
     std::string(kBubble) + "1/BtnInformation\nrun 0.5\npress TipGuideWindow/Root/BG/btnClose\nrun 0.5\n" + kBubble +
         "2/BtnInformation\nrun 3\npress TipGiftWindow/Root/BG/btnAD\nrun 60\n" + kBubble +
         "2/BtnInformation\nrun 0.5\npress GoldItemWindow/Root/BG/btnSell\nrun 120\n" + kBubble +
         "1/BtnInformation\nrun 0.5\n",
     {600, 620}},
};

TEST(TipsShot, EachTipWindowCoversItsRectangleAndNothingFailedToLoad) {
  constexpr int kWidth = 450, kHeight = 800;
  for (const Shot& shot : kShots) {
    SCOPED_TRACE(shot.window);
    const test::Shot taken =
        test::TakeShot(std::filesystem::path(testing::TempDir()) / (std::string("cw-tips-shot-") + shot.window),
                       std::string(kTipsOpen) + shot.steps + "windows\n");
    const std::string& out = taken.out;
    ASSERT_EQ(taken.rc, 0) << out;
    EXPECT_NE(out.find(std::string("\"") + shot.window + "\"]}\n{\"ok\":true,\"value\":0}\n{\"ok\":true,\"value\":0}\n"),
              std::string::npos)
        << "the window is not the one open last, or a template or a window failed to load:\n"
        << out;
    EXPECT_TRUE(taken.NothingFailedToLoad()) << "a template or a window failed to load:\n" << out;

    ASSERT_TRUE(taken.png) << "no picture";
    ASSERT_EQ(taken.png->width, kWidth);
    // The panel's rectangle, a margin in from its rim, in picture pixels.
    const float scale = static_cast<float>(kWidth) / 750.0f;
    const glm::vec2 half = (shot.panel * 0.5f - 30.0f) * scale;
    const glm::vec2 centre(kWidth / 2.0f, kHeight / 2.0f);
    int sky = 0, panel = 0, all = 0;
    for (int y = static_cast<int>(centre.y - half.y); y < static_cast<int>(centre.y + half.y); y += 2) {
      for (int x = static_cast<int>(centre.x - half.x); x < static_cast<int>(centre.x + half.x); x += 2) {
        const glm::ivec3 c = taken.At(x, y);
        ++all;
        if (glm::all(glm::lessThanEqual(glm::abs(c - kSky), glm::ivec3(12)))) ++sky;
        if (c.r > 220 && c.g > 200 && c.b > 150 && c.r > c.b + 20) ++panel;  // parchment
      }
    }
    EXPECT_EQ(sky, 0) << "sky shows through the window";
    EXPECT_GT(panel, all / 3) << "the parchment panel is drawn";
  }
}

}  // namespace
