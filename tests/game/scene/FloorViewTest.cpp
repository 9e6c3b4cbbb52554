// The floor's views: the drop-in, where floors stand, the weapon's reveal,
// the product views and the earnings text.
#include <gtest/gtest.h>

#include <set>

#include "engine/scene/Effects.h"
#include "game/core/ObjectPool.h"
#include "game/core/Send.h"
#include "game/core/ToolMgr.h"
#include "game/economy/ProductInfo.h"
#include "game/scene/CameraViewMgr.h"
#include "game/scene/FloorView.h"
#include "game/scene/FxCtrl.h"
#include "game/scene/ShowFloorProxy.h"
#include "tests/game/scene/TowerTestSupport.h"

namespace game::scene_test {
namespace {

using FloorViewTest = TowerTest;

// A frame of 0.06 s moves the drop on by 30 %: the first step comes in the
// frame the reveal starts, so the floor is in place in the fourth frame and
// the completion runs in the fifth.
TEST_F(FloorViewTest, RevealStepsThirtyPercentAFrameAndCompletesInTheFifth) {
  engine::Node* node = g->Scene().CreateNode("Floor");
  auto* proxy = node->AddComponent<ShowFloorProxy>();
  proxy->OnStart({0.0f, 4.3f, 5.4f});
  EXPECT_EQ(proxy->UpPos, glm::vec3(0.0f, 14.3f, 5.4f));
  int completions = 0;
  g->Frame(0.06);  // the frame time the first step reads
  proxy->Enable([&] { ++completions; });
  const float expected[] = {0.3f, 0.6f, 0.9f, 1.0f};
  for (int frame = 0; frame < 4; ++frame) {
    if (frame > 0) g->Frame(0.06);
    const float dropped = (14.3f - node->LocalPosition().y) / 10.0f;
    EXPECT_NEAR(dropped, expected[frame], 1e-4f) << "frame " << frame + 1;
    EXPECT_EQ(completions, 0) << "frame " << frame + 1;
  }
  g->Frame(0.06);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(node->LocalPosition(), glm::vec3(0.0f, 4.3f, 5.4f));
  Frames(3, 0.06);
  EXPECT_EQ(completions, 1);
}

TEST_F(FloorViewTest, ARevealStoppedOnTheWayNeverCompletes) {
  engine::Node* node = g->Scene().CreateNode("Floor");
  auto* proxy = node->AddComponent<ShowFloorProxy>();
  proxy->OnStart({0.0f, 4.3f, 5.4f});
  int first = 0;
  int second = 0;
  proxy->Enable([&] { ++first; });
  g->Frame(0.06);
  proxy->Enable([&] { ++second; });  // a second reveal replaces the first
  Frames(6, 0.06);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  proxy->Enable([&] { ++second; });
  g->Frame(0.06);
  proxy->Disable();
  const glm::vec3 stopped = node->LocalPosition();
  Frames(6, 0.06);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(node->LocalPosition(), stopped);
}

// The weapon waits for the end of the drop-in: hidden while the floor falls,
// shown once it is in place.
TEST_F(FloorViewTest, AnOpenedFloorShowsItsWeaponOnceInPlace) {
  g->Frame(0.06);
  Open(Floor(1, 1));
  FloorView* floor = ShownFloor(1);
  ASSERT_NE(floor, nullptr);
  ASSERT_NE(floor->Weapon(), nullptr);
  EXPECT_EQ(floor->Weapon()->Name(), "Burst_1(Clone)");
  EXPECT_EQ(floor->Weapon()->Parent(), floor->Trans());
  EXPECT_EQ(floor->Weapon()->LocalPosition(), glm::vec3(0.0f));
  for (int frame = 1; frame <= 4; ++frame) {
    EXPECT_FALSE(floor->Weapon()->ActiveInHierarchy()) << "frame " << frame;
    g->Frame(0.06);
  }
  EXPECT_TRUE(floor->Weapon()->ActiveInHierarchy());
  EXPECT_EQ(floor->Trans()->LocalPosition(), glm::vec3(0.0f, 4.3f, 5.4f));
}

TEST_F(FloorViewTest, AFloorClearedDuringItsRevealNeverShowsItsWeapon) {
  g->Frame(0.06);
  Open(Floor(1, 1));  // 30 %
  FloorView* floor = ShownFloor(1);
  ASSERT_NE(floor, nullptr);
  g->Frame(0.06);  // 60 %
  floor->ClearData();
  EXPECT_FALSE(floor->Revealing());
  Frames(2, 0.06);  // where the stopped drop would have reached its place
  // Shown again: its weapon must wait for the new drop-in, not come out
  // when the stopped one would have ended.
  floor->SetData(&Floor(1, 1), FactoryView::kFloorHeight);
  ASSERT_NE(floor->Weapon(), nullptr);
  for (int frame = 0; frame < 3; ++frame) {
    g->Frame(0.06);
    EXPECT_FALSE(floor->Weapon()->ActiveInHierarchy()) << "frame " << frame;
  }
  g->Frame(0.06);
  EXPECT_TRUE(floor->Weapon()->ActiveInHierarchy());
}

// Floors stack 4.25 apart from 4.3, all at depth 5.4; the roof only on the
// highest open floor.
TEST_F(FloorViewTest, FloorsStackFromTheirIndexWithTheRoofOnTheTop) {
  Factory(1).UnlockAll();
  Frames(6, 0.06);
  const struct {
    std::int32_t floorId;
    float y;
  } cases[] = {{1, 4.3f}, {2, 8.55f}, {5, 21.3f}, {10, 42.55f}};
  for (const auto& c : cases) {
    FloorView* floor = ShownFloor(c.floorId);
    ASSERT_NE(floor, nullptr) << c.floorId;
    const glm::vec3 at = floor->Trans()->LocalPosition();
    EXPECT_FLOAT_EQ(at.x, 0.0f) << c.floorId;
    EXPECT_NEAR(at.y, c.y, 1e-4f) << c.floorId;
    EXPECT_FLOAT_EQ(at.z, 5.4f) << c.floorId;
    ASSERT_NE(floor->Top(), nullptr);
    EXPECT_EQ(floor->Top()->ActiveSelf(), c.floorId == 10) << c.floorId;
  }
}

// Two devices: the first on the bottom floor, the second on every other.
TEST_F(FloorViewTest, TheBottomFloorShowsTheFirstDeviceTheOthersTheSecond) {
  Factory(1).UnlockAll();
  Frames(2);
  for (std::int32_t id : {1, 2, 7}) {
    engine::Node* device = ShownFloor(id)->Trans()->Find("Device");
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->Children()[0]->ActiveSelf(), id == 1) << id;
    EXPECT_EQ(device->Children()[1]->ActiveSelf(), id != 1) << id;
  }
}

class ProductViewTest : public TowerTest {
 protected:
  void SetUp() override {
    TowerTest::SetUp();
    Open(Floor(1, 1));
    Frames(6, 0.06);
    floor = ShownFloor(1);
    ASSERT_NE(floor, nullptr);
  }
  // A product record on floor 1, as the floor's production adds it.
  ProductInfo* Produce() {
    ProductInfo* record = Factory(1).GetProductInfo();
    record->SetData(&Floor(1, 1));
    Floor(1, 1).AddProductInfo(record);
    return record;
  }
  FloorView* floor = nullptr;
};

TEST_F(ProductViewTest, EachRecordGetsOneViewWithAFigure) {
  Floor(1, 1).canMove = false;  // the model's own production stays out of the count
  const std::size_t before = floor->ProductCount();
  ProductInfo* a = Produce();
  ProductInfo* b = Produce();
  ASSERT_EQ(floor->ProductCount(), before + 2);
  floor->RefreshProductView();  // nothing new: no second view for a record
  EXPECT_EQ(floor->ProductCount(), before + 2);
  for (ProductView* view : floor->Products()) {
    if (view->ProductInfo != a && view->ProductInfo != b) continue;
    EXPECT_EQ(view->State, ItemState::InUse);
    EXPECT_EQ(view->SID, view->ProductInfo->SID);
    ASSERT_NE(view->Model(), nullptr);
    EXPECT_EQ(view->Model()->Parent(), view->Trans());
    EXPECT_EQ(view->Trans()->Parent(), floor->Trans()->Find("Products"));
  }
}

// A product half way is at the middle of the line from the spawn point to
// the drop point, raised by the arc's height.
TEST_F(ProductViewTest, AProductHalfWayIsAtTheRaisedMidpoint) {
  ProductInfo* record = Produce();
  ProductView* view = floor->Products().back();
  ASSERT_EQ(view->ProductInfo, record);
  record->Progress = 0.5f;
  view->Update();  // InUse: becomes Start, does not move yet
  EXPECT_EQ(view->State, ItemState::Start);
  view->Update();
  const glm::vec3 from = floor->Anchors().at(FloorPosCdt::Start)->Position();
  const glm::vec3 to = floor->Anchors().at(FloorPosCdt::GameStart)->Position();
  const glm::vec3 expected = (from + to) * 0.5f + glm::vec3(0.0f, 0.5f, 0.0f);
  const glm::vec3 at = view->Trans()->Position();
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(at[i], expected[i], 1e-4f) << i;
}

TEST_F(ProductViewTest, GetProductPicksOnlyAmongTheFallingOnes) {
  Floor(1, 1).canMove = false;
  for (int i = 0; i < 3; ++i) Produce();
  for (ProductView* view : floor->Products()) view->State = ItemState::Start;
  EXPECT_EQ(floor->GetProduct(), nullptr);
  const std::vector<ProductView*>& views = floor->Products();
  ASSERT_GE(views.size(), 3u);
  views[0]->State = ItemState::Physics;
  views[2]->State = ItemState::Physics;
  std::set<ProductView*> picked;
  for (int i = 0; i < 64; ++i) picked.insert(floor->GetProduct());
  EXPECT_EQ(picked, (std::set<ProductView*>{views[0], views[2]}));
}

// A body that only counts its switches, for the drops that need one.
struct CountingBody final : IProductMonoCtrl {
  void SetPhysics(bool active) override { physicsOn += active ? 1 : 0; }
  void RigiStop() override {}
  bool JudgeCubeNumLess() override { return false; }
  void Release() override {}
  int physicsOn = 0;
};

// The first drop ever shows the tap hint and sets the saved flag; later
// drops leave both alone.
TEST_F(ProductViewTest, OnlyTheFirstDropEverAnnouncesItself) {
  ASSERT_FALSE(CurrencyMgr::Instance().Click());
  const std::uint64_t before = Send::SentCount(SendType::FirstPhysics);
  Produce();
  Produce();
  CountingBody bodies[2];
  floor->Products()[0]->productMonoCtrl = &bodies[0];
  floor->Products()[1]->productMonoCtrl = &bodies[1];
  floor->Products()[0]->Start();
  EXPECT_EQ(bodies[0].physicsOn, 1);
  EXPECT_TRUE(CurrencyMgr::Instance().Click());
  EXPECT_EQ(floor->Products()[0]->State, ItemState::Physics);
  floor->Products()[1]->Start();
  EXPECT_EQ(Send::SentCount(SendType::FirstPhysics), before + 1);
}

// A product with no body has nothing to tap: its drop starts no hint, so the
// wait for a tap never holds the tower.
TEST_F(ProductViewTest, ADropWithoutABodyAsksForNoTap) {
  Produce();
  floor->Products()[0]->Start();
  EXPECT_EQ(floor->Products()[0]->State, ItemState::Physics);
  EXPECT_FALSE(CurrencyMgr::Instance().Click());
  EXPECT_FALSE(CameraViewMgr::Instance().isWait);
}

// A finished product's view goes back to the floor's spares and is the one
// the next product takes.
TEST_F(ProductViewTest, ACompletedProductsViewIsReused) {
  Floor(1, 1).canMove = false;
  ProductInfo* record = Produce();
  ProductView* view = floor->Products().back();
  engine::Node* model = view->Model();
  const std::size_t holders = ObjectPool::Instance().InstanceCount("Pro");
  Send::SendMsg(SendType::ProductMoveComplete, MakeArgs(std::int32_t{1}, record->SID, MsgObject::Of(record)));
  EXPECT_EQ(view->State, ItemState::None);
  EXPECT_EQ(view->Model(), nullptr);
  EXPECT_FALSE(model->ActiveSelf());  // the figure went back to the pool
  EXPECT_FALSE(view->Trans()->ActiveSelf());
  record->ClearData();
  Produce();
  EXPECT_EQ(floor->Products().back(), view);
  EXPECT_EQ(ObjectPool::Instance().InstanceCount("Pro"), holders);
}

// "+{0}" over a running floor for a second, then back to the pool; nothing
// over a paused one.
TEST_F(ProductViewTest, EarningsShowOnlyOverARunningFloor) {
  engine::Node* flyPos = floor->Trans()->Find("FlyPos");
  auto shown = [flyPos] {
    std::vector<engine::Node*> labels;
    for (const auto& child : flyPos->Children()) {
      if (child->ActiveSelf()) labels.push_back(child.get());
    }
    return labels;
  };
  Floor(1, 1).canMove = false;
  Frames(70);  // the floor's own earnings so far are gone
  ASSERT_TRUE(shown().empty());
  Send::SendMsg(SendType::FloorEarnCoin, MakeArgs(std::int32_t{1}, 1500.0));
  EXPECT_TRUE(shown().empty());
  Floor(1, 1).canMove = true;
  Send::SendMsg(SendType::FloorEarnCoin, MakeArgs(std::int32_t{1}, 1500.0));
  Floor(1, 1).canMove = false;
  ASSERT_EQ(shown().size(), 1u);
  engine::Node* label = shown().front();
  EXPECT_EQ(label->GetComponent<FxTxtCtrl>()->Label().Text(), "+" + ToolMgr::ACNum(1500.0, false, 3));
  const glm::vec3 off = label->Position() - flyPos->Position();
  EXPECT_LE(std::abs(off.x), 0.4f);
  EXPECT_LE(std::abs(off.y), 0.2f);
  EXPECT_LE(std::abs(off.z), 0.4f);
  Frames(30);
  EXPECT_TRUE(label->ActiveInHierarchy());
  Frames(32);
  EXPECT_FALSE(label->ActiveSelf());
  EXPECT_NE(label->Parent(), flyPos);  // back in the pool
}

// The effect player: the end action once, after the time, and a replaced
// play drops the first one's action.
TEST_F(FloorViewTest, EffectPlayerRunsTheLastPlaysActionOnce) {
  engine::Node* node = g->Scene().CreateNode("Fx");
  node->AddChild("Sparks")->AddComponent<engine::ParticleEffect>();
  auto* fx = node->AddComponent<FxCtrl>();
  node->SetActive(false);
  int first = 0;
  int second = 0;
  fx->OnPlayToEnd(1.0f, [&] { ++first; });
  EXPECT_TRUE(node->ActiveSelf());
  Frames(30);
  fx->OnPlayToEnd(1.0f, [&] { ++second; });
  Frames(61);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_FALSE(node->ActiveSelf());
  EXPECT_FALSE(node->Find("Sparks")->ActiveSelf());
}

}  // namespace
}  // namespace game::scene_test
