/*
 * Turns physics contacts into broken cubes and pushed pieces. Enter and exit callbacks keep lists
 * of the colliders now touching a volume, and a timed sweep or an explosion later empties a list
 * and acts on what it held; arcs, flames and blades break a touched cube at once instead. A
 * projectile gets its controller from On and its direction and box from OnStart, then Update moves
 * it until it leaves the box and Recycle ends the flight. Layer numbers are read in Awake and stay
 * -1 when there is no current game.
 */
#include "game/scene/ContactEffects.h"

#include <algorithm>
#include <utility>

#include "engine/physics/PhysicsWorld.h"
#include "engine/res/Template.h"
#include "game/core/Game.h"
#include "game/core/ObjectPool.h"
#include "game/scene/FloorView.h"
#include "game/scene/FxCtrl.h"
#include "game/scene/ProductBody.h"
#include "game/scene/SceneLayers.h"

namespace game {

namespace {

float FrameTime() { return static_cast<float>(Game::Current().Clock().DeltaTime()); }

// Erasing a collider that is not listed does nothing, which matters when an exit arrives after a
// sweep has already taken the list.
void Remove(ColliderList& list, engine::ColliderId collider) { std::erase(list, collider); }

// A collider already listed is skipped, so one sweep breaks or pushes it once however many enters
// were reported.
void Add(ColliderList& list, engine::ColliderId collider) {
  if (std::find(list.begin(), list.end(), collider) == list.end()) list.push_back(collider);
}

// The list's colliders, the list emptied first: whatever breaking or
// pushing them causes (exits, new entries) goes to the next round.
ColliderList TakeAll(ColliderList& list) { return std::exchange(list, {}); }

void BreakAll(ColliderList& list) {
  for (engine::ColliderId cube : TakeAll(list)) BreakCube(cube);
}

void PushAll(ColliderList& list, const glm::vec3& source, float force) {
  for (engine::ColliderId piece : TakeAll(list)) PushPiece(piece, source, force);
}

// The body's own up, as it turns.
glm::vec3 UpOf(engine::BodyId body) {
  engine::Node* node = Game::Current().Physics().GetNode(body);
  return node ? node->Rotation() * glm::vec3(0.0f, 1.0f, 0.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
}

// Reads one coordinate of a floor anchor: axis 0 is x, 1 is y, 2 is z. An anchor that is missing
// or null counts as 0.
float AnchorAt(const FloorView& floor, FloorPosCdt at, int axis) {
  const auto found = floor.Anchors().find(at);
  engine::Node* anchor = found == floor.Anchors().end() ? nullptr : found->second;
  return anchor ? anchor->Position()[axis] : 0.0f;
}

}  // namespace

void PushPiece(engine::ColliderId collider, const glm::vec3& source, float force) {
  engine::PhysicsWorld& world = Game::Current().Physics();
  const engine::BodyId body = world.BodyOf(collider);
  engine::Node* node = world.GetNode(collider);
  if (body.IsNull() || !node) return;
  const glm::vec3 away = node->Position() - source;
  // A piece right at the source has no way to go.
  if (glm::dot(away, away) <= 1e-12f) return;
  // The direction is normalised, so distance does not weaken the push: a piece 2 units along x
  // from the source gets (50, 0, 0) for a force of 50, and so does one 0.1 away.
  world.AddStepForce(body, glm::normalize(away) * force);
}

// ---------------------------------------------------------------- projectiles

BurstCollisionMonoCtrl& BurstCollisionMonoCtrl::On(engine::Node& shot, std::string_view projectile) {
  // A shot that already carries a controller keeps it, whatever `projectile` says, so a reused
  // node does not collect a second one.
  if (auto* existing = shot.GetComponent<BurstCollisionMonoCtrl>()) return *existing;
  if (projectile == BoomCollisionMonoCtrl::kProjectile) return *shot.AddComponent<BoomCollisionMonoCtrl>();
  return *shot.AddComponent<ArcsCollisionMonoCtrl>();
}

void BurstCollisionMonoCtrl::Awake() {
  // Templates are read without a game too (the look tests): no world, no bus.
  if (!Game::TryCurrent()) return;
  NameLayerPro = scene_layers::ProMini();
  NameLayerMini = scene_layers::Mini();
  subscriptions_.Add(SendType::FactoryChange, BroadcastCallBack::Of(this, &BurstCollisionMonoCtrl::OnFactoryChange));
}

void BurstCollisionMonoCtrl::OnStart(FloorView* floorView, const glm::vec3& endPos) {
  EndPos = endPos;
  const glm::vec3 toward = EndPos - GetNode()->Position();
  // Needs the node at its starting place, as the direction is taken from there. A target equal to
  // the start would normalise a zero vector into NaN, so the shot flies along +z instead.
  dir = glm::dot(toward, toward) > 0.0f ? glm::normalize(toward) : glm::vec3(0.0f, 0.0f, 1.0f);
  // Without a floor the faces stay as they were. On a new projectile that is an empty map, which
  // InBox reads as a box of no size, so the first Update recycles it.
  if (!floorView) return;
  DicDir[Dir::Up] = AnchorAt(*floorView, FloorPosCdt::UpHigh, 1);
  DicDir[Dir::Down] = AnchorAt(*floorView, FloorPosCdt::EndHigh, 1);
  DicDir[Dir::Left] = AnchorAt(*floorView, FloorPosCdt::LeftHigh, 0);
  DicDir[Dir::Right] = AnchorAt(*floorView, FloorPosCdt::RightHigh, 0);
  DicDir[Dir::Forward] = AnchorAt(*floorView, FloorPosCdt::ForwardHigh, 2);
  DicDir[Dir::Backward] = AnchorAt(*floorView, FloorPosCdt::BackwardHigh, 2);
}

// Faces not set read as 0. With Down at 4 and Up at 8, a y of 7.9 is inside and a y of 8 is out.
bool BurstCollisionMonoCtrl::InBox(const glm::vec3& p) const {
  const auto at = [this](Dir d) {
    const auto found = DicDir.find(d);
    return found == DicDir.end() ? 0.0f : found->second;
  };
  return at(Dir::Down) < p.y && p.y < at(Dir::Up) && at(Dir::Left) < p.x && p.x < at(Dir::Right) &&
         at(Dir::Backward) < p.z && p.z < at(Dir::Forward);
}

void BurstCollisionMonoCtrl::Update() {
  engine::Node* node = GetNode();
  const glm::vec3 at = node->Position() + dir * moveSpeed * FrameTime();
  node->SetPosition(at);
  // The return keeps AfterMove from pushing pieces from a projectile that has just ended its
  // flight. Recycle is virtual: an arc goes straight to the pool, a bomb explodes first.
  if (!InBox(at)) {
    Recycle();
    return;
  }
  AfterMove();
}

void BurstCollisionMonoCtrl::Recycle() { ReturnToPool(); }

void BurstCollisionMonoCtrl::ReturnToPool() {
  if (GetNode()->ActiveSelf()) ObjectPool::Instance().Recycle(GetNode(), true);
}

void BurstCollisionMonoCtrl::OnFactoryChange(const MsgArgs&) {
  // A pooled projectile keeps listening: only one in flight goes back.
  if (GetNode()->ActiveSelf()) Recycle();
}

void ArcsCollisionMonoCtrl::Awake() {
  BurstCollisionMonoCtrl::Awake();
  force = kForce;
}

// Cubes break at the moment of contact, while pieces wait in the list for the next sweep in
// AfterMove.
void ArcsCollisionMonoCtrl::OnTriggerEnter(const engine::Contact& contact) {
  if (contact.otherLayer == NameLayerPro) {
    BreakCube(contact.otherCollider);
  } else if (contact.otherLayer == NameLayerMini) {
    Add(collidersMini, contact.otherCollider);
  }
}

void ArcsCollisionMonoCtrl::OnTriggerExit(const engine::Contact& contact) {
  if (contact.otherLayer == NameLayerMini) Remove(collidersMini, contact.otherCollider);
}

// The push comes on the frame after the clock reaches kSweep: with frames of 0.25 s, two bring
// time to 0.5 and the third pushes and starts again from 0.
void ArcsCollisionMonoCtrl::AfterMove() {
  if (time < kSweep) {
    time += FrameTime();
    return;
  }
  PushAll(collidersMini, GetNode()->Position(), force);
  time = 0.0f;
}

void BoomCollisionMonoCtrl::OnStart(FloorView* floorView, const glm::vec3& endPos) {
  BurstCollisionMonoCtrl::OnStart(floorView, endPos);
  // A pooled bomb comes back with Use still set from its last blast; unless it is cleared here,
  // Boom would return at once and the bomb would never go back to the pool.
  Use = false;
  force = kForce;
}

// Unlike the arc, the bomb breaks nothing on a trigger: both lists just record what is within
// reach until Boom uses them.
void BoomCollisionMonoCtrl::OnTriggerEnter(const engine::Contact& contact) {
  if (contact.otherLayer == NameLayerPro) {
    Add(collidersPro, contact.otherCollider);
  } else if (contact.otherLayer == NameLayerMini) {
    Add(collidersMini, contact.otherCollider);
  }
}

void BoomCollisionMonoCtrl::OnTriggerExit(const engine::Contact& contact) {
  if (contact.otherLayer == NameLayerPro) {
    Remove(collidersPro, contact.otherCollider);
  } else if (contact.otherLayer == NameLayerMini) {
    Remove(collidersMini, contact.otherCollider);
  }
}

void BoomCollisionMonoCtrl::OnCollisionEnter(const engine::Contact& contact) {
  // Only products and pieces set a bomb off, not the turret it leaves.
  if (Use || (contact.otherLayer != NameLayerPro && contact.otherLayer != NameLayerMini)) return;
  // A solid contact adds nothing to the lists, so the collider that was hit gets its push here,
  // whether or not the trigger volume holds it too.
  PushPiece(contact.otherCollider, GetNode()->Position(), force);
  Boom();
}

void BoomCollisionMonoCtrl::Recycle() { Boom(); }

void BoomCollisionMonoCtrl::Boom() {
  if (Use) return;
  // Set before anything breaks, so a contact or recycle that arrives during the blast cannot start
  // another one.
  Use = true;
  engine::Node* node = GetNode();
  BreakAll(collidersPro);
  PushAll(collidersMini, node->Position(), force);
  // When the pool gives no effect, the blast goes unseen but the bomb is still returned below.
  if (engine::Node* fx = ObjectPool::Instance().Get("Particle", "PickupActivate", nullptr, false)) {
    fx->SetPosition(node->Position());
    fx->SetRotation(node->Rotation());
    auto* player = fx->GetComponent<FxCtrl>();
    if (!player) player = fx->AddComponent<FxCtrl>();
    // The effect node may be destroyed before its time is up; the weak handle then yields null and
    // nothing is recycled.
    engine::WeakNode held(fx);
    player->OnPlayToEnd(kEffectSeconds, [held] {
      if (engine::Node* done = held.Get()) ObjectPool::Instance().Recycle(done, true);
    });
  }
  // Comes last because the pushes and the effect above still read the bomb's position and
  // rotation.
  ReturnToPool();
}

// ---------------------------------------------------------------- flames

void FireCollisionMonoCtrl::Awake() {
  if (!Game::TryCurrent()) return;
  NameLayer = scene_layers::ProMini();
  NameLayerMini = scene_layers::Mini();
}

// The clock runs even with nothing inside, so a piece is pushed at the next sweep, which may come
// sooner than kSweep after it entered.
void FireCollisionMonoCtrl::Update() {
  if (time < kSweep) {
    time += FrameTime();
    return;
  }
  PushAll(collidersMini, GetNode()->Position(), force);
  time = 0.0f;
}

void FireCollisionMonoCtrl::OnTriggerEnter(const engine::Contact& contact) {
  if (contact.otherLayer == NameLayer) {
    BreakCube(contact.otherCollider);
  } else if (contact.otherLayer == NameLayerMini) {
    Add(collidersMini, contact.otherCollider);
  }
}

void FireCollisionMonoCtrl::OnTriggerExit(const engine::Contact& contact) {
  if (contact.otherLayer == NameLayerMini) Remove(collidersMini, contact.otherCollider);
}

// ---------------------------------------------------------------- blades

void CutCollisionMonoCtrl::Awake() {
  if (!Game::TryCurrent()) return;
  NameLayer = scene_layers::ProMini();
  NameLayerMini = scene_layers::Mini();
}

void CutCollisionMonoCtrl::OnCollisionEnter(const engine::Contact& contact) {
  engine::PhysicsWorld& world = Game::Current().Physics();
  if (contact.otherLayer == NameLayer) {
    // The twist goes in before the break, while the touched cube is still part of the body the
    // contact names. It turns about that body's own up axis.
    if (!contact.otherBody.IsNull()) world.AddStepTorque(contact.otherBody, UpOf(contact.otherBody) * kCubeTorque);
    BreakCube(contact.otherCollider);
  } else if (contact.otherLayer == NameLayerMini && !contact.otherBody.IsNull()) {
    world.AddStepTorque(contact.otherBody, UpOf(contact.otherBody) * kPieceTorque);
  }
}

// ---------------------------------------------------------------- the floor

void FloorCollisionMonoCtrl::Awake() {
  if (!Game::TryCurrent()) return;
  NameLayer = scene_layers::ProMini();
}

void FloorCollisionMonoCtrl::OnCollisionEnter(const engine::Contact& contact) {
  if (contact.otherLayer == NameLayer) Add(collidersPro, contact.otherCollider);
}

void FloorCollisionMonoCtrl::OnCollisionExit(const engine::Contact& contact) {
  if (contact.otherLayer == NameLayer) Remove(collidersPro, contact.otherCollider);
}

// Time counts just while the caller runs this, but contacts are still recorded in between. A cube
// that leaves before the clock reaches cutTime is off the list and stays whole.
void FloorCollisionMonoCtrl::OnUpdate() {
  if (time < cutTime) {
    time += FrameTime();
    return;
  }
  BreakAll(collidersPro);
  time = 0.0f;
}

// Looks at direct children of the root without going deeper; inactive ones, such as pooled
// projectiles, are not counted.
std::size_t ProjectilesInFlight(engine::Scene& scene) {
  std::size_t count = 0;
  for (const auto& child : scene.Root().Children()) {
    if (child->ActiveSelf() && child->GetComponent<BurstCollisionMonoCtrl>()) ++count;
  }
  return count;
}

void RegisterContactEffects(engine::ComponentRegistry& registry) {
  registry.Register<ArcsCollisionMonoCtrl>(ArcsCollisionMonoCtrl::kTypeName);
  registry.Register<BoomCollisionMonoCtrl>(BoomCollisionMonoCtrl::kTypeName);
  registry.Register<FireCollisionMonoCtrl>(FireCollisionMonoCtrl::kTypeName);
  registry.Register<CutCollisionMonoCtrl>(CutCollisionMonoCtrl::kTypeName);
  registry.Register<FloorCollisionMonoCtrl>(FloorCollisionMonoCtrl::kTypeName);
}

}  // namespace game
