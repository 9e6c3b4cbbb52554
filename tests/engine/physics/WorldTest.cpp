// The world's own behaviour: falling and resting, the fixed step, node
// syncing both ways, determinism and id checking.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/physics/PhysicsHandle.h"

namespace {

using engine::BodyId;
using engine::ColliderId;
using engine::ContactEventType;
using engine::Node;
using physics_test::kFrame;
using physics_test::PhysicsTest;
using physics_test::Recorder;

TEST_F(PhysicsTest, ASphereDroppedOnAFloorLandsOnceAndFallsAsleepOnTop) {
  Floor();
  const BodyId ball = Ball("ball", {0, 5, 0});
  std::vector<std::string> log;
  auto* rec = world->GetNode(ball)->AddComponent<Recorder>(&log, "ball");

  int frames = 0;
  while (!world->IsSleeping(ball) && frames < 600) {
    world->Step(kFrame);
    ++frames;
  }
  ASSERT_TRUE(world->IsSleeping(ball)) << "still awake after 10 s";
  const glm::vec3 p = world->GetNode(ball)->Position();
  EXPECT_NEAR(p.y, 0.5f, 0.02f) << "rests on the top face, neither sunk nor floating";
  EXPECT_NEAR(p.x, 0.0f, 1e-3f);
  EXPECT_NEAR(p.z, 0.0f, 1e-3f);
  EXPECT_NEAR(glm::length(world->LinearVelocity(ball)), 0.0f, 1e-3f);

  ASSERT_EQ(log, std::vector<std::string>{"ball enter floor"}) << "one landing, no flicker while resting";
  // Met after falling 4.5 m: the floor comes up at the ball at about
  // sqrt(2 g h), and pushes it upwards.
  const engine::Contact& hit = rec->contacts[0];
  EXPECT_NEAR(hit.relativeVelocity.y, std::sqrt(2 * 9.81f * 4.5f), 0.4f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
  EXPECT_NEAR(hit.point.y, 0.0f, 0.05f);
  EXPECT_EQ(hit.otherBody, BodyId{}) << "the floor is static";

  // Asleep means asleep: the node stays put frame after frame.
  Run(1.0);
  EXPECT_EQ(world->GetNode(ball)->Position(), p);
}

TEST_F(PhysicsTest, FrameTimeIsCutIntoFixedStepsAndALongFrameIsBounded) {
  struct Case {
    std::vector<double> frames;
    int steps;       // fixed steps run in total
    double dropped;  // time given up by the last frame
  };
  const Case cases[] = {
      {{1.0 / 30.0}, 2, 0.0},          {{1.0 / 60.0}, 1, 0.0},
      {{1.0 / 120.0}, 0, 0.0},         {{1.0 / 120.0, 1.0 / 120.0}, 1, 0.0},
      {{0.010, 0.010, 0.010}, 1, 0.0},  // 30 ms: one step, 13.3 ms carried
      {{2.0}, 5, 2.0 - 5.0 / 60.0},    {{0.0, -1.0}, 0, 0.0},
  };
  for (const Case& k : cases) {
    engine::PhysicsWorld w;
    Node* n = scene.CreateNode("free");
    const BodyId b = w.CreateBody({.node = n});
    w.CreateCollider({.node = n, .body = b});
    int steps = 0;
    engine::StepResult last;
    for (double dt : k.frames) {
      last = w.Step(dt);
      steps += last.steps;
    }
    EXPECT_EQ(steps, k.steps) << k.frames[0];
    EXPECT_EQ(w.StepCount(), static_cast<std::uint64_t>(k.steps));
    EXPECT_NEAR(last.droppedTime, k.dropped, 1e-9) << k.frames[0];
    // Free fall: the speed tells how much time was simulated.
    EXPECT_NEAR(w.LinearVelocity(b).y, -9.81f * k.steps / 60.0f, 1e-4f) << k.frames[0];
  }
}

TEST_F(PhysicsTest, TwoWorldsFedTheSameMoveTheSame) {
  auto build = [this](engine::PhysicsWorld& w, const std::string& tag) {
    std::vector<Node*> nodes;
    Node* floor = scene.CreateNode(tag + "floor");
    floor->SetPosition({0, -0.5f, 0});
    w.CreateCollider({.node = floor, .shape = engine::ShapeType::Box, .halfExtents = {5, 0.5f, 5}});
    // A tight stack that topples: plenty of contacts between bodies.
    for (int i = 0; i < 40; ++i) {
      Node* n = scene.CreateNode(tag + std::to_string(i));
      n->SetPosition({0.05f * static_cast<float>(i % 3), 0.5f + 1.01f * static_cast<float>(i),
                      0.03f * static_cast<float>(i % 2)});
      const BodyId b = w.CreateBody({.node = n, .angularVelocity = {0, 0.1f * static_cast<float>(i), 0}});
      w.CreateCollider({.node = n,
                        .body = b,
                        .shape = i % 2 ? engine::ShapeType::Box : engine::ShapeType::Sphere,
                        .halfExtents = glm::vec3(0.45f)});
      nodes.push_back(n);
    }
    return nodes;
  };
  engine::PhysicsWorld a;
  engine::PhysicsWorld b;
  const std::vector<Node*> na = build(a, "a");
  const std::vector<Node*> nb = build(b, "b");
  // Events as (type, a, b, step): the same pairs in the same order.
  using Seen = std::tuple<int, std::uint32_t, std::uint32_t, int>;
  std::vector<Seen> eventsA;
  std::vector<Seen> eventsB;
  auto note = [](const engine::PhysicsWorld& w, std::vector<Seen>& out) {
    for (const engine::ContactEvent& e : w.Events()) {
      out.emplace_back(static_cast<int>(e.type), e.a.index, e.b.index, e.step);
    }
  };
  for (int i = 0; i < 300; ++i) {
    a.Step(kFrame);
    b.Step(kFrame);
    note(a, eventsA);
    note(b, eventsB);
  }
  float spread = 0.0f;
  for (std::size_t i = 0; i < na.size(); ++i) {
    EXPECT_EQ(na[i]->Position(), nb[i]->Position()) << i;
    EXPECT_EQ(na[i]->Rotation(), nb[i]->Rotation()) << i;
    spread = std::max(spread, std::abs(na[i]->Position().x));
  }
  EXPECT_EQ(eventsA, eventsB);
  EXPECT_GT(eventsA.size(), 40u);
  EXPECT_GT(spread, 1.0f) << "the stack should have fallen over, or the test shows nothing";
}

TEST_F(PhysicsTest, StaleAndNullIdsAreRefusedEverywhere) {
  const BodyId old = Ball("old", {0, 5, 0});
  const ColliderId oldCollider = ColliderOf(old);
  ASSERT_TRUE(world->DestroyBody(old));
  EXPECT_FALSE(world->IsValid(oldCollider)) << "a body takes its colliders with it";
  // The next body takes the freed slots: the old ids must not reach it.
  const BodyId fresh = Ball("fresh", {0, 5, 0});
  const ColliderId freshCollider = ColliderOf(fresh);
  ASSERT_EQ(fresh.index, old.index);
  ASSERT_EQ(freshCollider.index, oldCollider.index);

  for (const BodyId id : {old, BodyId{}}) {
    EXPECT_FALSE(world->IsValid(id));
    EXPECT_FALSE(world->SetLinearVelocity(id, {1, 0, 0}));
    EXPECT_FALSE(world->SetAngularVelocity(id, {1, 0, 0}));
    EXPECT_FALSE(world->AddForce(id, {0, 100, 0}));
    EXPECT_FALSE(world->AddTorque(id, {0, 100, 0}));
    EXPECT_FALSE(world->AddStepForce(id, {0, 100, 0}));
    EXPECT_FALSE(world->AddStepTorque(id, {0, 100, 0}));
    EXPECT_FALSE(world->SetInWorld(id, false));
    EXPECT_FALSE(world->IsInWorld(id));
    EXPECT_FALSE(world->ApplyImpulse(id, {5, 0, 0}));
    EXPECT_FALSE(world->SetKinematic(id, true));
    EXPECT_FALSE(world->Teleport(id, {9, 9, 9}, glm::quat(1, 0, 0, 0)));
    EXPECT_FALSE(world->Sleep(id));
    EXPECT_FALSE(world->DestroyBody(id));
    EXPECT_EQ(world->GetNode(id), nullptr);
    EXPECT_EQ(world->LinearVelocity(id), glm::vec3(0.0f));
    EXPECT_TRUE(world->Colliders(id).empty());
  }
  for (const ColliderId id : {oldCollider, ColliderId{}}) {
    EXPECT_FALSE(world->IsValid(id));
    EXPECT_FALSE(world->SetEnabled(id, false));
    EXPECT_FALSE(world->SetInWorld(id, false));
    EXPECT_FALSE(world->IsInWorld(id));
    EXPECT_FALSE(world->SetLayer(id, 3));
    EXPECT_FALSE(world->Detach(id));
    EXPECT_FALSE(world->Attach(id, fresh));
    EXPECT_FALSE(world->DestroyCollider(id));
    EXPECT_EQ(world->GetNode(id), nullptr);
    EXPECT_EQ(world->Layer(id), -1);
  }
  EXPECT_TRUE(world->CreateCollider({.node = scene.CreateNode("x"), .body = old}).IsNull())
      << "a stale body cannot take colliders";

  world->Step(kFrame);
  EXPECT_TRUE(world->IsValid(fresh));
  EXPECT_TRUE(world->IsEnabled(freshCollider));
  EXPECT_TRUE(world->IsInWorld(fresh));
  EXPECT_TRUE(world->IsInWorld(freshCollider));
  EXPECT_EQ(world->Layer(freshCollider), engine::kDefaultLayer);
  EXPECT_NEAR(world->LinearVelocity(fresh).x, 0.0f, 1e-6f);
  EXPECT_NEAR(world->LinearVelocity(fresh).y, -9.81f / 60.0f, 1e-4f);
  EXPECT_EQ(world->GetNode(fresh)->Position().x, 0.0f);
  EXPECT_GT(world->GetNode(fresh)->Position().y, 4.9f);
  EXPECT_EQ(world->BodyCount(), 1);
  EXPECT_EQ(world->ColliderCount(), 1);
}

TEST_F(PhysicsTest, DefinitionsThatCannotWorkAreRefused) {
  Node* n = scene.CreateNode("n");
  EXPECT_TRUE(world->CreateBody({.node = nullptr}).IsNull());
  EXPECT_TRUE(world->CreateBody({.node = n, .mass = 0.0f}).IsNull());
  EXPECT_TRUE(world->CreateBody({.node = n, .layer = 32}).IsNull());
  EXPECT_FALSE(world->CreateBody({.node = n, .mass = 0.0f, .kinematic = true}).IsNull())
      << "a kinematic body needs no mass";
  EXPECT_TRUE(world->CreateCollider({.node = nullptr}).IsNull());
  EXPECT_TRUE(world->CreateCollider({.node = n, .radius = 0.0f}).IsNull());
  EXPECT_TRUE(
      world->CreateCollider({.node = n, .shape = engine::ShapeType::Box, .halfExtents = {1, 0, 1}}).IsNull());
  EXPECT_TRUE(world->CreateCollider({.node = n, .layer = 40}).IsNull());
  EXPECT_EQ(world->ColliderCount(), 0);
}

TEST_F(PhysicsTest, GameCodeMovingANodeTeleportsItsDynamicBody) {
  Floor();
  const BodyId ball = Ball("ball", {0, 0.5f, 0});
  Run(0.5);
  world->SetLinearVelocity(ball, {0, 0, 2});
  world->GetNode(ball)->SetPosition({7, 3, 0});
  world->Step(kFrame);
  const glm::vec3 p = world->GetNode(ball)->Position();
  EXPECT_NEAR(p.x, 7.0f, 1e-4f);
  EXPECT_NEAR(p.y, 3.0f - 9.81f / 3600.0f, 1e-3f) << "one step of falling from where it was put";
  EXPECT_NEAR(p.z, 2.0f / 60.0f, 1e-3f) << "velocity survives the jump";
  EXPECT_NEAR(world->CenterOfMass(ball).x, 7.0f, 1e-4f);
}

TEST_F(PhysicsTest, AKinematicBodyFollowsItsNodeAndPushesWhatIsInTheWay) {
  engine::PhysicsWorld flat({.gravity = {0, 0, 0}});
  Node* pusher = NodeAt("pusher", {-3, 0, 0});
  const BodyId k = flat.CreateBody({.node = pusher, .kinematic = true});
  flat.CreateCollider(
      {.node = pusher, .body = k, .shape = engine::ShapeType::Box, .halfExtents = {0.5f, 1, 1}});
  Node* ballNode = NodeAt("ball", {0, 0, 0});
  const BodyId ball = flat.CreateBody({.node = ballNode});
  flat.CreateCollider({.node = ballNode, .body = ball, .radius = 0.5f});

  // Two frames of 1/30 s, 0.1 m each: 3 m/s, and the body sits on the node
  // after every frame.
  for (int i = 1; i <= 2; ++i) {
    pusher->SetPosition({-3.0f + 0.1f * static_cast<float>(i), 0, 0});
    EXPECT_EQ(flat.Step(1.0 / 30.0).steps, 2);
    EXPECT_NEAR(flat.CenterOfMass(k).x, pusher->Position().x, 1e-5f);
    EXPECT_NEAR(flat.LinearVelocity(k).x, 3.0f, 1e-3f) << "the move is spread over the frame's steps";
  }
  EXPECT_FLOAT_EQ(pusher->Position().x, -2.8f) << "physics never writes a kinematic body's node";

  // Sweep on through the ball.
  for (int i = 0; i < 60; ++i) {
    pusher->SetPosition(pusher->Position() + glm::vec3(0.05f, 0, 0));
    flat.Step(kFrame);
  }
  EXPECT_NEAR(flat.CenterOfMass(k).x, 0.2f, 1e-4f);
  EXPECT_GT(ballNode->Position().x, 0.9f) << "the ball was pushed ahead of the box";
  EXPECT_NEAR(ballNode->Position().y, 0.0f, 0.05f);
}

TEST_F(PhysicsTest, KinematicSwitchKeepsTheBodyWhereItIs) {
  const BodyId ball = Ball("ball", {0, 10, 0});
  Run(0.5);
  const float y = world->GetNode(ball)->Position().y;
  ASSERT_TRUE(world->SetKinematic(ball, true));
  EXPECT_TRUE(world->IsKinematic(ball));
  EXPECT_FALSE(world->SetLinearVelocity(ball, {1, 0, 0})) << "a kinematic body only moves with its node";
  Run(0.5);
  EXPECT_EQ(world->GetNode(ball)->Position().y, y) << "no gravity while kinematic";
  ASSERT_TRUE(world->SetKinematic(ball, false));
  Run(0.25);
  EXPECT_LT(world->GetNode(ball)->Position().y, y - 0.2f) << "falls again once dynamic";
}

TEST_F(PhysicsTest, ContinuousForceActsEveryStepUntilCleared) {
  engine::PhysicsWorld flat({.gravity = {0, 0, 0}});
  Node* n = NodeAt("n", {0, 0, 0});
  const BodyId b = flat.CreateBody({.node = n, .mass = 2.0f});
  flat.CreateCollider({.node = n, .body = b});
  flat.AddForce(b, {4, 0, 0});  // 2 m/s^2
  for (int i = 0; i < 30; ++i) flat.Step(kFrame);
  EXPECT_NEAR(flat.LinearVelocity(b).x, 1.0f, 1e-3f);
  flat.ClearForces(b);
  for (int i = 0; i < 30; ++i) flat.Step(kFrame);
  EXPECT_NEAR(flat.LinearVelocity(b).x, 1.0f, 1e-3f);
  flat.ApplyImpulse(b, {0, 0, 4});
  EXPECT_NEAR(flat.LinearVelocity(b).z, 2.0f, 1e-4f) << "an impulse acts at once";
}

TEST_F(PhysicsTest, AOneStepForceChangesTheVelocityOnceByForceOverMassTimesTheStep) {
  struct Case {
    const char* what;
    double firstFrame;  // a frame too short for a step keeps the push waiting
  };
  for (const Case& k : {Case{"next frame steps", kFrame}, Case{"next frame too short", 0.25 * kFrame}}) {
    SCOPED_TRACE(k.what);
    engine::PhysicsWorld flat({.gravity = {0, 0, 0}});
    Node* n = NodeAt("n", {0, 0, 0});
    const float mass = 2.0f;
    const BodyId b = flat.CreateBody({.node = n, .mass = mass});
    flat.CreateCollider({.node = n, .body = b});
    const glm::vec3 force{6, 0, 0};
    const glm::vec3 torque{0, 0, 1};
    ASSERT_TRUE(flat.AddStepForce(b, force));
    ASSERT_TRUE(flat.AddStepTorque(b, torque));
    flat.Step(k.firstFrame);
    if (k.firstFrame < flat.FixedStep()) {
      EXPECT_EQ(flat.LinearVelocity(b).x, 0.0f) << "no step yet";
      flat.Step(kFrame);
    }
    const float once = force.x / mass * static_cast<float>(flat.FixedStep());
    EXPECT_NEAR(flat.LinearVelocity(b).x, once, 1e-5f);
    const float spin = flat.AngularVelocity(b).z;
    EXPECT_GT(spin, 0.0f) << "the torque turned it for that step";
    flat.Step(kFrame);
    flat.Step(2 * kFrame);
    EXPECT_NEAR(flat.LinearVelocity(b).x, once, 1e-5f) << "and not again";
    EXPECT_NEAR(flat.AngularVelocity(b).z, spin, 1e-2f * spin) << "only damping slows it";
  }
}

TEST_F(PhysicsTest, OneStepForcesAddToTheContinuousOnesAndClearForcesDropsBoth) {
  engine::PhysicsWorld flat({.gravity = {0, 0, 0}});
  Node* n = NodeAt("n", {0, 0, 0});
  const BodyId b = flat.CreateBody({.node = n, .mass = 1.0f});
  flat.CreateCollider({.node = n, .body = b});
  const float dt = static_cast<float>(flat.FixedStep());
  flat.AddForce(b, {1, 0, 0});
  flat.AddStepForce(b, {3, 0, 0});
  flat.AddStepForce(b, {2, 0, 0});  // pushes given for one step add up
  flat.Step(kFrame);
  EXPECT_NEAR(flat.LinearVelocity(b).x, 6.0f * dt, 1e-5f);
  flat.Step(kFrame);
  EXPECT_NEAR(flat.LinearVelocity(b).x, 7.0f * dt, 1e-5f) << "the continuous force goes on alone";

  flat.AddStepForce(b, {5, 0, 0});
  flat.ClearForces(b);
  flat.Step(kFrame);
  EXPECT_NEAR(flat.LinearVelocity(b).x, 7.0f * dt, 1e-5f);

  const BodyId kin = flat.CreateBody({.node = NodeAt("kin", {5, 0, 0}), .kinematic = true});
  EXPECT_FALSE(flat.AddStepForce(kin, {1, 0, 0})) << "kinematic bodies move with their node";
  EXPECT_FALSE(flat.AddStepTorque(BodyId{}, {1, 0, 0}));
}

TEST_F(PhysicsTest, SleepingBodiesWakeWhenTheWorldAroundThemChanges) {
  struct Case {
    const char* what;
    std::function<void(engine::PhysicsWorld&, ColliderId floor)> change;
    bool fallsBelowFloor;
  };
  const Case cases[] = {
      {"floor destroyed", [](engine::PhysicsWorld& w, ColliderId f) { w.DestroyCollider(f); }, true},
      {"floor disabled", [](engine::PhysicsWorld& w, ColliderId f) { w.SetEnabled(f, false); }, true},
      {"gravity turned up",
       [](engine::PhysicsWorld& w, ColliderId) {
         w.SetGravity({0, 9.81f, 0});
       },
       false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    world = std::make_unique<engine::PhysicsWorld>();
    const ColliderId floor = Floor();
    const BodyId ball = Ball("ball", {0, 0.5f, 0});
    Run(4.0);
    ASSERT_TRUE(world->IsSleeping(ball));
    k.change(*world, floor);
    Run(0.5);
    EXPECT_FALSE(world->IsSleeping(ball));
    const float y = world->GetNode(ball)->Position().y;
    if (k.fallsBelowFloor) {
      EXPECT_LT(y, -0.5f);
    } else {
      EXPECT_GT(y, 1.0f);
    }
  }
}

TEST_F(PhysicsTest, AHandleFreesItsBodyWithItsNodeAndOutlivesTheWorldSafely) {
  const BodyId ball = Ball("ball", {0, 5, 0});
  const ColliderId collider = ColliderOf(ball);
  Node* node = world->GetNode(ball);
  auto* handle = node->AddComponent<engine::PhysicsHandle>(*world);
  handle->Hold(ball);
  handle->Hold(collider);
  scene.Destroy(node);
  EXPECT_FALSE(world->IsValid(ball));
  EXPECT_FALSE(world->IsValid(collider));
  world->Step(kFrame);  // nothing left pointing at the node

  const BodyId other = Ball("other", {0, 5, 0});
  Node* otherNode = world->GetNode(other);
  otherNode->AddComponent<engine::PhysicsHandle>(*world)->Hold(other);
  world.reset();
  scene.Destroy(otherNode);  // the world is gone: the handle only forgets
  EXPECT_EQ(scene.Root().Find("other"), nullptr);
}

}  // namespace
