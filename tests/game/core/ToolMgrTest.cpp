// The amount abbreviation, countdown texts, random ranges, integer easing,
// colour texts, screen conversion, rotation and delayed calls.
#include "game/core/ToolMgr.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/Camera.h"
#include "engine/scene/Node.h"
#include "tests/support/TestGame.h"

namespace game {
namespace {

// Gives each test its own game and a fixed unit table, so the expected texts do not depend on the
// game's data.
class ToolMgrTest : public ::testing::Test {
 protected:
  // Runs before each test, so one that empties the table cannot affect the next.
  void SetUp() override { ToolMgr::Instance().SetUnitTexts({"K", "M", "B", "T"}); }

  test::TempDir dir;
  // Declared before g because MakeGame writes the clock's address into it.
  engine::VirtualClock* clock = nullptr;
  std::unique_ptr<Game> g = test::MakeGame(dir.Path(), {}, &clock);
};

struct NumCase {
  double num;
  const char* text;
};

// Four unit rows: units 1 to 3 (K, M, B) show, the last row never does.
TEST_F(ToolMgrTest, ACNumAbbreviatesWithUnits) {
  // The threshold is tested on the number before rounding, then it is divided by 1000 per unit.
  // Below 100 two decimals are kept, from 100 on one, and trailing zeros go: 123456789 gives
  // 123.457 and so 123.5M. The unit is not chosen again after rounding, so 999999 gives 1000K and
  // not 1M. Negative numbers lie below the threshold and are never shortened.
  const std::vector<NumCase> cases = {
      {0.0, "0"},
      {12.5, "13"},
      {999.0, "999"},
      {999.4, "999"},
      {999.5, "1000"},  // below the threshold, so no unit even when it rounds up
      {1000.0, "1K"},
      {1234.0, "1.23K"},
      {15500.0, "15.5K"},
      {99950.0, "99.95K"},
      {99999.0, "100K"},  // 99.999 gives 100.00, stripped
      {100000.0, "100K"},
      {100040.0, "100K"},  // first decimal 0: "#0"
      {100500.0, "100.5K"},
      {100960.0, "101K"},  // "#0.0" gives 101.0, stripped
      {999999.0, "1000K"},
      {1234567.0, "1.23M"},
      {123456789.0, "123.5M"},
      {120000000.0, "120M"},
      {-5000.0, "-5000"},
      {1e12, "1"},      // four divisions: past the units the table shows
      {1.5e15, "1.5"},
  };
  for (const NumCase& c : cases) EXPECT_EQ(ToolMgr::ACNum(c.num, false, 3), c.text) << c.num;
}

TEST_F(ToolMgrTest, ACNumWithDecimalsAndOtherUnitCounts) {
  // With decimals on, a number below the threshold keeps one decimal: 12.25 gives 12.3.
  EXPECT_EQ(ToolMgr::ACNum(12.25, true, 3), "12.3");
  EXPECT_EQ(ToolMgr::ACNum(999.99, true, 3), "1000.0");  // below the threshold: not stripped
  EXPECT_EQ(ToolMgr::ACNum(123456.0, false, 6), "123456");
  // Six digits raise the threshold to a million, but a unit step is still 1000. 1234567 is divided
  // once, to 1234.567, and shown with one decimal.
  EXPECT_EQ(ToolMgr::ACNum(1234567.0, false, 6), "1234.6K");
  EXPECT_EQ(ToolMgr::ACNum(1234.0), "1.23K");
}

TEST_F(ToolMgrTest, GetUnitReadsOnlyRowsBelowTheRowCount) {
  EXPECT_EQ(ToolMgr::GetUnit(-1), "");
  EXPECT_EQ(ToolMgr::GetUnit(0), "");
  EXPECT_EQ(ToolMgr::GetUnit(1), "K");
  EXPECT_EQ(ToolMgr::GetUnit(3), "B");
  // The last valid index is one below the row count, so with four rows the T at 4 is not given
  // out.
  EXPECT_EQ(ToolMgr::GetUnit(4), "");
  ToolMgr::Instance().SetUnitTexts({});
  EXPECT_EQ(ToolMgr::GetUnit(1), "");
  // Without units the number is still divided, so 1500 reads as a bare 1.5.
  EXPECT_EQ(ToolMgr::ACNum(1500.0), "1.5");
}

TEST_F(ToolMgrTest, ACNumToRoundShowsWholeNumbers) {
  // Halves round away from zero, so 2500 becomes 2.5 and then 3K, where rounding to even would
  // give 2K. 999.5 gets no unit because it is below the threshold before rounding.
  const std::vector<NumCase> cases = {
      {999.0, "999"}, {999.5, "1000"}, {1234567.0, "1M"}, {1500.0, "2K"}, {2500.0, "3K"},
      {-5000.0, "-5000"}, {1e12, "1"},
  };
  for (const NumCase& c : cases) EXPECT_EQ(ToolMgr::ACNumToRound(c.num, 3), c.text) << c.num;
}

TEST_F(ToolMgrTest, GetTimeDescCountsMinutesAndSeconds) {
  struct TimeCase {
    double second;
    bool containZero;
    const char* text;
  };
  // Fractions of a second are cut off, so 59.9 shows 00:59. Minutes never turn into hours: 3600
  // shows 60:00. The largest 32-bit count, 2147483647, is 35791394 minutes and 7 seconds. NaN
  // counts as no seconds but is not equal to 0, so it shows 00:00 and not the dashes.
  const std::vector<TimeCase> cases = {
      {0.0, false, "--:--"}, {0.0, true, "00:00"},     {0.5, false, "00:00"},  // only exactly 0 is "--:--"
      {59.9, false, "00:59"}, {61.0, false, "01:01"},  {599.99, true, "09:59"},
      {600.0, true, "10:00"}, {605.0, false, "10:05"}, {3600.0, false, "60:00"},
      // Past the 32-bit range the count holds at its end instead of wrapping.
      {2147483647.5, false, "35791394:07"}, {5e9, false, "35791394:07"}, {1e300, true, "35791394:07"},
      {std::numeric_limits<double>::infinity(), false, "35791394:07"},
      {std::numeric_limits<double>::quiet_NaN(), false, "00:00"},
  };
  for (const TimeCase& c : cases) EXPECT_EQ(ToolMgr::GetTimeDesc(c.second, c.containZero), c.text) << c.second;
}

TEST_F(ToolMgrTest, RangesStayInBoundsAndCoverThem) {
  std::set<int> withMax;
  std::set<int> withoutMax;
  // With at most three possible values, 600 draws make it practically certain that each one turns
  // up.
  for (int i = 0; i < 600; ++i) {
    withMax.insert(ToolMgr::RangeWithMax(3, 5));
    withoutMax.insert(ToolMgr::Range(3, 5));
  }
  EXPECT_EQ(withMax, (std::set<int>{3, 4, 5}));
  EXPECT_EQ(withoutMax, (std::set<int>{3, 4}));
  EXPECT_EQ(ToolMgr::RangeWithMax(7, 7), 7);
  // The upper end is normally left out, but when both ends are equal that value is returned.
  EXPECT_EQ(ToolMgr::Range(7, 7), 7);
}

TEST(ToolMgrRandom, SameSeedSameDraws) {
  // Each call builds its own game in its own folder and ends it on return, so the seed is the only
  // thing that differs between calls.
  const auto draws = [](std::uint64_t seed) {
    test::TempDir dir;
    test::TestGameOptions options;
    options.seed = seed;
    auto g = test::MakeGame(dir.Path(), options);
    std::vector<int> out;
    for (int i = 0; i < 32; ++i) out.push_back(ToolMgr::RangeWithMax(0, 1000000));
    return out;
  };
  EXPECT_EQ(draws(7), draws(7));
  // 32 draws from about a million values will practically never agree by chance.
  EXPECT_NE(draws(7), draws(8));
}

TEST_F(ToolMgrTest, LerpClampsAndTruncatesTowardZero) {
  struct LerpCase {
    int a, b;
    float t;
    int value;
  };
  // The factor is held to 0..1, and the offset is truncated before it is added. From 10 to 0 at
  // 0.99 the offset is -9.9, cut to -9, which gives 1. Truncating the sum of 0.1 instead would
  // give 0.
  const std::vector<LerpCase> cases = {
      {10, 20, -1.0f, 10}, {10, 20, 0.0f, 10}, {10, 20, 1.0f, 20}, {10, 20, 2.0f, 20},
      {10, 20, 0.5f, 15},  {0, 10, 0.99f, 9},  {10, 0, 0.99f, 1},  // 10 + (-9.9 → -9)
  };
  for (const LerpCase& c : cases) EXPECT_EQ(ToolMgr::Lerp(c.a, c.b, c.t), c.value) << c.a << ".." << c.b << " " << c.t;

  // Larger than 32 bits can hold, so a step through int would show in the results.
  const std::int64_t big = 10'000'000'000;
  EXPECT_EQ(ToolMgr::Lerp(std::int64_t{0}, big, 0.5f), 5'000'000'000);
  EXPECT_EQ(ToolMgr::Lerp(std::int64_t{0}, big, 0.0f), 0);
  EXPECT_EQ(ToolMgr::Lerp(std::int64_t{0}, big, 1.5f), big);
  EXPECT_EQ(ToolMgr::Lerp(big, std::int64_t{0}, 0.25f), 7'500'000'000);
}

TEST_F(ToolMgrTest, HexToColorParsesHtmlColours) {
  struct ColorCase {
    const char* text;
    Color color;
  };
  // Divides by 255 in float, so the results can be compared exactly.
  const auto byte = [](int v) { return static_cast<float>(v) / 255.0f; };
  // Three or four digits are each doubled, so the 8 in #f08 stands for 0x88. Alpha is 1 unless a
  // fourth pair or digit gives it. Names match in either case.
  const std::vector<ColorCase> cases = {
      {"#70C044", {byte(0x70), byte(0xC0), byte(0x44), 1.0f}},
      {"#c3c3c3", {byte(0xC3), byte(0xC3), byte(0xC3), 1.0f}},
      {"#4B842980", {byte(0x4B), byte(0x84), byte(0x29), byte(0x80)}},
      {"#f08", {1.0f, 0.0f, byte(0x88), 1.0f}},
      {"#f084", {1.0f, 0.0f, byte(0x88), byte(0x44)}},
      {"red", {1.0f, 0.0f, 0.0f, 1.0f}},
      {"GREY", {byte(0x80), byte(0x80), byte(0x80), 1.0f}},
      {"darkblue", {0.0f, 0.0f, byte(0xA0), 1.0f}},
  };
  for (const ColorCase& c : cases) EXPECT_EQ(ToolMgr::HexToColor(c.text), c.color) << c.text;
  EXPECT_EQ(g->Log().Count(engine::LogLevel::Error), 0u);
}

TEST_F(ToolMgrTest, HexToColorFailureLogsAndGivesZero) {
  // Only 3, 4, 6 or 8 digits after the # are accepted, so 5 and 7 fail. A missing # or a trailing
  // space is not forgiven either.
  for (const char* bad : {"", "#", "70C044", "#12345", "#1234567", "#GGGGGG", "pink", "#70C044 "}) {
    const std::size_t before = g->Log().Lines().size();
    EXPECT_EQ(ToolMgr::HexToColor(bad), (Color{0.0f, 0.0f, 0.0f, 0.0f})) << bad;
    // Stops here if no line was added, because the checks below read the last one.
    ASSERT_EQ(g->Log().Lines().size(), before + 1) << bad;
    EXPECT_EQ(g->Log().Lines().back().level, engine::LogLevel::Error);
    EXPECT_EQ(g->Log().Lines().back().text, std::string("Hex ") + bad + " To Color Failed!");
  }
}

TEST_F(ToolMgrTest, ScreenToUIPutsTheOriginAtTheCentre) {
  EXPECT_FLOAT_EQ(ToolMgr::Instance().curWindowScaleY, 1334.0f);
  // On this screen one pixel is one interface unit, so the conversion only subtracts half the
  // size, 375 and 667. Y is not flipped.
  EXPECT_EQ(ToolMgr::ScreenToUI({0.0f, 0.0f}), (Vec2{-375.0f, -667.0f}));
  EXPECT_EQ(ToolMgr::ScreenToUI({375.0f, 667.0f}), (Vec2{0.0f, 0.0f}));
  EXPECT_EQ(ToolMgr::ScreenToUI({750.0f, 1334.0f}), (Vec2{375.0f, 667.0f}));
}

TEST(ToolMgrScreen, WorldPosToUIGoesThroughTheCamerasScreenPoint) {
  test::TempDir dir;
  auto g = test::MakeGame(dir.Path());
  g->SetScreen({1080, 1920});
  // The interface is always 750 wide and its height follows the screen: 750 / 1080 * 1920 is about
  // 1333.3.
  const float height = 750.0f / 1080.0f * 1920.0f;
  // A camera 10 in front of the origin, looking at it along -Z.
  engine::Scene scene;
  engine::Node* node = scene.CreateNode("Camera");
  node->SetLocalPosition({0.0f, 0.0f, 10.0f});
  // An unturned camera looks along +Z, so it needs the half turn to face the origin from z = 10.
  // The turn also puts world +x on the left of the screen.
  node->SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
  auto* camera = node->AddComponent<engine::Camera>();
  camera->SetPixelSize(1080, 1920);
  // Checks the camera first, since 540 is half of 1080. A wrong set-up then stops the test here
  // and is not blamed on WorldPosToUI.
  ASSERT_NEAR(camera->WorldToScreenPoint({0.0f, 0.0f, 0.0f}).x, 540.0f, 1e-3f) << "the test camera faces the origin";
  // At the top edge of the view, 10 away: the top of the interface, z dropped.
  const float top = 10.0f * std::tan(glm::radians(0.5f * camera->FieldOfView()));
  const Vec3 edge = ToolMgr::WorldPosToUI({0.0f, top, 0.0f}, *camera);
  EXPECT_NEAR(edge.x, 0.0f, 1e-2f);
  EXPECT_NEAR(edge.y, 0.5f * height, 1e-2f);
  EXPECT_EQ(edge.z, 0.0f);
  const Vec3 centre = ToolMgr::WorldPosToUI({0.0f, 0.0f, 0.0f}, *camera);
  EXPECT_NEAR(centre.x, 0.0f, 1e-3f) << "what the camera looks at is the interface's centre";
  EXPECT_NEAR(centre.y, 0.0f, 1e-3f);
  const Vec3 right = ToolMgr::WorldPosToUI({1.0f, 0.0f, 0.0f}, *camera);
  EXPECT_LT(right.x, 0.0f) << "seen from behind, +x lies on the screen's left";
}

TEST(ToolMgrScreen, ReferenceHeightFollowsTheScreenProportionsOnce) {
  test::TempDir dir;
  auto g = test::MakeGame(dir.Path());
  g->SetScreen({1080, 1920});
  const float height = 750.0f / 1080.0f * 1920.0f;
  EXPECT_FLOAT_EQ(ToolMgr::Instance().curWindowScaleY, height);
  const Vec2 corner = ToolMgr::ScreenToUI({1080.0f, 1920.0f});
  EXPECT_FLOAT_EQ(corner.x, 375.0f);
  EXPECT_FLOAT_EQ(corner.y, height * 0.5f);
  // Taken when ToolMgr was made; a later resize does not change it.
  g->SetScreen({1000, 1000});
  EXPECT_FLOAT_EQ(ToolMgr::Instance().curWindowScaleY, height);
}

TEST_F(ToolMgrTest, GetRotPosTurnsInTheChosenPlane) {
  // Sine and cosine of a right angle leave tiny remainders in float, so exact comparison would
  // fail.
  const auto near = [](Vec3 a, Vec3 b) {
    return std::abs(a.x - b.x) < 1e-5f && std::abs(a.y - b.y) < 1e-5f && std::abs(a.z - b.z) < 1e-5f;
  };
  // With false the point turns in the XY plane and keeps z, with true it turns in XZ and keeps y.
  // In the last case the offset (1, 0) turned by -90 becomes (0, -1), so x is 1 and z is 2, while
  // y stays 4 although the pivot's is 0.
  EXPECT_TRUE(near(ToolMgr::GetRotPos({1, 0, 5}, {0, 0, 0}, 90.0f, false), {0, 1, 5}));
  EXPECT_TRUE(near(ToolMgr::GetRotPos({1, 7, 0}, {0, 0, 0}, 90.0f, true), {0, 7, 1}));
  EXPECT_TRUE(near(ToolMgr::GetRotPos({2, 1, 3}, {1, 1, 3}, 180.0f, false), {0, 1, 3}));
  EXPECT_TRUE(near(ToolMgr::GetRotPos({2, 4, 3}, {1, 0, 3}, -90.0f, true), {1, 4, 2}));
}

TEST_F(ToolMgrTest, DelayCallBackFiresOnceAfterTheGameTimePassed) {
  int calls = 0;
  ToolMgr::DelayCallBack([&calls] { ++calls; }, 1.0f);
  EXPECT_EQ(calls, 0);
  // Moving the wall clock is not game time.
  clock->MoveWall(100.0);
  // The frames add up to 0.9 s after the second one, still short of the delay, and to 1.1 s after
  // the third, when the call fires.
  g->Frame(0.5);
  EXPECT_EQ(calls, 0);
  g->Frame(0.4);
  EXPECT_EQ(calls, 0);
  g->Frame(0.2);
  EXPECT_EQ(calls, 1);
  g->Frame(5.0);
  EXPECT_EQ(calls, 1);
}

TEST_F(ToolMgrTest, DelayCallBackWithoutACallbackOrDelay) {
  // An empty callback must be accepted and must not fail when its delay ends.
  ToolMgr::DelayCallBack(nullptr, 0.1f);
  int calls = 0;
  ToolMgr::DelayCallBack([&calls] { ++calls; }, 0.0f);
  EXPECT_EQ(calls, 0);  // even no delay waits for the next frame
  g->Frame(1.0 / 60);
  // One second also runs out the 0.1 s delay of the empty callback, so no routine may be left over
  // at the end.
  g->Frame(1.0);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(g->Routines().Count(), 0u);
}

}  // namespace
}  // namespace game
