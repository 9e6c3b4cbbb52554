// Runs the game program headless on the demo and reads back its picture.
// Only what holds on any GL: the size, that something was drawn, and the
// colour family of places whose content is known (sky above, floor below).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "tests/render/PngRead.h"
#include "tests/render/RunProgram.h"

namespace {

// Rows run from the top, three bytes a pixel. It stays 0 by 0 when no picture was read, and At
// does not check its range, so tests assert the size before they look at pixels.
struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  glm::ivec3 At(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
};

// The folder carries the running test's name, so tests do not share a picture, and the old one is
// removed first so that a run which draws nothing cannot pass on it. Failures here are EXPECTs,
// since a function that returns a value cannot use ASSERT; the caller gets an empty Picture
// instead.
Picture Shoot(const std::string& args) {
  const auto dir = std::filesystem::path(testing::TempDir()) /
                   ("cw-shot-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
  std::filesystem::create_directories(dir);
  const auto png = dir / "shot.png";
  std::filesystem::remove(png);
  const std::string cmd = std::string("\"") + CW_CUBEWORKS_EXE + "\" --data \"" + CW_SOURCE_DIR + "/assets\" --save \"" +
                          dir.string() + "\" --screenshot \"" + png.string() + "\" " + args;
  const int rc = std::system(cmd.c_str());
  // No silent pass: a machine without offscreen GL fails here, with the
  // program's own line about why on the test's output.
  EXPECT_EQ(rc, 0) << cmd;
  Picture p;
  const std::optional<test::PngPixels> read = test::ReadPng(png.string(), 3);
  EXPECT_TRUE(read) << "no picture at " << png;
  if (read) {
    p.width = read->width;
    p.height = read->height;
    p.rgb = read->bytes;
  }
  return p;
}

// Blue has to lead red clearly but green only just: (100, 150, 220) passes, as 220 is over 180,
// over 140 and over 150.
bool Sky(glm::ivec3 c) { return c.b > 180 && c.b > c.r + 40 && c.b > c.g; }
bool Grass(glm::ivec3 c) { return c.g > c.r + 20 && c.g > c.b + 20; }
// Red may equal green, so yellow counts as warm. No pixel is both Warm and Grass, because Grass
// needs green more than 20 above red.
bool Warm(glm::ivec3 c) { return c.r > c.b + 60 && c.r >= c.g; }

// Banner and Ink cannot overlap either: one wants red and green under 60, the other all three
// channels over 170.
bool Banner(glm::ivec3 c) { return c.r < 60 && c.g < 60 && c.b < 80; }
bool Ink(glm::ivec3 c) { return c.r > 170 && c.g > 170 && c.b > 170; }

TEST(Screenshot, DemoShowsSkyFloorAndFigure) {
  const Picture p = Shoot("--demo --frames 90 --size 180x320");
  ASSERT_EQ(p.width, 180);
  ASSERT_EQ(p.height, 320);
  EXPECT_TRUE(Sky(p.At(2, 60))) << "left edge under the banner is sky";
  EXPECT_TRUE(Sky(p.At(177, 60))) << "right edge under the banner is sky";
  EXPECT_TRUE(Grass(p.At(90, 280))) << "lower middle is the floor";
  int warm = 0;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) warm += Warm(p.At(x, y)) ? 1 : 0;
  // The figure's six cubes cover a patch in the middle, not nothing and not all.
  EXPECT_GT(warm, 100);
  // A quarter of 180 x 320 is 14400 pixels, so a picture gone warm all over fails as surely as one
  // without a figure.
  EXPECT_LT(warm, p.width * p.height / 4);
}

TEST(Screenshot, TheBannerAcrossTheTopCarriesItsText) {
  const Picture p = Shoot("--demo --frames 1 --size 180x320");
  ASSERT_EQ(p.width, 180);
  // The banner is 140 of the layout's 1334 units tall: 33 pixels here.
  EXPECT_TRUE(Banner(p.At(2, 2))) << "top-left corner is the banner";
  // The scale is 320 / 1334, about 0.24, which puts the banner's lower edge at 33.6; row 30 is
  // still well inside it.
  EXPECT_TRUE(Banner(p.At(177, 30))) << "its right end, low down";
  int ink = 0, inkOutside = 0;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      if (Ink(p.At(x, y))) (y < 33 ? ink : inkOutside) += 1;
  // Every light pixel is sorted by row: 0 to 32 count as banner text, 33 and below as stray. The
  // second count must be exactly 0, so anything near white drawn lower down fails this test too.
  EXPECT_GT(ink, 20) << "light text on the banner";
  EXPECT_EQ(inkOutside, 0);
}

TEST(Screenshot, TheBannerShowsItsCoinAndDiamondSprites) {
  const Picture p = Shoot("--demo --frames 1 --size 180x320");
  ASSERT_EQ(p.width, 180);
  // 72-unit icons 24 units in from each end, centred on the banner: about
  // 17 pixels square here, their middles at x 14 and 165, y 17.
  const glm::ivec3 coin = p.At(14, 17);
  // An icon's middle lies 24 + 36 = 60 units from its end, 14.4 pixels at this scale: hence x 14,
  // and 180 - 14.4 = 165.6 for the diamond. Moving or resizing the icons means working out these
  // points again.
  EXPECT_GT(coin.r, 180) << "the coin's gold";
  EXPECT_GT(coin.r, coin.b + 80);
  EXPECT_GT(coin.g, coin.b);
  const glm::ivec3 gem = p.At(165, 17);
  EXPECT_GT(gem.b, 150) << "the diamond's blue";
  EXPECT_GT(gem.b, gem.r + 60);
  EXPECT_TRUE(Banner(p.At(90, 3))) << "between them the banner";
}

TEST(Screenshot, ShadowDarkensTheFloorUnderTheFigure) {
  const Picture p = Shoot("--demo --frames 90 --size 180x320");
  ASSERT_EQ(p.width, 180);
  // Below the figure's lowest warm pixel in its column, the floor is darker
  // than the open floor off to the side.
  int bottom = -1;
  // Later rows overwrite earlier ones, so the loop ends with the lowest warm row in the column, or
  // -1 when there is none.
  for (int y = 0; y < p.height; ++y)
    if (Warm(p.At(90, y))) bottom = y;
  ASSERT_GE(bottom, 0) << "the figure is in the middle column";
  const glm::ivec3 under = p.At(90, std::min(bottom + 2, p.height - 1));
  const glm::ivec3 open = p.At(20, bottom + 2);
  // Both samples come from the same row, and green is compared because it is the floor's leading
  // channel.
  EXPECT_LT(under.g, open.g);
}

TEST(Screenshot, AScriptedTapBreaksACubeOffTheFigure) {
  const auto dir = std::filesystem::path(testing::TempDir()) / "cw-shot-tap";
  std::filesystem::create_directories(dir);
  int rc = 0;
  const std::string out = test::RunProgram("--data \"" + std::string(CW_SOURCE_DIR) + "/assets\" --demo --frames 90 --tap 45 " +
                                  "--size 180x320 --screenshot \"" + (dir / "tap.png").string() + "\"",
                              rc);
  EXPECT_EQ(rc, 0) << out;
  // The proof is the program's printed count; the picture itself is not read here.
  EXPECT_NE(out.find("demo: 1 cubes broken off"), std::string::npos) << out;
}

TEST(Screenshot, AScriptRunsThroughTheDriverBeforeTheShot) {
  const auto dir = std::filesystem::path(testing::TempDir()) / "cw-shot-script";
  std::filesystem::create_directories(dir);
  const auto script = dir / "state.txt";
  const auto png = dir / "state.png";
  std::filesystem::remove(png);
  // The last command is wrong on purpose: it must be answered with an error while the program
  // still exits with 0.
  ASSERT_TRUE(test::WriteText(script, "windows\nrun 2\nget minutes\nno-such-command\n"));
  int rc = 0;
  const std::string out = test::RunProgram("--data \"" + std::string(CW_SOURCE_DIR) + "/assets\" --save \"" +
                                         (dir / "save").string() + "\" --size 180x320 --screenshot \"" + png.string() +
                                         "\" --script \"" + script.string() + "\"",
                                     rc);
  EXPECT_EQ(rc, 0) << out;
  // The driver's answers, in order, as cubeworks-sim prints them.
  EXPECT_NE(out.find("{\"ok\":true,\"value\":[\"MainWindow\",\"TopDataWindow\"]}\n{\"ok\":true,\"value\":120}\n"
                     "{\"ok\":true,\"value\":0}\n{\"ok\":false,\"error\":\"unknown command: no-such-command\"}\n"),
            std::string::npos)
      << out;
  const std::optional<test::PngPixels> read = test::ReadPng(png.string(), 3);
  ASSERT_TRUE(read) << "no picture at " << png;
  EXPECT_EQ(read->width, 180);
  EXPECT_EQ(read->height, 320);
}

// Without --save the script's purchases land on a throwaway save, never on
// the player's own game in the data folder.
TEST(Screenshot, AScriptWithoutASaveFolderLeavesThePlayersSaveAlone) {
  const auto dir = std::filesystem::path(testing::TempDir()) / "cw-shot-nosave";
  // Clearing the folder matters for the last check, which would otherwise find a save left by an
  // earlier run. XDG_DATA_HOME is set in this process, so the program started below inherits it,
  // and so do later ones.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "home");
  const auto script = dir / "buy.txt";
  ASSERT_TRUE(test::WriteText(script, "do unlock\nrun 2\n"));
  ::setenv("XDG_DATA_HOME", (dir / "home").c_str(), 1);
  int rc = 0;
  const std::string out = test::RunProgram("--data \"" + std::string(CW_SOURCE_DIR) + "/assets\" --size 180x320 --screenshot \"" +
                                         (dir / "shot.png").string() + "\" --script \"" + script.string() + "\"",
                                     rc);
  EXPECT_EQ(rc, 0) << out;
  // A purchase has to succeed first; without one, an untouched save folder would prove nothing.
  EXPECT_NE(out.find("{\"ok\":true,\"value\":true}"), std::string::npos) << out;
  EXPECT_TRUE(std::filesystem::exists(dir / "shot.png"));
  EXPECT_FALSE(std::filesystem::exists(dir / "home" / "cubeworks")) << "the player's save folder was written";
}

TEST(Screenshot, AScriptThatCannotBeReadIsAUsageError) {
  int rc = 0;
  const auto dir = std::filesystem::path(testing::TempDir()) / "cw-shot-noscript";
  const std::string out = test::RunProgram("--save \"" + dir.string() + "\" --screenshot \"" + (dir / "x.png").string() +
                                         "\" --script \"" + (dir / "missing.txt").string() + "\"",
                                     rc);
  // rc is a wait status, so the exit code has to be unpacked, and WIFEXITED rules out death by a
  // signal. A usage error is 2, while broken game data in the next test is 1.
  EXPECT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 2) << out;
  EXPECT_NE(out.find("cannot read"), std::string::npos) << out;
  EXPECT_FALSE(std::filesystem::exists(dir / "x.png"));
}

TEST(Screenshot, GameDataThatCannotBePlayedStopsTheStartWithItsPlace) {
  const auto dir = std::filesystem::path(testing::TempDir()) / "cw-shot-broken";
  std::filesystem::create_directories(dir);
  int rc = 0;
  const std::string out = test::RunProgram("--data \"" + std::string(CW_SOURCE_DIR) + "/tests/fixtures/tables\" --save \"" +
                                         dir.string() + "\" --frames 10 --size 180x320 --screenshot \"" +
                                         (dir / "broken.png").string() + "\"",
                                     rc);
  EXPECT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 1) << out;
  // The fixture folder stands in for the assets, and the message must name both the file and what
  // is wrong with it.
  EXPECT_NE(out.find("cubeworks: The game data is broken: refdata/map.txt: has no rows"), std::string::npos) << out;
  EXPECT_FALSE(std::filesystem::exists(dir / "broken.png"));
}

TEST(Screenshot, WithoutADisplayTheWindowSaysWhereToGoAndFails) {
  // env -u drops the variables for the child alone, leaving this process and its other tests as
  // they were.
  const std::string cmd = std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER \"") + CW_CUBEWORKS_EXE +
                          "\" --save \"" + testing::TempDir() + "/cw-nodisplay\" 2>&1";
  std::string text;
  FILE* pipe = popen(cmd.c_str(), "r");
  ASSERT_TRUE(pipe);
  char buf[512];
  while (std::fgets(buf, sizeof buf, pipe)) text += buf;
  EXPECT_NE(pclose(pipe), 0);
  EXPECT_NE(text.find("--screenshot"), std::string::npos) << text;
  EXPECT_NE(text.find("cubeworks-sim"), std::string::npos) << text;
  // Both streams are merged, so a single newline means the hint is the only line printed, naming
  // both ways to run without a display.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
}

TEST(Screenshot, VersionStillAnswers) {
  int rc = 0;
  const std::string out = test::RunProgram("--version", rc);
  EXPECT_EQ(rc, 0);
  // Searching backwards from position 0 can only match at the very start, so this is a prefix
  // check; the version after it is left open.
  EXPECT_EQ(out.rfind("cubeworks ", 0), 0u) << out;
}

TEST(Screenshot, FailsLoudlyOnABadSize) {
  const auto dir = std::filesystem::path(testing::TempDir());
  const std::string cmd = std::string("\"") + CW_CUBEWORKS_EXE + "\" --screenshot \"" + (dir / "x.png").string() +
                          "\" --demo --size 0x0 2>/dev/null";
  // Only the non-zero status is judged, as the error text is thrown away by the redirect.
  EXPECT_NE(std::system(cmd.c_str()), 0);
}

}  // namespace
