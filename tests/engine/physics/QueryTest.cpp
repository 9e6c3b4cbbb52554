// Casts: every collider on the path, filtered by layer, nearest first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PhysicsFixture.h"

namespace {

using engine::BodyId;
using engine::CastHit;
using engine::ColliderId;
using engine::LayerMask;
using engine::Node;
using physics_test::PhysicsTest;

// A row of things along +x, of two layers, with some that must never be hit.
class CastTest : public PhysicsTest {
 protected:
  CastTest() : PhysicsTest({.gravity = {0, 0, 0}}) {
    product = world->DefineLayer("Product");
    wall = world->DefineLayer("Wall");
    Sphere("s2", {2, 0, 0}, 0.5f, product);
    StaticBox("b4", {4, 0, 0}, glm::vec3(0.5f), wall);
    ball = Ball("p6", {6, 0, 0}, 0.5f, {.layer = product});
    Sphere("off", {3, 3, 0}, 0.5f, product);   // beside the path
    Sphere("far", {12, 0, 0}, 0.5f, product);  // beyond the reach
    world->SetEnabled(Sphere("dis", {7, 0, 0}, 0.25f, product), false);
    StaticBox("zone", {8, 0, 0}, glm::vec3(0.5f), product, true);
    // A figure of two cubes on different layers, one behind the other.
    Node* fig = NodeAt("fig", {9.3f, 0, 0});
    const BodyId body = world->CreateBody({.node = fig});
    world->CreateCollider(
        {.node = NodeAt("fig-a", {9, 0, 0}, fig), .body = body, .radius = 0.25f, .layer = product});
    world->CreateCollider(
        {.node = NodeAt("fig-b", {9.6f, 0, 0}, fig), .body = body, .radius = 0.25f, .layer = wall});
  }

  ColliderId Sphere(const std::string& name, const glm::vec3& at, float radius, int layer) {
    return world->CreateCollider({.node = NodeAt(name, at), .radius = radius, .layer = layer});
  }

  struct Seen {
    std::string name;
    float distance;
  };
  static std::vector<std::string> Names(const std::vector<CastHit>& hits) {
    std::vector<std::string> out;
    for (const CastHit& h : hits) out.push_back(physics_test::NameOf(h.node));
    return out;
  }

  int product = -1;
  int wall = -1;
  BodyId ball;
};

TEST_F(CastTest, ASphereCastReturnsEveryHitOfItsLayersNearestFirst) {
  struct Case {
    const char* what;
    LayerMask mask;
    bool triggers;
    std::vector<Seen> expected;  // distance = centre - its radius - 0.25
  };
  const LayerMask p = engine::LayerBit(product);
  const LayerMask w = engine::LayerBit(wall);
  const Case cases[] = {
      {"products", p, false, {{"s2", 1.25f}, {"p6", 5.25f}, {"fig-a", 8.5f}}},
      {"walls", w, false, {{"b4", 3.25f}, {"fig-b", 9.1f}}},
      {"everything",
       engine::kAllLayers,
       false,
       {{"s2", 1.25f}, {"b4", 3.25f}, {"p6", 5.25f}, {"fig-a", 8.5f}, {"fig-b", 9.1f}}},
      {"products and triggers", p, true, {{"s2", 1.25f}, {"p6", 5.25f}, {"zone", 7.25f}, {"fig-a", 8.5f}}},
      {"no layer", 0, true, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const std::vector<CastHit> hits =
        world->SphereCast({0, 0, 0}, {2, 0, 0}, 0.25f, 10.0f, k.mask, k.triggers);
    ASSERT_EQ(hits.size(), k.expected.size()) << ::testing::PrintToString(Names(hits));
    for (std::size_t i = 0; i < hits.size(); ++i) {
      EXPECT_EQ(physics_test::NameOf(hits[i].node), k.expected[i].name);
      EXPECT_NEAR(hits[i].distance, k.expected[i].distance, 0.01f) << k.expected[i].name;
      EXPECT_EQ(world->GetNode(hits[i].collider), hits[i].node);
      EXPECT_EQ(hits[i].layer, world->Layer(hits[i].collider));
    }
  }
}

TEST_F(CastTest, AHitTellsWhereAndWhatItStruck) {
  const std::vector<CastHit> hits = world->SphereCast({0, 0, 0}, {1, 0, 0}, 0.25f, 10.0f);
  ASSERT_FALSE(hits.empty());
  EXPECT_NEAR(hits[0].point.x, 1.5f, 0.01f) << "on the struck sphere's surface";
  EXPECT_NEAR(hits[0].normal.x, -1.0f, 0.01f) << "facing back along the cast";
  EXPECT_EQ(hits[0].body, BodyId{});
  ASSERT_GE(hits.size(), 3u);
  EXPECT_EQ(hits[2].body, ball);

  const std::vector<CastHit> rays = world->RayCast({0, 0, 0}, {1, 0, 0}, 10.0f);
  ASSERT_EQ(Names(rays), (std::vector<std::string>{"s2", "b4", "p6", "fig-a", "fig-b"}));
  EXPECT_NEAR(rays[0].distance, 1.5f, 1e-3f);
  EXPECT_NEAR(rays[1].point.x, 3.5f, 1e-3f);
  EXPECT_NEAR(rays[1].normal.x, -1.0f, 1e-3f);
}

TEST_F(CastTest, CastsSeeBodiesWhereTheyAreNow) {
  world->Teleport(ball, {6, 5, 0}, glm::quat(1, 0, 0, 0));
  EXPECT_EQ(Names(world->SphereCast({0, 0, 0}, {1, 0, 0}, 0.25f, 10.0f, engine::LayerBit(product))),
            (std::vector<std::string>{"s2", "fig-a"}));
  EXPECT_TRUE(world->SphereCast({0, 0, 0}, {0, 0, 0}, 0.25f, 10.0f).empty()) << "no direction, no cast";
  EXPECT_TRUE(world->SphereCast({0, 0, 0}, {1, 0, 0}, 0.25f, 0.0f).empty());
}

}  // namespace

namespace {

// Many colliders on one node, each at its own centre: a voxel figure's cubes.
// They are hit where their centres are, on a turned body and as static
// colliders alike, and a cube keeps its place when it is taken off the body.
class CentredCollidersTest : public PhysicsTest {
 protected:
  CentredCollidersTest() : PhysicsTest({.gravity = {0, 0, 0}}) {}

  std::vector<engine::CastHit> DownAt(float x) {
    return world->SphereCast({x, 5, 0}, {0, -1, 0}, 0.05f, 20.0f);
  }
};

TEST_F(CentredCollidersTest, EachColliderIsHitAtItsOwnCentre) {
  engine::Node* fig = NodeAt("fig", {1, 0, 0});
  fig->SetEulerAngles({0, 90, 0});  // the figure's +x points along world -z
  const engine::BodyId body = world->CreateBody({.node = fig, .kinematic = true});
  const ColliderId onZ = world->CreateCollider({.node = fig, .body = body, .radius = 0.2f, .center = {2, 0, 0}});
  const ColliderId atRoot = world->CreateCollider({.node = fig, .body = body, .radius = 0.2f});
  Node* loose = NodeAt("loose", {-3, 0, 0});
  const ColliderId still = world->CreateCollider({.node = loose, .radius = 0.2f, .center = {0, 1, 0}});
  world->Step(physics_test::kFrame);

  auto hitsAt = [&](const glm::vec3& from) {
    const auto hits = world->SphereCast(from, {0, -1, 0}, 0.05f, 20.0f);
    return hits.empty() ? ColliderId{} : hits.front().collider;
  };
  EXPECT_EQ(hitsAt({1, 5, -2}), onZ) << "the centre turns with its node";
  EXPECT_EQ(hitsAt({1, 5, 0}), atRoot);
  EXPECT_EQ(hitsAt({3, 5, 0}), ColliderId{}) << "nothing where the centre would be unturned";
  const auto top = world->SphereCast({-3, 5, 0}, {0, -1, 0}, 0.05f, 20.0f);
  ASSERT_FALSE(top.empty());
  EXPECT_EQ(top.front().collider, still);
  EXPECT_NEAR(top.front().point.y, 1.2f, 1e-3f) << "a static collider stands at its centre, too";

  ASSERT_TRUE(world->Detach(onZ));
  world->Step(physics_test::kFrame);
  EXPECT_EQ(hitsAt({1, 5, -2}), onZ) << "taken off the body, the cube stays where it was";
}

}  // namespace
