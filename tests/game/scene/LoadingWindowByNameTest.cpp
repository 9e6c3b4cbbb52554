// The Loading state opens its window by name: once the main screen's classes
// are registered, that name is the LoadingWindow class, listening while open.
#include <memory>

#include <gtest/gtest.h>

#include "game/scene/MainScreen.h"
#include "game/ui/LoadingWindow.h"
#include "tests/support/TestGame.h"

namespace game {
namespace {

TEST(MainScreenRegistry, LoadingWindowByNameIsItsClass) {
  test::TempDir d;
  auto g = test::MakeGame(d.Path());
  RegisterMainScreen();
  WindowMgr& windows = WindowMgr::Instance();
  windows.OpenWindow("LoadingWindow");
  auto* loading = dynamic_cast<LoadingWindow*>(windows.GetWindow("LoadingWindow"));
  ASSERT_NE(loading, nullptr);
  EXPECT_EQ(loading->Listening(), 1u);
  EXPECT_EQ(windows.OpenList(), std::vector<std::string>{"LoadingWindow"});
}

}  // namespace
}  // namespace game
