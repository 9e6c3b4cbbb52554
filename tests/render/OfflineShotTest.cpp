// The welcome-back window, the rating question, the flying bonus and its
// window as the game program draws them: each is opened the way a player
// opens it, and its panel stands where its template puts it, in the warm
// parchment of the windows rather than the sky or the dimmed screen behind,
// and the run logged no template or window it could not make.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include <glm/glm.hpp>

#include "tests/render/PngRead.h"
#include "tests/render/RunProgram.h"

namespace {

constexpr int kWidth = 450;
constexpr int kHeight = 800;

struct Shot {
  const char* name;
  const char* options;  // extra command-line options
  const char* script;   // opens the window; the picture is taken at its end
  // The panel on the reference screen (750 x 1334, y down).
  float left, top, right, bottom;
};

// Names the case in test output instead of its bytes.
void PrintTo(const Shot& shot, std::ostream* os) { *os << shot.name; }

class OfflineShot : public ::testing::TestWithParam<Shot> {};

TEST_P(OfflineShot, PanelIsDrawnAndNothingFailedToLoad) {
  const Shot& shot = GetParam();
  const auto dir = std::filesystem::path(testing::TempDir()) / (std::string("cw-offline-shot-") + shot.name);
  std::filesystem::create_directories(dir);
  std::filesystem::remove_all(dir / "save");
  const auto script = dir / "open.script";
  const auto png = dir / "shot.png";
  std::filesystem::remove(png);
  ASSERT_TRUE(test::WriteText(script, std::string(shot.script) + "log count Bad template\nlog count Failed UIPrb_Local\n"));
  int rc = 0;
  const std::string out = test::RunProgram(
      "--data \"" + std::string(CW_SOURCE_DIR) + "/assets\" --save \"" + (dir / "save").string() + "\" " +
          shot.options + " --size " + std::to_string(kWidth) + "x" + std::to_string(kHeight) + " --screenshot \"" +
          png.string() + "\" --script \"" + script.string() + "\"",
      rc);
  ASSERT_EQ(rc, 0) << out;
  EXPECT_NE(out.find("{\"ok\":true,\"value\":0}\n{\"ok\":true,\"value\":0}\n"), std::string::npos)
      << "a template or a window failed to load:\n"
      << out;

  const std::optional<test::PngPixels> read = test::ReadPng(png.string(), 3);
  ASSERT_TRUE(read) << "no picture at " << png;
  ASSERT_EQ(read->width, kWidth);
  ASSERT_EQ(read->height, kHeight);
  const float sx = static_cast<float>(kWidth) / 750.0f;
  const float sy = static_cast<float>(kHeight) / 1334.0f;
  int warm = 0, sky = 0, all = 0;
  for (int y = static_cast<int>(shot.top * sy); y < static_cast<int>(shot.bottom * sy); y += 2) {
    for (int x = static_cast<int>(shot.left * sx); x < static_cast<int>(shot.right * sx); x += 2) {
      const std::size_t i = (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 3;
      const glm::ivec3 c(read->bytes[i], read->bytes[i + 1], read->bytes[i + 2]);
      if (c.b > 200 && c.b > c.r + 40) ++sky;
      if (c.r > 150 && c.r > c.b + 40) ++warm;
      ++all;
    }
  }
  ASSERT_GT(all, 0);
  EXPECT_LT(sky * 10, all) << "the sky shows through where the panel should be";
  EXPECT_GT(warm * 3, all) << "too little of the panel's parchment and gold: " << warm << " of " << all;
}

// The panels keep clear of their edges, so a rim or a shadow a pixel off
// does not decide the count.
const Shot kShots[] = {
    {"offline", "", "do unlock\nrun 1\naway 400\nrun 0.5\n", 110, 380, 640, 960},
    {"rate", "", "do unlock\nset gold 100000000\nrepeat 14 do upgrade 1\nrun 0.5\n", 110, 420, 640, 920},
    {"flyreward", "", "set gold 100000000\ndo unlock\ndo unlock\ndo unlock\nrun 61\npress MainWindow/Root/FlyReward/btnFly\nrun 0.5\n",
     110, 400, 640, 940},
};

INSTANTIATE_TEST_SUITE_P(Windows, OfflineShot, ::testing::ValuesIn(kShots),
                         [](const ::testing::TestParamInfo<Shot>& p) { return std::string(p.param.name); });

}  // namespace
