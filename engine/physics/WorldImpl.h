#pragma once
// Inside the physics world: the Bullet objects and our records of bodies and
// colliders. Only engine/physics includes this header; the rest of the
// program never sees Bullet.
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Node.h"

namespace engine::physics_detail {

inline constexpr std::uint32_t kNone = 0xFFFFFFFFu;

// A rigid transform (no scale), the language the world speaks with nodes.
struct Pose {
  glm::vec3 p{0.0f};
  glm::quat q{1.0f, 0.0f, 0.0f, 0.0f};
};
inline Pose operator*(const Pose& a, const Pose& b) { return {a.p + a.q * b.p, a.q * b.q}; }
inline Pose Inverse(const Pose& a) {
  const glm::quat iq = glm::conjugate(a.q);
  return {iq * -a.p, iq};
}
inline btVector3 ToBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline glm::vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btTransform ToBt(const Pose& p) {
  return btTransform(btQuaternion(p.q.x, p.q.y, p.q.z, p.q.w), ToBt(p.p));
}
inline Pose FromBt(const btTransform& t) {
  const btQuaternion r = t.getRotation();
  return {FromBt(t.getOrigin()), glm::quat(r.w(), r.x(), r.y(), r.z())};
}
inline Pose NodePose(const Node& n) { return {n.Position(), n.Rotation()}; }
void WriteNode(Node& node, const Pose& pose);

// What a Bullet collision object stands for, kept in its second user index;
// the first holds the body or collider slot.
enum ObjectKind : int { kBodyObject = 0, kColliderObject = 1 };

struct BodyRec {
  // What every step reads of every body comes first, to share a cache line.
  bool alive = false;
  bool kinematic = false;
  bool moved = false;      // ran since its node was last written
  bool kinMoving = false;  // see kinFrom
  bool out = false;        // taken out of the Bullet world (its node hidden)
  int triggers = 0;        // how many of its colliders are triggers
  Node* node = nullptr;
  std::unique_ptr<btRigidBody> rb;
  std::uint64_t syncedVersion = 0;  // node version we last wrote or read
  glm::vec3 force{0.0f};
  glm::vec3 torque{0.0f};
  glm::vec3 stepForce{0.0f};  // for the next step only
  glm::vec3 stepTorque{0.0f};
  bool forced = false;  // listed in WorldImpl::forcedBodies

  std::uint32_t generation = 1;
  std::uint32_t nextFree = kNone;
  // The shape when the body has no solid collider, or more than one.
  std::unique_ptr<btCompoundShape> compound;
  // Shapes of colliders destroyed since the last rebuild: Bullet may still
  // point at them until the body gets its new shape.
  std::vector<std::unique_ptr<btCollisionShape>> retired;
  std::vector<std::uint32_t> colliders;  // in the order they were put on

  // The body's Bullet frame (its centre of mass) seen from its node.
  Pose com;
  glm::vec3 unitInertia{0.1f};  // for a mass of 1
  float mass = 1.0f;
  bool canSleep = true;
  bool shapeDirty = false;
  int layer = kDefaultLayer;
  LayerMask bits = 0;  // layers of its enabled solid colliders

  btVector3 preLinear{0, 0, 0};  // velocities as step `preStep` began
  btVector3 preAngular{0, 0, 0};
  std::uint64_t preStep = ~std::uint64_t{0};

  // Kinematic bodies glide from where they are to their node's pose over the
  // frame's steps, so what they push sees a steady velocity.
  Pose kinFrom;
  Pose kinTo;
};

struct ColliderRec {
  std::uint32_t generation = 1;
  bool alive = false;
  std::uint32_t nextFree = kNone;

  Node* node = nullptr;
  ShapeType type = ShapeType::Sphere;
  float radius = 0.5f;
  glm::vec3 halfExtents{0.5f};

  glm::vec3 center{0.0f};  // in the node's frame
  int layer = kDefaultLayer;
  bool trigger = false;
  bool enabled = true;  // the game's switch
  bool out = false;     // taken out of the world (its node hidden)
  float friction = 0.5f;
  float restitution = 0.0f;

  std::unique_ptr<btCollisionShape> shape;
  // Its own Bullet object: static colliders and triggers. A solid collider
  // on a body lives inside the body's shape instead.
  std::unique_ptr<btCollisionObject> object;
  bool inWorld = false;  // `object` is added to the Bullet world

  std::uint32_t body = kNone;
  Pose offset;                      // from the body's node, when on a body
  std::uint64_t syncedVersion = 0;  // static colliders: node version last read
};

// Where a collider's shape is: its node's pose moved by its centre.
inline Pose ShapePose(const ColliderRec& c) { return NodePose(*c.node) * Pose{c.center, {1.0f, 0.0f, 0.0f, 0.0f}}; }

// Two colliders that touched at the end of the last step.
struct PairState {
  std::uint64_t key = 0;
  std::uint32_t a = kNone;
  std::uint32_t b = kNone;
  ColliderId idA;
  ColliderId idB;
  bool trigger = false;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  // The Bullet objects carrying a and b; they stay while the pair lasts
  // (every change of carrier ends the collider's pairs first).
  const btCollisionObject* objA = nullptr;
  const btCollisionObject* objB = nullptr;
};

// A pair Bullet holds contact points for after a step.
struct Candidate {
  std::uint64_t key = 0;
  std::uint32_t a = kNone;
  std::uint32_t b = kNone;
  float distance = 0.0f;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  const btCollisionObject* objA = nullptr;
  const btCollisionObject* objB = nullptr;
};

struct WorldImpl;

// Bullet asks this for every pair of child shapes inside compound bodies, so
// each cube of a figure keeps its own layer. The shapes carry their world and
// collider slot in their user pointer and index.
bool ChildShapesMayTouch(const btCollisionShape* a, const btCollisionShape* b);

// Asks the world before Bullet tests a pair, so layers, enabled flags and
// body kinds decide (and changes to them apply at once).
class Dispatcher : public btCollisionDispatcher {
 public:
  Dispatcher(btCollisionConfiguration* config, const WorldImpl* world)
      : btCollisionDispatcher(config), world_(world) {}
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;

 private:
  const WorldImpl* world_;
};

struct OverlapFilter : public btOverlapFilterCallback {
  explicit OverlapFilter(const WorldImpl* world) : world_(world) {}
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;

 private:
  const WorldImpl* world_;
};

struct WorldImpl {
  explicit WorldImpl(const WorldDef& def);
  ~WorldImpl();
  WorldImpl(const WorldImpl&) = delete;
  WorldImpl& operator=(const WorldImpl&) = delete;

  WorldDef def;
  btDefaultCollisionConfiguration config;
  Dispatcher dispatcher;
  OverlapFilter filter;
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world;

  std::vector<BodyRec> bodies;
  std::uint32_t freeBodies = kNone;
  int bodyCount = 0;
  std::vector<ColliderRec> colliders;
  std::uint32_t freeColliders = kNone;
  int colliderCount = 0;
  int triggerCount = 0;
  std::vector<std::uint32_t> dirtyBodies;
  // Short lists so a step need not look at every body: the kinematic ones,
  // those with a force on, and those that moved this frame.
  std::vector<std::uint32_t> kinematicBodies;
  std::vector<std::uint32_t> forcedBodies;
  std::vector<std::uint32_t> moving;
  // Static colliders, the only ones that follow their nodes on their own;
  // listed again after any collider changes hands.
  std::vector<std::uint32_t> loose;
  bool looseDirty = false;

  std::array<std::string, kMaxLayers> layerNames;
  std::array<LayerMask, kMaxLayers> matrix{};

  double accumulator = 0.0;
  std::uint64_t steps = 0;

  std::vector<PairState> touching;
  std::vector<PairState> nextTouching;
  std::vector<Candidate> candidates;
  std::vector<ContactEvent> events;   // the last Step's
  std::vector<ContactEvent> pending;  // raised between steps, for the next

  // --- Lookups (an invalid id gives null).
  BodyRec* Body(BodyId id);
  const BodyRec* Body(BodyId id) const;
  ColliderRec* Collider(ColliderId id);
  const ColliderRec* Collider(ColliderId id) const;
  BodyId BodyIdOf(std::uint32_t slot) const;
  ColliderId ColliderIdOf(std::uint32_t slot) const;
  bool LayersCollide(int a, int b) const;
  LayerMask MaskOfBits(LayerMask bits) const;
  // Part of its body's shape (solid colliders on a body).
  static bool Shaped(const ColliderRec& c) { return c.enabled && !c.out; }
  // May touch and be hit: switched on, and neither it nor its body is out.
  bool Live(const ColliderRec& c) const { return Shaped(c) && (c.body == kNone || !bodies[c.body].out); }

  // --- Bodies (Bodies.cpp).
  std::uint32_t NewBodySlot();
  Pose BodyPose(const BodyRec& b) const;   // the Bullet frame in the world
  Pose NodeFrame(const BodyRec& b) const;  // where the body puts its node
  void ApplyMassProps(BodyRec& b);
  void SetBodyPose(BodyRec& b, const Pose& nodePose);
  void MoveBodyTriggers(const BodyRec& b);
  void Rebuild(std::uint32_t slot);
  void Flush(BodyRec& b);
  void FlushAll();
  void MarkDirty(std::uint32_t slot);
  void DestroyBodySlot(std::uint32_t slot);
  void TakeOut(std::uint32_t slot);
  void PutBack(std::uint32_t slot);

  // --- Colliders (Colliders.cpp).
  std::uint32_t NewColliderSlot();
  void MakeStatic(std::uint32_t slot);
  void PutOnBody(std::uint32_t slot, std::uint32_t bodySlot);
  void TakeOffBody(std::uint32_t slot);
  void AddObject(ColliderRec& c);
  void RemoveObject(ColliderRec& c);
  void FlagsChanged(std::uint32_t slot, bool wasLive, bool wasShaped);
  void DestroyColliderSlot(std::uint32_t slot);

  // --- Contacts (Contacts.cpp).
  bool ObjectsMayTouch(const btCollisionObject* a, const btCollisionObject* b, bool checkLayers) const;
  std::uint32_t ColliderOf(const btCollisionObject* o, int childIndex) const;
  std::uint32_t BodyOfObject(const btCollisionObject* o) const;
  void GatherContacts(int step);
  bool StillTouching(const PairState& s) const;
  void EndPairsOf(std::uint32_t colliderSlot);
  void WakeTouching(std::uint32_t colliderSlot);
  void ScrubEvents(ColliderId id);
  void CleanPairsOf(btCollisionObject* o);
  void CleanAllPairs();
  void Deliver();

  // --- Stepping (PhysicsWorld.cpp).
  void ReadNodes();
  void RunStep(int k, int n);
  void WriteNodes();
};

}  // namespace engine::physics_detail
