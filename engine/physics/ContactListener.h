#pragma once
// What a component implements to hear its node's contacts. A component that
// also derives from ContactListener gets the calls for every collider on its
// node, and for every collider of the body on its node (so the root of a voxel
// figure hears each of its cubes). Calls come after the frame's physics steps,
// in the order of PhysicsWorld::Events().
#include "engine/physics/PhysicsTypes.h"

namespace engine {

// One side's view of a contact event.
struct Contact {
  ColliderId collider;  // the collider on (or under) the listening node
  ColliderId otherCollider;
  BodyId otherBody;           // none when the other collider is static
  Node* otherNode = nullptr;  // null when the other collider was destroyed
  int otherLayer = 0;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};            // from the other collider towards this one
  glm::vec3 relativeVelocity{0.0f};  // the other's velocity relative to this one
};

class ContactListener {
 public:
  virtual ~ContactListener() = default;
  virtual void OnTriggerEnter(const Contact& /*contact*/) {}
  virtual void OnTriggerExit(const Contact& /*contact*/) {}
  virtual void OnCollisionEnter(const Contact& /*contact*/) {}
  virtual void OnCollisionExit(const Contact& /*contact*/) {}
};

}  // namespace engine
