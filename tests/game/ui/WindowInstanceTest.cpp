// Windows with templates: instances on their layers, animations on real
// time, masks and the tap-beside catcher. Fixture templates: tests/fixtures/ui.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIRoot.h"
#include "game/core/SettingsMgr.h"
#include "game/ui/WindowMgr.h"
#include "tests/support/TestGame.h"

namespace game {
namespace {

using engine::ui::UILayer;

template <const char* kName>
struct FixtureWindow : BaseWindow {
  static constexpr const char* kWindowName = kName;
  FixtureWindow() : BaseWindow(kName) {}
  void InitCtrl() override { hooks.push_back("InitCtrl"); }
  void OnOpen() override { hooks.push_back("OnOpen"); }
  void OnClose() override {
    hooks.push_back("OnClose");
    BaseWindow::OnClose();
  }
  void CloseWindow() override {
    hooks.push_back("CloseWindow");
    BaseWindow::CloseWindow();
  }
  void Update(double dt) override { ticked += dt; }
  std::vector<std::string> hooks;
  double ticked = 0.0;
};

constexpr char kPop[] = "PopWindow";
constexpr char kPlainModal[] = "PlainModal";
constexpr char kSlide[] = "SlideWindow";
constexpr char kFade[] = "FadeWindow";
constexpr char kCustom[] = "CustomWindow";
constexpr char kNoInfo[] = "NoInfoWindow";
constexpr char kMissing[] = "MissingWindow";
using PopWindow = FixtureWindow<kPop>;
using PlainModal = FixtureWindow<kPlainModal>;
using SlideWindow = FixtureWindow<kSlide>;
using FadeWindow = FixtureWindow<kFade>;
using CustomWindow = FixtureWindow<kCustom>;
using NoInfoWindow = FixtureWindow<kNoInfo>;
using MissingWindow = FixtureWindow<kMissing>;

class WindowInstanceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::TestGameOptions options;
    options.dataDir = test::Fixture("ui");
    game_ = test::MakeGame(dir_.Path(), options);
  }
  void Run(double seconds, double step = 0.05) {
    for (double t = 0.0; t < seconds - 1e-9; t += step) game_->Frame(step);
  }
  engine::Node* Layer(UILayer layer) { return game_->Ui().Layer(layer); }
  static float Alpha(BaseWindow& w) { return w.Root()->GetComponent<engine::ui::CanvasGroup>()->GetAlpha(); }

  test::TempDir dir_;
  std::unique_ptr<Game> game_;
};

TEST_F(WindowInstanceTest, InstanceIsNamedHiddenAndOnItsLayerKeepingLayout) {
  WindowMgr& windows = WindowMgr::Instance();
  struct Case {
    BaseWindow* window;
    UILayer layer;
  };
  const Case cases[] = {
      {&windows.GetWindow<PopWindow>(), UILayer::Modal},
      {&windows.GetWindow<SlideWindow>(), UILayer::Tips},
      {&windows.GetWindow<FadeWindow>(), UILayer::System},
      {&windows.GetWindow<CustomWindow>(), UILayer::Normal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window->Name());
    engine::Node* root = c.window->Root();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Name(), "Win_" + c.window->Name());
    EXPECT_EQ(root->Parent(), Layer(c.layer));
    EXPECT_FALSE(root->ActiveSelf());
    EXPECT_NE(root->GetComponent<engine::ui::CanvasGroup>(), nullptr);
  }
  EXPECT_EQ(windows.GetWindow<SlideWindow>().Root()->LocalPosition(), glm::vec3(5, 6, 0));
  EXPECT_EQ(windows.GetWindow<SlideWindow>().Group(), 3);
  EXPECT_EQ(windows.GetWindow<PopWindow>().hooks, std::vector<std::string>{"InitCtrl"});
  EXPECT_EQ(game_->Log().Count(engine::LogLevel::Error), 0u);
}

TEST_F(WindowInstanceTest, MissingTemplateOrSettingsLeaveBookkeepingOnly) {
  WindowMgr& windows = WindowMgr::Instance();
  MissingWindow& missing = windows.OpenWindow<MissingWindow>();
  EXPECT_EQ(missing.Root(), nullptr);
  EXPECT_EQ(game_->Log().Count("Failed UIPrb_Local from ui/Win_MissingWindow"), 1u);
  EXPECT_EQ(game_->Log().Count("无法获得窗口MissingWindow资源！"), 1u);
  EXPECT_TRUE(windows.IsOpen<MissingWindow>());
  EXPECT_EQ(missing.hooks, std::vector<std::string>{"OnOpen"});

  NoInfoWindow& noInfo = windows.GetWindow<NoInfoWindow>();
  EXPECT_EQ(noInfo.Root(), nullptr);
  EXPECT_EQ(game_->Log().Count("预制上没有挂对应的脚本:NoInfoWindow"), 1u);
}

// A Scale close stays on screen for animTime (real time), then the window
// is hidden and its mask freed; OnClose comes at the end, not before.
TEST_F(WindowInstanceTest, ScaleCloseStaysVisibleUntilAnimTime) {
  WindowMgr& windows = WindowMgr::Instance();
  PopWindow& pop = windows.OpenWindow<PopWindow>();
  EXPECT_TRUE(pop.Root()->ActiveSelf());
  EXPECT_EQ(pop.Root()->LocalPosition(), glm::vec3(0, 40, 0));
  EXPECT_EQ(pop.hooks.back(), "InitCtrl");  // OnOpen waits for the growth
  Run(0.35);
  EXPECT_EQ(pop.hooks.back(), "OnOpen");
  EXPECT_FLOAT_EQ(pop.Root()->LocalScale().x, 1.0f);
  ASSERT_NE(pop.Mask(), nullptr);
  MaskItemView* mask = pop.Mask();

  windows.CloseWindow<PopWindow>();
  EXPECT_FALSE(windows.IsOpen<PopWindow>());
  Run(0.2);
  EXPECT_TRUE(pop.Root()->ActiveSelf());
  EXPECT_LT(pop.Root()->LocalScale().x, 1.0f);
  EXPECT_EQ(mask->State(), UIMaskState::Use);
  Run(0.15);
  EXPECT_FALSE(pop.Root()->ActiveSelf());
  EXPECT_EQ(pop.hooks.back(), "OnClose");
  EXPECT_EQ(mask->State(), UIMaskState::None);
  EXPECT_FALSE(mask->ItemGO()->ActiveSelf());
  EXPECT_EQ(pop.Mask(), nullptr);
}

TEST_F(WindowInstanceTest, ReopeningDuringACloseStopsItAndResets) {
  WindowMgr& windows = WindowMgr::Instance();
  PopWindow& pop = windows.OpenWindow<PopWindow>();
  Run(0.4);
  windows.CloseWindow<PopWindow>();
  Run(0.1);
  pop.Root()->SetLocalPosition({9, 9, 0});
  windows.OpenWindow<PopWindow>();
  EXPECT_EQ(pop.Root()->LocalPosition(), glm::vec3(0, 40, 0));
  Run(0.5);
  EXPECT_TRUE(pop.Root()->ActiveSelf());  // the stopped close never hid it
  EXPECT_FLOAT_EQ(pop.Root()->LocalScale().x, 1.0f);
  EXPECT_EQ(std::count(pop.hooks.begin(), pop.hooks.end(), "OnClose"), 0);
  EXPECT_EQ(std::count(pop.hooks.begin(), pop.hooks.end(), "OnOpen"), 2);
  ASSERT_NE(pop.Mask(), nullptr);
  EXPECT_EQ(pop.Mask()->State(), UIMaskState::Use);
}

TEST_F(WindowInstanceTest, TwoModalsGetTwoMasksAndTheFreedOneIsReused) {
  WindowMgr& windows = WindowMgr::Instance();
  PlainModal& plain = windows.OpenWindow<PlainModal>();
  PopWindow& pop = windows.OpenWindow<PopWindow>();
  ASSERT_NE(plain.Mask(), nullptr);
  ASSERT_NE(pop.Mask(), nullptr);
  EXPECT_NE(plain.Mask(), pop.Mask());
  EXPECT_EQ(windows.MaskItemViewList().size(), 2u);
  // Each mask lies directly behind its window.
  for (BaseWindow* w : {static_cast<BaseWindow*>(&plain), static_cast<BaseWindow*>(&pop)}) {
    engine::Node* item = w->Mask()->ItemGO();
    EXPECT_EQ(item->Name(), "Mask");
    EXPECT_EQ(item->Parent(), w->Root()->Parent());
    EXPECT_EQ(item->SiblingIndex() + 1, w->Root()->SiblingIndex());
  }
  MaskItemView* freed = plain.Mask();
  windows.CloseWindow<PlainModal>();
  EXPECT_EQ(freed->State(), UIMaskState::None);
  windows.OpenWindow<PlainModal>();
  EXPECT_EQ(plain.Mask(), freed);
  EXPECT_EQ(windows.MaskItemViewList().size(), 2u);
  EXPECT_EQ(freed->ItemGO()->SiblingIndex() + 1, plain.Root()->SiblingIndex());
}

TEST_F(WindowInstanceTest, EmptyCloseIsTheFirstChildAndCallsTheWindowsCloseWindow) {
  WindowMgr& windows = WindowMgr::Instance();
  PopWindow& pop = windows.OpenWindow<PopWindow>();
  engine::Node* catcher = pop.Root()->Children().front().get();
  EXPECT_EQ(catcher->Name(), "EmptyClose");
  EXPECT_EQ(windows.GetWindow<PlainModal>().Root()->Find("EmptyClose"), nullptr);
  ASSERT_TRUE(catcher->GetComponent<engine::ui::Button>()->Press());
  EXPECT_EQ(pop.hooks.back(), "CloseWindow");
  EXPECT_FALSE(windows.IsOpen<PopWindow>());
}

TEST_F(WindowInstanceTest, PositionAlphaAndCustomAnimations) {
  WindowMgr& windows = WindowMgr::Instance();
  SlideWindow& slide = windows.OpenWindow<SlideWindow>();
  EXPECT_EQ(slide.Root()->LocalPosition(), glm::vec3(0, -300, 0));
  Run(0.25);
  const float midway = slide.Root()->LocalPosition().y;
  EXPECT_GT(midway, -300.0f);
  EXPECT_LT(midway, 100.0f);
  Run(0.3);
  EXPECT_EQ(slide.Root()->LocalPosition(), glm::vec3(0, 100, 0));
  EXPECT_EQ(slide.hooks.back(), "OnOpen");

  // Same group: the fade replaces the slide, which shrinks and fades out.
  FadeWindow& fade = windows.OpenWindow<FadeWindow>();
  EXPECT_EQ(windows.OpenList(), std::vector<std::string>{"FadeWindow"});
  EXPECT_FLOAT_EQ(Alpha(fade), 0.0f);
  Run(0.15);
  EXPECT_GT(Alpha(fade), 0.0f);
  EXPECT_LT(Alpha(slide), 1.0f);
  Run(0.4);
  EXPECT_FLOAT_EQ(Alpha(fade), 1.0f);
  EXPECT_FALSE(slide.Root()->ActiveSelf());
  EXPECT_FLOAT_EQ(slide.Root()->LocalScale().x, 0.0f);

  CustomWindow& custom = windows.OpenWindow<CustomWindow>();
  EXPECT_EQ(custom.hooks.back(), "OnOpen");
  windows.CloseWindow<CustomWindow>();
  EXPECT_EQ(custom.hooks.back(), "OnClose");
  EXPECT_FALSE(custom.Root()->ActiveSelf());
  EXPECT_EQ(game_->Log().Count("未实现"), 2u);
}

// Reduced motion: whatever its animations, a window is open in its place,
// full size and opaque the moment it opens (OnOpen already run), and
// hidden with its mask freed the moment it closes.
TEST_F(WindowInstanceTest, ReducedMotionOpensAndClosesAtOnce) {
  SettingsMgr::Instance().SetReducedMotion(true);
  WindowMgr& windows = WindowMgr::Instance();
  struct Case {
    BaseWindow* window;
    const std::vector<std::string>* hooks;
    glm::vec3 openPos;
  };
  PopWindow& pop = windows.GetWindow<PopWindow>();
  SlideWindow& slide = windows.GetWindow<SlideWindow>();
  FadeWindow& fade = windows.GetWindow<FadeWindow>();
  const Case cases[] = {
      {&pop, &pop.hooks, {0, 40, 0}}, {&slide, &slide.hooks, {0, 100, 0}}, {&fade, &fade.hooks, fade.Info().openPos}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window->Name());
    windows.OpenWindow(c.window->Name());
    EXPECT_FALSE(c.window->Animating());
    EXPECT_EQ(c.hooks->back(), "OnOpen");
    EXPECT_EQ(c.window->Root()->LocalPosition(), c.openPos);
    EXPECT_EQ(c.window->Root()->LocalScale(), glm::vec3(1.0f));
    EXPECT_FLOAT_EQ(Alpha(*c.window), 1.0f);
    MaskItemView* mask = c.window->Mask();
    EXPECT_EQ(mask != nullptr, c.window->Info().mask);
    windows.CloseWindow(c.window->Name());
    EXPECT_FALSE(c.window->Animating());
    EXPECT_EQ(c.hooks->back(), "OnClose");
    EXPECT_FALSE(c.window->Root()->ActiveSelf());
    if (mask) {
      EXPECT_EQ(mask->State(), UIMaskState::None);
    }
  }
}

TEST_F(WindowInstanceTest, OpenWindowsGetTheirFrameHook) {
  WindowMgr& windows = WindowMgr::Instance();
  PopWindow& pop = windows.OpenWindow<PopWindow>();
  PlainModal& plain = windows.GetWindow<PlainModal>();
  Run(0.5);
  EXPECT_NEAR(pop.ticked, 0.5, 1e-9);
  EXPECT_EQ(plain.ticked, 0.0);
  windows.CloseWindow<PopWindow>();
  Run(0.5);
  EXPECT_NEAR(pop.ticked, 0.5, 1e-9);
}

}  // namespace
}  // namespace game
