// A product breaking, as the game program draws it: the first product of
// a new floor lies on the floor losing its cubes, and the pieces it lost
// ride down the tower's right side to the money pile. The figures and the
// pieces are painted magenta in a copy of the assets, a colour nothing else
// in the scene has, so their pixels can be told from the scenery's.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "tests/render/RunProgram.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr int kWidth = 450;
constexpr int kHeight = 800;

void Repaint(const fs::path& file, const char* component, const char* field, bool list) {
  std::ifstream in(file);
  Json t = Json::parse(in);
  in.close();
  auto paint = [&](Json& node) {
    if (!node.contains("components")) return;
    for (Json& c : node["components"]) {
      if (c["type"] != component) continue;
      if (list) {
        for (Json& colour : c[field]) colour = "#FF00FF";
      } else {
        c[field] = "#FF00FF";
      }
    }
  };
  paint(t);
  if (t.contains("children")) {
    for (Json& child : t["children"]) paint(child);
  }
  std::ofstream(file) << t.dump();
}

fs::path MagentaAssets(const fs::path& dir) {
  const fs::path assets = dir / "assets";
  fs::remove_all(assets);
  fs::copy(fs::path(CW_SOURCE_DIR) / "assets", assets, fs::copy_options::recursive);
  for (const auto& e : fs::directory_iterator(assets / "Prefab/PixelJoint")) {
    Repaint(e.path(), "VoxelFigure", "palette", true);
  }
  for (const auto& e : fs::directory_iterator(assets / "Prefab/Mini")) Repaint(e.path(), "CubeRenderer", "color", false);
  return assets;
}

// Magenta pixels in a rectangle (x0 <= x < x1, y0 <= y < y1, from the top left).
int Magenta(const test::Shot& shot, int x0, int x1, int y0, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const glm::ivec3 c = shot.At(x, y);
      n += c.r > 120 && c.b > 120 && c.g * 5 < 3 * std::min(c.r, c.b) ? 1 : 0;
    }
  }
  return n;
}

TEST(BreakShot, CubesOnTheFloorAndPiecesOnTheirWayToThePile) {
  const fs::path dir = fs::path(testing::TempDir()) / "cw-break-shot";
  fs::create_directories(dir);
  const fs::path assets = MagentaAssets(dir);
  // From the resting camera, the new floor's inside is the band of rows
  // 440-540, and the pieces' way down the tower's right side to the pile
  // the columns from 360 on, rows 540-700.
  test::ShotOptions magenta;
  magenta.data = assets;
  magenta.extra = "--scene on";
  const test::Shot before = test::TakeShot(dir / "before", "do unlock\nrun 0.3\n", magenta);
  const test::Shot mid =
      test::TakeShot(dir / "mid", "do unlock\nrun 4\ntap product 1\nrun 2.4\nget scene.pieces\n", magenta);
  EXPECT_EQ(before.rc, 0) << before.out;
  EXPECT_EQ(mid.rc, 0) << mid.out;
  ASSERT_TRUE(before.png && mid.png);
  ASSERT_EQ(mid.png->width, kWidth);
  ASSERT_EQ(mid.png->height, kHeight);
  EXPECT_EQ(Magenta(before, 0, kWidth, 440, 540), 0) << "nothing on the floor before the first drop";
  EXPECT_GT(Magenta(mid, 0, kWidth, 440, 540), 50) << "the broken product on the floor";
  EXPECT_GT(Magenta(mid, 360, kWidth, 540, 700), 20) << "pieces on their way to the pile";
  EXPECT_NE(mid.out.find("{\"ok\":true,\"value\":0}"), std::string::npos) << "no template failed:\n" << mid.out;
  EXPECT_TRUE(before.NothingFailedToLoad()) << before.out;
  EXPECT_TRUE(mid.NothingFailedToLoad()) << mid.out;
}

}  // namespace
