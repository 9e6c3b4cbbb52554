// A window class reached by Instance(), the loading window's messages, and
// the game's interface root refusing a second one.
#include <memory>

#include <gtest/gtest.h>

#include "engine/ui/UIRoot.h"
#include "game/core/Send.h"
#include "game/ui/LoadingWindow.h"
#include "game/ui/MsgTipWindow.h"
#include "tests/support/TestGame.h"

namespace game {
namespace {

// Two games are alive at once in the inner block. Instance() answers from the game made last, and
// once that one is destroyed it answers from the first game again, with the same window object as
// before.
TEST(BaseWindowWrapper, InstanceIsTheOneWindowOfItsNameInEachGame) {
  test::TempDir d1;
  test::TempDir d2;
  auto first = test::MakeGame(d1.Path());
  // Registering has to come before the opening by name. An unknown name would be made as a plain
  // BaseWindow, and asking for its class afterwards stops the program.
  WindowMgr::Instance().RegisterWindow<LoadingWindow>();
  // Opened by name first, as the state switch does.
  WindowMgr::Instance().OpenWindow("LoadingWindow");
  LoadingWindow& inFirst = LoadingWindow::Instance();
  EXPECT_EQ(static_cast<BaseWindow*>(&inFirst), WindowMgr::Instance().GetWindow("LoadingWindow"));
  EXPECT_TRUE(inFirst.HasOpen());
  EXPECT_EQ(&MsgTipWindow::Instance(), &WindowMgr::Instance().GetWindow<MsgTipWindow>());
  {
    auto second = test::MakeGame(d2.Path());
    LoadingWindow& inSecond = LoadingWindow::Instance();
    EXPECT_NE(&inSecond, &inFirst);
    // The first game's loading window is still open here, so a closed one shows that open state is
    // not shared between games.
    EXPECT_FALSE(inSecond.HasOpen());
  }
  EXPECT_EQ(&LoadingWindow::Instance(), &inFirst);
}

// The count goes 0, 1, 0, 1 over open, close and reopen, so a listener left behind by the close
// would show as 2 at the end.
TEST(LoadingWindow, ListensForProgressOnlyWhileOpen) {
  test::TempDir d;
  auto g = test::MakeGame(d.Path());
  WindowMgr& windows = WindowMgr::Instance();
  LoadingWindow& loading = LoadingWindow::Instance();
  EXPECT_EQ(loading.Listening(), 0u);
  windows.OpenWindow<LoadingWindow>();
  EXPECT_EQ(loading.Listening(), 1u);
  // No expectation follows: the step passes if the open window takes a progress message with an
  // empty payload without failing.
  Send::SendMsg(SendType::LoadingProgress, {});
  windows.CloseWindow<LoadingWindow>();
  EXPECT_EQ(loading.Listening(), 0u);
  windows.OpenWindow<LoadingWindow>();
  EXPECT_EQ(loading.Listening(), 1u);
  // Its template is found: nothing said about a missing one.
  EXPECT_NE(loading.Root(), nullptr);
  EXPECT_EQ(g->Log().Count("Failed UIPrb_Local"), 0u);
}

TEST(GameInterfaceRoot, ASecondRootInTheGamesSceneGoesAndTellsTheGamesLog) {
  test::TempDir d;
  auto g = test::MakeGame(d.Path());
  engine::ui::UIRoot* first = &g->Ui();
  g->Scene().CreateNode("UIRootTwoD")->AddComponent<engine::ui::UIRoot>();
  g->Frame(1.0 / 60.0);
  EXPECT_EQ(g->Log().Count(" UIRoot2D Already Awaked !!! "), 1u);
  int roots = 0;
  // Looks at the direct children of the scene root, where CreateNode is expected to have put the
  // second root.
  for (const auto& node : g->Scene().Root().Children()) roots += node->GetComponent<engine::ui::UIRoot>() ? 1 : 0;
  EXPECT_EQ(roots, 1);
  EXPECT_EQ(g->Scene().FindComponent<engine::ui::UIRoot>(), first);
}

}  // namespace
}  // namespace game
