// Bodies and colliders written in templates: the shipped demo falls onto its
// floor and reports the contact, headless; colliders find their body
// whatever the order they are listed in; faulty fields are refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/base/Log.h"
#include "engine/physics/PhysicsHandle.h"
#include "engine/physics/PhysicsTemplates.h"
#include "engine/res/Resources.h"
#include "engine/res/Template.h"
#include "engine/res/TemplateTypes.h"
#include "tests/support/TestGame.h"

namespace {

using engine::ContactEvent;
using engine::ContactEventType;
using engine::Node;
using physics_test::PhysicsTest;
using physics_test::Recorder;

class PhysicsTemplateTest : public PhysicsTest {
 protected:
  PhysicsTemplateTest() {
    engine::RegisterSceneComponents(registry, nullptr);
    engine::RegisterPhysicsComponents(registry, *world);
  }

  std::shared_ptr<const engine::Template> Parse(const std::string& text, engine::TemplateFault* fault = nullptr) {
    engine::TemplateFault f;
    auto t = engine::Template::Parse(text, "Prefab/Test", registry, f);
    if (fault) *fault = f;
    return t;
  }

  engine::Logger log{"test", false};
  engine::ComponentRegistry registry;
};

TEST_F(PhysicsTemplateTest, TheDemoFigureFallsOntoTheFloorAndHearsTheContact) {
  engine::Resources res(std::filesystem::path(CW_SOURCE_DIR) / "assets", log);
  engine::TemplateLibrary library(res, registry, log);
  const auto demo = library.Load("Prefab/Demo");
  ASSERT_NE(demo, nullptr) << (log.Lines().empty() ? "" : log.Lines().back().text);
  Node* root = demo->Instantiate(scene.Root());

  Node* figure = root->Find("World/Figure");
  ASSERT_NE(figure, nullptr);
  const int ground = world->FindLayer("Ground");
  const int product = world->FindLayer("Product");
  ASSERT_GE(ground, 0);
  ASSERT_GE(product, 0);
  EXPECT_EQ(world->BodyCount(), 1);
  EXPECT_EQ(world->ColliderCount(), 7);
  const auto* handle = figure->GetComponent<engine::PhysicsHandle>();
  ASSERT_NE(handle, nullptr);
  ASSERT_EQ(handle->Bodies().size(), 1u);
  const engine::BodyId body = handle->Bodies()[0];
  EXPECT_EQ(world->Colliders(body).size(), 6u) << "every cube of the figure is on its body";
  EXPECT_EQ(world->Mass(body), 2.0f);

  std::vector<std::string> heard;
  figure->AddComponent<Recorder>(&heard, "Figure");
  const glm::vec3 start = figure->Position();
  const std::vector<ContactEvent> events = Run(3.0);

  const bool floorContact = std::any_of(events.begin(), events.end(), [&](const ContactEvent& e) {
    return e.type == ContactEventType::CollisionEnter &&
           ((e.layerA == ground && e.layerB == product) || (e.layerA == product && e.layerB == ground));
  });
  EXPECT_TRUE(floorContact);
  EXPECT_NE(std::find(heard.begin(), heard.end(), "Figure enter Floor"), heard.end());
  const glm::vec3 rest = figure->Position();
  EXPECT_LT(rest.y, start.y - 1.0f) << "it fell";
  EXPECT_GT(rest.y, 0.0f) << "and stopped on the floor";
  EXPECT_LT(glm::length(world->LinearVelocity(body)), 0.1f);

  scene.Destroy(root);
  EXPECT_EQ(world->BodyCount(), 0) << "the instance's bodies go with it";
  EXPECT_EQ(world->ColliderCount(), 0);
}

TEST_F(PhysicsTemplateTest, AColliderJoinsTheBodyOnItsNodeOrAboveElseStaysStatic) {
  const auto t = Parse(R"({
    "children": [
      { "name": "Piece", "components": [{ "type": "SphereCollider", "radius": 0.2 }, { "type": "RigidBody" }],
        "children": [{ "name": "Deep", "children": [{ "name": "Cube", "components": [{ "type": "BoxCollider" }] }] }] },
      { "name": "Wall", "components": [{ "type": "BoxCollider", "size": [1, 4, 1], "trigger": true, "layer": "Zone" }] }
    ]
  })");
  ASSERT_NE(t, nullptr);
  Node* root = t->Instantiate(scene.Root());
  const engine::BodyId body = root->Find("Piece")->GetComponent<engine::PhysicsHandle>()->Bodies().at(0);
  EXPECT_EQ(world->Colliders(body).size(), 2u) << "the sphere listed first and the cube two levels down";
  const engine::ColliderId wall = root->Find("Wall")->GetComponent<engine::PhysicsHandle>()->Colliders().at(0);
  EXPECT_TRUE(world->BodyOf(wall).IsNull());
  EXPECT_TRUE(world->IsTrigger(wall));
  EXPECT_EQ(world->Layer(wall), world->FindLayer("Zone"));
}

TEST_F(PhysicsTemplateTest, AFaultyPhysicsFieldIsRefusedWhereItIs) {
  struct Case {
    const char* component;
    const char* path;
  };
  const Case cases[] = {
      {R"({"type": "RigidBody", "mass": 0})", "/components/0/mass"},
      {R"({"type": "RigidBody", "kinematic": true, "mass": -1})", "/components/0/mass"},
      {R"({"type": "RigidBody", "linearDamping": -0.5})", "/components/0/linearDamping"},
      {R"({"type": "SphereCollider", "radius": 0})", "/components/0/radius"},
      {R"({"type": "BoxCollider", "size": [1, 0, 1]})", "/components/0/size"},
      {R"({"type": "BoxCollider", "layer": 3})", "/components/0/layer"},
      {R"({"type": "SphereCollider", "center": [0, 1]})", "/components/0/center"},
      {R"({"type": "BoxCollider", "centre": [0, 1, 0]})", "/components/0/centre"},
  };
  for (const Case& c : cases) {
    engine::TemplateFault fault;
    EXPECT_EQ(Parse(std::string(R"({"components": [)") + c.component + "]}", &fault), nullptr) << c.component;
    EXPECT_EQ(fault.path, c.path) << c.component << ": " << fault.message;
  }
  EXPECT_EQ(world->BodyCount() + world->ColliderCount(), 0) << "reading makes nothing";
}

}  // namespace
