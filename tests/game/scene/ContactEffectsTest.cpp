// What weapons do on contact: flames and projectiles push pieces with
// one-step kicks, bombs explode once, projectiles fly straight and go back
// on a factory change or at their floor's box, and the floor's breakers
// sweep on running floor time.
#include "game/scene/ContactEffects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/gtc/quaternion.hpp>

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
  // The body of `figure` out of the pool as a dropped product at `at`,
  // turned by `turn`: free, every cube breakable, its pieces pulled towards
  // the EndHigh of `anchors`.
  ProductMonoCtrl* Product(std::string_view figure, const glm::vec3& at, const FloorPosMap* anchors,
                           const glm::quat& turn = glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) {
    engine::Node* root = ObjectPool::Instance().Get("PixelJoint", figure, nullptr, true);
    if (!root) return nullptr;
    root->SetPosition(at);
    root->SetRotation(turn);
    auto* body = root->GetComponent<ProductMonoCtrl>();
    if (!body) body = root->AddComponent<ProductMonoCtrl>();
    body->OnStart();
    body->SetHight(anchors, &factoryAnchors);
    body->SetPhysics(true);
    return body;
  }
  // Steps frames until `node` is back in the pool, at most `limit`; how many.
  int FramesUntilPooled(const engine::Node& node, int limit) {
    int frames = 0;
    while (node.ActiveSelf() && frames < limit) {
      g->Frame(kFrame);
      ++frames;
    }
    return frames;
  }
  // Where the cubes of `body` are now, by index.
  static std::vector<glm::vec3> CubesAt(const ProductMonoCtrl& body) {
    std::vector<glm::vec3> at;
    for (std::size_t i = 0; i < body.CubeCount(); ++i) at.push_back(body.CubeWorldPosition(i));
    return at;
  }
  // Every cube that was (at `cubes`) within `near` of the line through
  // `from` along `along` has broken off, every one beyond `far` is still on.
  static void ExpectBrokenAround(const ProductMonoCtrl& body, const std::vector<glm::vec3>& cubes,
                                 const glm::vec3& from, const glm::vec3& along, float near, float far) {
    std::size_t broken = 0;
    for (std::size_t i = 0; i < body.CubeCount(); ++i) {
      const glm::vec3 off = cubes[i] - from;
      const float d = glm::length(off - along * glm::dot(off, along));
      if (d < near) {
        EXPECT_FALSE(body.CubeShown(i)) << "cube " << i << " at " << d << " from the line";
      } else if (d > far) {
        EXPECT_TRUE(body.CubeShown(i)) << "cube " << i << " at " << d << " from the line";
      }
      broken += body.CubeShown(i) ? 0 : 1;
    }
    EXPECT_GT(broken, 0u);
    EXPECT_LT(broken, body.CubeCount());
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
  ProductMonoCtrl* body = Product("Pig", glm::vec3(0.0f), &floorAnchors);
  ASSERT_NE(body, nullptr);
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

// Level through a row of cubes across its path: the cubes it passes
// through break as it goes, those well off its path stay, and it goes back
// at the far face of its floor's box.
TEST_F(ContactEffectsTest, AnArcBreaksTheCubesOnItsPathAndLeavesAtTheBox) {
  World().SetGravity(glm::vec3(0.0f));
  FloorView& floor = OpenFloor();
  const glm::vec3 base = floor.Trans()->Position();
  // Above the conveyor's own products, the row along x.
  ProductMonoCtrl* body = Product("UFO", base + glm::vec3(-1.7f, 2.8f, 1.0f), &floor.Anchors());
  ASSERT_NE(body, nullptr);
  const glm::vec3 middle = body->CubeWorldPosition(body->CubeCount() / 2);
  const glm::vec3 start(middle.x, middle.y, base.z - 1.5f);
  const glm::vec3 along(0.0f, 0.0f, 1.0f);
  const std::vector<glm::vec3> cubes = CubesAt(*body);
  engine::Node* arc = Shot("Arcs", start);
  arc->GetComponent<BurstCollisionMonoCtrl>()->OnStart(&floor, start + along);
  const float face = floor.Anchors().at(FloorPosCdt::ForwardHigh)->Position().z;
  const int frames = FramesUntilPooled(*arc, 400);
  EXPECT_FALSE(arc->ActiveSelf());
  EXPECT_NEAR(frames, std::ceil((face - start.z) / 2.0f * 60.0f), 1.0) << "out at the face, 2 a second";
  ExpectBrokenAround(*body, cubes, start, along, 0.3f, 1.0f);
}

// A bomb goes off at its first touch of a cube, well inside the box: what
// its blast volume holds then breaks or is pushed, one blast, back in the
// pool.
TEST_F(ContactEffectsTest, ABombGoesOffAtItsTouchOfACube) {
  World().SetGravity(glm::vec3(0.0f));
  FloorView& floor = OpenFloor();
  const glm::vec3 base = floor.Trans()->Position();
  ProductMonoCtrl* body = Product("UFO", base + glm::vec3(-1.7f, 2.8f, 1.0f), &floor.Anchors());
  ASSERT_NE(body, nullptr);
  const glm::vec3 middle = body->CubeWorldPosition(body->CubeCount() / 2);
  const glm::vec3 start(middle.x, middle.y, base.z - 1.0f);
  const glm::vec3 along(0.0f, 0.0f, 1.0f);
  // Above the bomb's path, clear of it and of the row.
  const engine::BodyId piece = MakeBody(middle + glm::vec3(0.0f, 0.6f, -0.3f), scene_layers::Mini());
  const std::vector<glm::vec3> cubes = CubesAt(*body);
  engine::Node* bomb = Shot("Sphere", start);
  bomb->GetComponent<BurstCollisionMonoCtrl>()->OnStart(&floor, start + along);
  const float face = floor.Anchors().at(FloorPosCdt::ForwardHigh)->Position().z;
  const int frames = FramesUntilPooled(*bomb, 400);
  EXPECT_FALSE(bomb->ActiveSelf());
  EXPECT_LT(frames, (middle.z - start.z) / 2.0f * 60.0f + 2.0f) << "at the touch";
  EXPECT_LT(frames, (face - start.z) / 2.0f * 60.0f - 20.0f) << "not at the box";
  EXPECT_EQ(Blasts(), 1u);
  ExpectBrokenAround(*body, cubes, start, along, 0.6f, 1.3f);
  Frames(30);
  const float kick = BoomCollisionMonoCtrl::kForce * static_cast<float>(World().FixedStep());  // mass 1
  const glm::vec3 v = World().LinearVelocity(piece);
  EXPECT_NEAR(glm::length(v), kick, 1e-3f) << "one step of push";
  EXPECT_GT(v.y, 0.9f * kick) << "away from the bomb";
  EXPECT_EQ(Blasts(), 1u);
}

// A bomb that touches nothing goes off as it leaves the box: the cubes its
// blast volume holds then break, those it passed over on the way stay.
TEST_F(ContactEffectsTest, ABombThatTouchesNothingGoesOffAtTheBox) {
  World().SetGravity(glm::vec3(0.0f));
  FloorView& floor = OpenFloor();
  const glm::vec3 base = floor.Trans()->Position();
  const float face = floor.Anchors().at(FloorPosCdt::RightHigh)->Position().x;
  // A row along the bomb's path, from well behind the face to beyond it.
  ProductMonoCtrl* body = Product("UFO", glm::vec3(face - 2.4f, base.y + 2.8f, base.z + 1.0f), &floor.Anchors());
  ASSERT_NE(body, nullptr);
  const glm::vec3 first = body->CubeWorldPosition(0);
  // Half a unit under the row: the blast volume reaches it, the shell does not.
  const glm::vec3 start(face - 2.8f, first.y - 0.5f, first.z);
  const glm::vec3 along(1.0f, 0.0f, 0.0f);
  const std::vector<glm::vec3> cubes = CubesAt(*body);
  engine::Node* bomb = Shot("Sphere", start);
  bomb->GetComponent<BurstCollisionMonoCtrl>()->OnStart(&floor, start + along);
  const int frames = FramesUntilPooled(*bomb, 400);
  EXPECT_FALSE(bomb->ActiveSelf());
  EXPECT_NEAR(frames, std::ceil((face - start.x) / 2.0f * 60.0f), 1.0) << "at the face";
  EXPECT_EQ(Blasts(), 1u);
  for (std::size_t i = 0; i < body->CubeCount(); ++i) {
    const float x = cubes[i].x - face;
    if (std::abs(x) < 0.6f) {
      EXPECT_FALSE(body->CubeShown(i)) << "cube " << i << " by the face";
    } else if (x < -1.3f) {
      EXPECT_TRUE(body->CubeShown(i)) << "cube " << i << " passed over";
    }
  }
}

// A blade twists what it touches about that thing's own up, for one step:
// a product (whose touched cube breaks) and a free piece alike. The blade
// goes as soon as the twist came, so the spin is then left alone.
TEST_F(ContactEffectsTest, ABladeTwistsWhatItTouchesOnce) {
  World().SetGravity(glm::vec3(0.0f));
  const float quarter = glm::radians(90.0f);
  ProductMonoCtrl* product =
      Product("UFO", kFar, &floorAnchors, glm::angleAxis(quarter, glm::vec3(1.0f, 0.0f, 0.0f)));
  ASSERT_NE(product, nullptr);
  const std::size_t middle = product->CubeCount() / 2;  // on the body's centre: no spin from the knock itself
  const glm::vec3 pieceAt = kFar + glm::vec3(0.0f, 0.0f, 5.0f);
  const engine::BodyId piece = [&] {
    // Heavy, so that one twist stays well under the world's spin limit.
    const engine::BodyId id = MakeBody(pieceAt, scene_layers::Mini(), 100.0f);
    World().Teleport(id, pieceAt, glm::angleAxis(quarter, glm::vec3(0.0f, 0.0f, 1.0f)));
    return id;
  }();
  const struct {
    const char* what;
    engine::BodyId body;
    glm::vec3 at;
  } cases[] = {
      {"a product", product->Rigidbody(), product->CubeWorldPosition(middle)},
      {"a piece", piece, pieceAt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Node* blade = MakeVolume(c.at - glm::vec3(0.0f, 0.3f, 0.0f), 0.03f, false);
    blade->AddComponent<CutCollisionMonoCtrl>();
    World().SetLinearVelocity(c.body, glm::vec3(0.0f, -1.0f, 0.0f));
    int frames = 0;
    while (glm::length(World().AngularVelocity(c.body)) < 0.5f && frames < 120) {
      g->Frame(kFrame);
      ++frames;
    }
    blade->SetActive(false);
    const glm::vec3 twist = World().AngularVelocity(c.body);
    ASSERT_GT(glm::length(twist), 0.5f) << "no twist after " << frames << " frames";
    const glm::vec3 up = World().GetNode(c.body)->Rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
    EXPECT_GT(glm::dot(glm::normalize(twist), up), 0.99f) << "about its own up";
    Frames(20);
    EXPECT_NEAR(glm::length(World().AngularVelocity(c.body)), glm::length(twist), 0.05f * glm::length(twist))
        << "one twist, not one a frame";
  }
  EXPECT_FALSE(product->CubeShown(middle)) << "the touched cube breaks";
  EXPECT_EQ(product->GetActiveCube(), product->CubeCount() - 1) << "and only that one";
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
