// The rating question on its shipped template: each of its two buttons
// closes it, and only yes asks the platform for a rating.
#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include "engine/ui/Button.h"
#include "game/boot/Launch.h"
#include "game/features/RateMgr.h"
#include "game/features/RateWindow.h"
#include "game/ui/WindowMgr.h"
#include "tests/support/TestGame.h"

namespace game {
namespace {

TEST(RateWindowTest, EachButtonClosesAndOnlyYesAsksForARating) {
  struct Case {
    std::string_view button;
    int requests;
  };
  const Case cases[] = {{RateWindow::btnYes, 1}, {RateWindow::btnNo, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    test::TempDir dir;
    std::unique_ptr<Game> g = test::MakeGame(dir.Path());
    Launch::Instance();
    g->Frame(0.0);
    ASSERT_TRUE(Launch::Instance().Started());
    RateMgr::Instance().ShowRateWindow(1, 15);
    WindowMgr& windows = WindowMgr::Instance();
    ASSERT_TRUE(windows.IsOpen<RateWindow>());
    engine::Node* root = windows.GetWindow<RateWindow>().Root();
    ASSERT_NE(root, nullptr) << "the window has its template";
    engine::Node* node = root->Find(c.button);
    auto* button = node ? node->GetComponent<engine::ui::Button>() : nullptr;
    ASSERT_NE(button, nullptr);
    button->Press();
    EXPECT_FALSE(windows.IsOpen<RateWindow>());
    EXPECT_EQ(RateMgr::Instance().RequestCount(), c.requests);
  }
}

}  // namespace
}  // namespace game
