#pragma once
// Ties bodies and colliders to a node's life: when the node (or this
// component) is destroyed, so is everything it holds, and the world never
// keeps a pointer to a node that is gone. If the world goes first the handle
// simply forgets.
#include <memory>
#include <vector>

#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Node.h"

namespace engine {

class PhysicsWorld;

class PhysicsHandle : public Component {
 public:
  explicit PhysicsHandle(PhysicsWorld& world);

  void Hold(BodyId body) { bodies_.push_back(body); }
  void Hold(ColliderId collider) { colliders_.push_back(collider); }
  // Stops holding without destroying (the collider went to another node's care).
  void Release(ColliderId collider);
  const std::vector<BodyId>& Bodies() const { return bodies_; }
  const std::vector<ColliderId>& Colliders() const { return colliders_; }

  void OnDestroy() override;

 private:
  PhysicsWorld* world_;
  std::weak_ptr<void> life_;
  std::vector<BodyId> bodies_;
  std::vector<ColliderId> colliders_;
};

}  // namespace engine
