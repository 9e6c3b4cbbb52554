// Sphere casts and ray casts that report every collider they pass through,
// not just the first: a shot goes through a row of products.
#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/WorldImpl.h"

namespace engine {

using physics_detail::ColliderRec;
using physics_detail::FromBt;
using physics_detail::kNone;
using physics_detail::ToBt;
using physics_detail::WorldImpl;

namespace {

// The filter both casts share. Whole objects are sorted out by their layers
// first; the collider actually hit is checked again, as a compound body may
// mix layers.
struct HitFilter {
  const WorldImpl& w;
  LayerMask mask;
  bool triggers;

  bool ObjectMayHit(const btBroadphaseProxy* proxy) const {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const int slot = o->getUserIndex();
    if (slot < 0) return false;
    if (o->getUserIndex2() == physics_detail::kBodyObject) {
      return (w.bodies[static_cast<std::uint32_t>(slot)].bits & mask) != 0;
    }
    const ColliderRec& c = w.colliders[static_cast<std::uint32_t>(slot)];
    return (triggers || !c.trigger) && (LayerBit(c.layer) & mask) != 0;
  }

  // The hit collider, or kNone when it is not wanted.
  std::uint32_t Accept(const btCollisionObject* o, const btCollisionWorld::LocalShapeInfo* info) const {
    const std::uint32_t c = w.ColliderOf(o, info ? info->m_triangleIndex : -1);
    if (c == kNone) return kNone;
    const ColliderRec& rec = w.colliders[c];
    if (!w.Live(rec) || (rec.trigger && !triggers) || (LayerBit(rec.layer) & mask) == 0) return kNone;
    return c;
  }
};

struct RawHit {
  std::uint32_t collider;
  glm::vec3 point;
  glm::vec3 normal;
  float distance;
};

struct SweepCollector : public btCollisionWorld::ConvexResultCallback {
  SweepCollector(const HitFilter& f, float length, std::vector<RawHit>& out)
      : filter(f), length_(length), out_(out) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.ObjectMayHit(proxy); }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    const std::uint32_t c = filter.Accept(r.m_hitCollisionObject, r.m_localShapeInfo);
    if (c != kNone) {
      const btVector3 n = normalInWorldSpace
                              ? r.m_hitNormalLocal
                              : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
      out_.push_back({c, FromBt(r.m_hitPointLocal), FromBt(n), r.m_hitFraction * length_});
    }
    // Leaving the closest fraction alone keeps Bullet reporting hits
    // further away than this one.
    return m_closestHitFraction;
  }
  HitFilter filter;

 private:
  float length_;
  std::vector<RawHit>& out_;
};

struct RayCollector : public btCollisionWorld::RayResultCallback {
  RayCollector(const HitFilter& f, const btVector3& from, const btVector3& to, float length,
               std::vector<RawHit>& out)
      : filter(f), from_(from), to_(to), length_(length), out_(out) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.ObjectMayHit(proxy); }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    const std::uint32_t c = filter.Accept(r.m_collisionObject, r.m_localShapeInfo);
    if (c != kNone) {
      const btVector3 n = normalInWorldSpace
                              ? r.m_hitNormalLocal
                              : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
      const btVector3 p = from_.lerp(to_, r.m_hitFraction);
      out_.push_back({c, FromBt(p), FromBt(n.normalized()), r.m_hitFraction * length_});
    }
    return m_closestHitFraction;
  }
  HitFilter filter;

 private:
  btVector3 from_;
  btVector3 to_;
  float length_;
  std::vector<RawHit>& out_;
};

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool CastArgsOk(const glm::vec3& origin, const glm::vec3& direction, float maxDistance) {
  return std::isfinite(maxDistance) && maxDistance > 0.0f && Finite(origin) && Finite(direction) &&
         glm::length(direction) > 1e-6f;
}

// Nearest first; one hit per collider; ties in a fixed order.
std::vector<CastHit> Finish(const WorldImpl& w, std::vector<RawHit>& raw) {
  std::sort(raw.begin(), raw.end(), [](const RawHit& a, const RawHit& b) {
    return a.distance != b.distance ? a.distance < b.distance : a.collider < b.collider;
  });
  std::vector<CastHit> hits;
  for (const RawHit& r : raw) {
    const bool seen = std::any_of(hits.begin(), hits.end(),
                                  [&](const CastHit& h) { return h.collider.index == r.collider; });
    if (seen) continue;
    const ColliderRec& c = w.colliders[r.collider];
    hits.push_back({w.ColliderIdOf(r.collider), c.body != kNone ? w.BodyIdOf(c.body) : BodyId{}, c.node,
                    c.layer, r.point, r.normal, r.distance});
  }
  return hits;
}

}  // namespace

std::vector<CastHit> PhysicsWorld::SphereCast(const glm::vec3& origin, const glm::vec3& direction,
                                              float radius, float maxDistance, LayerMask mask,
                                              bool hitTriggers) {
  if (!CastArgsOk(origin, direction, maxDistance) || !(radius > 0.0f) || !std::isfinite(radius)) return {};
  auto& w = *impl_;
  w.FlushAll();
  const glm::vec3 to = origin + glm::normalize(direction) * maxDistance;
  btSphereShape sphere(radius);
  std::vector<RawHit> raw;
  SweepCollector collector(HitFilter{w, mask, hitTriggers}, maxDistance, raw);
  const btTransform from(btQuaternion::getIdentity(), ToBt(origin));
  const btTransform end(btQuaternion::getIdentity(), ToBt(to));
  w.world.convexSweepTest(&sphere, from, end, collector, 0);
  return Finish(w, raw);
}

std::vector<CastHit> PhysicsWorld::RayCast(const glm::vec3& origin, const glm::vec3& direction,
                                           float maxDistance, LayerMask mask, bool hitTriggers) {
  if (!CastArgsOk(origin, direction, maxDistance)) return {};
  auto& w = *impl_;
  w.FlushAll();
  const btVector3 from = ToBt(origin);
  const btVector3 to = ToBt(origin + glm::normalize(direction) * maxDistance);
  std::vector<RawHit> raw;
  RayCollector collector(HitFilter{w, mask, hitTriggers}, from, to, maxDistance, raw);
  w.world.rayTest(from, to, collector);
  return Finish(w, raw);
}

}  // namespace engine
