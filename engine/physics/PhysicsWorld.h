#pragma once
// Rigid-body physics for one game: bodies, sphere and box colliders, triggers,
// named layers and sphere casts, over Bullet. The world is an object the game
// owns (nothing is global); the game holds BodyId and ColliderId values.
//
// Nodes and bodies stay in step on their own: after each frame's steps a
// dynamic body writes its world position and rotation to its node; a node that
// game code moved since then carries its body along (a teleport for dynamic
// bodies, a smooth move over the frame's steps for kinematic ones). A body's
// node should not sit under another body's node, or it is carried along with
// that body.
//
// The world keeps pointers to the nodes it was given: destroy bodies and
// colliders before their nodes, or let a PhysicsHandle on the node do it.
//
// Every call taking an id checks it: a null or stale id changes nothing and
// the call returns false (or a zero value).
//
// A hidden node's bodies and colliders are taken out of the world for as
// long as it is hidden (SetInWorld; a PhysicsHandle does it as the node's
// activity changes), so a recycled pool object or a broken cube touches
// nothing while it waits.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/physics/PhysicsTypes.h"

namespace engine {

namespace physics_detail {
struct WorldImpl;
}

class PhysicsWorld {
 public:
  explicit PhysicsWorld(const WorldDef& def = {});
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // --- Layers: layer 0 is "Default"; every pair of layers collides until
  // told otherwise.
  // The index of the named layer, defined now if new; -1 when the name is
  // empty or all 32 layers are taken.
  int DefineLayer(std::string_view name);
  int FindLayer(std::string_view name) const;  // -1 when unknown
  std::string_view LayerName(int layer) const;
  LayerMask MaskOf(std::initializer_list<std::string_view> names) const;
  void SetLayerCollision(int a, int b, bool collide);
  bool LayersCollide(int a, int b) const;

  // --- Stepping.
  // Runs as many fixed steps as the accumulated frame time holds (at most
  // WorldDef::maxStepsPerFrame), writes the moved bodies to their nodes, then
  // hands the frame's contact events to the listening components.
  StepResult Step(double frameTime);
  // The events of the last Step, in delivery order: first the exits raised
  // by calls since the frame before, then step by step the pairs that began
  // or stopped touching, in a fixed order of their colliders. Valid until the
  // next Step; node pointers of colliders destroyed since are cleared.
  std::span<const ContactEvent> Events() const;
  // Frame time carried to the next Step (less than one fixed step).
  double PendingTime() const;
  std::uint64_t StepCount() const;  // fixed steps since the world was made
  double FixedStep() const;
  glm::vec3 Gravity() const;
  void SetGravity(const glm::vec3& gravity);

  // --- Bodies. A body starts where its node is; it has no shape until
  // colliders are put on it.
  // A null id when the node is missing or a dynamic body has no positive mass.
  BodyId CreateBody(const BodyDef& def);
  // Destroys the body and every collider on it.
  bool DestroyBody(BodyId id);
  bool IsValid(BodyId id) const;
  Node* GetNode(BodyId id) const;
  std::vector<ColliderId> Colliders(BodyId id) const;

  // Velocities, forces and impulses act on dynamic bodies; the setters
  // refuse kinematic ones, whose motion comes from their node.
  glm::vec3 LinearVelocity(BodyId id) const;  // of the centre of mass
  bool SetLinearVelocity(BodyId id, const glm::vec3& v);
  glm::vec3 AngularVelocity(BodyId id) const;
  bool SetAngularVelocity(BodyId id, const glm::vec3& w);
  glm::vec3 PointVelocity(BodyId id, const glm::vec3& worldPoint) const;
  glm::vec3 CenterOfMass(BodyId id) const;  // world

  // Continuous force and torque (world axes): added up, then applied at every
  // fixed step until ClearForces, like a thruster left on.
  bool AddForce(BodyId id, const glm::vec3& force);
  bool AddTorque(BodyId id, const glm::vec3& torque);
  // One-step force and torque (world axes): added up, applied at the next
  // fixed step only (on top of the continuous ones), then dropped. A push or
  // a pull that lasts one step: the velocity changes by force / mass x the
  // fixed step, once. Refused for a body out of the world.
  bool AddStepForce(BodyId id, const glm::vec3& force);
  bool AddStepTorque(BodyId id, const glm::vec3& torque);
  // Drops both kinds.
  bool ClearForces(BodyId id);
  // An instant change of momentum, at the centre of mass or at a world point.
  bool ApplyImpulse(BodyId id, const glm::vec3& impulse);
  bool ApplyImpulseAt(BodyId id, const glm::vec3& impulse, const glm::vec3& worldPoint);

  bool SetKinematic(BodyId id, bool kinematic);
  bool IsKinematic(BodyId id) const;
  float Mass(BodyId id) const;
  bool SetMass(BodyId id, float mass);
  // A sleeping body costs nothing until something touches or wakes it.
  bool IsSleeping(BodyId id) const;
  bool WakeUp(BodyId id);
  bool Sleep(BodyId id);  // refused for kinematic bodies and those that cannot sleep
  // Moves the body and its node at once; velocities are kept.
  bool Teleport(BodyId id, const glm::vec3& position, const glm::quat& rotation);

  // Takes the body out of the world or puts it back. Out, it is not stepped,
  // neither it nor any collider on it touches anything, and no cast hits
  // them; the touches it had end, with exit events (as for a collider
  // destroyed), so counters of what is inside a trigger stay right. Ids stay
  // valid and the other calls keep working; one-step forces given before are
  // dropped, continuous ones wait. Put back, it starts at rest where its node
  // is then: a hidden node is mostly moved and shown anew (a pooled piece),
  // and the velocity of its last life would throw it.
  bool SetInWorld(BodyId id, bool in);
  bool IsInWorld(BodyId id) const;

  // --- Colliders.
  // A null id when the node is missing, a size is not positive, the layer is
  // out of range or the body id is stale.
  ColliderId CreateCollider(const ColliderDef& def);
  bool DestroyCollider(ColliderId id);
  bool IsValid(ColliderId id) const;
  Node* GetNode(ColliderId id) const;
  BodyId BodyOf(ColliderId id) const;  // null for static colliders
  int Layer(ColliderId id) const;      // -1 for a stale id
  bool SetLayer(ColliderId id, int layer);
  bool IsTrigger(ColliderId id) const;
  // A disabled collider touches nothing and no cast hits it; touching it had
  // ends (with exit events) when it is disabled.
  bool SetEnabled(ColliderId id, bool enabled);
  bool IsEnabled(ColliderId id) const;
  // The same effect as disabling, kept apart from the game's own switch (a
  // collider the game disabled stays so when its node is hidden and shown).
  // A collider touches and is hit only while enabled, in the world, and on
  // no body or on a body in the world.
  bool SetInWorld(ColliderId id, bool in);
  bool IsInWorld(ColliderId id) const;
  // Takes a collider off its body (a cube breaking off a figure): it stays
  // where it is as a static collider until Attach puts it on a body, usually
  // a new one made on its node. Its contacts end, with exit events.
  bool Detach(ColliderId id);
  // Puts a collider on a body, keeping its place relative to the body's node
  // from now on. A static collider or one of another body may move.
  bool Attach(ColliderId id, BodyId body);

  // --- Queries. Every collider the swept sphere (or ray) touches within
  // maxDistance, on a layer of the mask, nearest first. A collider already
  // overlapping the start may be missed. Triggers are skipped unless asked.
  // Casts see bodies as the last step (or a teleport) left them, and static
  // colliders where they were at the last step.
  std::vector<CastHit> SphereCast(const glm::vec3& origin, const glm::vec3& direction, float radius,
                                  float maxDistance, LayerMask mask = kAllLayers, bool hitTriggers = false);
  std::vector<CastHit> RayCast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                               LayerMask mask = kAllLayers, bool hitTriggers = false);

  int BodyCount() const;
  int ColliderCount() const;

  // Expires when the world goes; PhysicsHandle uses it to know.
  std::weak_ptr<void> LifeToken() const;

 private:
  std::unique_ptr<physics_detail::WorldImpl> impl_;
  std::shared_ptr<int> life_;
};

}  // namespace engine
