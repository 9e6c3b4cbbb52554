// Bodies: creation, their shape (one collider as it is, several as a
// compound), mass, velocities, forces, sleep and the kinematic switch.
#include <algorithm>
#include <utility>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/WorldImpl.h"

namespace engine {

using physics_detail::BodyRec;
using physics_detail::ColliderRec;
using physics_detail::FromBt;
using physics_detail::Inverse;
using physics_detail::kNone;
using physics_detail::NodePose;
using physics_detail::Pose;
using physics_detail::ToBt;

namespace physics_detail {

namespace {

float Volume(const ColliderRec& c) {
  if (c.type == ShapeType::Sphere) return 4.18879f * c.radius * c.radius * c.radius;
  return 8.0f * c.halfExtents.x * c.halfExtents.y * c.halfExtents.z;
}

}  // namespace

std::uint32_t WorldImpl::NewBodySlot() {
  std::uint32_t slot = freeBodies;
  if (slot != kNone) {
    freeBodies = bodies[slot].nextFree;
    const std::uint32_t generation = bodies[slot].generation;
    bodies[slot] = BodyRec{};
    bodies[slot].generation = generation;
  } else {
    slot = static_cast<std::uint32_t>(bodies.size());
    bodies.emplace_back();
  }
  bodies[slot].alive = true;
  ++bodyCount;
  return slot;
}

Pose WorldImpl::BodyPose(const BodyRec& b) const { return FromBt(b.rb->getWorldTransform()); }
Pose WorldImpl::NodeFrame(const BodyRec& b) const { return BodyPose(b) * Inverse(b.com); }

void WorldImpl::ApplyMassProps(BodyRec& b) {
  btRigidBody& rb = *b.rb;
  if (b.kinematic) {
    rb.setMassProps(0, btVector3(0, 0, 0));
  } else {
    rb.setMassProps(b.mass, ToBt(b.unitInertia * b.mass));
    rb.setGravity(world.getGravity());
  }
  rb.updateInertiaTensor();
}

// Puts the body where a node at `nodePose` would have it, as a jump: no
// velocity comes of it, also for kinematic bodies.
void WorldImpl::SetBodyPose(BodyRec& b, const Pose& nodePose) {
  const btTransform t = ToBt(nodePose * b.com);
  b.rb->setCenterOfMassTransform(t);
  b.rb->setInterpolationWorldTransform(t);
  b.kinMoving = false;
  if (b.rb->isInWorld()) world.updateSingleAabb(b.rb.get());
  if (!b.kinematic) b.rb->activate(true);
  MoveBodyTriggers(b);
}

void WorldImpl::MoveBodyTriggers(const BodyRec& b) {
  if (b.triggers == 0) return;
  const Pose frame = NodeFrame(b);
  for (std::uint32_t slot : b.colliders) {
    ColliderRec& c = colliders[slot];
    if (!c.trigger || !c.object) continue;
    c.object->setWorldTransform(ToBt(frame * c.offset));
    if (c.inWorld) world.updateSingleAabb(c.object.get());
  }
}

void WorldImpl::MarkDirty(std::uint32_t slot) {
  BodyRec& b = bodies[slot];
  if (b.shapeDirty) return;
  b.shapeDirty = true;
  dirtyBodies.push_back(slot);
}

void WorldImpl::Flush(BodyRec& b) {
  if (b.shapeDirty) Rebuild(static_cast<std::uint32_t>(&b - bodies.data()));
}

void WorldImpl::FlushAll() {
  for (std::uint32_t slot : dirtyBodies) {
    if (bodies[slot].alive && bodies[slot].shapeDirty) Rebuild(slot);
  }
  dirtyBodies.clear();
}

// Gives the body the shape of its enabled solid colliders. One collider is
// used as it is (the common case: a ball, a cube); several make a compound
// around their common centre, so a figure turns about its middle. The node
// stays where it is: only the Bullet frame under it moves.
void WorldImpl::Rebuild(std::uint32_t slot) {
  BodyRec& b = bodies[slot];
  b.shapeDirty = false;
  btRigidBody& rb = *b.rb;
  const Pose nodePose = NodeFrame(b);
  const btVector3 oldCentre = rb.getCenterOfMassPosition();

  std::vector<const ColliderRec*> solids;
  b.bits = 0;
  for (std::uint32_t c : b.colliders) {
    const ColliderRec& rec = colliders[c];
    if (rec.trigger || !Shaped(rec)) continue;
    solids.push_back(&rec);
    b.bits |= LayerBit(rec.layer);
  }

  std::unique_ptr<btCompoundShape> compound;
  btCollisionShape* shape = nullptr;
  btVector3 inertia(0, 0, 0);
  // A body of one collider names it in its third user index, which spares
  // the contact scan a look into the shape.
  rb.setUserIndex3(solids.size() == 1 ? static_cast<int>(solids[0] - colliders.data()) : -1);
  if (solids.size() == 1) {
    b.com = solids[0]->offset;
    shape = solids[0]->shape.get();
    shape->calculateLocalInertia(1, inertia);
  } else {
    glm::vec3 centre(0.0f);
    float total = 0.0f;
    for (const ColliderRec* c : solids) {
      centre += Volume(*c) * c->offset.p;
      total += Volume(*c);
    }
    if (total > 0.0f) centre /= total;
    b.com = Pose{centre, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)};
    compound = std::make_unique<btCompoundShape>(true, static_cast<int>(solids.size()));
    for (const ColliderRec* c : solids) {
      compound->addChildShape(ToBt(Inverse(b.com) * c->offset), c->shape.get());
      // Each cube's share of the mass, about the common centre (a box's own
      // tilt is ignored: cubes look the same every way).
      const float share = total > 0.0f ? Volume(*c) / total : 0.0f;
      btVector3 own;
      c->shape->calculateLocalInertia(share, own);
      const glm::vec3 d = c->offset.p - centre;
      const float d2 = glm::dot(d, d);
      inertia += own + share * btVector3(d2 - d.x * d.x, d2 - d.y * d.y, d2 - d.z * d.z);
    }
    if (solids.empty()) inertia.setValue(0.1f, 0.1f, 0.1f);
    shape = compound.get();
  }
  b.unitInertia = FromBt(inertia);
  rb.setCollisionShape(shape);
  b.compound = std::move(compound);
  b.retired.clear();

  const btTransform t = ToBt(nodePose * b.com);
  rb.setCenterOfMassTransform(t);
  rb.setInterpolationWorldTransform(t);
  // The same motion seen from the new centre.
  const btVector3 spin = rb.getAngularVelocity();
  rb.setLinearVelocity(rb.getLinearVelocity() + spin.cross(t.getOrigin() - oldCentre));
  ApplyMassProps(b);
  if (rb.isInWorld()) {
    CleanPairsOf(&rb);
    world.updateSingleAabb(&rb);
  }
  if (!b.kinematic) rb.activate(true);
  MoveBodyTriggers(b);
}

void WorldImpl::DestroyBodySlot(std::uint32_t slot) {
  const std::vector<std::uint32_t> owned = bodies[slot].colliders;
  for (std::uint32_t c : owned) DestroyColliderSlot(c);
  BodyRec& b = bodies[slot];
  auto drop = [slot](std::vector<std::uint32_t>& list) {
    list.erase(std::remove(list.begin(), list.end(), slot), list.end());
  };
  if (b.kinematic) drop(kinematicBodies);
  if (b.forced) drop(forcedBodies);
  if (b.moved) drop(moving);
  if (b.rb->isInWorld()) world.removeRigidBody(b.rb.get());
  b.rb.reset();
  b.compound.reset();
  b.retired.clear();
  b.colliders.clear();
  b.alive = false;
  b.node = nullptr;
  b.generation = b.generation == 0xFFFFFFFFu ? 1 : b.generation + 1;
  b.nextFree = freeBodies;
  freeBodies = slot;
  --bodyCount;
}

// Its live colliders' touches end first, with exits, while the records
// still say what touched what.
void WorldImpl::TakeOut(std::uint32_t slot) {
  BodyRec& b = bodies[slot];
  std::vector<std::uint32_t> live;
  for (std::uint32_t c : b.colliders) {
    if (Live(colliders[c])) live.push_back(c);
  }
  b.out = true;
  for (std::uint32_t c : live) {
    ColliderRec& rec = colliders[c];
    if (!rec.trigger) WakeTouching(c);
    EndPairsOf(c);
    if (rec.trigger) RemoveObject(rec);
  }
  b.stepForce = glm::vec3(0.0f);
  b.stepTorque = glm::vec3(0.0f);
  b.kinMoving = false;
  if (b.rb->isInWorld()) world.removeRigidBody(b.rb.get());
}

// Back at rest where its node is now: a hidden node is mostly moved before
// it is shown again (a pooled piece handed out elsewhere), and the velocity
// of its last life would throw it.
void WorldImpl::PutBack(std::uint32_t slot) {
  BodyRec& b = bodies[slot];
  b.out = false;
  Flush(b);
  btRigidBody& rb = *b.rb;
  rb.setLinearVelocity(btVector3(0, 0, 0));
  rb.setAngularVelocity(btVector3(0, 0, 0));
  rb.clearForces();
  SetBodyPose(b, NodePose(*b.node));
  b.syncedVersion = b.node->TransformVersion();
  world.addRigidBody(&rb);
  if (!b.kinematic) rb.activate(true);
  for (std::uint32_t c : b.colliders) {
    if (colliders[c].trigger) AddObject(colliders[c]);  // the live ones
  }
}

}  // namespace physics_detail

BodyId PhysicsWorld::CreateBody(const BodyDef& def) {
  auto& w = *impl_;
  if (!def.node || def.layer < 0 || def.layer >= kMaxLayers) return {};
  if (!def.kinematic && !(def.mass > 0.0f)) return {};
  const std::uint32_t slot = w.NewBodySlot();
  BodyRec& b = w.bodies[slot];
  b.node = def.node;
  b.mass = def.mass > 0.0f ? def.mass : 1.0f;
  b.kinematic = def.kinematic;
  b.canSleep = def.canSleep;
  b.layer = def.layer;
  b.compound = std::make_unique<btCompoundShape>(true, 0);

  btRigidBody::btRigidBodyConstructionInfo info(b.kinematic ? 0.0f : b.mass, nullptr, b.compound.get(),
                                                ToBt(b.unitInertia * b.mass));
  info.m_startWorldTransform = ToBt(NodePose(*def.node));
  info.m_linearDamping = def.linearDamping;
  info.m_angularDamping = def.angularDamping;
  info.m_friction = def.friction;
  info.m_restitution = def.restitution;
  info.m_rollingFriction = def.rollingFriction;
  b.rb = std::make_unique<btRigidBody>(info);
  btRigidBody& rb = *b.rb;
  rb.setUserIndex(static_cast<int>(slot));
  rb.setUserIndex2(physics_detail::kBodyObject);
  rb.setUserIndex3(-1);
  if (b.kinematic) rb.setCollisionFlags(rb.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
  if (b.kinematic || !b.canSleep) rb.setActivationState(DISABLE_DEACTIVATION);
  w.world.addRigidBody(&rb);
  if (b.kinematic) w.kinematicBodies.push_back(slot);
  if (!b.kinematic) {
    rb.setLinearVelocity(ToBt(def.linearVelocity));
    rb.setAngularVelocity(ToBt(def.angularVelocity));
  }
  b.syncedVersion = def.node->TransformVersion();
  return {slot, b.generation};
}

bool PhysicsWorld::DestroyBody(BodyId id) {
  BodyRec* b = impl_->Body(id);
  if (!b) return false;
  impl_->DestroyBodySlot(id.index);
  return true;
}

bool PhysicsWorld::IsValid(BodyId id) const { return impl_->Body(id) != nullptr; }

Node* PhysicsWorld::GetNode(BodyId id) const {
  const BodyRec* b = impl_->Body(id);
  return b ? b->node : nullptr;
}

std::vector<ColliderId> PhysicsWorld::Colliders(BodyId id) const {
  std::vector<ColliderId> out;
  if (const BodyRec* b = impl_->Body(id)) {
    for (std::uint32_t c : b->colliders) out.push_back(impl_->ColliderIdOf(c));
  }
  return out;
}

glm::vec3 PhysicsWorld::LinearVelocity(BodyId id) const {
  BodyRec* b = impl_->Body(id);
  if (!b) return glm::vec3(0.0f);
  impl_->Flush(*b);
  return FromBt(b->rb->getLinearVelocity());
}

glm::vec3 PhysicsWorld::AngularVelocity(BodyId id) const {
  const BodyRec* b = impl_->Body(id);
  return b ? FromBt(b->rb->getAngularVelocity()) : glm::vec3(0.0f);
}

bool PhysicsWorld::SetLinearVelocity(BodyId id, const glm::vec3& v) {
  BodyRec* b = impl_->Body(id);
  if (!b || b->kinematic) return false;
  impl_->Flush(*b);
  b->rb->setLinearVelocity(ToBt(v));
  b->rb->activate(true);
  return true;
}

bool PhysicsWorld::SetAngularVelocity(BodyId id, const glm::vec3& v) {
  BodyRec* b = impl_->Body(id);
  if (!b || b->kinematic) return false;
  b->rb->setAngularVelocity(ToBt(v));
  b->rb->activate(true);
  return true;
}

glm::vec3 PhysicsWorld::PointVelocity(BodyId id, const glm::vec3& worldPoint) const {
  BodyRec* b = impl_->Body(id);
  if (!b) return glm::vec3(0.0f);
  impl_->Flush(*b);
  return FromBt(b->rb->getVelocityInLocalPoint(ToBt(worldPoint) - b->rb->getCenterOfMassPosition()));
}

glm::vec3 PhysicsWorld::CenterOfMass(BodyId id) const {
  BodyRec* b = impl_->Body(id);
  if (!b) return glm::vec3(0.0f);
  impl_->Flush(*b);
  return FromBt(b->rb->getCenterOfMassPosition());
}

namespace {

// Adds to one of the body's force sums and lists it for the steps to apply.
bool Accumulate(physics_detail::WorldImpl& w, BodyId id, glm::vec3 BodyRec::*sum, const glm::vec3& v,
                bool refusedOut) {
  BodyRec* b = w.Body(id);
  if (!b || b->kinematic || (refusedOut && b->out)) return false;
  (b->*sum) += v;
  b->rb->activate(true);
  if (!std::exchange(b->forced, true)) w.forcedBodies.push_back(id.index);
  return true;
}

}  // namespace

bool PhysicsWorld::AddForce(BodyId id, const glm::vec3& force) {
  return Accumulate(*impl_, id, &BodyRec::force, force, false);
}
bool PhysicsWorld::AddTorque(BodyId id, const glm::vec3& torque) {
  return Accumulate(*impl_, id, &BodyRec::torque, torque, false);
}
// Out of the world there is no next step to act in.
bool PhysicsWorld::AddStepForce(BodyId id, const glm::vec3& force) {
  return Accumulate(*impl_, id, &BodyRec::stepForce, force, true);
}
bool PhysicsWorld::AddStepTorque(BodyId id, const glm::vec3& torque) {
  return Accumulate(*impl_, id, &BodyRec::stepTorque, torque, true);
}

bool PhysicsWorld::ClearForces(BodyId id) {
  BodyRec* b = impl_->Body(id);
  if (!b) return false;
  b->force = glm::vec3(0.0f);
  b->torque = glm::vec3(0.0f);
  b->stepForce = glm::vec3(0.0f);
  b->stepTorque = glm::vec3(0.0f);
  return true;
}

bool PhysicsWorld::ApplyImpulse(BodyId id, const glm::vec3& impulse) {
  BodyRec* b = impl_->Body(id);
  if (!b || b->kinematic) return false;
  b->rb->applyCentralImpulse(ToBt(impulse));
  b->rb->activate(true);
  return true;
}

bool PhysicsWorld::ApplyImpulseAt(BodyId id, const glm::vec3& impulse, const glm::vec3& worldPoint) {
  BodyRec* b = impl_->Body(id);
  if (!b || b->kinematic) return false;
  impl_->Flush(*b);
  b->rb->applyImpulse(ToBt(impulse), ToBt(worldPoint) - b->rb->getCenterOfMassPosition());
  b->rb->activate(true);
  return true;
}

bool PhysicsWorld::SetKinematic(BodyId id, bool kinematic) {
  BodyRec* b = impl_->Body(id);
  if (!b) return false;
  if (b->kinematic == kinematic) return true;
  auto& w = *impl_;
  w.Flush(*b);
  btRigidBody& rb = *b->rb;
  // Bullet sorts bodies into moving and fixed as they are added: take the
  // body out and put it back under its new kind.
  w.world.removeRigidBody(&rb);
  b->kinematic = kinematic;
  b->kinMoving = false;
  if (kinematic) {
    w.kinematicBodies.push_back(id.index);
  } else {
    auto& list = w.kinematicBodies;
    list.erase(std::remove(list.begin(), list.end(), id.index), list.end());
  }
  if (kinematic) {
    rb.setCollisionFlags(rb.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    rb.setLinearVelocity(btVector3(0, 0, 0));
    rb.setAngularVelocity(btVector3(0, 0, 0));
    rb.setInterpolationWorldTransform(rb.getWorldTransform());
    rb.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    // Keeps the velocity it was last moved with, so a carried thing is
    // thrown rather than dropped.
    rb.setCollisionFlags(rb.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    rb.forceActivationState(b->canSleep ? ACTIVE_TAG : DISABLE_DEACTIVATION);
    rb.setDeactivationTime(0);
  }
  w.ApplyMassProps(*b);
  if (!b->out) w.world.addRigidBody(&rb);
  if (!kinematic) rb.setGravity(w.world.getGravity());
  return true;
}

bool PhysicsWorld::IsKinematic(BodyId id) const {
  const BodyRec* b = impl_->Body(id);
  return b && b->kinematic;
}

float PhysicsWorld::Mass(BodyId id) const {
  const BodyRec* b = impl_->Body(id);
  return b ? b->mass : 0.0f;
}

bool PhysicsWorld::SetMass(BodyId id, float mass) {
  BodyRec* b = impl_->Body(id);
  if (!b || !(mass > 0.0f)) return false;
  b->mass = mass;
  impl_->ApplyMassProps(*b);
  return true;
}

bool PhysicsWorld::IsSleeping(BodyId id) const {
  const BodyRec* b = impl_->Body(id);
  return b && b->rb->getActivationState() == ISLAND_SLEEPING;
}

bool PhysicsWorld::WakeUp(BodyId id) {
  BodyRec* b = impl_->Body(id);
  if (!b) return false;
  b->rb->activate(true);
  return true;
}

bool PhysicsWorld::Sleep(BodyId id) {
  BodyRec* b = impl_->Body(id);
  if (!b || b->kinematic || !b->canSleep) return false;
  b->rb->setLinearVelocity(btVector3(0, 0, 0));
  b->rb->setAngularVelocity(btVector3(0, 0, 0));
  b->rb->setActivationState(ISLAND_SLEEPING);
  return true;
}

bool PhysicsWorld::SetInWorld(BodyId id, bool in) {
  BodyRec* b = impl_->Body(id);
  if (!b) return false;
  if (b->out == !in) return true;
  if (in) {
    impl_->PutBack(id.index);
  } else {
    impl_->TakeOut(id.index);
  }
  return true;
}

bool PhysicsWorld::IsInWorld(BodyId id) const {
  const BodyRec* b = impl_->Body(id);
  return b && !b->out;
}

bool PhysicsWorld::Teleport(BodyId id, const glm::vec3& position, const glm::quat& rotation) {
  BodyRec* b = impl_->Body(id);
  if (!b) return false;
  const Pose p{position, glm::normalize(rotation)};
  for (std::uint32_t c : b->colliders) impl_->WakeTouching(c);
  impl_->SetBodyPose(*b, p);
  physics_detail::WriteNode(*b->node, p);
  b->syncedVersion = b->node->TransformVersion();
  return true;
}

}  // namespace engine
