#pragma once
// A started game on the shipped tables and templates, in the main state:
// the main window and the currency bar open, as a player first sees them.
#include <gtest/gtest.h>

#include <string_view>

#include "engine/ui/UIRoot.h"
#include "game/core/Game.h"
#include "game/scene/TopDataWindow.h"
#include "game/ui/WindowMgr.h"
#include "tests/support/TestGame.h"

namespace game::scene_test {

class MainScreenTest : public test::StartedGameTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartedGameTest::SetUp());
    ASSERT_TRUE(WindowMgr::Instance().IsOpen<TopDataWindow>());
  }

  static TopDataWindow& Bar() { return WindowMgr::Instance().GetWindow<TopDataWindow>(); }
  // A node of the currency bar by its path below the window's instance.
  static engine::Node* BarNode(std::string_view path) {
    engine::Node* node = Bar().Root() ? Bar().Root()->Find(path) : nullptr;
    EXPECT_NE(node, nullptr) << path;
    return node;
  }
  engine::Node* SystemLayer() { return g->Ui().Layer(engine::ui::UILayer::System); }
};

}  // namespace game::scene_test
