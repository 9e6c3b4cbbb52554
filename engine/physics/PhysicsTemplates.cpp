/*
 * Turns template fields into builders that create bodies and colliders on nodes. A factory reads
 * and checks its fields once, then returns a lambda holding the finished definition; running that
 * lambda on a node creates the object and gives its id to the node's PhysicsHandle. Colliders look
 * for their body through the handles at that moment, so a body on a higher node must be built
 * before them.
 */
#include "engine/physics/PhysicsTemplates.h"

#include <string>

#include "engine/physics/PhysicsHandle.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

// The body a collider on `node` joins: the one on the node itself or on the
// nearest node above.
BodyId BodyAbove(const Node& node, const PhysicsWorld& world) {
  // The search starts at the node itself, so its own body wins over one higher up. A handle with
  // only colliders or stale bodies does not end the walk.
  for (const Node* at = &node; at; at = at->Parent()) {
    if (const auto* h = at->GetComponent<PhysicsHandle>()) {
      for (BodyId b : h->Bodies()) {
        if (world.IsValid(b)) return b;
      }
    }
  }
  return {};
}

// "" for the default; otherwise the layer's index, defined when new.
int ReadLayer(ComponentFields& f, PhysicsWorld& world, int fallback) {
  const std::string name = f.String("layer");
  if (name.empty()) return fallback;
  // A known name gives its existing index. Default takes one of the 32 slots, so 31 further names
  // fit and the next gives -1.
  const int layer = world.DefineLayer(name);
  if (layer < 0) f.Fail("layer", "no layer left for \"" + name + "\"");
  return layer;
}

ComponentBuilder BodyFactory(PhysicsWorld& world, ComponentFields& f) {
  BodyDef def;
  def.mass = f.Float("mass", def.mass);
  def.kinematic = f.Bool("kinematic", def.kinematic);
  def.linearVelocity = f.Vec3("linearVelocity", def.linearVelocity);
  def.angularVelocity = f.Vec3("angularVelocity", def.angularVelocity);
  def.linearDamping = f.Float("linearDamping", def.linearDamping);
  def.angularDamping = f.Float("angularDamping", def.angularDamping);
  def.friction = f.Float("friction", def.friction);
  def.restitution = f.Float("restitution", def.restitution);
  def.rollingFriction = f.Float("rollingFriction", def.rollingFriction);
  def.layer = ReadLayer(f, world, kDefaultLayer);
  def.canSleep = f.Bool("canSleep", def.canSleep);
  // Negating the comparison also catches NaN, which a test for mass <= 0 would let through. A
  // kinematic body may have mass 0, but -1 still fails the next check.
  if (!def.kinematic && !(def.mass > 0.0f)) f.Fail("mass", "must be above 0 unless kinematic");
  if (def.mass < 0.0f) f.Fail("mass", "cannot be negative");
  if (def.linearDamping < 0.0f) f.Fail("linearDamping", "cannot be negative");
  if (def.angularDamping < 0.0f) f.Fail("angularDamping", "cannot be negative");
  return [&world, def](Node& node) mutable {
    def.node = &node;
    const BodyId body = world.CreateBody(def);
    if (body.IsNull()) return;
    PhysicsHandle& handle = PhysicsHandle::On(node, world);
    handle.Hold(body);
    // Colliders listed before the body on this node were made static;
    // they join it now.
    for (ColliderId c : handle.Colliders()) {
      // Colliders that already have a body keep it. The loop walks the handle's own vector, so
      // nothing in it may hold or release colliders on this handle.
      if (world.BodyOf(c).IsNull()) world.Attach(c, body);
    }
  };
}

struct ColliderFields {
  int layer;
  bool trigger;
  bool enabled;
  float friction;
  float restitution;
  glm::vec3 center;
};

ColliderFields ReadCollider(ComponentFields& f, PhysicsWorld& world) {
  const ColliderDef d;
  // The values must follow the member order of ColliderFields: swapped floats would still compile.
  // The -1 keeps "no layer named" distinct from layer 0.
  ColliderFields out{ReadLayer(f, world, -1), f.Bool("trigger", d.trigger), f.Bool("enabled", d.enabled),
                     f.Float("friction", d.friction), f.Float("restitution", d.restitution),
                     f.Vec3("center", d.center)};
  if (out.friction < 0.0f) f.Fail("friction", "cannot be negative");
  return out;
}

ComponentBuilder ColliderBuilder(PhysicsWorld& world, ColliderDef def, const ColliderFields& c) {
  def.layer = c.layer;
  def.trigger = c.trigger;
  def.enabled = c.enabled;
  def.friction = c.friction;
  def.restitution = c.restitution;
  def.center = c.center;
  return [&world, def](Node& node) mutable {
    def.node = &node;
    // Looked up on each run, since every built node may sit under a different body; a null id
    // makes the collider static.
    def.body = BodyAbove(node, world);
    const ColliderId id = world.CreateCollider(def);
    if (!id.IsNull()) PhysicsHandle::On(node, world).Hold(id);
  };
}

ComponentBuilder SphereFactory(PhysicsWorld& world, ComponentFields& f) {
  ColliderDef def;
  def.shape = ShapeType::Sphere;
  def.radius = f.Float("radius", def.radius);
  const ColliderFields common = ReadCollider(f, world);
  if (!(def.radius > 0.0f)) f.Fail("radius", "must be above 0");
  return ColliderBuilder(world, def, common);
}

ComponentBuilder BoxFactory(PhysicsWorld& world, ComponentFields& f) {
  ColliderDef def;
  def.shape = ShapeType::Box;
  const glm::vec3 size = f.Vec3("size", def.halfExtents * 2.0f);
  const ColliderFields common = ReadCollider(f, world);
  if (!(size.x > 0.0f && size.y > 0.0f && size.z > 0.0f)) f.Fail("size", "must be above 0 every way");
  // A size of (2, 1, 4) is stored as (1, 0.5, 2).
  def.halfExtents = size * 0.5f;
  return ColliderBuilder(world, def, common);
}

}  // namespace

void RegisterPhysicsComponents(ComponentRegistry& registry, PhysicsWorld& world) {
  registry.Register("RigidBody", [&world](ComponentFields& f) { return BodyFactory(world, f); });
  registry.Register("SphereCollider", [&world](ComponentFields& f) { return SphereFactory(world, f); });
  registry.Register("BoxCollider", [&world](ComponentFields& f) { return BoxFactory(world, f); });
}

}  // namespace engine
