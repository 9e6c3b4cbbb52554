// The main screen as the game program draws it after start-up: its bars
// stand out from the sky at the reference size and at a small one, and the
// run logged no template it could not read and no window it could not make.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <glm/glm.hpp>

#include "tests/render/RunProgram.h"

namespace {

bool Near(glm::ivec3 a, glm::ivec3 b) { return glm::all(glm::lessThanEqual(glm::abs(a - b), glm::ivec3(8))); }

TEST(MainScreenShot, BarsStandOutFromTheSkyAndNothingFailedToLoad) {
  struct Size {
    int width, height;
  };
  for (const Size s : {Size{750, 1334}, Size{450, 800}}) {
    const std::string tag = std::to_string(s.width) + "x" + std::to_string(s.height);
    SCOPED_TRACE(tag);
    test::ShotOptions options;
    options.size = tag;
    const test::Shot shot =
        test::TakeShot(std::filesystem::path(testing::TempDir()) / ("cw-main-shot-" + tag), "run 0.5\n", options);
    ASSERT_EQ(shot.rc, 0) << shot.out;
    EXPECT_NE(shot.out.find("{\"ok\":true,\"value\":30}\n{\"ok\":true,\"value\":0}\n{\"ok\":true,\"value\":0}\n"),
              std::string::npos)
        << "a template or a window failed to load:\n"
        << shot.out;
    EXPECT_TRUE(shot.NothingFailedToLoad()) << "a template or a window failed to load:\n" << shot.out;

    ASSERT_TRUE(shot.png) << "no picture";
    ASSERT_EQ(shot.png->width, s.width);
    ASSERT_EQ(shot.png->height, s.height);
    // Places given on the reference screen (750 x 1334, y down).
    auto at = [&](float x, float y) {
      const int px = static_cast<int>(x * static_cast<float>(s.width) / 750.0f);
      const int py = static_cast<int>(y * static_cast<float>(s.height) / 1334.0f);
      return shot.At(px, py);
    };
    const glm::ivec3 sky = at(375, 700);  // the open middle
    EXPECT_GT(sky.b, sky.r) << "the middle of the screen should be sky";
    struct Spot {
      const char* what;
      float x, y;
    };
    const Spot spots[] = {
        {"the bottom bar's shelf at its edge", 20, 1320},
        {"the bottom bar between its buttons", 375, 1300},
        {"the coin pill of the currency bar", 150, 52},
        {"the diamond pill of the currency bar", 470, 52},
    };
    for (const Spot& p : spots) EXPECT_FALSE(Near(at(p.x, p.y), sky)) << p.what;
  }
}

}  // namespace
