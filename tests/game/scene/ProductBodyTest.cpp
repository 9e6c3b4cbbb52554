#include "game/scene/ProductBody.h"

#include <gtest/gtest.h>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Camera.h"
#include "engine/scene/RenderComponents.h"
#include "game/core/ObjectPool.h"
#include "game/core/PhysicsLayers.h"
#include "game/economy/CurrencyMgr.h"
#include "game/scene/MiniPiece.h"
#include "tests/game/scene/BodyTestSupport.h"

namespace game::scene_test {
namespace {

class ProductBodyTest : public BodyTest {
 protected:
  // A figure from the pool, set up as a product view does, between a floor
  // band from y -50 to 50.
  ProductMonoCtrl& Body(const char* name = "Pig") {
    floorAnchors[FloorPosCdt::EndHigh] = Anchor({0.0f, -50.0f, 0.0f});
    floorAnchors[FloorPosCdt::UpHigh] = Anchor({0.0f, 50.0f, 0.0f});
    engine::Node* figure = ObjectPool::Instance().Get("PixelJoint", name, nullptr, true);
    EXPECT_NE(figure, nullptr);
    auto* body = figure->GetComponent<ProductMonoCtrl>();
    if (!body) body = figure->AddComponent<ProductMonoCtrl>();
    body->OnStart();
    body->SetHight(&floorAnchors, &factoryAnchors);
    return *body;
  }
  engine::PhysicsWorld& World() { return g->Physics(); }
  int EnabledColliders(const ProductMonoCtrl& body) {
    int on = 0;
    for (engine::ColliderId c : body.colliders) on += World().IsEnabled(c) ? 1 : 0;
    return on;
  }
  // Breaks cubes 0..n-1.
  static void Break(ProductMonoCtrl& body, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) EXPECT_TRUE(BreakCube(body.colliders[i])) << i;
  }
  static std::size_t Pieces() { return MiniProMgr::Instance().miniMonoCtrls.size(); }
};

TEST_F(ProductBodyTest, FirstUseGivesEachCubeAColliderAndAColourOnce) {
  ProductMonoCtrl& body = Body();
  ASSERT_EQ(body.CubeCount(), 10u);
  const int colliders = World().ColliderCount();
  body.OnStart();  // taken again from the pool
  ASSERT_EQ(body.colliders.size(), 10u);
  EXPECT_EQ(World().ColliderCount(), colliders) << "no second set of colliders";
  const int proMini = World().FindLayer(PhysicsLayers::ProMini);
  for (std::size_t i = 0; i < body.CubeCount(); ++i) {
    const engine::ColliderId c = body.colliders[i];
    EXPECT_EQ(World().Layer(c), proMini);
    EXPECT_EQ(World().BodyOf(c), body.Rigidbody());
    EXPECT_FALSE(World().IsEnabled(c));
    EXPECT_EQ(body.productMiniMonoCtrls[i].colorBh, static_cast<int>(i % kPalette) + 1);
    EXPECT_EQ(ProductMonoCtrl::CubeOf(c), &body.productMiniMonoCtrls[i]);
    EXPECT_FLOAT_EQ(body.InitPos[i].x, static_cast<float>(i) * kCube);
  }
  EXPECT_TRUE(World().IsKinematic(body.Rigidbody()));
  // Carried, no cube breaks.
  EXPECT_FALSE(BreakCube(body.colliders[0]));
  EXPECT_EQ(body.GetActiveCube(), 10u);
}

TEST_F(ProductBodyTest, PhysicsSwitchesOnceAndBackToCarried) {
  ProductMonoCtrl& body = Body();
  body.SetPhysics(true);
  body.SetPhysics(true);
  EXPECT_EQ(EnabledColliders(body), 10);
  EXPECT_FALSE(World().IsKinematic(body.Rigidbody()));
  body.SetPhysics(false);
  EXPECT_EQ(EnabledColliders(body), 0);
  EXPECT_TRUE(World().IsKinematic(body.Rigidbody()));
}

// A broken cube is only hidden: switched on again (a floor paused and run
// again), it must neither break into a second piece nor be hit.
TEST_F(ProductBodyTest, BrokenCubeStaysOffThroughAPauseAndIsNotHitByACast) {
  ProductMonoCtrl& body = Body();
  body.SetPhysics(true);
  Break(body, 1);
  EXPECT_EQ(Pieces(), 1u);
  EXPECT_FALSE(BreakCube(body.colliders[0]));
  body.SetPhysics(false);
  body.SetPhysics(true);
  EXPECT_FALSE(World().IsEnabled(body.colliders[0]));
  EXPECT_EQ(EnabledColliders(body), 9);
  EXPECT_FALSE(BreakCube(body.colliders[0]));
  body.Release();
  EXPECT_EQ(Pieces(), 10u);
  body.RigiStop();
  body.SetPhysics(true);
  EXPECT_EQ(EnabledColliders(body), 0);

  // A cast straight down through where the broken cube sits finds nothing.
  ProductMonoCtrl& other = Body();
  other.SetPhysics(true);
  World().SetGravity(glm::vec3(0.0f));
  World().SetLinearVelocity(other.Rigidbody(), glm::vec3(0.0f));
  Break(other, 1);
  Frames(1);
  const glm::vec3 cube = other.CubeWorldPosition(0);
  const auto hits = World().SphereCast(cube + glm::vec3(0.0f, 5.0f, 0.0f), glm::vec3(0.0f, -1.0f, 0.0f), 0.01f,
                                       10.0f, World().MaskOf({PhysicsLayers::ProMini}));
  for (const engine::CastHit& hit : hits) EXPECT_NE(hit.collider, other.colliders[0]);
  const auto next = World().SphereCast(other.CubeWorldPosition(1) + glm::vec3(0.0f, 5.0f, 0.0f),
                                       glm::vec3(0.0f, -1.0f, 0.0f), 0.01f, 10.0f,
                                       World().MaskOf({PhysicsLayers::ProMini}));
  ASSERT_FALSE(next.empty());  // the cast does see the cubes still on
  EXPECT_EQ(next.front().collider, other.colliders[1]);
}

TEST_F(ProductBodyTest, ReSetMakesTheFigureWholeAndCarriedAgain) {
  ProductMonoCtrl& body = Body();
  body.SetPhysics(true);
  Frames(20);  // it fell a little
  Break(body, 7);
  ASSERT_EQ(body.GetActiveCube(), 3u);
  body.RigiStop();  // frozen by the first-tap wait: colliders stay on
  body.ReSet();
  EXPECT_EQ(body.GetActiveCube(), 10u);
  EXPECT_EQ(EnabledColliders(body), 0);
  EXPECT_TRUE(World().IsKinematic(body.Rigidbody()));
  EXPECT_EQ(body.TransProduct()->LocalPosition(), glm::vec3(0.0f));
  for (const ProductMiniMonoCtrl& cube : body.productMiniMonoCtrls) EXPECT_FALSE(cube.UsePhysics);
  // The next drop breaks every cube again.
  body.SetPhysics(true);
  EXPECT_EQ(EnabledColliders(body), 10);
  EXPECT_TRUE(BreakCube(body.colliders[0]));
}

TEST_F(ProductBodyTest, UsedUpBelowATenthOfItsCubesOrOutOfTheFloorsBand) {
  struct Case {
    const char* figure;
    std::size_t broken;
    float y;  // of the body
    bool usedUp;
  };
  const Case cases[] = {
      {"Wack", 27, 0.0f, false},  // 30 cubes, 3 left: 3 < 3 fails
      {"Wack", 28, 0.0f, true},   // 2 left
      {"UFO", 22, 0.0f, false},   // 25 cubes, 3 left
      {"UFO", 23, 0.0f, true},    // 2 < 2.5
      {"Pig", 0, -49.99f, false},
      {"Pig", 0, -50.0f, true},   // exactly the floor's bottom
      {"Pig", 0, 49.99f, false},
      {"Pig", 0, 50.0f, true},    // its top
  };
  for (const Case& c : cases) {
    ProductMonoCtrl& body = Body(c.figure);
    body.SetPhysics(true);
    Break(body, c.broken);
    body.TransProduct()->SetPosition({0.0f, c.y, 0.0f});
    EXPECT_EQ(body.JudgeCubeNumLess(), c.usedUp) << c.figure << " " << c.broken << " at " << c.y;
    body.ReSet();
    ObjectPool::Instance().Recycle(body.GetNode(), true);
  }
}

TEST_F(ProductBodyTest, AimsAtACubeStillOnOrWhereTheBodyIs) {
  ProductMonoCtrl& carried = Body();
  carried.GetNode()->SetPosition({1.0f, 2.0f, 3.0f});
  EXPECT_EQ(carried.GetShootPos(), carried.CubeWorldPosition(0));
  carried.SetPhysics(true);
  Break(carried, 9);
  EXPECT_EQ(carried.GetShootPos(), carried.CubeWorldPosition(9));

  ProductMonoCtrl& empty = Body("Pipe");
  ASSERT_EQ(empty.CubeCount(), 0u);
  empty.GetNode()->SetPosition({4.0f, 5.0f, 6.0f});
  EXPECT_EQ(empty.GetShootPos(), glm::vec3(4.0f, 5.0f, 6.0f));
}

// The tap's cast (a fingertip of 0.15) across a row of cubes 0.14 apart:
// the cube under the finger and its two neighbours break, no other.
TEST_F(ProductBodyTest, ATapBreaksEveryCubeUnderTheFinger) {
  CurrencyMgr::Instance().SetClick(true);
  ProductMonoCtrl& body = Body();
  World().SetGravity(glm::vec3(0.0f));
  const engine::Node* eye = g->MainCamera().GetNode();
  const glm::vec3 target = eye->Position() + eye->Rotation() * glm::vec3(0.0f, 0.0f, 8.0f);
  body.GetNode()->SetPosition(target - glm::vec3(4.0f * kCube, 0.0f, 0.0f));
  body.SetPhysics(true);
  Frames(1);  // the cast sees it from the next step on
  const glm::vec3 screen = g->MainCamera().WorldToScreenPoint(body.CubeWorldPosition(4));
  g->Pointer().Press({screen.x, screen.y});
  g->Frame(kFrame);
  g->Pointer().Release({screen.x, screen.y});
  g->Frame(kFrame);
  std::vector<std::size_t> broken;
  for (std::size_t i = 0; i < body.CubeCount(); ++i) {
    if (!body.CubeShown(i)) broken.push_back(i);
  }
  EXPECT_EQ(broken, (std::vector<std::size_t>{3, 4, 5}));
  EXPECT_EQ(Pieces(), 3u);
}

}  // namespace
}  // namespace game::scene_test
