// The world as a whole: its Bullet set-up, layers, and the frame loop that
// turns variable frame times into fixed steps.
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/physics/WorldImpl.h"

namespace engine {

using physics_detail::BodyRec;
using physics_detail::ColliderRec;
using physics_detail::FromBt;
using physics_detail::kNone;
using physics_detail::NodePose;
using physics_detail::Pose;
using physics_detail::ShapePose;
using physics_detail::ToBt;

namespace physics_detail {

WorldImpl::WorldImpl(const WorldDef& d)
    : def(d), dispatcher(&config, this), filter(this), world(&dispatcher, &broadphase, &solver, &config) {
  if (!(def.fixedStep > 0.0)) def.fixedStep = 1.0 / 60.0;
  def.maxStepsPerFrame = std::max(def.maxStepsPerFrame, 1);
  world.setGravity(ToBt(def.gravity));
  // We move sleeping and static objects ourselves and refresh their bounds
  // then; Bullet need not recompute every bound every step.
  world.setForceUpdateAllAabbs(false);
  broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
  // Bullet keeps these two hooks global; ours only reads the shapes it is
  // given, so every world may set them.
  gCompoundChildShapePairCallback = &ChildShapesMayTouch;
  gCompoundCompoundChildShapePairCallback = &ChildShapesMayTouch;
  layerNames[kDefaultLayer] = "Default";
  matrix.fill(kAllLayers);
}

WorldImpl::~WorldImpl() {
  // Bullet's world still walks its objects when it goes: take ours out first.
  for (BodyRec& b : bodies) {
    if (b.alive && b.rb->isInWorld()) world.removeRigidBody(b.rb.get());
  }
  for (ColliderRec& c : colliders) {
    if (c.alive) RemoveObject(c);
  }
}

BodyRec* WorldImpl::Body(BodyId id) {
  if (id.generation == 0 || id.index >= bodies.size()) return nullptr;
  BodyRec& b = bodies[id.index];
  return b.alive && b.generation == id.generation ? &b : nullptr;
}
const BodyRec* WorldImpl::Body(BodyId id) const { return const_cast<WorldImpl*>(this)->Body(id); }

ColliderRec* WorldImpl::Collider(ColliderId id) {
  if (id.generation == 0 || id.index >= colliders.size()) return nullptr;
  ColliderRec& c = colliders[id.index];
  return c.alive && c.generation == id.generation ? &c : nullptr;
}
const ColliderRec* WorldImpl::Collider(ColliderId id) const {
  return const_cast<WorldImpl*>(this)->Collider(id);
}

BodyId WorldImpl::BodyIdOf(std::uint32_t slot) const {
  if (slot >= bodies.size() || !bodies[slot].alive) return {};
  return {slot, bodies[slot].generation};
}

ColliderId WorldImpl::ColliderIdOf(std::uint32_t slot) const {
  if (slot >= colliders.size() || !colliders[slot].alive) return {};
  return {slot, colliders[slot].generation};
}

bool WorldImpl::LayersCollide(int a, int b) const {
  if (a < 0 || a >= kMaxLayers || b < 0 || b >= kMaxLayers) return false;
  return (matrix[static_cast<std::size_t>(a)] & LayerBit(b)) != 0;
}

LayerMask WorldImpl::MaskOfBits(LayerMask bits) const {
  LayerMask mask = 0;
  for (; bits; bits &= bits - 1) mask |= matrix[static_cast<std::size_t>(std::countr_zero(bits))];
  return mask;
}

void WriteNode(Node& node, const Pose& pose) {
  // Bodies mostly hang straight off the scene's root: skip the general
  // world-to-local conversion (a matrix inverse) when the parent is neutral.
  const Node* parent = node.Parent();
  if (!parent || parent->LocalToWorld() == glm::mat4(1.0f)) {
    node.SetLocalPosition(pose.p);
    node.SetLocalRotation(pose.q);
  } else {
    node.SetPosition(pose.p);
    node.SetRotation(pose.q);
  }
}

// Node changes made by game code since the last step: dynamic bodies jump to
// their node, kinematic ones set off towards it, static colliders follow.
void WorldImpl::ReadNodes() {
  for (BodyRec& b : bodies) {
    if (!b.alive || b.out) continue;  // read again as it comes back
    const std::uint64_t v = b.node->TransformVersion();
    if (v == b.syncedVersion) continue;
    b.syncedVersion = v;
    const Pose target = NodePose(*b.node);
    if (b.kinematic) {
      b.kinFrom = NodeFrame(b);
      b.kinTo = target;
      b.kinMoving = true;
      continue;
    }
    const Pose now = NodeFrame(b);
    // A version bump alone (a parent touched, a value set to itself) is no move.
    const float slack = 1e-5f * std::max(1.0f, glm::length(target.p));
    const bool same =
        glm::length(now.p - target.p) <= slack && std::abs(glm::dot(now.q, target.q)) > 1.0f - 1e-6f;
    if (!same) SetBodyPose(b, target);
  }
  if (looseDirty) {
    loose.clear();
    for (std::uint32_t i = 0; i < colliders.size(); ++i) {
      if (colliders[i].alive && colliders[i].body == kNone) loose.push_back(i);
    }
    looseDirty = false;
  }
  for (std::uint32_t i : loose) {
    ColliderRec& c = colliders[i];
    const std::uint64_t v = c.node->TransformVersion();
    if (v == c.syncedVersion) continue;
    c.syncedVersion = v;
    if (!c.trigger) WakeTouching(i);  // what rested on it must notice it went
    c.object->setWorldTransform(ToBt(ShapePose(c)));
    if (c.inWorld) world.updateSingleAabb(c.object.get());
  }
}

void WorldImpl::RunStep(int k, int n) {
  const float t = static_cast<float>(k + 1) / static_cast<float>(n);
  bool awake = !kinematicBodies.empty();
  for (std::uint32_t slot : kinematicBodies) {
    BodyRec& b = bodies[slot];
    if (!b.kinMoving || b.out) continue;
    const Pose p{glm::mix(b.kinFrom.p, b.kinTo.p, t), glm::slerp(b.kinFrom.q, b.kinTo.q, t)};
    b.rb->setWorldTransform(ToBt(p * b.com));
    if (k + 1 == n) b.kinMoving = false;
    MoveBodyTriggers(b);
  }
  std::size_t kept = 0;
  const glm::vec3 none(0.0f);
  for (std::uint32_t slot : forcedBodies) {
    BodyRec& b = bodies[slot];
    if (b.force == none && b.torque == none && b.stepForce == none && b.stepTorque == none) {
      b.forced = false;
      continue;
    }
    forcedBodies[kept++] = slot;
    if (b.out) continue;  // its continuous forces wait for it
    b.rb->activate();
    // Bullet clears what it was given after every step; the one-step part
    // is ours to drop.
    b.rb->applyCentralForce(ToBt(b.force + b.stepForce));
    b.rb->applyTorque(ToBt(b.torque + b.stepTorque));
    b.stepForce = none;
    b.stepTorque = none;
  }
  forcedBodies.resize(kept);
  // Bullet's own list of dynamic bodies; the sleeping ones are skipped
  // without a look at our records.
  const btAlignedObjectArray<btRigidBody*>& dynamic = world.getNonStaticRigidBodies();
  for (int i = 0; i < dynamic.size(); ++i) {
    const btRigidBody& rb = *dynamic[i];
    if (!rb.isActive()) continue;
    awake = true;
    const auto slot = static_cast<std::uint32_t>(rb.getUserIndex());
    BodyRec& b = bodies[slot];
    b.preLinear = rb.getLinearVelocity();
    b.preAngular = rb.getAngularVelocity();
    b.preStep = steps;
    if (!b.moved) {
      b.moved = true;
      moving.push_back(slot);
    }
  }
  // One fixed step exactly: with no substeps Bullet takes the time as given.
  world.stepSimulation(static_cast<btScalar>(def.fixedStep), 0);
  for (std::uint32_t slot : moving) {
    if (bodies[slot].triggers > 0) MoveBodyTriggers(bodies[slot]);
  }
  // With every body asleep from the start of the step and no trigger about,
  // no touch can have begun or ended.
  if (awake || triggerCount > 0) GatherContacts(k);
  ++steps;
}

void WorldImpl::WriteNodes() {
  for (std::uint32_t slot : moving) {
    BodyRec& b = bodies[slot];
    b.moved = false;
    WriteNode(*b.node, NodeFrame(b));
    b.syncedVersion = b.node->TransformVersion();
  }
  moving.clear();
}

}  // namespace physics_detail

PhysicsWorld::PhysicsWorld(const WorldDef& def)
    : impl_(std::make_unique<physics_detail::WorldImpl>(def)), life_(std::make_shared<int>(0)) {}

PhysicsWorld::~PhysicsWorld() = default;

std::weak_ptr<void> PhysicsWorld::LifeToken() const { return life_; }

// --- Layers.

int PhysicsWorld::DefineLayer(std::string_view name) {
  if (name.empty()) return -1;
  if (const int found = FindLayer(name); found >= 0) return found;
  for (int l = 0; l < kMaxLayers; ++l) {
    std::string& slot = impl_->layerNames[static_cast<std::size_t>(l)];
    if (slot.empty()) {
      slot = std::string(name);
      return l;
    }
  }
  return -1;
}

int PhysicsWorld::FindLayer(std::string_view name) const {
  if (name.empty()) return -1;
  for (int l = 0; l < kMaxLayers; ++l) {
    if (impl_->layerNames[static_cast<std::size_t>(l)] == name) return l;
  }
  return -1;
}

std::string_view PhysicsWorld::LayerName(int layer) const {
  if (layer < 0 || layer >= kMaxLayers) return {};
  return impl_->layerNames[static_cast<std::size_t>(layer)];
}

LayerMask PhysicsWorld::MaskOf(std::initializer_list<std::string_view> names) const {
  LayerMask mask = 0;
  for (std::string_view n : names) mask |= LayerBit(FindLayer(n));
  return mask;
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
  if (a < 0 || a >= kMaxLayers || b < 0 || b >= kMaxLayers) return;
  if (impl_->LayersCollide(a, b) == collide) return;
  auto& m = impl_->matrix;
  if (collide) {
    m[static_cast<std::size_t>(a)] |= LayerBit(b);
    m[static_cast<std::size_t>(b)] |= LayerBit(a);
  } else {
    m[static_cast<std::size_t>(a)] &= ~LayerBit(b);
    m[static_cast<std::size_t>(b)] &= ~LayerBit(a);
  }
  // Things resting on each other across the two layers must notice.
  auto& w = *impl_;
  for (const auto& pair : w.touching) {
    const int la = w.colliders[pair.a].layer;
    const int lb = w.colliders[pair.b].layer;
    if ((la == a && lb == b) || (la == b && lb == a)) {
      w.WakeTouching(pair.a);
      w.WakeTouching(pair.b);
    }
  }
  // Bullet keeps what it found for pairs it already knows; let it look again.
  w.CleanAllPairs();
}

bool PhysicsWorld::LayersCollide(int a, int b) const { return impl_->LayersCollide(a, b); }

// --- Stepping.

StepResult PhysicsWorld::Step(double frameTime) {
  auto& w = *impl_;
  StepResult result;
  if (!(frameTime > 0.0) || !std::isfinite(frameTime)) frameTime = 0.0;
  w.accumulator += frameTime;
  // A hair of slack so that 1/30 s makes two 1/60 s steps despite rounding.
  const auto wanted = static_cast<std::int64_t>(std::floor(w.accumulator / w.def.fixedStep + 1e-6));
  w.accumulator = std::max(0.0, w.accumulator - static_cast<double>(wanted) * w.def.fixedStep);
  const int run = static_cast<int>(std::min<std::int64_t>(wanted, w.def.maxStepsPerFrame));
  result.steps = run;
  result.droppedTime = static_cast<double>(wanted - run) * w.def.fixedStep;

  w.events.clear();
  w.events.swap(w.pending);
  w.FlushAll();
  w.ReadNodes();
  for (int k = 0; k < run; ++k) w.RunStep(k, run);
  w.WriteNodes();
  w.Deliver();
  return result;
}

std::span<const ContactEvent> PhysicsWorld::Events() const { return impl_->events; }
double PhysicsWorld::PendingTime() const { return impl_->accumulator; }
std::uint64_t PhysicsWorld::StepCount() const { return impl_->steps; }
double PhysicsWorld::FixedStep() const { return impl_->def.fixedStep; }
glm::vec3 PhysicsWorld::Gravity() const { return FromBt(impl_->world.getGravity()); }

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
  // Bullet hands the new gravity to awake bodies only: wake them all first.
  for (BodyRec& b : impl_->bodies) {
    if (b.alive && !b.kinematic) b.rb->activate(true);
  }
  impl_->world.setGravity(ToBt(gravity));
}

int PhysicsWorld::BodyCount() const { return impl_->bodyCount; }
int PhysicsWorld::ColliderCount() const { return impl_->colliderCount; }

}  // namespace engine
