// The list of keys as the game program draws it, opened with F1: its panel
// stands over the screen in the windows' parchment, the key column is a
// stack of light key caps, the column beside it carries dark text, and the
// run logged no template or window it could not make.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <glm/glm.hpp>

#include "tests/render/RunProgram.h"

namespace {

constexpr int kWidth = 450;
constexpr int kHeight = 800;

// A part of the picture, on the reference screen (750 x 1334, y down), and
// how much of it must be of one kind.
struct Area {
  const char* what;
  float left, top, right, bottom;
  bool (*kind)(glm::ivec3);
  int percent;  // at least this share of the area's pixels
};

bool Parchment(glm::ivec3 c) { return c.r > 200 && c.g > 180 && c.b > 130 && c.r > c.b + 20; }
// The key caps' greys and their white top, not the yellower parchment.
bool KeyCap(glm::ivec3 c) { return c.r > 170 && c.g > 160 && c.r - c.b < 35; }
bool Ink(glm::ivec3 c) { return c.r < 130 && c.g < 110 && c.b < 100; }

const Area kAreas[] = {
    {"the panel", 60, 200, 690, 1180, Parchment, 50},
    {"the key caps", 75, 290, 235, 1125, KeyCap, 45},
    {"what each key does", 285, 290, 665, 1125, Ink, 2},
};

TEST(KeysShot, PanelKeyCapsAndTextsAreDrawn) {
  const test::Shot taken = test::TakeShot(std::filesystem::path(testing::TempDir()) / "cw-keys-shot",
                                          "key f1\nrun 0.5\nwindows\n");
  ASSERT_EQ(taken.rc, 0) << taken.out;
  EXPECT_NE(taken.out.find("\"KeysWindow\"]"), std::string::npos) << taken.out;
  EXPECT_TRUE(taken.NothingFailedToLoad()) << "a template or a window failed to load:\n" << taken.out;

  ASSERT_TRUE(taken.png) << "no picture";
  ASSERT_EQ(taken.png->width, kWidth);
  ASSERT_EQ(taken.png->height, kHeight);
  const float sx = static_cast<float>(kWidth) / 750.0f;
  const float sy = static_cast<float>(kHeight) / 1334.0f;
  for (const Area& area : kAreas) {
    SCOPED_TRACE(area.what);
    int found = 0, all = 0;
    for (int y = static_cast<int>(area.top * sy); y < static_cast<int>(area.bottom * sy); y += 2) {
      for (int x = static_cast<int>(area.left * sx); x < static_cast<int>(area.right * sx); x += 2) {
        if (area.kind(taken.At(x, y))) ++found;
        ++all;
      }
    }
    ASSERT_GT(all, 0);
    EXPECT_GE(found * 100, all * area.percent) << found << " of " << all;
  }
}

}  // namespace
