/*
 * Keeps the ids of the bodies and colliders held for one node and passes that node's enable,
 * disable and destroy calls on to the physics world. Calls through world_ come after a check of
 * the weak life token, because the raw pointer dangles once the world is gone. Ids are not
 * validated when held, so a stale one stays listed until it is released or the handle is
 * destroyed.
 */
#include "engine/physics/PhysicsHandle.h"

#include <algorithm>

#include "engine/physics/PhysicsWorld.h"

namespace engine {

PhysicsHandle::PhysicsHandle(PhysicsWorld& world) : world_(&world), life_(world.LifeToken()) {}

PhysicsHandle& PhysicsHandle::On(Node& node, PhysicsWorld& world) {
  if (auto* handle = node.GetComponent<PhysicsHandle>()) return *handle;
  return *node.AddComponent<PhysicsHandle>(world);
}

BodyId PhysicsHandle::LiveBody() const {
  if (life_.expired()) return {};
  for (BodyId b : bodies_) {
    if (world_->IsValid(b)) return b;
  }
  return {};
}

void PhysicsHandle::Hold(BodyId body) {
  bodies_.push_back(body);
  if (!NodeShown() && !life_.expired()) world_->SetInWorld(body, false);
}

void PhysicsHandle::Hold(ColliderId collider) {
  colliders_.push_back(collider);
  if (!NodeShown() && !life_.expired()) world_->SetInWorld(collider, false);
}

void PhysicsHandle::Release(ColliderId collider) {
  const auto it = std::find(colliders_.begin(), colliders_.end(), collider);
  if (it == colliders_.end()) return;
  colliders_.erase(it);
  // Hiding the node took this collider out, and after the erase PutInWorld no longer reaches it,
  // so it must go back now.
  if (!NodeShown() && !life_.expired()) world_->SetInWorld(collider, true);
}

void PhysicsHandle::Release(BodyId body) { std::erase(bodies_, body); }

void PhysicsHandle::OnEnable() { PutInWorld(true); }
void PhysicsHandle::OnDisable() { PutInWorld(false); }

void PhysicsHandle::PutInWorld(bool in) {
  if (life_.expired()) return;
  // Stale ids (destroyed by hand) are refused by the world.
  for (BodyId b : bodies_) world_->SetInWorld(b, in);
  for (ColliderId c : colliders_) world_->SetInWorld(c, in);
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
