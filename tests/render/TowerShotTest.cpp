// The tower as the game program draws it with the scene on, after two
// floors are bought and a third one's building permit: the storeys and
// their overlays fill the middle of the screen, the lock overlay's permit
// panel stands above the top floor, the roof is on the top floor only, and
// nothing failed to load.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <glm/glm.hpp>

#include "tests/render/RunProgram.h"

namespace {

TEST(TowerShot, FloorsOverlaysAndTheRoofOnTheTopFloorOnly) {
  test::ShotOptions scene;
  scene.extra = "--scene on";
  // The roof is "Top floor" of each storey; the driver's tree names it.
  const test::Shot shot = test::TakeShot(std::filesystem::path(testing::TempDir()) / "cw-tower-shot",
                                         "set gold 100000000\ndo unlock\ndo unlock\ndo unlock\nrun 2\nget scene.floors\n"
                                         "visible scene:lock/TimeLock/BuildingPermitPending\n"
                                         "tree scene:floor.1\ntree scene:floor.2\n",
                                         scene);
  const std::string& out = shot.out;
  ASSERT_EQ(shot.rc, 0) << out;
  EXPECT_NE(out.find("{\"ok\":true,\"value\":2}\n{\"ok\":true,\"value\":true}\n"), std::string::npos)
      << "two floors and the permit's countdown:\n"
      << out;
  // The roof: shown on the top floor, hidden on the one below.
  const std::string hiddenRoof = "{\"name\":\"Top floor\",\"active\":false";
  const std::string shownRoof = "{\"name\":\"Top floor\",\"active\":true";
  const std::size_t second = out.find("\"name\":\"Floor_");
  ASSERT_NE(second, std::string::npos) << out;
  const std::size_t floor2 = out.find("\"name\":\"Floor_", second + 1);
  ASSERT_NE(floor2, std::string::npos) << out;
  EXPECT_NE(out.substr(second, floor2 - second).find(hiddenRoof), std::string::npos) << "floor 1 has no roof";
  EXPECT_NE(out.substr(floor2).find(shownRoof), std::string::npos) << "floor 2 carries the roof";
  EXPECT_TRUE(shot.NothingFailedToLoad()) << "a template or a window failed to load:\n" << out;

  ASSERT_TRUE(shot.png) << "no picture";
  ASSERT_EQ(shot.png->width, 450);
  // Counted over the middle band, clear of the bars: the sky is blue over
  // red; the storeys are not; the overlays' green buttons are.
  int sky = 0, tower = 0, green = 0;
  for (int y = 150; y < 680; y += 2) {
    for (int x = 0; x < 450; x += 2) {
      const glm::ivec3 c = shot.At(x, y);
      if (c.b > 200 && c.b > c.r + 40) ++sky;
      else ++tower;
      if (c.g > 150 && c.g > c.r + 40 && c.g > c.b + 40) ++green;
    }
  }
  EXPECT_GT(tower, sky) << "the storeys fill the middle";
  EXPECT_GT(green, 200) << "the overlays' buttons are drawn";
}

}  // namespace
