// Screenshots as PNG files: every pixel comes back exactly, whatever the
// content, files stay small for what the game draws, and bad requests are
// refused rather than written.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "tests/render/PngRead.h"

namespace {

namespace fs = std::filesystem;

using Paint = std::function<void(int x, int y, std::uint8_t* rgba)>;

// Calls `paint` once for each pixel, row by row, with a pointer to that pixel's four bytes. Bytes
// it leaves alone stay zero.
std::vector<std::uint8_t> Picture(int w, int h, const Paint& paint) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) paint(x, y, &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4]);
  return rgba;
}

// A sky that darkens downwards, a flat floor and a few blocks: the kind of
// picture a screenshot of the tower is.
void Scene(int x, int y, std::uint8_t* p) {
  // Integer division cuts the picture into cells of 40 x 60, and a cell is a block when column
  // plus row divides by 5: (45, 250) is in column 1, row 4, so it is one.
  const bool block = (x / 40 + y / 60) % 5 == 0 && y > 200;
  // The gradient is used only down to y 600, where it reaches 90 + 75 = 165, so it fits in a byte.
  p[0] = block ? 230 : y > 600 ? 60 : static_cast<std::uint8_t>(90 + y / 8);
  p[1] = block ? 140 : y > 600 ? 170 : static_cast<std::uint8_t>(150 + y / 10);
  p[2] = block ? 40 : y > 600 ? 60 : 235;
  p[3] = 255;
}

class PngTest : public ::testing::Test {
 protected:
  // Named after the running test, so one test's clean-up does not remove another's folder.
  fs::path dir_ = fs::path(testing::TempDir()) /
                  ("cw-png-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
  void SetUp() override { fs::create_directories(dir_); }
  void TearDown() override { fs::remove_all(dir_); }
};

TEST_F(PngTest, EveryPixelComesBackExactly) {
  struct Case {
    const char* name;
    int w, h;
    Paint paint;
  };
  // A fixed start value makes the noise the same on each run. The painter changes it through its
  // reference capture.
  std::uint32_t seed = 12345;
  const std::vector<Case> cases{
      {"one pixel", 1, 1, [](int, int, std::uint8_t* p) { p[0] = 1, p[1] = 2, p[2] = 3, p[3] = 4; }},
      {"every byte value, every alpha", 256, 3,
       [](int x, int y, std::uint8_t* p) {
         // Across 256 columns each channel takes every byte value once, as the cast wraps sums
         // above 255: alpha in row 0 starts at 255, then goes to 0.
         for (int c = 0; c < 4; ++c) p[c] = static_cast<std::uint8_t>(x + 85 * (y + c));
       }},
      {"noise that no filter helps", 97, 61,
       [&](int, int, std::uint8_t* p) {
         for (int c = 0; c < 4; ++c) p[c] = static_cast<std::uint8_t>((seed = seed * 1664525u + 1013904223u) >> 24);
       }},
      {"the tower at 450x800", 450, 800, Scene},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Painted once and kept for the comparison, since painting the noise again would give other
    // bytes.
    const std::vector<std::uint8_t> rgba = Picture(c.w, c.h, c.paint);
    const std::string path = (dir_ / "shot.png").string();
    ASSERT_TRUE(engine::WritePng(path, c.w, c.h, rgba));
    const std::optional<test::PngPixels> back = test::ReadPng(path, 4);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, c.w);
    EXPECT_EQ(back->height, c.h);
    EXPECT_TRUE(back->bytes == rgba);
  }
}

TEST_F(PngTest, AScreenshotOfTheTowerIsAFewKilobytes) {
  // 1.44 MB of pixels: zlib leaves about 4 KB, stb's own deflate about 15 KB.
  const std::string path = (dir_ / "tower.png").string();
  ASSERT_TRUE(engine::WritePng(path, 450, 800, Picture(450, 800, Scene)));
  // The limit lies between the two sizes above, so a file packed by stb's own deflate would fail.
  EXPECT_LT(fs::file_size(path), 8u * 1024u);
}

TEST_F(PngTest, BadRequestsWriteNothing) {
  // Exactly enough for 4 x 4 pixels, 64 bytes, while the 4 x 5 case would need 80.
  const std::vector<std::uint8_t> four(4 * 4 * 4, 200);
  struct Case {
    const char* name;
    std::string path;
    int w, h;
    std::size_t bytes;
  };
  const std::vector<Case> cases{
      {"no width", "a.png", 0, 4, four.size()},
      {"a negative height", "b.png", 4, -1, four.size()},
      {"fewer pixels than the size", "c.png", 4, 5, four.size()},
      {"a folder that does not exist", "missing/d.png", 4, 4, four.size()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::uint8_t> rgba(four.begin(), four.begin() + static_cast<std::ptrdiff_t>(c.bytes));
    EXPECT_FALSE(engine::WritePng((dir_ / c.path).string(), c.w, c.h, rgba));
    // A false result alone would not show that no partial file was left behind.
    EXPECT_FALSE(fs::exists(dir_ / c.path));
  }
}

}  // namespace
