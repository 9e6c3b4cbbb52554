// Contacts and triggers: when they begin and end, who hears them, and the
// things that must stop them (disabled colliders, layers).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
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
using physics_test::kFrame;
using physics_test::PhysicsTest;
using physics_test::Recorder;
using Log = std::vector<std::string>;

class ZeroG : public PhysicsTest {
 protected:
  ZeroG() : PhysicsTest({.gravity = {0, 0, 0}}) {}
};

int Count(const std::vector<ContactEvent>& events, ContactEventType type) {
  return static_cast<int>(
      std::count_if(events.begin(), events.end(), [&](const ContactEvent& e) { return e.type == type; }));
}

TEST_F(ZeroG, ABallPassingThroughATriggerEntersOnceAndExitsOnce) {
  const ColliderId zone = StaticBox("zone", {0, 0, 0}, {1, 1, 1}, -1, true);
  const BodyId ball = Ball("ball", {-4, 0, 0}, 0.5f, {.linearVelocity = {4, 0, 0}});
  Log log;
  world->GetNode(zone)->AddComponent<Recorder>(&log, "zone");
  world->GetNode(ball)->AddComponent<Recorder>(&log, "ball");

  const std::vector<ContactEvent> events = Run(2.0);
  EXPECT_EQ(log, (Log{"zone trigger-enter ball", "ball trigger-enter zone", "zone trigger-exit ball",
                      "ball trigger-exit zone"}));
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].a, zone) << "the trigger is always side a";
  EXPECT_EQ(events[0].b, ColliderOf(ball));
  EXPECT_EQ(events[0].bodyB, ball);
  EXPECT_NEAR(events[0].relativeVelocity.x, 4.0f, 1e-3f);
  EXPECT_NEAR(world->LinearVelocity(ball).x, 4.0f, 1e-5f) << "a trigger never pushes";
  EXPECT_GT(world->GetNode(ball)->Position().x, 3.9f);
}

TEST_F(ZeroG, LeavingATriggerByAnyMeansRaisesOneExit) {
  enum class Way { DisableTrigger, DisableBall, DestroyBall, DestroyTrigger, DetachBall };
  for (Way way :
       {Way::DisableTrigger, Way::DisableBall, Way::DestroyBall, Way::DestroyTrigger, Way::DetachBall}) {
    SCOPED_TRACE(static_cast<int>(way));
    world = std::make_unique<engine::PhysicsWorld>(engine::WorldDef{.gravity = {0, 0, 0}});
    const ColliderId zone = StaticBox("zone", {0, 0, 0}, {2, 2, 2}, -1, true);
    const BodyId ball = Ball("ball", {0, 0, 0});
    const ColliderId ballCollider = ColliderOf(ball);
    Log log;
    world->GetNode(zone)->AddComponent<Recorder>(&log, "zone");
    world->Step(kFrame);
    ASSERT_EQ(log, Log{"zone trigger-enter ball"});

    log.clear();
    switch (way) {
      case Way::DisableTrigger:
        world->SetEnabled(zone, false);
        break;
      case Way::DisableBall:
        world->SetEnabled(ballCollider, false);
        break;
      case Way::DestroyBall:
        world->DestroyBody(ball);
        break;
      case Way::DestroyTrigger:
        world->DestroyCollider(zone);
        break;
      case Way::DetachBall:
        world->Detach(ballCollider);
        break;  // a static ball does not set off a trigger
    }
    world->Step(kFrame);
    ASSERT_EQ(world->Events().size(), 1u);
    const ContactEvent& exit = world->Events()[0];
    EXPECT_EQ(exit.type, ContactEventType::TriggerExit);
    EXPECT_EQ(exit.step, -1) << "raised by the call, handed out with the next frame";
    EXPECT_EQ(exit.a, zone);
    EXPECT_EQ(exit.b, ballCollider);
    if (way == Way::DestroyBall) {
      EXPECT_EQ(exit.nodeB, nullptr) << "a destroyed collider leaves no node to point at";
      EXPECT_EQ(log, Log{"zone trigger-exit (gone)"});
    } else if (way == Way::DestroyTrigger) {
      EXPECT_TRUE(log.empty()) << "a destroyed trigger is told nothing";
    } else {
      EXPECT_EQ(log, Log{"zone trigger-exit ball"});
    }
    EXPECT_TRUE(Run(0.5).empty()) << "and nothing more while it stays out";

    if (way == Way::DisableTrigger || way == Way::DisableBall) {
      world->SetEnabled(way == Way::DisableTrigger ? zone : ballCollider, true);
      world->Step(kFrame);
      ASSERT_EQ(world->Events().size(), 1u);
      EXPECT_EQ(world->Events()[0].type, ContactEventType::TriggerEnter) << "enabled again, inside again";
    }
  }
}

TEST_F(PhysicsTest, ADisabledColliderTouchesNothing) {
  for (const bool disableFloor : {true, false}) {
    SCOPED_TRACE(disableFloor ? "floor disabled" : "ball disabled");
    world = std::make_unique<engine::PhysicsWorld>();
    const ColliderId floor = Floor();
    const BodyId ball = Ball("ball", {0, 2, 0});
    world->SetEnabled(disableFloor ? floor : ColliderOf(ball), false);
    EXPECT_TRUE(Run(1.5).empty());
    EXPECT_LT(world->GetNode(ball)->Position().y, -2.0f) << "fell through";
  }

  // And enabled again it is solid again.
  world = std::make_unique<engine::PhysicsWorld>();
  const ColliderId floor = Floor();
  const BodyId ball = Ball("again", {0, 2, 0});
  world->SetEnabled(floor, false);
  Run(0.25);
  world->SetEnabled(floor, true);
  const std::vector<ContactEvent> events = Run(2.0);
  EXPECT_EQ(Count(events, ContactEventType::CollisionEnter), 1);
  EXPECT_NEAR(world->GetNode(ball)->Position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsTest, LayersThatDoNotCollideNeverTouch) {
  const int ballLayer = world->DefineLayer("Ball");
  const int ghost = world->DefineLayer("Ghost");
  const int floorLayer = world->DefineLayer("Floor");
  ASSERT_EQ(world->DefineLayer("Ghost"), ghost) << "a name is defined once";
  world->SetLayerCollision(ghost, floorLayer, false);
  EXPECT_FALSE(world->LayersCollide(floorLayer, ghost)) << "the matrix is symmetric";
  EXPECT_TRUE(world->LayersCollide(ghost, ballLayer));

  Floor(floorLayer);
  const BodyId solid = Ball("solid", {2, 2, 0}, 0.5f, {.layer = ballLayer});
  const BodyId spook = Ball("spook", {-2, 2, 0}, 0.5f, {.layer = ghost});
  Log log;
  world->GetNode(solid)->AddComponent<Recorder>(&log, "solid");
  world->GetNode(spook)->AddComponent<Recorder>(&log, "spook");
  const std::vector<ContactEvent> events = Run(3.0);
  EXPECT_EQ(log, Log{"solid enter floor"});
  EXPECT_EQ(events.size(), 1u);
  EXPECT_EQ(world->Layer(ColliderOf(spook)), ghost) << "a collider naming no layer takes its body's";
  EXPECT_LT(world->GetNode(spook)->Position().y, -5.0f);
  ASSERT_TRUE(world->IsSleeping(solid));

  // Changed at run time, it applies at once, also to things asleep.
  log.clear();
  world->SetLayerCollision(ballLayer, floorLayer, false);
  Run(1.0);
  EXPECT_EQ(log, Log{"solid exit floor"});
  EXPECT_LT(world->GetNode(solid)->Position().y, -1.0f);
}

TEST_F(PhysicsTest, LayerNamesAreLimitedToThirtyTwo) {
  EXPECT_EQ(world->FindLayer("Default"), engine::kDefaultLayer);
  EXPECT_EQ(world->FindLayer("Nope"), -1);
  EXPECT_EQ(world->DefineLayer(""), -1);
  for (int i = 1; i < engine::kMaxLayers; ++i) ASSERT_EQ(world->DefineLayer("L" + std::to_string(i)), i);
  EXPECT_EQ(world->DefineLayer("OneTooMany"), -1);
  EXPECT_EQ(world->LayerName(31), "L31");
  EXPECT_EQ(world->MaskOf({"L1", "L31", "Nope"}), engine::LayerBit(1) | engine::LayerBit(31));
}

TEST_F(ZeroG, BothSidesHearAHeadOnCollisionFromTheirOwnSide) {
  const BodyId left = Ball("left", {-2, 0, 0}, 0.5f, {.linearVelocity = {2, 0, 0}});
  const BodyId right = Ball("right", {2, 0, 0}, 0.5f, {.linearVelocity = {-2, 0, 0}});
  Log log;
  auto* l = world->GetNode(left)->AddComponent<Recorder>(&log, "left");
  auto* r = world->GetNode(right)->AddComponent<Recorder>(&log, "right");
  Run(1.0);
  // (They part again afterwards: Bullet pushes overlapping bodies apart.)
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[0], "left enter right");
  EXPECT_EQ(log[1], "right enter left");
  const engine::Contact& fromLeft = l->contacts[0];
  const engine::Contact& fromRight = r->contacts[0];
  EXPECT_EQ(fromLeft.otherBody, right);
  EXPECT_EQ(fromLeft.collider, ColliderOf(left));
  EXPECT_NEAR(fromLeft.normal.x, -1.0f, 1e-3f) << "points from the other towards the listener";
  EXPECT_NEAR(fromRight.normal.x, 1.0f, 1e-3f);
  EXPECT_NEAR(fromLeft.relativeVelocity.x, -4.0f, 1e-2f) << "the other's velocity as seen by the listener";
  EXPECT_NEAR(fromRight.relativeVelocity.x, 4.0f, 1e-2f);
  EXPECT_NEAR(fromLeft.point.x, 0.0f, 0.05f);
}

// Removes its own node on the first touch, as a product does when it lands.
class SelfDestruct : public engine::Component, public engine::ContactListener {
 public:
  explicit SelfDestruct(engine::Scene* scene) : scene_(scene) {}
  void OnCollisionEnter(const engine::Contact&) override { scene_->Destroy(GetNode()); }

 private:
  engine::Scene* scene_;
};

TEST_F(PhysicsTest, AListenerMayDestroyWhatItHearsAbout) {
  const BodyId ball = Ball("ball", {0, 1, 0});  // made first: hears first
  Node* ballNode = world->GetNode(ball);
  auto* handle = ballNode->AddComponent<engine::PhysicsHandle>(*world);
  handle->Hold(ball);
  ballNode->AddComponent<SelfDestruct>(&scene);
  const ColliderId floor = Floor();
  Log log;
  world->GetNode(floor)->AddComponent<Recorder>(&log, "floor");

  const std::vector<ContactEvent> events = Run(1.0);
  EXPECT_FALSE(world->IsValid(ball));
  EXPECT_EQ(scene.Root().Find("ball"), nullptr);
  EXPECT_EQ(log, (Log{"floor enter (gone)", "floor exit (gone)"}))
      << "the other side still hears, without a node to point at";
  EXPECT_EQ(Count(events, ContactEventType::CollisionEnter), 1);
  EXPECT_EQ(Count(events, ContactEventType::CollisionExit), 1) << "the destroyed ball's touch ended";
}

// A 3 x 3 plate of small spheres under one node, as the game builds a voxel
// figure.
struct Figure {
  BodyId body;
  Node* root = nullptr;
  std::vector<Node*> cubes;
  std::vector<ColliderId> colliders;
};

Figure MakePlate(engine::PhysicsWorld& w, engine::Scene& scene, const glm::vec3& at) {
  Figure f;
  f.root = scene.CreateNode("figure");
  f.root->SetPosition(at);
  f.body = w.CreateBody({.node = f.root, .mass = 9.0f});
  for (int x = 0; x < 3; ++x) {
    for (int z = 0; z < 3; ++z) {
      Node* cube = f.root->AddChild("c" + std::to_string(x) + std::to_string(z));
      cube->SetLocalPosition({0.5f * static_cast<float>(x - 1), 0, 0.5f * static_cast<float>(z - 1)});
      f.cubes.push_back(cube);
      f.colliders.push_back(w.CreateCollider({.node = cube, .body = f.body, .radius = 0.25f}));
    }
  }
  return f;
}

TEST_F(PhysicsTest, AVoxelFigureFallsAsOneBodyAndReportsEachCubesContacts) {
  const ColliderId floor = Floor();
  Figure fig = MakePlate(*world, scene, {0, 3, 0});
  Log log;
  auto* whole = fig.root->AddComponent<Recorder>(&log, "figure");
  auto* middle = fig.cubes[4]->AddComponent<Recorder>(&log, "middle");

  const std::vector<ContactEvent> events = Run(3.0);
  EXPECT_TRUE(world->IsSleeping(fig.body));
  EXPECT_NEAR(fig.root->Position().y, 0.25f, 0.02f);
  for (std::size_t i = 0; i < fig.cubes.size(); ++i) {
    const glm::vec3 p = fig.cubes[i]->Position();
    EXPECT_NEAR(p.y, 0.25f, 0.02f) << "cube " << i << " rests with the rest";
    EXPECT_NEAR(p.x, 0.5f * static_cast<float>(static_cast<int>(i) / 3 - 1), 0.01f);
  }

  // One landing per cube, each naming the cube's own node and collider.
  ASSERT_EQ(Count(events, ContactEventType::CollisionEnter), 9);
  std::set<Node*> touched;
  for (const ContactEvent& e : events) {
    ASSERT_EQ(e.a == floor ? e.bodyB : e.bodyA, fig.body);
    touched.insert(e.a == floor ? e.nodeB : e.nodeA);
  }
  EXPECT_EQ(touched, std::set<Node*>(fig.cubes.begin(), fig.cubes.end()));

  // The figure's root hears every cube; a cube's node hears its own.
  ASSERT_EQ(whole->contacts.size(), 9u);
  std::set<std::uint32_t> seen;
  for (const engine::Contact& c : whole->contacts) seen.insert(c.collider.index);
  EXPECT_EQ(seen.size(), 9u);
  ASSERT_EQ(middle->contacts.size(), 1u);
  EXPECT_EQ(middle->contacts[0].collider, fig.colliders[4]);
  EXPECT_EQ(middle->contacts[0].otherNode, world->GetNode(floor));
}

TEST_F(PhysicsTest, EachCubeOfAFigureKeepsItsOwnLayer) {
  const int ghost = world->DefineLayer("Ghost");
  world->SetLayerCollision(ghost, engine::kDefaultLayer, false);
  Floor();
  // Two cubes one above the other; the lower one ignores the floor, so the
  // figure hangs from the upper one like a pendulum.
  Node* root = NodeAt("figure", {0, 2, 0});
  const BodyId body = world->CreateBody({.node = root});
  Node* top = NodeAt("top", {0, 2, 0}, root);
  Node* low = NodeAt("low", {0, 1, 0}, root);
  world->CreateCollider({.node = top, .body = body, .radius = 0.25f});
  world->CreateCollider({.node = low, .body = body, .radius = 0.25f, .layer = ghost});
  Run(3.0);
  EXPECT_NEAR(top->Position().y, 0.25f, 0.03f);
  EXPECT_NEAR(low->Position().y, -0.75f, 0.03f);
}

TEST_F(PhysicsTest, ACubeBrokenOffAFigureBecomesABodyOfItsOwn) {
  const ColliderId floor = Floor();
  Node* root = NodeAt("figure", {0, 0.25f, 0});
  const BodyId fig = world->CreateBody({.node = root, .mass = 3.0f});
  std::vector<ColliderId> cubes;
  std::vector<Node*> nodes;
  for (int i = 0; i < 3; ++i) {
    nodes.push_back(NodeAt("c" + std::to_string(i), {0.5f * static_cast<float>(i - 1), 0.25f, 0}, root));
    cubes.push_back(world->CreateCollider({.node = nodes.back(), .body = fig, .radius = 0.25f}));
  }
  Run(1.0);
  ASSERT_NEAR(root->Position().y, 0.25f, 0.02f);
  EXPECT_NEAR(world->CenterOfMass(fig).x, 0.0f, 1e-4f);

  // The game breaks the right cube off and sends it rolling.
  Node* right = nodes[2];
  ASSERT_TRUE(world->Detach(cubes[2]));
  EXPECT_EQ(world->BodyOf(cubes[2]), BodyId{});
  right->SetParent(&scene.Root());
  const BodyId loose = world->CreateBody({.node = right});
  ASSERT_TRUE(world->Attach(cubes[2], loose));
  world->ApplyImpulse(loose, {1, 0, 0});
  world->Step(kFrame);

  // Its touch of the floor ends with the old body and starts with the new;
  // now on a body of its own, it touches its old neighbour too.
  std::vector<std::string> seen;
  for (const ContactEvent& e : world->Events()) {
    const bool withFloor = e.a == floor || e.b == floor;
    const BodyId other = e.a == floor ? e.bodyB : e.bodyA;
    seen.push_back(std::string(e.type == ContactEventType::CollisionEnter ? "enter " : "exit ") +
                   (withFloor ? "floor " : "cube ") +
                   (other == loose ? "loose"
                    : other == fig ? "figure"
                                   : "?") +
                   " " + std::to_string(e.step));
  }
  EXPECT_EQ(seen,
            (std::vector<std::string>{"exit floor figure -1", "enter floor loose 0", "enter cube figure 0"}));

  Run(1.0);
  EXPECT_GT(right->Position().x, 1.0f) << "rolled away on its own";
  EXPECT_NEAR(root->Position().x, 0.0f, 0.01f) << "the figure stayed";
  EXPECT_EQ(world->Colliders(fig), (std::vector<ColliderId>{cubes[0], cubes[1]}));
  EXPECT_NEAR(world->CenterOfMass(fig).x, -0.25f, 1e-3f) << "the figure's centre moved to what is left";

  // A cube destroyed outright ends its contacts too, and the figure carries
  // on with one cube.
  world->DestroyCollider(cubes[0]);
  world->Step(kFrame);
  ASSERT_EQ(world->Events().size(), 1u);
  EXPECT_EQ(world->Events()[0].type, ContactEventType::CollisionExit);
  EXPECT_TRUE(world->Events()[0].a == cubes[0] || world->Events()[0].b == cubes[0]);
  Run(1.0);
  EXPECT_NEAR(nodes[1]->Position().y, 0.25f, 0.02f);
  EXPECT_NEAR(nodes[1]->Position().x, 0.0f, 0.02f);
}

}  // namespace
