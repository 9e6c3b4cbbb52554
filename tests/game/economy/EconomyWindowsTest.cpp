// The prestige window and the new-world window on the shipped templates:
// their texts, their points and what their buttons do.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Send.h"
#include "game/economy/EconomyActions.h"
#include "game/economy/FactoryInfo.h"
#include "game/economy/FactoryMgr.h"
#include "game/economy/FloorInfo.h"
#include "game/economy/NewWorldWindow.h"
#include "game/economy/ResetFloorWindow.h"
#include "game/services/AdManager.h"
#include "game/services/AdNetwork.h"
#include "game/services/AdsHandler.h"
#include "game/ui/MsgTipWindow.h"
#include "game/ui/WindowMgr.h"
#include "tests/support/TestGame.h"

namespace game {
namespace {

class EconomyWindowsTest : public test::StartedGameTest {
 protected:
  static WindowMgr& Windows() { return WindowMgr::Instance(); }
  static FactoryMgr& Factories() { return FactoryMgr::Instance(); }
  static FloorInfo& TopFloor(std::int32_t floorId, std::int32_t prestige) {
    FloorInfo* floor = Factories().GetCurrentFactory()->GetFloorInfoFromID(floorId);
    EXPECT_NE(floor, nullptr);
    floor->SetPrestigeLv(prestige);
    floor->SetLevel(25);
    floor->State = FloorState::Unlock;
    floor->RefreshData();
    return *floor;
  }
  template <class W>
  static engine::Node* At(std::string_view path) {
    engine::Node* root = Windows().GetWindow<W>().Root();
    engine::Node* node = root ? root->Find(path) : nullptr;
    EXPECT_NE(node, nullptr) << path;
    return node;
  }
  template <class W>
  static std::string TextAt(std::string_view path) {
    engine::Node* node = At<W>(path);
    auto* text = node ? node->GetComponent<engine::ui::Text>() : nullptr;
    return text ? text->Value() : "<no text>";
  }
  template <class W>
  static void Press(std::string_view path) {
    engine::Node* node = At<W>(path);
    if (auto* button = node ? node->GetComponent<engine::ui::Button>() : nullptr) button->Press();
  }
  void AdsReady() {
    AdsHandler::UseNetwork(std::make_unique<LocalAdNetwork>(*LocalAdOptions::ForMode("ready")));
    AdManager::Instance().Init();
    Frames(3, 0.5);
    ASSERT_TRUE(AdManager::Instance().IsRewardADReady());
  }
  // Every floor of the first `count` factories of the world open.
  static void Complete(std::int32_t count) {
    for (std::int32_t id = 1; id <= count; ++id) Factories().GetFacotryInfoFromID(id)->UnlockAll();
  }
};

TEST_F(EconomyWindowsTest, PrestigeWindowNamesTheStageAfter) {
  struct Case {
    std::int32_t prestige;
    const char* cur;
    const char* next;
    const char* profit;
    const char* icon;
  };
  const Case cases[] = {
      {0, "Stage 0 - MAX", "Stage 1", "Profit + 100%", "ranking1"},
      {1, "Stage 1 - MAX", "Stage 2", "Profit + 300%", "ranking2"},
      {2, "Stage 2 - MAX", "Stage 3", "Profit + 700%", "ranking3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prestige);
    ResetFloorWindow::Open(&TopFloor(5, c.prestige));
    ASSERT_TRUE(Windows().IsOpen<ResetFloorWindow>());
    EXPECT_EQ(TextAt<ResetFloorWindow>(ResetFloorWindow::txtCurStage), c.cur);
    EXPECT_EQ(TextAt<ResetFloorWindow>(ResetFloorWindow::txtNextStage), c.next);
    EXPECT_EQ(TextAt<ResetFloorWindow>(ResetFloorWindow::txtProfit), c.profit);
    EXPECT_EQ(At<ResetFloorWindow>(ResetFloorWindow::imgIcon)->GetComponent<engine::ui::Image>()->Sprite(), c.icon);
    Press<ResetFloorWindow>(ResetFloorWindow::btnClose);
    Frames(30, 1.0 / 60.0);
    EXPECT_FALSE(Windows().IsOpen<ResetFloorWindow>());
  }
}

TEST_F(EconomyWindowsTest, PrestigeConfirmWaitsForTheVideoThenCloses) {
  AdsReady();
  FloorInfo& floor = TopFloor(1, 0);
  ResetFloorWindow::Open(&floor);
  Press<ResetFloorWindow>(ResetFloorWindow::btnReset);
  EXPECT_EQ(floor.PrestigeLv(), 0);  // nothing before the video paid
  EXPECT_TRUE(Windows().IsOpen<ResetFloorWindow>());
  Frames(4, 0.5);
  EXPECT_EQ(floor.PrestigeLv(), 1);
  EXPECT_EQ(floor.Level(), 1);
  EXPECT_FALSE(Windows().IsOpen<ResetFloorWindow>());
}

TEST_F(EconomyWindowsTest, PrestigeConfirmWithoutAVideoSaysSoAndStays) {
  AdsHandler::UseNetwork(std::make_unique<NullAdNetwork>());
  AdManager::Instance().Init();
  FloorInfo& floor = TopFloor(1, 0);
  ResetFloorWindow::Open(&floor);
  Press<ResetFloorWindow>(ResetFloorWindow::btnReset);
  Frames(4, 0.5);
  EXPECT_EQ(MsgTipWindow::LastShown(), "Please wait, AD not ready");
  EXPECT_EQ(floor.PrestigeLv(), 0);
  EXPECT_TRUE(Windows().IsOpen<ResetFloorWindow>());
}

TEST_F(EconomyWindowsTest, NewWorldWindowTicksCompleteFactoriesAndWaitsForAll) {
  Complete(3);
  NewWorldWindow& window = Windows().OpenWindow<NewWorldWindow>();
  EXPECT_EQ(window.PointCount(), 5);
  ASSERT_EQ(window.Points().size(), 5u);
  int ticks = 0;
  for (const NewWorldPoint& point : window.Points()) {
    ASSERT_NE(point.Node(), nullptr);
    EXPECT_TRUE(point.Node()->ActiveSelf());
    EXPECT_EQ(point.Node()->Parent(), At<NewWorldWindow>("Root/TopBG/point"));
    ticks += point.Node()->Find("yes")->ActiveSelf() ? 1 : 0;
  }
  EXPECT_EQ(ticks, 3);
  // The next world by its own name, not the first portal's.
  EXPECT_EQ(TextAt<NewWorldWindow>(NewWorldWindow::txtDesc), "COMPLETE 5 FACTORIES\nTO ENTER\nBUTTERCUP DAIRY!");
  EXPECT_TRUE(At<NewWorldWindow>(NewWorldWindow::imgUnActive)->ActiveSelf());
  Press<NewWorldWindow>(NewWorldWindow::btnEnter);
  EXPECT_EQ(Factories().CurWorldID(), 100);
  EXPECT_TRUE(Windows().IsOpen<NewWorldWindow>());

  Complete(5);
  Send::SendMsg(SendType::RefreshNewWorld);
  EXPECT_FALSE(At<NewWorldWindow>(NewWorldWindow::imgUnActive)->ActiveSelf());
  Press<NewWorldWindow>(NewWorldWindow::btnEnter);
  EXPECT_EQ(Factories().CurWorldID(), 101);
  EXPECT_FALSE(Windows().IsOpen<NewWorldWindow>());
}

TEST_F(EconomyWindowsTest, NewWorldWindowNamesEachWorldAfterTheCurrent) {
  Complete(5);
  Windows().OpenWindow<NewWorldWindow>().OnEnterClick();
  ASSERT_EQ(Factories().CurWorldID(), 101);
  Windows().OpenWindow<NewWorldWindow>();
  EXPECT_EQ(TextAt<NewWorldWindow>(NewWorldWindow::txtDesc), "COMPLETE 5 FACTORIES\nTO ENTER\nWOOLLY HIGHLANDS!");
}

TEST_F(EconomyWindowsTest, PortalWithoutTheSceneShowsTheNewWorldWindow) {
  Complete(4);
  while (Factories().CurFactoryID() < 5) ASSERT_TRUE(EconomyActions::OnNextClick());
  ASSERT_TRUE(EconomyActions::OnPortalClick());
  EXPECT_TRUE(Windows().IsOpen<NewWorldWindow>());
  ASSERT_TRUE(EconomyActions::OnPreClick());  // back to the factory
  EXPECT_FALSE(Windows().IsOpen<NewWorldWindow>());
}

}  // namespace
}  // namespace game
