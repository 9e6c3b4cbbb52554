// Products along the conveyor and the mini-piece bookkeeping.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/economy/MiniProMgr.h"
#include "game/economy/ProductInfo.h"
#include "tests/game/economy/EconomyTestSupport.h"

namespace game::econ_test {
namespace {

// Steps a booted game frame by frame to follow products from Start through Physics to None, then
// checks how mini pieces are counted, gated and recycled. Frame lengths are part of each case,
// since a product needs its travel time first and a willing body after that. The fakes take the
// place of scene objects and are locals handed over by raw pointer, so they must outlive the
// frames and messages that call them.
class ProductTest : public EconomyTest {
 protected:
  void SetUp() override { Boot(); }
};

// The test sets used to choose what JudgeCubeNumLess answers, and a product at the end of its way
// leaves only when that is true. Counting releases, not just flagging them, would also show a
// second Release.
struct FakeBody : IProductMonoCtrl {
  bool used = false;
  int releases = 0;
  void SetPhysics(bool) override {}
  void RigiStop() override {}
  bool JudgeCubeNumLess() override { return used; }
  void Release() override { ++releases; }
};

TEST_F(ProductTest, ProductCrossesInOneFrameAndASecondThenWaitsForItsBody) {
  // The watchers have to be in place before the first frame, because the list change it causes is
  // counted below.
  auto& started = watch(SendType::ProductMoveStart);
  auto& completed = watch(SendType::ProductMoveComplete);
  auto& changes = watch(SendType::ProductInfoChange);
  FloorInfo& floor = OpenAt(1, 1);
  g->Frame(0.01);
  ASSERT_EQ(floor.productInfoList.size(), 1u);
  ProductInfo* p = floor.productInfoList[0];
  EXPECT_EQ(p->State, ItemState::Start);  // the first frame only starts it
  EXPECT_EQ(p->FloorInfo, &floor);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(ArgInt(changes[0], 0), 1);

  // The 0.01 s of the starting frame does not count as travel, so progress is 0.6 here and not
  // 0.61. The next 0.6 s brings it to 1.2, past the full second, and the state turns to Physics.
  g->Frame(0.6);
  EXPECT_FLOAT_EQ(p->Progress, 0.6f);
  EXPECT_FALSE(p->IsComplete());
  g->Frame(0.6);
  EXPECT_EQ(p->State, ItemState::Physics);
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(ArgInt(started[0], 0), 1);
  EXPECT_EQ(ArgString(started[0], 1), p->SID);
  EXPECT_EQ(ArgObject<ProductInfo>(started[0], 2), p);

  g->Frame(0.5);  // no body bound yet: it waits
  EXPECT_EQ(p->State, ItemState::Physics);
  FakeBody body;
  p->productMonoCtrl = &body;
  g->Frame(0.5);
  EXPECT_EQ(p->State, ItemState::Physics);
  body.used = true;
  g->Frame(0.5);
  EXPECT_EQ(body.releases, 1);
  ASSERT_EQ(completed.size(), 1u);
  EXPECT_EQ(ArgObject<ProductInfo>(completed[0], 2), p);
  // Reading p after it left the list relies on the product object outliving its place there; it is
  // reset, with no floor and state None.
  EXPECT_EQ(p->State, ItemState::None);
  EXPECT_EQ(p->FloorInfo, nullptr);
  EXPECT_TRUE(floor.productInfoList.empty());
  EXPECT_EQ(changes.size(), 2u);
}

TEST_F(ProductTest, SpeedBoostCarriesAProductInAThirdOfASecondAndAStoppedFloorHoldsIt) {
  FloorInfo& floor = OpenAt(1, 1);
  Send::SendMsg(SendType::OpenBoost);
  g->Frame(0.01);
  ProductInfo* p = floor.productInfoList.at(0);
  // Boost triples the speed: 0.2 s gives 0.6 of the way, and 0.34 s in all gives 1.02, which is
  // just enough.
  g->Frame(0.2);
  EXPECT_EQ(p->State, ItemState::Start);
  g->Frame(0.14);
  EXPECT_EQ(p->State, ItemState::Physics);

  g->Frame(4.0);  // the next product
  // Index 1 holds because the first product has no body and so still stands in the list.
  ProductInfo* q = floor.productInfoList.at(1);
  // False halts the floor and true sets it moving again. Progress must stay at 0 through the
  // halted second, not merely fall short of the end.
  Send::SendMsg(SendType::StopFloor, MakeArgs(false));
  g->Frame(1.0);
  EXPECT_EQ(q->State, ItemState::Start);
  EXPECT_FLOAT_EQ(q->Progress, 0.0f);
  Send::SendMsg(SendType::StopFloor, MakeArgs(true));
  g->Frame(1.0);
  EXPECT_EQ(q->State, ItemState::Physics);
}

// Guards the per-frame walk over the list against a removal in the middle of it. If the walk
// skipped the entry after p, q would show 0 and not 0.3.
TEST_F(ProductTest, AProductLeavingTheListDoesNotHoldUpTheOneBehindIt) {
  FloorInfo& floor = OpenAt(1, 1);
  g->Frame(0.01);
  ProductInfo* p = floor.productInfoList.at(0);
  g->Frame(1.2);
  ASSERT_EQ(p->State, ItemState::Physics);
  g->Frame(4.0);  // the next product, just started
  ASSERT_EQ(floor.productInfoList.size(), 2u);
  ProductInfo* q = floor.productInfoList.at(1);
  ASSERT_EQ(q->State, ItemState::Start);
  FakeBody body;
  body.used = true;
  p->productMonoCtrl = &body;
  // p takes itself off the list in this frame; q still moves in it.
  g->Frame(0.3);
  EXPECT_EQ(p->State, ItemState::None);
  EXPECT_EQ(floor.productInfoList, std::vector<ProductInfo*>{q});
  EXPECT_FLOAT_EQ(q->Progress, 0.3f);
}

TEST_F(ProductTest, EveryProductKindTakesItsFloorsType) {
  Send::SendMsg(SendType::CameraStopFloor, MakeArgs(std::int32_t{1}));  // floors 1 to 3 move
  const std::pair<std::int32_t, ProductType> cases[] = {
      {1, ProductType::Egg}, {2, ProductType::Milk}, {3, ProductType::Wool}};
  for (const auto& [id, type] : cases) OpenAt(id, 1);
  g->Frame(0.01);
  for (const auto& [id, type] : cases) {
    SCOPED_TRACE(id);
    // The size is asserted first because the next line indexes the list.
    ASSERT_EQ(Floor(id).productInfoList.size(), 1u);
    EXPECT_EQ(Floor(id).productInfoList[0]->ProductType, type);
  }
}

struct FakePiece : IMiniMonoCtrl {
  int recycled = 0;
  void Recycle() override { ++recycled; }
};

// The tests take for granted that they begin with no pieces, a count of zero and an open gate.
class MiniProMgrTest : public EconomyTest {
 protected:
  void SetUp() override { Boot(); }
  static MiniProMgr& Minis() { return MiniProMgr::Instance(); }
};

TEST_F(MiniProMgrTest, EveryFifthArrivalAddsOneBill) {
  auto& bills = watch(SendType::FactoryAddMoney);
  for (int i = 0; i < 4; ++i) Minis().AddRecMini();
  EXPECT_TRUE(bills.empty());
  Minis().AddRecMini();
  EXPECT_EQ(bills.size(), 1u);
  EXPECT_EQ(Minis().recmini, 0);
  Minis().AddRecMini();  // the sixth starts a new count
  EXPECT_EQ(bills.size(), 1u);
  EXPECT_EQ(Minis().recmini, 1);
}

// A successful JudgeFollow closes the gate behind it, which is why the second call in the same
// frame is refused.
TEST_F(MiniProMgrTest, TheGateAdmitsOnePieceAndReopensAFrameAfterFiftyMilliseconds) {
  EXPECT_TRUE(Minis().JudgeFollow());
  EXPECT_FALSE(Minis().JudgeFollow());
  g->Frame(0.03);
  g->Frame(0.03);  // 0.06 s counted, but the gate opens only in the next frame
  EXPECT_FALSE(Minis().CanAdd);
  g->Frame(0.001);
  EXPECT_TRUE(Minis().JudgeFollow());
}

TEST_F(MiniProMgrTest, PiecesAreRecycledWhenRemovedOrWhenTheFactoryChanges) {
  FakePiece a, b, stranger;
  Send::SendMsg(SendType::RecycleMini);  // nothing in flight: nothing happens
  Minis().Add(&a);
  Minis().Add(&b);
  Minis().Remove(&stranger);
  EXPECT_EQ(stranger.recycled, 0);
  Minis().Remove(&a);
  EXPECT_EQ(a.recycled, 1);
  ASSERT_EQ(Minis().miniMonoCtrls.size(), 1u);

  // Adding a again shows that a recycled piece can be reused: its count goes to 2, while b,
  // recycled for the first time, reaches 1.
  Minis().Add(&a);
  Factories().SetCurFactoryID(2);  // sends RecycleMini
  EXPECT_EQ(a.recycled, 2);
  EXPECT_EQ(b.recycled, 1);
  EXPECT_TRUE(Minis().miniMonoCtrls.empty());
}

TEST_F(MiniProMgrTest, RandomNamesComeFromTheTwentyModels) {
  const auto& names = Minis().miniName;
  ASSERT_EQ(names.size(), 20u);
  EXPECT_EQ(names.front(), "BananaBoy");
  EXPECT_EQ(names.back(), "WildBoar");
  bool sawOther = false;
  const std::string first = Minis().GetRandomName();
  // Fifty draws that all repeat the first name would mean the choice is stuck, as even draws from
  // twenty names practically never do that.
  for (int i = 0; i < 50; ++i) {
    const std::string name = Minis().GetRandomName();
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    sawOther = sawOther || name != first;
  }
  EXPECT_TRUE(sawOther);
}

}  // namespace
}  // namespace game::econ_test
