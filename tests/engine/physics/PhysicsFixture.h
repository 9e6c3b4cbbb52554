#pragma once
// A scene and a physics world per test, with small builders for the shapes
// the tests drop on each other.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/ContactListener.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Node.h"

namespace physics_test {

inline constexpr double kFrame = 1.0 / 60.0;

inline std::string NameOf(const engine::Node* n) { return n ? n->Name() : "(gone)"; }

// Writes every contact call as "<listener> <call> <other node>".
class Recorder : public engine::Component, public engine::ContactListener {
 public:
  Recorder(std::vector<std::string>* log, std::string name) : log_(log), name_(std::move(name)) {}
  void OnTriggerEnter(const engine::Contact& c) override { Note("trigger-enter", c); }
  void OnTriggerExit(const engine::Contact& c) override { Note("trigger-exit", c); }
  void OnCollisionEnter(const engine::Contact& c) override { Note("enter", c); }
  void OnCollisionExit(const engine::Contact& c) override { Note("exit", c); }
  std::vector<engine::Contact> contacts;

 private:
  void Note(const char* what, const engine::Contact& c) {
    log_->push_back(name_ + " " + what + " " + NameOf(c.otherNode));
    contacts.push_back(c);
  }
  std::vector<std::string>* log_;
  std::string name_;
};

class PhysicsTest : public ::testing::Test {
 protected:
  explicit PhysicsTest(engine::WorldDef def = {}) : world(std::make_unique<engine::PhysicsWorld>(def)) {}

  engine::Node* NodeAt(const std::string& name, const glm::vec3& p, engine::Node* parent = nullptr) {
    engine::Node* n = parent ? parent->AddChild(name) : scene.CreateNode(name);
    n->SetPosition(p);
    return n;
  }

  engine::ColliderId StaticBox(const std::string& name, const glm::vec3& centre, const glm::vec3& half,
                               int layer = -1, bool trigger = false) {
    return world->CreateCollider({.node = NodeAt(name, centre),
                                  .shape = engine::ShapeType::Box,
                                  .halfExtents = half,
                                  .layer = layer,
                                  .trigger = trigger});
  }

  // A 40 x 40 floor whose top is at y = 0.
  engine::ColliderId Floor(int layer = -1) {
    return StaticBox("floor", {0, -0.5f, 0}, {20, 0.5f, 20}, layer);
  }

  engine::BodyId Ball(const std::string& name, const glm::vec3& p, float radius = 0.5f,
                      engine::BodyDef def = {}) {
    def.node = NodeAt(name, p);
    const engine::BodyId body = world->CreateBody(def);
    world->CreateCollider({.node = def.node, .body = body, .radius = radius});
    return body;
  }

  engine::ColliderId ColliderOf(engine::BodyId body) { return world->Colliders(body).at(0); }

  // Steps whole 1/60 s frames and keeps every event they raised.
  std::vector<engine::ContactEvent> Run(double seconds) {
    std::vector<engine::ContactEvent> all;
    const int frames = static_cast<int>(seconds / kFrame + 0.5);
    for (int i = 0; i < frames; ++i) {
      world->Step(kFrame);
      all.insert(all.end(), world->Events().begin(), world->Events().end());
    }
    return all;
  }

  engine::Scene scene;
  std::unique_ptr<engine::PhysicsWorld> world;
};

}  // namespace physics_test
