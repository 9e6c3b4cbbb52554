// Where the window opens for every kind of desktop and save it may meet, its
// rectangle kept across runs, and the wait that saves a drag once it ends.
#include "game/core/WindowGeometry.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string_view>
#include <vector>

#include "game/core/LocalSave.h"
#include "game/core/SaveKeys.h"
#include "tests/support/TestGame.h"

namespace game {

// Found by the test macros' messages beside ScreenRect itself.
std::ostream& operator<<(std::ostream& out, const ScreenRect& r) {
  return out << r.width << "x" << r.height << "+" << r.x << "+" << r.y;
}

namespace {

TEST(WindowGeometry, TheDefaultIsPortraitWithinNineTenthsOfTheDisplayAndCentredOnIt) {
  struct Case {
    ScreenRect display;
    ScreenRect want;
  };
  const std::vector<Case> cases = {
      // The height is the limit: 1040 * 9/10 = 936 tall, 936 * 9/16 = 526 wide.
      {{0, 0, 1920, 1040}, {697, 52, 526, 936}},
      {{0, 0, 800, 600}, {248, 30, 303, 540}},
      // A tall, narrow display: the width is the limit, 540 wide is 960 tall.
      {{0, 0, 600, 2000}, {30, 520, 540, 960}},
      // A display right of and above the primary is centred on in its own place.
      {{1920, -200, 1280, 1024}, {2301, -149, 518, 921}},
  };
  for (const Case& c : cases) EXPECT_EQ(WindowGeometry::Default(c.display), c.want) << c.display;
}

TEST(WindowGeometry, ASavedWindowOpensWhereItWasOnlyWhileItIsUsableThere) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  const ScreenRect primary{0, 0, 1920, 1040};
  const ScreenRect right{1920, 0, 1280, 984};
  const ScreenRect left{-1280, 0, 1280, 1024};
  struct Case {
    const char* name;
    std::optional<ScreenRect> saved;
    std::vector<ScreenRect> displays;
    std::optional<ScreenRect> want;  // none: the default on `defaultOn`
    int defaultOn = 0;
  };
  const std::vector<Case> cases = {
      {"a save from before windows were remembered", std::nullopt, {primary}, std::nullopt},
      {"inside the primary", ScreenRect{100, 50, 500, 880}, {primary}, ScreenRect{100, 50, 500, 880}},
      {"exactly the primary's usable area", primary, {primary}, primary},
      {"on the second display", ScreenRect{2000, 100, 400, 700}, {primary, right}, ScreenRect{2000, 100, 400, 700}},
      {"on a display left of the primary", ScreenRect{-1000, 200, 450, 800}, {primary, left},
       ScreenRect{-1000, 200, 450, 800}},
      {"its monitor unplugged", ScreenRect{2000, 100, 400, 700}, {primary}, std::nullopt},
      {"larger than the desktop", ScreenRect{0, 0, 2000, 1200}, {primary}, std::nullopt},
      {"taller than the display it lies on", ScreenRect{1950, 0, 1000, 1000}, {primary, right}, std::nullopt, 1},
      {"wider than the display it lies on, the primary being larger", ScreenRect{2000, 0, 1300, 700},
       {primary, right}, std::nullopt, 1},
      {"over the right edge", ScreenRect{1700, 100, 400, 700}, {primary}, ScreenRect{1520, 100, 400, 700}},
      {"over the top left corner", ScreenRect{-300, -50, 400, 700}, {primary}, ScreenRect{0, 0, 400, 700}},
      {"over the bottom edge", ScreenRect{100, 900, 400, 700}, {primary}, ScreenRect{100, 340, 400, 700}},
      {"across two displays, mostly on the second", ScreenRect{1800, 100, 400, 700}, {primary, right},
       ScreenRect{1920, 100, 400, 700}},
      {"across two displays, mostly on the first", ScreenRect{1600, 100, 400, 700}, {primary, right},
       ScreenRect{1520, 100, 400, 700}},
      {"no size", ScreenRect{100, 100, 0, 0}, {primary}, std::nullopt},
      {"a negative size", ScreenRect{100, 100, -450, -800}, {primary}, std::nullopt},
      {"too small to read", ScreenRect{100, 100, WindowGeometry::kMinWidth - 1, 700}, {primary}, std::nullopt},
      {"too short to read", ScreenRect{100, 100, 400, WindowGeometry::kMinHeight - 1}, {primary}, std::nullopt},
      {"the smallest readable", ScreenRect{100, 100, WindowGeometry::kMinWidth, WindowGeometry::kMinHeight},
       {primary}, ScreenRect{100, 100, WindowGeometry::kMinWidth, WindowGeometry::kMinHeight}},
      {"absurdly large", ScreenRect{0, 0, kMax, kMax}, {primary, right}, std::nullopt},
      {"absurdly far", ScreenRect{kMax - 10, kMax - 10, 500, 800}, {primary}, std::nullopt},
      {"absurdly far the other way", ScreenRect{kMin, kMin, 500, 800}, {primary}, std::nullopt},
  };
  for (const Case& c : cases) {
    const ScreenRect want = c.want ? *c.want : WindowGeometry::Default(c.displays[c.defaultOn]);
    EXPECT_EQ(WindowGeometry::Place(c.saved, c.displays), want) << c.name;
  }
  EXPECT_EQ(WindowGeometry::Place(ScreenRect{100, 50, 500, 880}, {}), WindowGeometry::kNoDisplay)
      << "no display named at all";
}

class WindowGeometrySave : public ::testing::Test {
 protected:
  // Ends this run as the window program does and starts the next one on the
  // same save folder.
  void Restart() {
    game_->Quit();
    game_.reset();
    game_ = test::MakeGame(dir_.Path());
  }

  test::TempDir dir_;
  std::unique_ptr<Game> game_ = test::MakeGame(dir_.Path());
};

TEST_F(WindowGeometrySave, TheNextRunReadsBackTheLastRectangleSaved) {
  EXPECT_FALSE(WindowGeometry::Load()) << "a fresh save has none";
  WindowGeometry::Save({10, 20, 450, 800});
  WindowGeometry::Save({-1000, 35, 500, 880});  // the second drag's end wins
  Restart();
  const std::optional<ScreenRect> loaded = WindowGeometry::Load();
  ASSERT_TRUE(loaded);
  EXPECT_EQ(*loaded, (ScreenRect{-1000, 35, 500, 880}));
}

TEST_F(WindowGeometrySave, AnyPartMissingReadsAsNoneSaved) {
  for (const std::string_view key : {SaveKeys::WindowX, SaveKeys::WindowY, SaveKeys::WindowWidth, SaveKeys::WindowHeight}) {
    WindowGeometry::Save({10, 20, 450, 800});
    LocalSave::DeleteKey(key);
    Restart();
    EXPECT_FALSE(WindowGeometry::Load()) << "without " << key;
  }
}

TEST(WindowGeometrySettle, ABurstOfChangesSettlesOnceWhenTheWindowHasKeptStill) {
  struct Step {
    double at;
    bool change;   // a move or resize reported; else a frame asking
    bool settled;  // what the frame's asking answers
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  const std::vector<Case> cases = {
      {"nothing moved", {{0.0, false, false}, {10.0, false, false}}},
      {"a drag, saved once after its end",
       {{0.0, true, false},
        {0.1, true, false},
        {0.3, false, false},
        {0.4, true, false},
        {0.8, false, false},
        {0.95, false, true},
        {1.0, false, false},
        {5.0, false, false}}},
      {"two drags, one save each",
       {{0.0, true, false}, {0.5, false, true}, {1.0, true, false}, {1.2, false, false}, {1.6, false, true}}},
  };
  for (const Case& c : cases) {
    WindowGeometry::Settle settle(0.5);
    for (const Step& s : c.steps) {
      if (s.change)
        settle.Changed(s.at);
      else
        EXPECT_EQ(settle.Settled(s.at), s.settled) << c.name << " at " << s.at;
    }
  }
}

}  // namespace
}  // namespace game
