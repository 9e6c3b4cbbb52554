// The CEO screens as the game program draws them, each opened through its
// real button: the window's panel covers its rectangle instead of the sky,
// and the run logged no template it could not read and no window it could
// not make.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <glm/glm.hpp>

#include "tests/render/RunProgram.h"

namespace {

struct Shot {
  const char* name;
  const char* script;
  // The rectangle to cover, on the reference screen (750 x 1334, y down).
  float x0, y0, x1, y1;
};

constexpr const char* kHireTwo =
    "set diamond 1000\npress MainWindow/Root/Top/LeftPanel/CEO/btnCEO\nrun 0.3\n"
    "press CEOWindow/Root/BG/Hire/btnHire\npress CEOWindow/Root/BG/Hire/btnHire\n";

const Shot kShots[] = {
    {"window", "", 70, 180, 680, 1200},
    {"detail", "press CEOWindow/Root/BG/btnClose\nrun 0.3\npress MainWindow/Root/Top/LeftPanel/CEO/CEO1\nrun 0.3\n",
     90, 300, 660, 1030},
    // The panel after two hires: its button and two portraits, one a row.
    {"panel", "press CEOWindow/Root/BG/btnClose\nrun 0.3\n", 24, 270, 104, 560},
};

TEST(CeoShot, EachScreenCoversItsRectangleAndNothingFailedToLoad) {
  for (const Shot& shot : kShots) {
    SCOPED_TRACE(shot.name);
    const test::Shot taken = test::TakeShot(
        std::filesystem::path(testing::TempDir()) / (std::string("cw-ceo-shot-") + shot.name),
        std::string(kHireTwo) + shot.script);
    ASSERT_EQ(taken.rc, 0) << taken.out;
    EXPECT_TRUE(taken.NothingFailedToLoad()) << "a template or a window failed to load:\n" << taken.out;

    ASSERT_TRUE(taken.png) << "no picture";
    ASSERT_EQ(taken.png->width, 450);
    auto at = [&](float x, float y) {
      const int px = static_cast<int>(x * 450.0f / 750.0f);
      const int py = static_cast<int>(y * 800.0f / 1334.0f);
      return taken.At(px, py);
    };
    // The sky (darkened or not under a window's mask) is blue over red; the
    // parchment, the buttons and the portraits are not, their outlines aside.
    int sky = 0, drawn = 0;
    for (float y = shot.y0; y < shot.y1; y += 4) {
      for (float x = shot.x0; x < shot.x1; x += 4) {
        const glm::ivec3 c = at(x, y);
        if (c.b > c.r + 20) ++sky;
        else ++drawn;
      }
    }
    EXPECT_GT(drawn, 4 * sky) << "the screen covers its rectangle";
  }
}

}  // namespace
