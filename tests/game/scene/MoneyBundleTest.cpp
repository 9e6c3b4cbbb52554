// The money pile at the tower's foot: slots filled one by one, extra bills
// on a full pile, emptying on collection, and bills that are physical only
// while the camera can see them.
#include "game/scene/MoneyBundle.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "game/core/ObjectPool.h"
#include "game/core/Send.h"
#include "tests/game/scene/TowerTestSupport.h"

namespace game {
namespace {

// The tests drive the pile by sending messages, then read its slots, its extra count and the
// object pool.
class MoneyBundleTest : public scene_test::TowerTest {
 protected:
  // Looks the pile up through the current view on every call, so no test keeps a pointer to it.
  MoneyBundle& Pile() {
    MoneyBundle* pile = Mgr().CurrentView()->MoneyBundle();
    EXPECT_NE(pile, nullptr);
    return *pile;
  }
  // Each message stands for one bill, so Add(3) on an empty pile fills slots 0, 1 and 2.
  static void Add(int n) {
    for (int i = 0; i < n; ++i) Send::SendMsg(SendType::FactoryAddMoney);
  }
  // Returns the indices of the slots in the Show state, in ascending order, and checks on the way
  // that each one has a node parented to the pile's MoneySum.
  std::vector<std::size_t> ShownSlots() {
    std::vector<std::size_t> shown;
    const auto& slots = Pile().Slots();
    for (std::size_t i = 0; i < slots.size(); ++i) {
      if (slots[i].State() == MoneyCdy::Show) {
        EXPECT_NE(slots[i].Trans(), nullptr) << i;
        if (slots[i].Trans()) {
          EXPECT_EQ(slots[i].Trans()->Parent(), Pile().MoneySum()) << i;
        }
        shown.push_back(i);
      }
    }
    return shown;
  }
  // The pool counts free nodes under the clone's name but instances under the template's. When
  // both counts match, every extra made is back in the pool.
  static std::size_t FreeExtras() { return ObjectPool::Instance().FreeCount("Money(Clone)"); }
  static std::size_t ExtrasMade() { return ObjectPool::Instance().InstanceCount("Money"); }
};

TEST_F(MoneyBundleTest, AdditionsFillTheSlotsInOrderUpTo49) {
  Add(3);
  EXPECT_EQ(ShownSlots(), (std::vector<std::size_t>{0, 1, 2}));
  EXPECT_EQ(Pile().ExtraCount(), 0u);
  // 3 + 46 = 49 additions, which end at index 48.
  Add(46);
  const auto shown = ShownSlots();
  ASSERT_EQ(shown.size(), 49u);
  EXPECT_EQ(shown.back(), 48u);
  EXPECT_EQ(Pile().ExtraCount(), 0u) << "the 49th addition still fills a slot";
}

TEST_F(MoneyBundleTest, AFullPileDropsAnExtraBillPerAdditionThatIsGoneAfterASecond) {
  Add(49);
  Add(1);
  EXPECT_EQ(ShownSlots().size(), 49u) << "the last slot is never used";
  // The count stops at 50: the 51st addition below drops another extra but leaves it unchanged.
  EXPECT_EQ(Pile().NowMoney(), 50);
  ASSERT_EQ(Pile().ExtraCount(), 1u);
  Frames(30);
  Add(1);
  EXPECT_EQ(Pile().ExtraCount(), 2u);
  EXPECT_EQ(Pile().NowMoney(), 50);
  // The first extra has now had 30 + 32 = 62 frames, the second only 32.
  Frames(32);  // the first one's second is over
  EXPECT_EQ(Pile().ExtraCount(), 1u);
  EXPECT_EQ(FreeExtras(), ExtrasMade() - 1) << "the first one back in the pool";
  Frames(32);
  EXPECT_EQ(Pile().ExtraCount(), 0u);
  EXPECT_EQ(FreeExtras(), ExtrasMade());
}

// A collection while extras fall takes them away at once, and their stopped
// falls neither move them on nor finish later.
TEST_F(MoneyBundleTest, CollectingEmptiesThePileAndStopsTheFallingExtras) {
  // 49 additions fill slots and the remaining three become extras.
  Add(52);
  ASSERT_EQ(Pile().ExtraCount(), 3u);
  Frames(20);
  std::vector<engine::Node*> extras;
  for (const auto& child : Pile().MoneySum()->Children()) {
    // The slots' bills hang under the same parent, so the name and the active flag pick out the
    // falling extras.
    if (child->Name() == "Money(Clone)" && child->ActiveSelf()) extras.push_back(child.get());
  }
  ASSERT_EQ(extras.size(), 3u);
  Send::SendMsg(SendType::FactoryCoinCollect);
  EXPECT_EQ(Pile().NowMoney(), 0);
  EXPECT_TRUE(ShownSlots().empty());
  EXPECT_EQ(Pile().ExtraCount(), 0u);
  EXPECT_EQ(FreeExtras(), ExtrasMade()) << "every extra back in the pool";
  std::vector<glm::vec3> stopped;
  for (engine::Node* extra : extras) stopped.push_back(extra->Position());
  // Longer than the one second a fall lasts, so a fall still running would have moved its bill or
  // finished by now.
  Frames(90);
  for (std::size_t i = 0; i < extras.size(); ++i) EXPECT_EQ(extras[i]->Position(), stopped[i]) << i;
  Add(1);
  EXPECT_EQ(ShownSlots(), (std::vector<std::size_t>{0})) << "the pile starts over";
}

TEST_F(MoneyBundleTest, BillsKeepTheirBodiesOnlyWhileTheCameraIsLow) {
  Add(5);
  Frames(60);
  engine::PhysicsWorld& world = g->Physics();
  for (std::size_t i : ShownSlots()) EXPECT_TRUE(world.IsValid(Pile().Slots()[i].Rigidbody())) << i;

  Send::SendMsg(SendType::CameraStopFloor, MakeArgs(std::int32_t{2}));
  std::vector<glm::vec3> lying;
  for (std::size_t i : ShownSlots()) {
    EXPECT_TRUE(Pile().Slots()[i].Rigidbody().IsNull()) << i;
    lying.push_back(Pile().Slots()[i].Trans()->Position());
  }
  // Slots 0 to 4 are taken, so this bill lands in slot 5.
  Add(1);
  EXPECT_TRUE(Pile().Slots()[5].Rigidbody().IsNull()) << "a bill shown up high comes without a body";
  Frames(60);
  // Without bodies the bills must hold their exact positions, hence no tolerance.
  for (std::size_t i = 0; i < lying.size(); ++i) EXPECT_EQ(Pile().Slots()[i].Trans()->Position(), lying[i]) << i;

  for (std::int32_t low : {1, -1}) {
    // Going up first takes the bodies away again; otherwise the pass for -1 would find those left
    // by the pass for 1.
    Send::SendMsg(SendType::CameraStopFloor, MakeArgs(std::int32_t{2}));
    Send::SendMsg(SendType::CameraStopFloor, MakeArgs(low));
    for (std::size_t i : ShownSlots()) EXPECT_TRUE(world.IsValid(Pile().Slots()[i].Rigidbody())) << low << " " << i;
  }
}

// A recycled bill that had a body comes back without one when the camera
// is high.
TEST_F(MoneyBundleTest, AReusedBillFollowsThePilesPhysicsNow) {
  Add(1);
  Send::SendMsg(SendType::FactoryCoinCollect);
  Send::SendMsg(SendType::CameraStopFloor, MakeArgs(std::int32_t{3}));
  Add(1);
  EXPECT_TRUE(Pile().Slots()[0].Rigidbody().IsNull());
}

TEST_F(MoneyBundleTest, AutomaticCollectionLeavesThePile) {
  Add(4);
  FactoryMgr::Instance().TotalCollect();
  EXPECT_EQ(ShownSlots().size(), 4u);
  // The same four bills do go on the collect message, so it is this message, not TotalCollect,
  // that empties the pile.
  Send::SendMsg(SendType::FactoryCoinCollect);
  EXPECT_TRUE(ShownSlots().empty());
}

}  // namespace
}  // namespace game
