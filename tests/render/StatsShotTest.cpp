// The statistics window as the game program draws it, opened by name as the
// settings window opens it: its parchment panel where its template puts it,
// the dark inset of the rows with light labels on the left and gold values
// on the right, and nothing that failed to load.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <glm/glm.hpp>

#include "tests/render/RunProgram.h"

namespace {

constexpr int kWidth = 450;
constexpr int kHeight = 800;

// An area on the reference screen (750 x 1334, y down), kept clear of the
// edges so that a rim a pixel off does not decide a count.
struct Area {
  float left, top, right, bottom;
};

bool Sky(glm::ivec3 c) { return c.b > 200 && c.b > c.r + 40; }
bool Parchment(glm::ivec3 c) { return c.r > 200 && c.g > 180 && c.b > 130 && c.r > c.b + 20; }
bool Dark(glm::ivec3 c) { return c.r < 130 && c.g < 120 && c.b < 110; }
bool Gold(glm::ivec3 c) { return c.r > 220 && c.g > 190 && c.b < 170; }
bool Light(glm::ivec3 c) { return c.r > 220 && c.g > 210 && c.b > 180; }

struct Count {
  int hits = 0, all = 0;
};

Count CountIn(const test::Shot& shot, Area a, bool (*what)(glm::ivec3)) {
  const float sx = static_cast<float>(kWidth) / 750.0f;
  const float sy = static_cast<float>(kHeight) / 1334.0f;
  Count n;
  for (int y = static_cast<int>(a.top * sy); y < static_cast<int>(a.bottom * sy); y += 2) {
    for (int x = static_cast<int>(a.left * sx); x < static_cast<int>(a.right * sx); x += 2) {
      n.hits += what(shot.At(x, y)) ? 1 : 0;
      ++n.all;
    }
  }
  return n;
}

TEST(StatsShot, PanelRowsLabelsAndValuesAreDrawn) {
  test::ShotOptions options;
  options.size = std::to_string(kWidth) + "x" + std::to_string(kHeight);
  const test::Shot taken = test::TakeShot(std::filesystem::path(testing::TempDir()) / "cw-stats-shot",
                                          "set gold 1e9\ndo unlock\nrun 2\ndo collect\ndo unlock\ndo stats\nrun 0.5\n",
                                          options);
  ASSERT_EQ(taken.rc, 0) << taken.out;
  EXPECT_TRUE(taken.NothingFailedToLoad()) << "a template or a window failed to load:\n" << taken.out;
  ASSERT_TRUE(taken.png) << "no picture";
  ASSERT_EQ(taken.png->width, kWidth);
  ASSERT_EQ(taken.png->height, kHeight);

  const Count sky = CountIn(taken, {80, 250, 670, 1080}, Sky);
  const Count title = CountIn(taken, {90, 255, 660, 350}, Parchment);
  const Count inset = CountIn(taken, {100, 385, 650, 1020}, Dark);
  const Count values = CountIn(taken, {470, 385, 650, 1020}, Gold);
  const Count labels = CountIn(taken, {100, 385, 420, 1020}, Light);
  const Count goldLabels = CountIn(taken, {100, 385, 420, 1020}, Gold);
  EXPECT_LT(sky.hits * 20, sky.all) << "the sky shows through the panel";
  EXPECT_GT(title.hits * 2, title.all) << "the panel's parchment: " << title.hits << " of " << title.all;
  EXPECT_GT(inset.hits * 2, inset.all) << "the rows' dark inset: " << inset.hits << " of " << inset.all;
  EXPECT_GT(values.hits * 200, values.all) << "the gold values on the right: " << values.hits << " of " << values.all;
  EXPECT_GT(labels.hits * 40, labels.all) << "the light labels on the left: " << labels.hits << " of " << labels.all;
  EXPECT_LT(goldLabels.hits * 4, values.hits) << "the values stand on the right, not under the labels";
}

}  // namespace
