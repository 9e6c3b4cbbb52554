#pragma once
// Ties bodies and colliders to a node's life: when the node (or this
// component) is destroyed, so is everything it holds, and the world never
// keeps a pointer to a node that is gone. If the world goes first the handle
// simply forgets.
//
// It ties them to the node's activity too: while the node is hidden (itself
// or an ancestor) what the handle holds is out of the world, and showing the
// node puts it back (PhysicsWorld::SetInWorld says what that keeps). A
// hidden figure cube, a recycled pool object, touches nothing and is hit by
// no cast.
#include <memory>
#include <vector>

#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Node.h"

namespace engine {

class PhysicsWorld;

class PhysicsHandle : public Component {
 public:
  explicit PhysicsHandle(PhysicsWorld& world);
  // The handle on `node`, made there (for `world`) when it has none.
  static PhysicsHandle& On(Node& node, PhysicsWorld& world);

  // Held things follow the node's activity from now on: taken out at once
  // when it is hidden.
  void Hold(BodyId body);
  void Hold(ColliderId collider);
  // Stops holding without destroying (the collider went to another node's
  // care, which decides from then on whether it is in the world).
  void Release(ColliderId collider);
  // Forgets a body destroyed by hand, so a node that gains and loses bodies
  // again and again does not pile up stale ids.
  void Release(BodyId body);
  const std::vector<BodyId>& Bodies() const { return bodies_; }
  // The first body held that still exists; null when none (or the world
  // is gone).
  BodyId LiveBody() const;
  const std::vector<ColliderId>& Colliders() const { return colliders_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void PutInWorld(bool in);

  PhysicsWorld* world_;
  std::weak_ptr<void> life_;
  std::vector<BodyId> bodies_;
  std::vector<ColliderId> colliders_;
};

}  // namespace engine
