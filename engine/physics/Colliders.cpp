// Colliders: spheres and boxes, static or on a body, solid or trigger, and
// their moves between bodies (a cube breaking off a figure).
#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/WorldImpl.h"

namespace engine {

using physics_detail::BodyRec;
using physics_detail::ColliderRec;
using physics_detail::Inverse;
using physics_detail::kNone;
using physics_detail::NodePose;
using physics_detail::ShapePose;

namespace physics_detail {

namespace {

bool Positive(float v) { return v > 0.0f && std::isfinite(v); }

std::unique_ptr<btCollisionShape> MakeShape(const ColliderDef& def) {
  if (def.shape == ShapeType::Sphere) return std::make_unique<btSphereShape>(def.radius);
  auto box = std::make_unique<btBoxShape>(ToBt(def.halfExtents));
  // Bullet rounds a box's edges by its margin, taken from inside the box; a
  // small cube needs a small margin or it turns into a ball.
  const float smallest = std::min({def.halfExtents.x, def.halfExtents.y, def.halfExtents.z});
  box->setMargin(std::min(0.04f, 0.2f * smallest));
  return box;
}

}  // namespace

std::uint32_t WorldImpl::NewColliderSlot() {
  std::uint32_t slot = freeColliders;
  if (slot != kNone) {
    freeColliders = colliders[slot].nextFree;
    const std::uint32_t generation = colliders[slot].generation;
    colliders[slot] = ColliderRec{};
    colliders[slot].generation = generation;
  } else {
    slot = static_cast<std::uint32_t>(colliders.size());
    colliders.emplace_back();
  }
  colliders[slot].alive = true;
  ++colliderCount;
  return slot;
}

void WorldImpl::AddObject(ColliderRec& c) {
  if (c.inWorld || !c.object || !Live(c)) return;
  world.addCollisionObject(c.object.get(), btBroadphaseProxy::StaticFilter, btBroadphaseProxy::AllFilter);
  c.inWorld = true;
}

void WorldImpl::RemoveObject(ColliderRec& c) {
  if (!c.inWorld) return;
  world.removeCollisionObject(c.object.get());
  c.inWorld = false;
}

namespace {

void EnsureObject(ColliderRec& c, std::uint32_t slot) {
  if (c.object) return;
  c.object = std::make_unique<btCollisionObject>();
  btCollisionObject& o = *c.object;
  o.setCollisionShape(c.shape.get());
  o.setUserIndex(static_cast<int>(slot));
  o.setUserIndex2(kColliderObject);
  o.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                      (c.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
  o.setFriction(c.friction);
  o.setRestitution(c.restitution);
  // A static solid rests like Bullet's own static bodies; a trigger stays
  // awake so that it notices sleeping things it is moved onto.
  o.setActivationState(c.trigger ? ACTIVE_TAG : ISLAND_SLEEPING);
}

}  // namespace

// The collider as its own object where its node is.
void WorldImpl::MakeStatic(std::uint32_t slot) {
  ColliderRec& c = colliders[slot];
  c.body = kNone;
  looseDirty = true;
  EnsureObject(c, slot);
  c.object->setWorldTransform(ToBt(ShapePose(c)));
  c.syncedVersion = c.node->TransformVersion();
  if (c.inWorld) {
    CleanPairsOf(c.object.get());  // what it may touch has changed
    world.updateSingleAabb(c.object.get());
  } else {
    AddObject(c);
  }
}

void WorldImpl::PutOnBody(std::uint32_t slot, std::uint32_t bodySlot) {
  ColliderRec& c = colliders[slot];
  BodyRec& b = bodies[bodySlot];
  c.body = bodySlot;
  looseDirty = true;
  c.offset = Inverse(NodePose(*b.node)) * ShapePose(c);
  b.colliders.push_back(slot);
  if (c.trigger) {
    ++b.triggers;
    EnsureObject(c, slot);
    c.object->setWorldTransform(ToBt(NodeFrame(b) * c.offset));
    if (!Live(c)) {
      RemoveObject(c);  // onto a body that is out of the world
    } else if (c.inWorld) {
      CleanPairsOf(c.object.get());
      world.updateSingleAabb(c.object.get());
    } else {
      AddObject(c);
    }
    return;
  }
  if (c.object) {
    RemoveObject(c);
    c.object.reset();
  }
  MarkDirty(bodySlot);
}

void WorldImpl::TakeOffBody(std::uint32_t slot) {
  ColliderRec& c = colliders[slot];
  BodyRec& b = bodies[c.body];
  b.colliders.erase(std::find(b.colliders.begin(), b.colliders.end(), slot));
  if (c.trigger) {
    --b.triggers;
  } else {
    MarkDirty(c.body);
  }
  c.body = kNone;
}

// After a change of a collider's own switches (enabled, out): a collider
// that stops being live ends its touches, with exits; then its Bullet object,
// or its body's shape, follows.
void WorldImpl::FlagsChanged(std::uint32_t slot, bool wasLive, bool wasShaped) {
  ColliderRec& c = colliders[slot];
  const bool live = Live(c);
  if (wasLive && !live) {
    if (!c.trigger) WakeTouching(slot);
    EndPairsOf(slot);
  }
  if (c.body != kNone && !c.trigger) {
    if (Shaped(c) != wasShaped) MarkDirty(c.body);
    return;
  }
  if (live == wasLive) return;
  if (!live) {
    RemoveObject(c);
    return;
  }
  const Pose at = c.body != kNone ? NodeFrame(bodies[c.body]) * c.offset : ShapePose(c);
  c.object->setWorldTransform(ToBt(at));
  if (c.body == kNone) c.syncedVersion = c.node->TransformVersion();
  AddObject(c);
}

void WorldImpl::DestroyColliderSlot(std::uint32_t slot) {
  ColliderRec& c = colliders[slot];
  const ColliderId id{slot, c.generation};
  if (!c.trigger) WakeTouching(slot);
  EndPairsOf(slot);
  if (c.body != kNone) {
    BodyRec& b = bodies[c.body];
    const bool solid = !c.trigger;
    TakeOffBody(slot);
    // The body's shape may still hold it until the body is rebuilt.
    if (solid) b.retired.push_back(std::move(c.shape));
  }
  RemoveObject(c);
  c.object.reset();
  c.shape.reset();
  ScrubEvents(id);
  if (c.trigger) --triggerCount;
  c.alive = false;
  c.node = nullptr;
  looseDirty = true;
  c.generation = c.generation == 0xFFFFFFFFu ? 1 : c.generation + 1;
  c.nextFree = freeColliders;
  freeColliders = slot;
  --colliderCount;
}

}  // namespace physics_detail

ColliderId PhysicsWorld::CreateCollider(const ColliderDef& def) {
  auto& w = *impl_;
  if (!def.node || def.layer < -1 || def.layer >= kMaxLayers) return {};
  const bool sized = def.shape == ShapeType::Sphere ? physics_detail::Positive(def.radius)
                                                    : physics_detail::Positive(def.halfExtents.x) &&
                                                          physics_detail::Positive(def.halfExtents.y) &&
                                                          physics_detail::Positive(def.halfExtents.z);
  if (!sized) return {};
  const BodyRec* body = nullptr;
  if (!def.body.IsNull()) {
    body = w.Body(def.body);
    if (!body) return {};
  }
  const int layer = def.layer >= 0 ? def.layer : body ? body->layer : kDefaultLayer;

  const std::uint32_t slot = w.NewColliderSlot();
  ColliderRec& c = w.colliders[slot];
  c.node = def.node;
  c.type = def.shape;
  c.radius = def.radius;
  c.halfExtents = def.halfExtents;
  c.center = def.center;
  c.layer = layer;
  c.trigger = def.trigger;
  c.enabled = def.enabled;
  c.friction = def.friction;
  c.restitution = def.restitution;
  if (c.trigger) ++w.triggerCount;
  c.shape = physics_detail::MakeShape(def);
  c.shape->setUserIndex(static_cast<int>(slot));
  c.shape->setUserPointer(&w);
  if (body) {
    w.PutOnBody(slot, def.body.index);
  } else {
    w.MakeStatic(slot);
  }
  return {slot, c.generation};
}

bool PhysicsWorld::DestroyCollider(ColliderId id) {
  if (!impl_->Collider(id)) return false;
  impl_->DestroyColliderSlot(id.index);
  return true;
}

bool PhysicsWorld::IsValid(ColliderId id) const { return impl_->Collider(id) != nullptr; }

Node* PhysicsWorld::GetNode(ColliderId id) const {
  const ColliderRec* c = impl_->Collider(id);
  return c ? c->node : nullptr;
}

BodyId PhysicsWorld::BodyOf(ColliderId id) const {
  const ColliderRec* c = impl_->Collider(id);
  return c && c->body != kNone ? impl_->BodyIdOf(c->body) : BodyId{};
}

int PhysicsWorld::Layer(ColliderId id) const {
  const ColliderRec* c = impl_->Collider(id);
  return c ? c->layer : -1;
}

bool PhysicsWorld::SetLayer(ColliderId id, int layer) {
  ColliderRec* c = impl_->Collider(id);
  if (!c || layer < 0 || layer >= kMaxLayers) return false;
  if (c->layer == layer) return true;
  c->layer = layer;
  if (c->body != kNone && !c->trigger) {
    impl_->MarkDirty(c->body);
  } else if (c->inWorld) {
    impl_->CleanPairsOf(c->object.get());
  }
  return true;
}

bool PhysicsWorld::IsTrigger(ColliderId id) const {
  const ColliderRec* c = impl_->Collider(id);
  return c && c->trigger;
}

bool PhysicsWorld::IsEnabled(ColliderId id) const {
  const ColliderRec* c = impl_->Collider(id);
  return c && c->enabled;
}

bool PhysicsWorld::SetEnabled(ColliderId id, bool enabled) {
  auto& w = *impl_;
  ColliderRec* c = w.Collider(id);
  if (!c) return false;
  if (c->enabled == enabled) return true;
  const bool wasLive = w.Live(*c);
  const bool wasShaped = w.Shaped(*c);
  c->enabled = enabled;
  w.FlagsChanged(id.index, wasLive, wasShaped);
  return true;
}

bool PhysicsWorld::SetInWorld(ColliderId id, bool in) {
  auto& w = *impl_;
  ColliderRec* c = w.Collider(id);
  if (!c) return false;
  if (c->out == !in) return true;
  const bool wasLive = w.Live(*c);
  const bool wasShaped = w.Shaped(*c);
  c->out = !in;
  w.FlagsChanged(id.index, wasLive, wasShaped);
  return true;
}

bool PhysicsWorld::IsInWorld(ColliderId id) const {
  const ColliderRec* c = impl_->Collider(id);
  return c && !c->out;
}

bool PhysicsWorld::Detach(ColliderId id) {
  auto& w = *impl_;
  ColliderRec* c = w.Collider(id);
  if (!c || c->body == kNone) return false;
  if (!c->trigger) w.WakeTouching(id.index);
  w.EndPairsOf(id.index);
  w.TakeOffBody(id.index);
  w.MakeStatic(id.index);
  return true;
}

bool PhysicsWorld::Attach(ColliderId id, BodyId body) {
  auto& w = *impl_;
  ColliderRec* c = w.Collider(id);
  if (!c || !w.Body(body)) return false;
  if (c->body == body.index) return true;
  if (!c->trigger) w.WakeTouching(id.index);
  w.EndPairsOf(id.index);
  if (c->body != kNone) w.TakeOffBody(id.index);
  w.PutOnBody(id.index, body.index);
  return true;
}

}  // namespace engine
