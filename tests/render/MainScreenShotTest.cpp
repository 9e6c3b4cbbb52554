// The main screen as the game program draws it after start-up: its bars
// stand out from the sky at the reference size and at a small one, and the
// run logged no template it could not read and no window it could not make.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "tests/render/PngRead.h"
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
    const auto dir = std::filesystem::path(testing::TempDir()) / ("cw-main-shot-" + tag);
    std::filesystem::create_directories(dir);
    const auto script = dir / "main.script";
    const auto png = dir / "main.png";
    std::filesystem::remove(png);
    ASSERT_TRUE(test::WriteText(script, "run 0.5\nlog count Bad template\nlog count Failed UIPrb_Local\n"));
    int rc = 0;
    const std::string out =
        test::RunProgram("--data \"" + std::string(CW_SOURCE_DIR) + "/assets\" --save \"" + (dir / "save").string() + "\" --size " +
                tag + " --screenshot \"" + png.string() + "\" --script \"" + script.string() + "\"",
            rc);
    ASSERT_EQ(rc, 0) << out;
    EXPECT_NE(out.find("{\"ok\":true,\"value\":30}\n{\"ok\":true,\"value\":0}\n{\"ok\":true,\"value\":0}\n"),
              std::string::npos)
        << "a template or a window failed to load:\n"
        << out;

    const std::optional<test::PngPixels> read = test::ReadPng(png.string(), 3);
    ASSERT_TRUE(read) << "no picture at " << png;
    ASSERT_EQ(read->width, s.width);
    ASSERT_EQ(read->height, s.height);
    // Places given on the reference screen (750 x 1334, y down).
    auto at = [&](float x, float y) {
      const int px = static_cast<int>(x * static_cast<float>(s.width) / 750.0f);
      const int py = static_cast<int>(y * static_cast<float>(s.height) / 1334.0f);
      const std::size_t i = (static_cast<std::size_t>(py) * static_cast<std::size_t>(s.width) +
                             static_cast<std::size_t>(px)) * 3;
      return glm::ivec3(read->bytes[i], read->bytes[i + 1], read->bytes[i + 2]);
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
