// The tall-screen shift: reading the system version, classifying the screen,
// and moving an element only on an older phone system with a notched screen.
#include <memory>
#include <optional>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "game/ui/SafeAdapt.h"
#include "game/ui/WindowMgr.h"
#include "tests/support/TestGame.h"

namespace game {
namespace {

constexpr std::string_view kOldAndroid = "Android OS 8.1.0 / API-27 (OPM1.171019.011/V10.0.3.0)";
constexpr std::string_view kNewAndroid = "Android OS 9 / API-28 (PKQ1.180904.001/V10.2.2.0)";
constexpr std::string_view kLinux = "Linux 6.1.0-13-amd64 x86_64";
constexpr glm::vec2 kTall{1080.0f, 2340.0f};

TEST(SafeAdaptVersion, ThreeCharactersAfterTheFirstDashOrNone) {
  struct Case {
    std::string_view os;
    int want;
  };
  const Case cases[] = {
      {kOldAndroid, 27},
      {"API-28", 28},           // fewer than three characters left
      {"API-9", 9},
      {"a-27 b-30", 27},        // the first dash counts
      {"a-27-b", -1},           // "27-"
      {kLinux, -1},             // "13-": a desktop kernel's release
      {"Windows 10  (10.0.19045) 64bit", -1},  // no dash
      {"garbage", -1},
      {"x-abc", -1},
      {"x-", -1},
      {"x- 5)", -1},
      {"API--12", -1},          // no version is negative
      {"", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(SafeAdapt::ReadSdkVersion(c.os), c.want) << c.os;
}

TEST(SafeAdaptDevice, ByTheScreensShapeOnAnOlderPhoneSystemOnly) {
  struct Case {
    std::string_view os;
    glm::vec2 screen;
    std::optional<Device> want;
  };
  const Case cases[] = {
      {kOldAndroid, kTall, Device::PhoneX},
      {kOldAndroid, {1000.0f, 2000.0f}, Device::PhoneX},  // r = 0.5
      {kOldAndroid, {1080.0f, 1920.0f}, Device::Phone},
      {kOldAndroid, {700.0f, 1000.0f}, Device::Phone},    // r = 0.7
      {kOldAndroid, {1536.0f, 2048.0f}, Device::Ipad},
      {kNewAndroid, kTall, std::nullopt},                 // draws clear of the notch itself
      {"Android OS 7.0 / API-24", kTall, Device::PhoneX},
      {"Android OS unknown", kTall, std::nullopt},         // no version to read
      {"iPhone OS 12.1", kTall, std::nullopt},
      {kLinux, kTall, std::nullopt},                      // a desktop: never
      {"Linux 5.10-25", kTall, std::nullopt},             // even with a number there
      {"", kTall, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SafeAdapt::AdaptDevice(c.os, c.screen), c.want) << c.os << " " << c.screen.x << "x" << c.screen.y;
  }
}

class SafeAdaptTest : public ::testing::Test {
 protected:
  void SetUp() override { game_ = test::MakeGame(dir_.Path()); }
  // Hidden, so that the component reads this machine's system only when
  // the test shows it: each test adapts it for a system of its own first.
  engine::Node* Element(bool withRect) {
    engine::Node* node = game_->Scene().CreateNode("Top");
    node->SetActive(false);
    if (withRect) engine::ui::RectTransform::Of(node)->SetAnchoredPosition({0.0f, -50.0f});
    return node;
  }
  std::size_t Logged() const { return game_->Log().Count("RectTransfrom is null!"); }

  test::TempDir dir_;
  std::unique_ptr<Game> game_;
};

TEST_F(SafeAdaptTest, ANotchedOldPhoneMovesTheElementOnce) {
  engine::Node* node = Element(true);
  auto* adapt = node->AddComponent<SafeAdapt>();
  adapt->Adapt(kOldAndroid, kTall);
  adapt->Adapt(kOldAndroid, kTall);
  node->SetActive(true);  // shown, hidden, shown again: not moved again
  node->SetActive(false);
  node->SetActive(true);
  EXPECT_TRUE(adapt->Shifted());
  EXPECT_EQ(adapt->_sdkVersion, 27);
  EXPECT_EQ(adapt->device, Device::PhoneX);
  EXPECT_EQ(engine::ui::RectTransform::Of(node)->AnchoredPosition(), glm::vec2(0.0f, -50.0f + SafeAdapt::kDefaultMoveY));
  EXPECT_EQ(Logged(), 0u);
}

TEST_F(SafeAdaptTest, WithoutARectangleItSaysSoWhereAShiftWouldBeWeighed) {
  struct Case {
    std::string_view os;
    glm::vec2 screen;
    std::size_t logged;
  };
  const Case cases[] = {
      {kOldAndroid, kTall, 1},
      {kOldAndroid, {1080.0f, 1920.0f}, 1},  // a plain phone is weighed too
      {kNewAndroid, kTall, 0},
      {kLinux, kTall, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.os);
    const std::size_t before = Logged();
    engine::Node* node = Element(false);
    auto* adapt = node->AddComponent<SafeAdapt>();
    adapt->Adapt(c.os, c.screen);
    EXPECT_EQ(Logged() - before, c.logged);
    EXPECT_FALSE(adapt->Shifted());
    EXPECT_EQ(node->GetComponent<engine::ui::RectTransform>(), nullptr);
  }
}

TEST_F(SafeAdaptTest, FromATemplateWithItsAuthoredMoveAndNoShiftOnThisDesktop) {
  game_.reset();
  test::TestGameOptions options;
  options.dataDir = test::Fixture("ui");
  game_ = test::MakeGame(dir_.Path(), options);
  game_->SetScreen({1080, 2340});
  BaseWindow* window = WindowMgr::Instance().GetWindow("NotchWindow");
  ASSERT_NE(window, nullptr);
  ASSERT_NE(window->Root(), nullptr);
  WindowMgr::Instance().OpenWindow("NotchWindow");
  engine::Node* top = window->Root()->Find("Top");
  auto* adapt = top->GetComponent<SafeAdapt>();
  ASSERT_NE(adapt, nullptr);
  EXPECT_FLOAT_EQ(adapt->AdaptMoveY, -120.0f);
  ASSERT_TRUE(SafeAdapt::IsDesktop(SafeAdapt::SystemDescription())) << SafeAdapt::SystemDescription();
  EXPECT_FALSE(adapt->Shifted());
  EXPECT_EQ(engine::ui::RectTransform::Of(top)->AnchoredPosition(), glm::vec2(0.0f, -50.0f));
}

}  // namespace
}  // namespace game
