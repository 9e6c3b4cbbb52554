#include "engine/physics/PhysicsHandle.h"

#include <algorithm>

#include "engine/physics/PhysicsWorld.h"

namespace engine {

PhysicsHandle::PhysicsHandle(PhysicsWorld& world) : world_(&world), life_(world.LifeToken()) {}

void PhysicsHandle::Release(ColliderId collider) {
  colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), collider), colliders_.end());
}

void PhysicsHandle::OnDestroy() {
  if (!life_.expired()) {
    // Stale ids (already destroyed by hand) are refused by the world.
    for (ColliderId c : colliders_) world_->DestroyCollider(c);
    for (BodyId b : bodies_) world_->DestroyBody(b);
  }
  colliders_.clear();
  bodies_.clear();
}

}  // namespace engine
