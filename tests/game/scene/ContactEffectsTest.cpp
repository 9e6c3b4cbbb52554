// What weapons do on contact: flames and projectiles push pieces with
// one-step kicks, bombs explode once, projectiles fly straight and go back
// on a factory change or at their floor's box, and the floor's breakers
// sweep on running floor time.
#include "game/scene/ContactEffects.h"

#include <gtest/gtest.h>

#include "engine/physics/PhysicsHandle.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/core/ObjectPool.h"
#include "game/core/Send.h"
#include "game/scene/FloorView.h"
#include "game/scene/ProductBody.h"
#include "game/scene/SceneLayers.h"
#include "tests/game/scene/BodyTestSupport.h"

namespace game::scene_test {
namespace {

constexpr glm::vec3 kFar(0.0f, 200.0f, 0.0f);  // away from the tower

class ContactEffectsTest : public BodyTest {
 protected:
  engine::PhysicsWorld& World() { return g->Physics(); }
  // A free body of one small sphere on `layer`, at `at`.
  engine::BodyId MakeBody(const glm::vec3& at, int layer, float mass = 1.0f) {
    engine::Node* node = g->Scene().CreateNode("Piece");
    node->SetPosition(at);
    engine::BodyDef body;
    body.node = node;
    body.mass = mass;
    body.layer = layer;
    body.canSleep = false;
    const engine::BodyId id = World().CreateBody(body);
    engine::ColliderDef shape;
    shape.node = node;
    shape.body = id;
    shape.radius = 0.1f;
    auto* handle = node->AddComponent<engine::PhysicsHandle>(World());
    handle->Hold(id);
    handle->Hold(World().CreateCollider(shape));
    return id;
  }
  // A static volume (a trigger or a solid box) of half size `half` at `at`.
  engine::Node* MakeVolume(const glm::vec3& at, float half, bool trigger) {
    engine::Node* node = g->Scene().CreateNode("Volume");
    node->SetPosition(at);
    engine::ColliderDef box;
    box.node = node;
    box.shape = engine::ShapeType::Box;
    box.halfExtents = glm::vec3(half);
    box.trigger = trigger;
    node->AddComponent<engine::PhysicsHandle>(World())->Hold(World().CreateCollider(box));
    return node;
  }
  static engine::Node* Shot(std::string_view name, const glm::vec3& at) {
    engine::Node* shot = ObjectPool::Instance().Get("Floor", name, nullptr, false);
    EXPECT_NE(shot, nullptr) << name;
    shot->SetPosition(at);
    return shot;
  }
  // Blasts showing now (each shows for a second).
  static std::size_t Blasts() {
    const ObjectPool& pool = ObjectPool::Instance();
    return pool.InstanceCount("PickupActivate") - pool.FreeCount("PickupActivate(Clone)");
  }
  FloorView& OpenFloor() {
    Open(Floor(1, 1));
    Frames(10);  // past the drop-in
    FloorView* floor = ShownFloor(1);
    EXPECT_NE(floor, nullptr);
    return *floor;
  }
};

// A piece that stays in a flame gets one kick at the first sweep after it
// came, not a push that keeps going.
TEST_F(ContactEffectsTest, AFlameKicksAPieceOnceNotOnAndOn) {
  World().SetGravity(glm::vec3(0.0f));
  engine::Node* flame = MakeVolume(kFar, 3.0f, true);
  flame->AddComponent<FireCollisionMonoCtrl>();
  const engine::BodyId piece = MakeBody(kFar + glm::vec3(0.5f, 0.0f, 0.0f), scene_layers::Mini());
  const float kick = FireCollisionMonoCtrl::kForce * static_cast<float>(World().FixedStep());  // mass 1
  const struct {
    int frames;
    float speed;
  } checks[] = {{20, 0.0f}, {60, kick}, {120, kick}};
  int done = 0;
  for (const auto& c : checks) {
    Frames(c.frames - done);
    done = c.frames;
    EXPECT_NEAR(glm::length(World().LinearVelocity(piece)), c.speed, 1e-3f) << "after " << c.frames << " frames";
  }
  EXPECT_GT(World().LinearVelocity(piece).x, 0.0f) << "away from the flame's middle";
}

// A product's cubes break off as they come into a flame, those outside stay.
TEST_F(ContactEffectsTest, AFlameBreaksTheCubesThatComeIntoIt) {
  World().SetGravity(glm::vec3(0.0f));
  floorAnchors[FloorPosCdt::EndHigh] = Anchor({0.0f, -50.0f, 0.0f});
  floorAnchors[FloorPosCdt::UpHigh] = Anchor({0.0f, 50.0f, 0.0f});
  engine::Node* figure = ObjectPool::Instance().Get("PixelJoint", "Pig", nullptr, true);
  ASSERT_NE(figure, nullptr);
  auto* body = figure->GetComponent<ProductMonoCtrl>();
  if (!body) body = figure->AddComponent<ProductMonoCtrl>();
  body->OnStart();
  body->SetHight(&floorAnchors, &factoryAnchors);
  body->SetPhysics(true);
  ASSERT_EQ(body->GetActiveCube(), 10u);  // a row along x, kCube apart
  // Around the first three cubes only.
  engine::Node* flame = MakeVolume(body->TransProduct()->Position() + glm::vec3(kCube, 0.0f, 0.0f), 0.18f, true);
  flame->AddComponent<FireCollisionMonoCtrl>();
  Frames(2);
  EXPECT_EQ(body->GetActiveCube(), 7u);
}

// The hit and the way out of the box in one frame make one blast.
TEST_F(ContactEffectsTest, ABombExplodesOnceWhenItsHitAndItsExitComeTogether) {
  engine::Node* bomb = Shot("Sphere", kFar);
  auto* boom = bomb->GetComponent<BoomCollisionMonoCtrl>();
  ASSERT_NE(boom, nullptr);
  boom->OnStart(nullptr, kFar + glm::vec3(0.0f, 0.0f, 1.0f));  // no floor: the box is empty, so it is out at once
  MakeBody(kFar + glm::vec3(0.0f, 0.0f, 0.05f), scene_layers::Mini());
  g->Frame(kFrame);
  EXPECT_TRUE(boom->Use);
  EXPECT_FALSE(bomb->ActiveSelf());
  EXPECT_EQ(Blasts(), 1u);
  Send::SendMsg(SendType::FactoryChange);
  Frames(3);
  EXPECT_EQ(Blasts(), 1u) << "a bomb back in the pool stays there";
}

TEST_F(ContactEffectsTest, AFactoryChangeTakesBackArcsAndExplodesBombs) {
  FloorView& floor = OpenFloor();
  const glm::vec3 middle = floor.Trans()->Position() + glm::vec3(0.0f, 1.5f, 0.0f);
  engine::Node* arc = Shot("Arcs", middle);
  arc->GetComponent<BurstCollisionMonoCtrl>()->OnStart(&floor, middle + glm::vec3(1.0f, 0.0f, 0.0f));
  engine::Node* bomb = Shot("Sphere", middle + glm::vec3(0.0f, 0.0f, 1.0f));
  bomb->GetComponent<BurstCollisionMonoCtrl>()->OnStart(&floor, middle + glm::vec3(-1.0f, 0.0f, 1.0f));
  g->Frame(kFrame);
  EXPECT_EQ(ProjectilesInFlight(g->Scene()), 2u);
  EXPECT_EQ(Blasts(), 0u);
  Send::SendMsg(SendType::FactoryChange);
  EXPECT_EQ(ProjectilesInFlight(g->Scene()), 0u);
  EXPECT_FALSE(arc->ActiveSelf());
  EXPECT_FALSE(bomb->ActiveSelf());
  EXPECT_EQ(Blasts(), 1u) << "only the bomb explodes";
}

// Straight at 2 a second, back in the pool on crossing a face of the box.
TEST_F(ContactEffectsTest, AnArcFliesStraightUntilItCrossesItsFloorsBox) {
  FloorView& floor = OpenFloor();
  const glm::vec3 start = floor.Trans()->Position() + glm::vec3(0.0f, 1.5f, 0.0f);
  const float right = floor.Anchors().at(FloorPosCdt::RightHigh)->Position().x;
  engine::Node* arc = Shot("Arcs", start);
  arc->GetComponent<BurstCollisionMonoCtrl>()->OnStart(&floor, start + glm::vec3(0.5f, 0.0f, 0.0f));
  Frames(30);
  EXPECT_NEAR(arc->Position().x, start.x + 1.0f, 1e-3f);
  EXPECT_NEAR(arc->Position().y, start.y, 1e-4f);
  const int toFace = static_cast<int>(std::ceil((right - start.x) / 2.0f * 60.0f));
  Frames(toFace - 31);
  EXPECT_TRUE(arc->ActiveSelf()) << "still inside";
  Frames(2);
  EXPECT_FALSE(arc->ActiveSelf());
}

// The breaker keeps what touches it and lets go of it every 2 s of the
// floor's running time; a paused floor's breaker waits.
TEST_F(ContactEffectsTest, TheFloorsBreakersSweepOnRunningTimeOnly) {
  FloorView& floor = OpenFloor();
  ASSERT_FALSE(floor.Breakers().empty());
  engine::Node* wall = MakeVolume(kFar, 1.0f, false);
  auto* breaker = wall->AddComponent<FloorCollisionMonoCtrl>();
  MakeBody(kFar + glm::vec3(0.0f, 1.15f, 0.0f), scene_layers::ProMini());  // falls onto it and lies there
  Frames(30);
  ASSERT_EQ(breaker->collidersPro.size(), 1u);
  int calls = 0;
  while (breaker->time < breaker->cutTime && calls < 1000) {
    g->Frame(kFrame);
    breaker->OnUpdate();
    ++calls;
  }
  EXPECT_NEAR(calls, 120, 1) << "2 s of calls";
  EXPECT_EQ(breaker->collidersPro.size(), 1u) << "kept until the sweep";
  g->Frame(kFrame);
  breaker->OnUpdate();
  EXPECT_TRUE(breaker->collidersPro.empty()) << "swept";
  EXPECT_EQ(breaker->time, 0.0f);

  FloorCollisionMonoCtrl* own = floor.Breakers().front();
  const float before = own->time;
  floor.FloorInfo->canMove = false;
  floor.Update();
  EXPECT_EQ(own->time, before) << "a paused floor";
  floor.FloorInfo->canMove = true;
  floor.Update();
  EXPECT_GT(own->time, before);
}

}  // namespace
}  // namespace game::scene_test
