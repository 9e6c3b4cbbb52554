#pragma once
// A started game on the shipped tables and templates, in the main state:
// the main window and the currency bar open, as a player first sees them.
#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include "engine/ui/UIRoot.h"
#include "game/boot/Launch.h"
#include "game/core/Game.h"
#include "game/scene/TopDataWindow.h"
#include "game/ui/WindowMgr.h"
#include "tests/support/TestGame.h"

namespace game::scene_test {

class MainScreenTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  void SetUp() override {
    g = test::MakeGame(dir.Path());
    Launch::Instance();
    g->Frame(0.0);
    ASSERT_TRUE(Launch::Instance().Started());
    ASSERT_TRUE(WindowMgr::Instance().IsOpen<TopDataWindow>());
  }

  void Frames(int n, double dt = kFrame) {
    for (int i = 0; i < n; ++i) g->Frame(dt);
  }
  static TopDataWindow& Bar() { return WindowMgr::Instance().GetWindow<TopDataWindow>(); }
  // A node of the currency bar by its path below the window's instance.
  static engine::Node* BarNode(std::string_view path) {
    engine::Node* node = Bar().Root() ? Bar().Root()->Find(path) : nullptr;
    EXPECT_NE(node, nullptr) << path;
    return node;
  }
  engine::Node* SystemLayer() { return g->Ui().Layer(engine::ui::UILayer::System); }

  test::TempDir dir;
  std::unique_ptr<Game> g;
};

}  // namespace game::scene_test
