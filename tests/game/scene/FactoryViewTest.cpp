// The factory views and their manager: floors built and reused, the slide
// between factories, the portal and the money pile's messages.
#include <gtest/gtest.h>

#include "engine/scene/Camera.h"
#include "engine/ui/Text.h"
#include "game/core/ToolMgr.h"
#include "game/features/BoostMgr.h"
#include "game/core/ObjectPool.h"
#include "game/core/Send.h"
#include "game/economy/ProductInfo.h"
#include "game/scene/FactoryView.h"
#include "game/scene/FactoryViewMgr.h"
#include "tests/game/scene/TowerTestSupport.h"

namespace game::scene_test {
namespace {

class FactoryViewTest : public TowerTest {
 protected:
  void SetUp() override {
    TowerTest::SetUp();
    Open(Floor(1, 1));  // factory 1 opens, so factory 2 can be shown
    Frames(6, 0.06);
  }
  static std::size_t Made(std::string_view name) { return ObjectPool::Instance().InstanceCount(name); }
  // Next or previous, and the slide run out.
  void Switch(bool next) {
    Mgr().NextFactor(next);
    Frames(20);
  }
};

// Five floors of one colour, then five of the other, by the factory's type.
TEST_F(FactoryViewTest, FloorColoursFollowTheFactoryTypeAndTheIndex) {
  Factory(1).UnlockAll();
  Factory(2).UnlockAll();
  Switch(true);
  ASSERT_EQ(FactoryMgr::Instance().CurFactoryID(), 2);
  const struct {
    const char* model;
    std::size_t made;
  } cases[] = {{"Floor_Blue", 5}, {"Floor_Purple", 5}, {"Floor_Brown", 5}, {"Floor_Red", 5}};
  for (const auto& c : cases) EXPECT_EQ(Made(c.model), c.made) << c.model;
  EXPECT_EQ(Mgr().CurrentView()->FloorViews().size(), 10u);
}

// Back to a factory: its view and its floor views are the ones it had; a
// spare of another factory type is not taken.
TEST_F(FactoryViewTest, ShowingAFactoryAgainReusesItsViewAndSpares) {
  Floor(2, 11).UpgradeSuccess();
  FactoryView* first = Mgr().CurrentView();
  FloorView* firstFloor = first->GetFloorViewWithID(1);
  Switch(true);
  EXPECT_EQ(first->State, ItemState::None);
  EXPECT_EQ(first->SpareCount(), 1u);
  EXPECT_EQ(Made("Floor_Brown"), 1u);  // factory 2's floor: a model of its own
  Switch(false);
  EXPECT_EQ(Mgr().CurrentView(), first);
  EXPECT_EQ(first->GetFloorViewWithID(1), firstFloor);
  EXPECT_EQ(Made("Factory_1_1"), 1u);
  EXPECT_EQ(Made("Factory_1_2"), 1u);
  EXPECT_EQ(Made("Floor_Blue"), 1u);
  EXPECT_EQ(Mgr().Views().size(), 2u);
}

TEST_F(FactoryViewTest, NextTwiceDuringTheSlideSwitchesOnce) {
  Mgr().NextFactor(true);
  EXPECT_TRUE(Mgr().InChange());
  Frames(6);  // 0.1 s into the slide
  Mgr().NextFactor(true);
  Mgr().NextFactor(false);
  EXPECT_EQ(FactoryMgr::Instance().CurFactoryID(), 2);
  Frames(10);
  EXPECT_FALSE(Mgr().InChange());
  EXPECT_EQ(Mgr().CurrentView()->Trans()->LocalPosition(), glm::vec3(0.0f));
}

// The FactoryChange of the switch itself names the factory just shown: the
// slide in progress goes on from where it is.
TEST_F(FactoryViewTest, TheSwitchsOwnFactoryChangeStartsNoSecondSlide) {
  Mgr().NextFactor(true);
  Frames(6);
  FactoryView* view = Mgr().CurrentView();
  const float x = view->Trans()->LocalPosition().x;
  ASSERT_GT(x, 0.0f);
  ASSERT_LT(x, 25.0f);
  Send::SendMsg(SendType::FactoryChange);
  EXPECT_EQ(Mgr().CurrentView(), view);
  EXPECT_FLOAT_EQ(view->Trans()->LocalPosition().x, x);
  EXPECT_TRUE(view->Sliding());
}

// The incoming view slides in from +25 when going on, from −25 going back;
// the outgoing one leaves the other way and is cleared when out.
TEST_F(FactoryViewTest, SlidesEnterAndLeaveFromOppositeSides) {
  const struct {
    bool next;
    float incoming;
    float outgoing;
  } cases[] = {{true, 25.0f, -25.0f}, {false, -25.0f, 25.0f}};
  for (const auto& c : cases) {
    FactoryView* out = Mgr().CurrentView();
    Mgr().NextFactor(c.next);
    FactoryView* in = Mgr().CurrentView();
    ASSERT_NE(in, out);
    EXPECT_FLOAT_EQ(in->Trans()->LocalPosition().x, c.incoming);
    Frames(20);
    EXPECT_FLOAT_EQ(out->Trans()->LocalPosition().x, c.outgoing);
    EXPECT_FALSE(out->Trans()->ActiveSelf());
    EXPECT_EQ(in->Trans()->LocalPosition(), glm::vec3(0.0f));
  }
}

// A second slide stops the first without its completion; whoever waits for
// the first is still told it is over.
TEST_F(FactoryViewTest, ASecondShowStopsTheFirstSlideWithoutItsCompletion) {
  FactoryView* view = Mgr().CurrentView();
  int arrived1 = 0, ended1 = 0, arrived2 = 0, ended2 = 0;
  view->Show(true, true, [&] { ++arrived1; }, [&] { ++ended1; });
  Frames(3);
  view->Show(true, false, [&] { ++arrived2; }, [&] { ++ended2; });
  EXPECT_EQ(ended1, 1);
  EXPECT_FLOAT_EQ(view->Trans()->LocalPosition().x, -25.0f);
  Frames(20);
  EXPECT_EQ(arrived1, 0);
  EXPECT_EQ(ended1, 1);
  EXPECT_EQ(arrived2, 1);
  EXPECT_EQ(ended2, 1);
  EXPECT_EQ(view->Trans()->LocalPosition(), glm::vec3(0.0f));
}

// The world changing under a slide (the portal's enter pressed within the
// quarter second) stops the slide: previous and next must still work.
TEST_F(FactoryViewTest, AWorldChangeDuringASlideLeavesTheButtonsWorking) {
  Mgr().NextFactor(true);
  Frames(3);
  Send::SendMsg(SendType::WorldChange, MakeArgs(std::int32_t{2}));
  EXPECT_FALSE(Mgr().InChange());
  Frames(20);
  Switch(false);
  EXPECT_EQ(FactoryMgr::Instance().CurFactoryID(), 1);
  EXPECT_EQ(Mgr().CurrentView()->State, ItemState::InUse);
}

TEST_F(FactoryViewTest, ThePortalIsTakenOnceAndLeftByEitherButton) {
  engine::Camera& camera = g->MainCamera();
  for (int shown = 0; shown < 2; ++shown) {
    Mgr().ShowPortal();
    EXPECT_TRUE(FactoryMgr::Instance().InPortal);
    EXPECT_FALSE(camera.Enabled());
    engine::Node* portal = Mgr().Portal("Portal_100");
    ASSERT_NE(portal, nullptr);
    EXPECT_TRUE(portal->ActiveSelf());
    EXPECT_EQ(Made("Portal_100"), 1u);
    Mgr().NextFactor(shown == 0);  // leaves the portal only
    EXPECT_FALSE(FactoryMgr::Instance().InPortal);
    EXPECT_TRUE(camera.Enabled());
    EXPECT_FALSE(portal->ActiveSelf());
    EXPECT_EQ(FactoryMgr::Instance().CurFactoryID(), 1);
    EXPECT_FALSE(Mgr().InChange());
  }
}

// Every tower built so far takes the bills and is emptied by a collection,
// shown or hidden.
TEST_F(FactoryViewTest, EveryBuiltFactorysPileTakesBillsAndACollectionEmptiesThemAll) {
  FactoryView* first = Mgr().CurrentView();
  Send::SendMsg(SendType::FactoryAddMoney);
  Switch(true);
  FactoryView* second = Mgr().CurrentView();
  Send::SendMsg(SendType::FactoryAddMoney);
  Send::SendMsg(SendType::FactoryAddMoney);
  ASSERT_NE(first->MoneyBundle(), nullptr);
  ASSERT_NE(second->MoneyBundle(), nullptr);
  EXPECT_EQ(first->MoneyBundle()->NowMoney(), 3) << "the hidden tower's pile grows too";
  EXPECT_EQ(second->MoneyBundle()->NowMoney(), 2);
  Send::SendMsg(SendType::FactoryCoinCollect);
  EXPECT_EQ(first->MoneyBundle()->NowMoney(), 0);
  EXPECT_EQ(second->MoneyBundle()->NowMoney(), 0);
}

// A factory left behind stands still: the products on its floors go back to
// its pool with their views, or they would stay taken for good and the pool
// would grow on every return.
TEST_F(FactoryViewTest, LeavingAFactoryFreesItsFloorsProducts) {
  Frames(120);
  ASSERT_FALSE(Floor(1, 1).productInfoList.empty());
  Switch(true);
  EXPECT_TRUE(Floor(1, 1).productInfoList.empty());
  for (const auto& record : Factory(1).totalProductList) {
    EXPECT_EQ(record->State, ItemState::None) << record->SID;
    EXPECT_EQ(record->FloorInfo, nullptr) << record->SID;
  }
}

// Unlocking a floor adds its view and leaves the others be.
TEST_F(FactoryViewTest, UnlockingAFloorAddsOnlyItsView) {
  Open(Floor(1, 2));
  Frames(6, 0.06);
  FloorView* one = Mgr().CurrentView()->GetFloorViewWithID(1);
  FloorView* two = Mgr().CurrentView()->GetFloorViewWithID(2);
  Open(Floor(1, 3));
  EXPECT_EQ(Mgr().CurrentView()->FloorViews().size(), 3u);
  EXPECT_EQ(Mgr().CurrentView()->GetFloorViewWithID(1), one);
  EXPECT_EQ(Mgr().CurrentView()->GetFloorViewWithID(2), two);
  EXPECT_FALSE(one->Revealing());
  EXPECT_TRUE(Mgr().CurrentView()->GetFloorViewWithID(3)->Revealing());
}

}  // namespace
}  // namespace game::scene_test

namespace game::scene_test {
namespace {

// Without a view on screen (no scene) a product's events are reported and
// go nowhere.
TEST(FactoryViewMgrWithoutScene, ProductEventsWithNoViewAreLogged) {
  test::TempDir dir;
  std::unique_ptr<Game> g = test::MakeGame(dir.Path());
  FactoryViewMgr& mgr = FactoryViewMgr::Instance();
  ASSERT_EQ(mgr.CurrentView(), nullptr);
  mgr.MoveStart(1, "Product_0", nullptr);
  mgr.MoveComplete(1, "Product_0", nullptr);
  EXPECT_EQ(g->Log().Count("current Factory View is null!"), 2u);
}

}  // namespace
}  // namespace game::scene_test

namespace game::scene_test {
namespace {

// The income texts follow the speed boost and the boost multiplier: the
// floor's "/s" and the collect panel's, when the boost starts, ends, and the
// multiplier moves.
TEST_F(TowerTest, IncomeTextsFollowTheSpeedBoostAndTheMultiplier) {
  Open(Floor(1, 1));
  Send::SendMsg(SendType::FloorUnlock, MakeArgs(Floor(1, 1).GetFloorID()));
  Frames(2);
  engine::Node* tower = Mgr().CurrentView()->Trans();
  ASSERT_NE(tower, nullptr);
  auto text = [&](std::string_view path) {
    const engine::Node* n = tower->Find(path);
    const auto* t = n ? n->GetComponent<engine::ui::Text>() : nullptr;
    return t ? t->Value() : std::string("<none>");
  };
  const std::string earnBefore = text("collectUI/txtEarn");
  FactoryMgr& factories = FactoryMgr::Instance();
  Send::SendMsg(SendType::OpenBoost);
  ASSERT_TRUE(factories.BoostOpen);
  const double perSecond = factories.GetCurrentFactory()->FloorsPerSecondIncome;
  EXPECT_NE(text("collectUI/txtEarn"), earnBefore);
  EXPECT_EQ(text("collectUI/txtEarn"),
            ToolMgr::ACNum(factories.BoostMul * perSecond * BoostMgr::Instance().GetTotalMul(), false, 3) + "/s");
  factories.BoostOpen = false;
  Send::SendMsg(SendType::SpeedBoostOpen, MakeArgs(false));
  EXPECT_EQ(text("collectUI/txtEarn"), earnBefore);
}

}  // namespace
}  // namespace game::scene_test
