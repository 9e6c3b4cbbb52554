// A hidden node's bodies and colliders are out of the world: no touches, no
// trigger, no cast hits, no steps; shown again, all of it comes back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/physics/PhysicsHandle.h"

namespace {

using engine::BodyId;
using engine::ColliderId;
using engine::ContactEvent;
using engine::ContactEventType;
using engine::Node;
using engine::PhysicsHandle;
using physics_test::kFrame;
using physics_test::PhysicsTest;
using physics_test::Recorder;
using Log = std::vector<std::string>;

// A ball resting on the floor inside a trigger zone; the ball's node holds
// its body and collider through a handle, as templates make them.
class HiddenNodeTest : public PhysicsTest {
 protected:
  HiddenNodeTest() {
    Floor();
    zone = StaticBox("zone", {0, 0.5f, 0}, {1, 1, 1}, -1, true);
    ball = Ball("ball", {0, 0.5f, 0});
    node = world->GetNode(ball);
    auto* handle = node->AddComponent<PhysicsHandle>(*world);
    handle->Hold(ball);
    handle->Hold(ColliderOf(ball));
    world->GetNode(zone)->AddComponent<Recorder>(&log, "zone");
    node->AddComponent<Recorder>(&log, "ball");
  }

  // Names of what a thin cast along x at the ball's height hits.
  std::vector<std::string> CastAcross() {
    std::vector<std::string> names;
    for (const auto& hit : world->SphereCast({-5, 0.5f, 0}, {1, 0, 0}, 0.2f, 10.0f)) {
      names.push_back(physics_test::NameOf(hit.node));
    }
    return names;
  }

  ColliderId zone;
  BodyId ball;
  Node* node = nullptr;
  Log log;
};

TEST_F(HiddenNodeTest, AHiddenSphereIsMissedByCastsAndTouchesNothingUntilShownAgain) {
  node->SetActive(false);
  EXPECT_FALSE(world->IsInWorld(ball));
  EXPECT_FALSE(world->IsInWorld(ColliderOf(ball)));
  EXPECT_TRUE(world->IsValid(ball)) << "ids stay valid while hidden";
  EXPECT_TRUE(Run(1.0).empty());
  EXPECT_TRUE(log.empty()) << "no contact and no trigger";
  EXPECT_TRUE(CastAcross().empty());
  EXPECT_EQ(node->Position().y, 0.5f) << "not stepped: gravity did nothing";

  node->SetActive(true);
  EXPECT_EQ(CastAcross(), std::vector<std::string>{"ball"});
  Run(0.25);
  EXPECT_EQ(log, (Log{"ball enter floor", "zone trigger-enter ball", "ball trigger-enter zone"}));
}

TEST_F(HiddenNodeTest, HidingEitherSideOfATouchEndsItWithExitsToBothSides) {
  Run(0.5);
  ASSERT_EQ(log.size(), 3u);
  struct Case {
    const char* what;
    Node* hidden;
    Log exits;
  };
  Node* zoneNode = world->GetNode(zone);
  zoneNode->AddComponent<PhysicsHandle>(*world)->Hold(zone);
  const Case cases[] = {
      {"the ball", node, {"ball exit floor", "zone trigger-exit ball", "ball trigger-exit zone"}},
      {"the zone", zoneNode, {"zone trigger-exit ball", "ball trigger-exit zone"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    log.clear();
    k.hidden->SetActive(false);
    world->Step(kFrame);
    EXPECT_EQ(log, k.exits) << "like a destroyed collider, and the hidden side hears it too";
    for (const ContactEvent& e : world->Events()) EXPECT_EQ(e.step, -1) << "raised by the hiding";
    log.clear();
    EXPECT_TRUE(Run(0.5).empty()) << "nothing more while hidden";

    k.hidden->SetActive(true);
    Run(0.25);
    EXPECT_EQ(log.size(), k.exits.size()) << "shown again, the same touches begin again";
  }
}

TEST_F(HiddenNodeTest, AShownBodyStartsAtRestWhereItsNodeIsNow) {
  world->SetLinearVelocity(ball, {3, 4, 0});
  world->AddForce(ball, {0, 9.81f, 0});  // holds it up against gravity
  node->SetActive(false);
  node->SetPosition({5, 3, 0});  // moved while hidden, as a pooled piece is
  Run(0.5);
  EXPECT_EQ(node->Position(), glm::vec3(5, 3, 0)) << "the world leaves a hidden node alone";

  node->SetActive(true);
  EXPECT_EQ(world->LinearVelocity(ball), glm::vec3(0.0f)) << "the velocity of its last life is gone";
  Run(0.5);
  EXPECT_NEAR(node->Position().x, 5.0f, 1e-4f);
  EXPECT_NEAR(node->Position().y, 3.0f, 1e-4f) << "its continuous force waited and holds it again";
}

TEST_F(HiddenNodeTest, CallsMadeWhileHiddenLeaveTheBodyOut) {
  node->SetActive(false);
  ASSERT_TRUE(world->SetKinematic(ball, true));
  ASSERT_TRUE(world->SetKinematic(ball, false));
  EXPECT_FALSE(world->AddStepForce(ball, {0, 50, 0})) << "no step to act in while out";
  EXPECT_FALSE(world->IsInWorld(ball));
  EXPECT_TRUE(CastAcross().empty());
  EXPECT_TRUE(Run(0.25).empty());
  EXPECT_EQ(node->Position().y, 0.5f) << "switching kind did not put it back to fall";

  node->SetActive(true);
  EXPECT_EQ(CastAcross(), std::vector<std::string>{"ball"});
}

TEST_F(HiddenNodeTest, TheGamesOwnSwitchOutlastsAHideAndShow) {
  world->SetEnabled(ColliderOf(ball), false);
  node->SetActive(false);
  node->SetActive(true);
  EXPECT_FALSE(world->IsEnabled(ColliderOf(ball)));
  EXPECT_TRUE(CastAcross().empty()) << "still disabled";
  world->SetEnabled(ColliderOf(ball), true);
  EXPECT_EQ(CastAcross(), std::vector<std::string>{"ball"});
}

TEST_F(HiddenNodeTest, WhatIsMadeUnderAHiddenParentStaysOutUntilItIsShown) {
  Node* shelf = scene.CreateNode("shelf");
  shelf->SetActive(false);
  Node* piece = NodeAt("piece", {0, 0.5f, 0}, shelf);
  auto* handle = piece->AddComponent<PhysicsHandle>(*world);
  ASSERT_FALSE(handle->NodeShown());
  const BodyId body = world->CreateBody({.node = piece});
  const ColliderId collider = world->CreateCollider({.node = piece, .body = body, .radius = 0.5f});
  handle->Hold(body);
  handle->Hold(collider);
  EXPECT_FALSE(world->IsInWorld(body));
  EXPECT_FALSE(world->IsInWorld(collider));
  log.clear();
  Run(0.25);
  EXPECT_EQ(piece->Position().y, 0.5f);

  shelf->SetActive(true);
  EXPECT_TRUE(world->IsInWorld(body));
  EXPECT_TRUE(world->IsInWorld(collider));
}

TEST_F(HiddenNodeTest, HidingOneCubeOfAFigureTakesOnlyThatCubeOut) {
  world->SetGravity({0, 0, 0});
  Node* figure = NodeAt("figure", {0, 5, 0});
  const BodyId body = world->CreateBody({.node = figure});
  figure->AddComponent<PhysicsHandle>(*world)->Hold(body);
  std::vector<Node*> cubes;
  for (float x : {-1.0f, 1.0f}) {
    Node* cube = NodeAt(x < 0 ? "left" : "right", {x, 5, 0}, figure);
    const ColliderId c = world->CreateCollider(
        {.node = cube, .body = body, .shape = engine::ShapeType::Box, .halfExtents = glm::vec3(0.4f)});
    cube->AddComponent<PhysicsHandle>(*world)->Hold(c);
    cubes.push_back(cube);
  }
  auto across = [&] {
    std::vector<std::string> names;
    for (const auto& hit : world->SphereCast({-5, 5, 0}, {1, 0, 0}, 0.1f, 10.0f)) {
      names.push_back(physics_test::NameOf(hit.node));
    }
    return names;
  };
  world->Step(kFrame);
  ASSERT_EQ(across(), (std::vector<std::string>{"left", "right"}));
  cubes[0]->SetActive(false);
  world->Step(kFrame);
  EXPECT_EQ(across(), std::vector<std::string>{"right"});
  EXPECT_TRUE(world->IsInWorld(body)) << "the figure itself stays";
  cubes[0]->SetActive(true);
  world->Step(kFrame);
  EXPECT_EQ(across(), (std::vector<std::string>{"left", "right"}));
}

}  // namespace
