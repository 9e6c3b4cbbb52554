#pragma once
// The small value types of the physics world: ids, definitions, events and
// cast hits. The game keeps these and nothing else; Bullet stays behind
// PhysicsWorld.
#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class Node;

// A body or collider is named by its slot and the generation of that slot.
// Destroying bumps the generation, so an id kept past its object's end is
// refused by every call instead of reaching whatever took the slot next.
struct BodyId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0: no body
  bool IsNull() const { return generation == 0; }
  friend bool operator==(BodyId, BodyId) = default;
};

struct ColliderId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0: no collider
  bool IsNull() const { return generation == 0; }
  friend bool operator==(ColliderId, ColliderId) = default;
};

// Layers are 0..31; a mask has one bit per layer.
using LayerMask = std::uint32_t;
inline constexpr int kMaxLayers = 32;
inline constexpr int kDefaultLayer = 0;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
constexpr LayerMask LayerBit(int layer) {
  return layer >= 0 && layer < kMaxLayers ? LayerMask{1} << layer : 0;
}

struct WorldDef {
  glm::vec3 gravity{0.0f, -9.81f, 0.0f};
  // The world always advances in steps of this length, whatever the frame
  // time, so the same inputs give the same motion.
  double fixedStep = 1.0 / 60.0;
  // At most this many steps per frame. A frame longer than that (a stall, a
  // debugger break) loses the rest of its time rather than making the next
  // frames slower still.
  int maxStepsPerFrame = 5;
  // Two colliders count as touching once they are this close; they stay
  // touching until their contact breaks (a little further apart), so a
  // resting contact does not flicker between begin and end.
  float contactSlop = 0.005f;
};

struct BodyDef {
  Node* node = nullptr;  // required: the body moves this node
  float mass = 1.0f;     // must be positive unless kinematic
  // A kinematic body is moved by its node (game code, tweens) and pushes
  // dynamic bodies without being pushed back.
  bool kinematic = false;
  glm::vec3 linearVelocity{0.0f};
  glm::vec3 angularVelocity{0.0f};  // radians per second
  float linearDamping = 0.0f;
  float angularDamping = 0.05f;
  float friction = 0.5f;
  float restitution = 0.0f;
  float rollingFriction = 0.0f;
  int layer = kDefaultLayer;  // for its colliders that name no layer
  bool canSleep = true;
};

enum class ShapeType : std::uint8_t { Sphere, Box };

// Sizes are in world units; the node's scale is not applied. A collider on
// a body should sit on the body's node or below it: the body moves its own
// node only, and the collider keeps its place relative to that node.
struct ColliderDef {
  Node* node = nullptr;  // required: where the collider sits
  // The body it belongs to; none makes a static collider, which follows its
  // node when game code moves it.
  BodyId body{};
  ShapeType shape = ShapeType::Sphere;
  float radius = 0.5f;
  glm::vec3 halfExtents{0.5f};
  // Where the shape's centre sits in the node's frame (world units): many
  // colliders can share one node, as the cubes of a voxel figure do.
  glm::vec3 center{0.0f};
  int layer = -1;  // -1: the body's layer (Default for a static collider)
  // A trigger reports enter and exit but never pushes anything.
  bool trigger = false;
  bool enabled = true;
  // Static colliders only: on a body the body's own values apply.
  float friction = 0.5f;
  float restitution = 0.0f;
};

struct StepResult {
  int steps = 0;             // fixed steps run this frame
  double droppedTime = 0.0;  // frame time given up to the per-frame bound
};

enum class ContactEventType : std::uint8_t { TriggerEnter, TriggerExit, CollisionEnter, CollisionExit };

// One change of touching between two colliders. For trigger events `a` is
// the trigger; for collisions the two come in a fixed order (by slot).
struct ContactEvent {
  ContactEventType type = ContactEventType::CollisionEnter;
  ColliderId a;
  ColliderId b;
  BodyId bodyA;  // none for static colliders
  BodyId bodyB;
  Node* nodeA = nullptr;  // null once that collider is destroyed
  Node* nodeB = nullptr;
  int layerA = 0;
  int layerB = 0;
  glm::vec3 point{0.0f};   // world; for exits, the last point of contact
  glm::vec3 normal{0.0f};  // from b towards a
  // Velocity of b relative to a at the point, as they met (before the step
  // resolved the contact); zero on exits.
  glm::vec3 relativeVelocity{0.0f};
  // Which fixed step of the frame raised it; -1 for exits raised by game
  // calls between frames (a collider disabled, detached or destroyed).
  int step = 0;
};

struct CastHit {
  ColliderId collider;
  BodyId body;  // none for static colliders
  Node* node = nullptr;
  int layer = 0;
  glm::vec3 point{0.0f};   // world point of contact on the collider
  glm::vec3 normal{0.0f};  // collider surface normal at the point
  float distance = 0.0f;   // how far the cast travelled before touching
};

}  // namespace engine
