// Which pairs may touch, which touch now, and the events between the two:
// every step the pairs Bullet holds contact points for are compared with the
// pairs that touched before, in a fixed order, so the events come out the
// same on every run.
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include <algorithm>

#include "engine/physics/ContactListener.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/WorldImpl.h"

namespace engine::physics_detail {

namespace {

struct ObjectInfo {
  bool trigger = false;
  bool dynamic = false;  // on a body that is not kinematic
  std::uint32_t body = kNone;
  LayerMask bits = 0;
};

ObjectInfo InfoOf(const WorldImpl& w, const btCollisionObject* o) {
  ObjectInfo info;
  const int slot = o->getUserIndex();
  if (slot < 0) return info;
  if (o->getUserIndex2() == kBodyObject) {
    const BodyRec& b = w.bodies[static_cast<std::uint32_t>(slot)];
    info.dynamic = !b.kinematic;
    info.body = static_cast<std::uint32_t>(slot);
    info.bits = b.bits;
    return info;
  }
  const ColliderRec& c = w.colliders[static_cast<std::uint32_t>(slot)];
  info.trigger = c.trigger;
  info.body = c.body;
  info.dynamic = c.body != kNone && !w.bodies[c.body].kinematic;
  info.bits = LayerBit(c.layer);
  return info;
}

std::uint64_t Key(std::uint32_t a, std::uint32_t b) { return (std::uint64_t{a} << 32) | b; }

}  // namespace

bool ChildShapesMayTouch(const btCollisionShape* a, const btCollisionShape* b) {
  const auto* w = static_cast<const WorldImpl*>(a->getUserPointer());
  if (!w) w = static_cast<const WorldImpl*>(b->getUserPointer());
  const int ia = a->getUserIndex();
  const int ib = b->getUserIndex();
  if (!w || ia < 0 || ib < 0) return true;
  return w->LayersCollide(w->colliders[static_cast<std::uint32_t>(ia)].layer,
                          w->colliders[static_cast<std::uint32_t>(ib)].layer);
}

bool Dispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
  // Bullet's own test first: it throws out pairs asleep on both sides cheaply.
  return btCollisionDispatcher::needsCollision(a, b) && world_->ObjectsMayTouch(a, b, true);
}

bool OverlapFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
  // Layers are left to the narrow phase: the broad phase never looks at a
  // pair again while neither side moves, so a layer switched on later would
  // not be seen.
  return world_->ObjectsMayTouch(static_cast<const btCollisionObject*>(a->m_clientObject),
                                 static_cast<const btCollisionObject*>(b->m_clientObject), false);
}

// Contacts need something that moves: a dynamic body on either side, or a
// trigger meeting anything on a body. Triggers ignore triggers, and a body's
// own colliders never meet.
bool WorldImpl::ObjectsMayTouch(const btCollisionObject* a, const btCollisionObject* b,
                                bool checkLayers) const {
  const ObjectInfo ia = InfoOf(*this, a);
  const ObjectInfo ib = InfoOf(*this, b);
  if (ia.trigger && ib.trigger) return false;
  if (ia.body != kNone && ia.body == ib.body) return false;
  if (!ia.dynamic && !ib.dynamic) {
    if (!ia.trigger && !ib.trigger) return false;
    if (ia.body == kNone && ib.body == kNone) return false;
  }
  return !checkLayers || (ia.bits & MaskOfBits(ib.bits)) != 0;
}

std::uint32_t WorldImpl::ColliderOf(const btCollisionObject* o, int childIndex) const {
  const int slot = o->getUserIndex();
  if (slot < 0) return kNone;
  if (o->getUserIndex2() == kColliderObject) return static_cast<std::uint32_t>(slot);
  if (const int only = o->getUserIndex3(); only >= 0) return static_cast<std::uint32_t>(only);
  const btCollisionShape* s = o->getCollisionShape();
  if (s->isCompound()) {
    const auto* compound = static_cast<const btCompoundShape*>(s);
    if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return kNone;
    s = compound->getChildShape(childIndex);
  }
  const int c = s->getUserIndex();
  return c < 0 ? kNone : static_cast<std::uint32_t>(c);
}

std::uint32_t WorldImpl::BodyOfObject(const btCollisionObject* o) const {
  const int slot = o->getUserIndex();
  if (slot < 0) return kNone;
  if (o->getUserIndex2() == kBodyObject) return static_cast<std::uint32_t>(slot);
  return colliders[static_cast<std::uint32_t>(slot)].body;
}

namespace {

ContactEvent MakeEvent(const WorldImpl& w, const PairState& s, bool enter, int step) {
  ContactEvent e;
  if (s.trigger) {
    e.type = enter ? ContactEventType::TriggerEnter : ContactEventType::TriggerExit;
  } else {
    e.type = enter ? ContactEventType::CollisionEnter : ContactEventType::CollisionExit;
  }
  const ColliderRec& a = w.colliders[s.a];
  const ColliderRec& b = w.colliders[s.b];
  e.a = s.idA;
  e.b = s.idB;
  e.bodyA = a.body != kNone ? w.BodyIdOf(a.body) : BodyId{};
  e.bodyB = b.body != kNone ? w.BodyIdOf(b.body) : BodyId{};
  e.nodeA = a.node;
  e.nodeB = b.node;
  e.layerA = a.layer;
  e.layerB = b.layer;
  e.point = s.point;
  e.normal = s.normal;
  e.step = step;
  return e;
}

// A collider's velocity at a world point as the step began.
btVector3 VelocityAt(const WorldImpl& w, std::uint32_t collider, const btVector3& point) {
  const std::uint32_t slot = w.colliders[collider].body;
  if (slot == kNone) return btVector3(0, 0, 0);
  const BodyRec& b = w.bodies[slot];
  const btVector3 r = point - b.rb->getCenterOfMassPosition();
  if (b.kinematic) return b.rb->getVelocityInLocalPoint(r);
  if (b.preStep != w.steps) return btVector3(0, 0, 0);  // it slept as the step began
  return b.preLinear + b.preAngular.cross(r);
}

// Where a collider is in the world, and the Bullet object that carries it.
const btCollisionObject* Carrier(const WorldImpl& w, const ColliderRec& c, btTransform& at) {
  if (c.body != kNone && !c.trigger) {
    const BodyRec& b = w.bodies[c.body];
    at = ToBt(w.NodeFrame(b) * c.offset);
    return b.rb.get();
  }
  if (!c.inWorld) return nullptr;
  at = c.object->getWorldTransform();
  return c.object.get();
}

}  // namespace

// Bullet drops a compound's child pair as soon as their bounds part by a
// hair, which a cube resting on the floor does now and then; it finds the
// pair again a step later. Before calling a touch over, measure the gap.
bool WorldImpl::StillTouching(const PairState& s) const {
  const ColliderRec& a = colliders[s.a];
  const ColliderRec& b = colliders[s.b];
  if (!Live(a) || !Live(b) || !LayersCollide(a.layer, b.layer)) return false;
  btTransform atA;
  btTransform atB;
  const btCollisionObject* objA = Carrier(*this, a, atA);
  const btCollisionObject* objB = Carrier(*this, b, atB);
  if (!objA || !objB || !ObjectsMayTouch(objA, objB, true)) return false;
  btVoronoiSimplexSolver simplex;
  btGjkEpaPenetrationDepthSolver depth;
  btGjkPairDetector gjk(static_cast<const btConvexShape*>(a.shape.get()),
                        static_cast<const btConvexShape*>(b.shape.get()), &simplex, &depth);
  btGjkPairDetector::ClosestPointInput input;
  input.m_transformA = atA;
  input.m_transformB = atB;
  btPointCollector gap;
  gjk.getClosestPoints(input, gap, nullptr);
  return gap.m_hasResult && gap.m_distance <= 2.0f * def.contactSlop;
}

void WorldImpl::GatherContacts(int step) {
  candidates.clear();
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const int points = m->getNumContacts();
    // Nothing changes between two things asleep: such pairs keep whatever
    // state they had (see the merge below), and a heap at rest costs little.
    if (points == 0 || (!m->getBody0()->isActive() && !m->getBody1()->isActive())) continue;
    int best = 0;
    for (int p = 1; p < points; ++p) {
      if (m->getContactPoint(p).getDistance() < m->getContactPoint(best).getDistance()) best = p;
    }
    const btManifoldPoint& pt = m->getContactPoint(best);
    std::uint32_t a = ColliderOf(m->getBody0(), pt.m_index0);
    std::uint32_t b = ColliderOf(m->getBody1(), pt.m_index1);
    if (a == kNone || b == kNone || a == b) continue;
    glm::vec3 normal = FromBt(pt.m_normalWorldOnB);  // from body 1 towards body 0
    const btCollisionObject* objA = m->getBody0();
    const btCollisionObject* objB = m->getBody1();
    // Only triggers go without contact response; the flag is at hand.
    const bool triggerA = !objA->hasContactResponse();
    const bool trigger = triggerA || !objB->hasContactResponse();
    if (trigger ? !triggerA : a > b) {
      std::swap(a, b);
      std::swap(objA, objB);
      normal = -normal;
    }
    const btVector3 mid = (pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * btScalar(0.5);
    candidates.push_back({Key(a, b), a, b, pt.getDistance(), FromBt(mid), normal, objA, objB});
  }
  std::sort(candidates.begin(), candidates.end(), [](const Candidate& x, const Candidate& y) {
    return x.key != y.key ? x.key < y.key : x.distance < y.distance;
  });
  candidates.erase(std::unique(candidates.begin(), candidates.end(),
                               [](const Candidate& x, const Candidate& y) { return x.key == y.key; }),
                   candidates.end());

  nextTouching.clear();
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < touching.size() || j < candidates.size()) {
    if (j == candidates.size() || (i < touching.size() && touching[i].key < candidates[j].key)) {
      const PairState& s = touching[i];
      if ((!s.objA->isActive() && !s.objB->isActive()) || StillTouching(s)) {
        nextTouching.push_back(touching[i]);
      } else {
        events.push_back(MakeEvent(*this, touching[i], false, step));
      }
      ++i;
    } else if (i == touching.size() || candidates[j].key < touching[i].key) {
      const Candidate& c = candidates[j++];
      if (c.distance > def.contactSlop) continue;  // near, not touching yet
      PairState s{c.key,
                  c.a,
                  c.b,
                  ColliderIdOf(c.a),
                  ColliderIdOf(c.b),
                  colliders[c.a].trigger || colliders[c.b].trigger,
                  c.point,
                  c.normal,
                  c.objA,
                  c.objB};
      nextTouching.push_back(s);
      ContactEvent e = MakeEvent(*this, s, true, step);
      const btVector3 at = ToBt(c.point);
      e.relativeVelocity = FromBt(VelocityAt(*this, c.b, at) - VelocityAt(*this, c.a, at));
      events.push_back(e);
    } else {
      PairState s = touching[i++];
      s.point = candidates[j].point;
      s.normal = candidates[j].normal;
      ++j;
      nextTouching.push_back(s);
    }
  }
  touching.swap(nextTouching);
}

// Ends every touch of a collider now (it is going, or stops touching), with
// exits handed out at the next Step.
void WorldImpl::EndPairsOf(std::uint32_t slot) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < touching.size(); ++i) {
    if (touching[i].a == slot || touching[i].b == slot) {
      pending.push_back(MakeEvent(*this, touching[i], false, -1));
    } else {
      touching[kept++] = touching[i];
    }
  }
  touching.resize(kept);
}

void WorldImpl::WakeTouching(std::uint32_t slot) {
  for (const PairState& s : touching) {
    std::uint32_t other = kNone;
    if (s.a == slot) other = s.b;
    if (s.b == slot) other = s.a;
    if (other == kNone) continue;
    const std::uint32_t body = colliders[other].body;
    if (body != kNone && !bodies[body].kinematic) bodies[body].rb->activate(true);
  }
}

void WorldImpl::ScrubEvents(ColliderId id) {
  for (auto* list : {&events, &pending}) {
    for (ContactEvent& e : *list) {
      if (e.a == id) e.nodeA = nullptr;
      if (e.b == id) e.nodeB = nullptr;
    }
  }
}

void WorldImpl::CleanPairsOf(btCollisionObject* o) {
  if (btBroadphaseProxy* proxy = o->getBroadphaseHandle()) {
    broadphase.getOverlappingPairCache()->cleanProxyFromPairs(proxy, &dispatcher);
  }
}

void WorldImpl::CleanAllPairs() {
  btOverlappingPairCache* cache = broadphase.getOverlappingPairCache();
  btBroadphasePairArray& pairs = cache->getOverlappingPairArray();
  for (int i = 0; i < pairs.size(); ++i) cache->cleanOverlappingPair(pairs[i], &dispatcher);
}

namespace {

void NotifyNode(const WorldImpl& w, Node* node, ContactEventType type, const Contact& contact) {
  for (std::size_t i = 0; i < node->Components().size(); ++i) {
    auto* listener = dynamic_cast<ContactListener*>(node->Components()[i].get());
    if (!listener) continue;
    switch (type) {
      case ContactEventType::TriggerEnter:
        listener->OnTriggerEnter(contact);
        break;
      case ContactEventType::TriggerExit:
        listener->OnTriggerExit(contact);
        break;
      case ContactEventType::CollisionEnter:
        listener->OnCollisionEnter(contact);
        break;
      case ContactEventType::CollisionExit:
        listener->OnCollisionExit(contact);
        break;
    }
    // A listener that destroyed this collider may have taken the node too.
    if (!w.Collider(contact.collider)) return;
  }
}

void NotifySide(const WorldImpl& w, const ContactEvent& e, bool sideA) {
  Contact contact;
  contact.collider = sideA ? e.a : e.b;
  contact.otherCollider = sideA ? e.b : e.a;
  contact.otherBody = sideA ? e.bodyB : e.bodyA;
  contact.otherLayer = sideA ? e.layerB : e.layerA;
  contact.point = e.point;
  contact.normal = sideA ? e.normal : -e.normal;
  contact.relativeVelocity = sideA ? e.relativeVelocity : -e.relativeVelocity;
  const ColliderRec* self = w.Collider(contact.collider);
  if (!self) return;
  const ColliderRec* other = w.Collider(contact.otherCollider);
  contact.otherNode = other ? other->node : nullptr;
  Node* own = self->node;
  NotifyNode(w, own, e.type, contact);

  self = w.Collider(contact.collider);
  if (!self || self->body == kNone || w.bodies[self->body].node == own) return;
  other = w.Collider(contact.otherCollider);
  contact.otherNode = other ? other->node : nullptr;
  NotifyNode(w, w.bodies[self->body].node, e.type, contact);
}

}  // namespace

void WorldImpl::Deliver() {
  // By index, copying each event: listeners may destroy colliders (which
  // clears node pointers here) or raise new exits (which go to `pending`).
  for (std::size_t i = 0; i < events.size(); ++i) {
    const ContactEvent e = events[i];
    NotifySide(*this, e, true);
    NotifySide(*this, e, false);
  }
}

}  // namespace engine::physics_detail
