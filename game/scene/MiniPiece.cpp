#include "game/scene/MiniPiece.h"

#include "engine/physics/PhysicsHandle.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/core/EMath.h"
#include "game/core/Game.h"
#include "game/core/ObjectPool.h"
#include "game/scene/SceneLayers.h"

namespace game {

namespace {

constexpr float kFloorHeight = 4.25f;
constexpr float kPieceRadius = 0.07f;  // half a figure cube
constexpr float kLegTime = 0.5f;       // FinalPre, Final and Rec
constexpr float kShortLegTime = 0.25f;  // Mid and Pyhsics
constexpr float kRecArc = 0.2f;

Vec3 ToVec3(const glm::vec3& v) { return {v.x, v.y, v.z}; }
glm::vec3 ToGlm(const Vec3& v) { return {v.x, v.y, v.z}; }

engine::PhysicsHandle& HandleOn(engine::Node& node) {
  return engine::PhysicsHandle::On(node, Game::Current().Physics());
}

glm::vec3 FloorAnchor(const FloorPosMap* anchors, FloorPosCdt at) {
  if (!anchors) return glm::vec3(0.0f);
  const auto it = anchors->find(at);
  return it != anchors->end() && it->second ? it->second->Position() : glm::vec3(0.0f);
}

const engine::Node* FactoryAnchor(const FactoryPosMap* anchors, FactoryPosCdt at) {
  if (!anchors) return nullptr;
  const auto it = anchors->find(at);
  return it != anchors->end() ? it->second : nullptr;
}

glm::vec3 PositionOf(const engine::Node* node) { return node ? node->Position() : glm::vec3(0.0f); }
glm::vec3 RightOf(const engine::Node* node) {
  return node ? node->TransformDirection(glm::vec3(1.0f, 0.0f, 0.0f)) : glm::vec3(1.0f, 0.0f, 0.0f);
}

}  // namespace

MiniMonoCtrl& MiniMonoCtrl::On(engine::Node& node) {
  if (auto* piece = node.GetComponent<MiniMonoCtrl>()) return *piece;
  return *node.AddComponent<MiniMonoCtrl>();
}

void MiniMonoCtrl::OnStart(const FloorPosMap* dicFloorPos, const FactoryPosMap* dicFacPos) {
  engine::Random& rand = Game::Current().Rand();
  const float rx = rand.Float(-StartOffset, StartOffset);
  const float rz = rand.Float(-StartOffset, StartOffset);
  const float m = rand.Float(-MidOffset, MidOffset);
  const float qx = rand.Float(-RecOffset, RecOffset);
  const float qz = rand.Float(-RecOffset, RecOffset);
  const glm::vec3 spread(rx, 0.0f, rz);
  const engine::Node* mid = FactoryAnchor(dicFacPos, FactoryPosCdt::Mid);
  const engine::Node* physics = FactoryAnchor(dicFacPos, FactoryPosCdt::Pyhsics);
  AddDic(MiniPosCdt::Absorb, FloorAnchor(dicFloorPos, FloorPosCdt::EndHigh));
  AddDic(MiniPosCdt::FinalPre, FloorAnchor(dicFloorPos, FloorPosCdt::FinalPre));
  AddDic(MiniPosCdt::Final, FloorAnchor(dicFloorPos, FloorPosCdt::Final) + spread);
  AddDic(MiniPosCdt::Start, PositionOf(FactoryAnchor(dicFacPos, FactoryPosCdt::Start)) + spread);
  AddDic(MiniPosCdt::Mid, PositionOf(mid) + m * RightOf(mid));
  AddDic(MiniPosCdt::Pyhsics, PositionOf(physics) + m * RightOf(physics));
  AddDic(MiniPosCdt::Rec, PositionOf(FactoryAnchor(dicFacPos, FactoryPosCdt::Rec)) + glm::vec3(qx, 0.0f, qz));
  toStartTime = FloorTimeInit * (DicPos[MiniPosCdt::Final].y - DicPos[MiniPosCdt::Start].y) / kFloorHeight;
  time = 0.0f;
  EnsureCollider();
  MiniProMgr::Instance().Add(this);
}

void MiniMonoCtrl::EnsureCollider() {
  engine::Node* node = GetNode();
  if (!node) return;
  engine::PhysicsWorld& world = Game::Current().Physics();
  if (world.IsValid(boxCollider)) return;
  engine::PhysicsHandle& handle = HandleOn(*node);
  for (engine::ColliderId c : handle.Colliders()) {
    if (world.IsValid(c)) {
      boxCollider = c;
      break;
    }
  }
  if (boxCollider.IsNull() || !world.IsValid(boxCollider)) {
    engine::ColliderDef def;
    def.node = node;
    def.shape = engine::ShapeType::Sphere;
    def.radius = kPieceRadius;
    def.enabled = false;
    boxCollider = world.CreateCollider(def);
    if (!boxCollider.IsNull()) handle.Hold(boxCollider);
  }
  world.SetLayer(boxCollider, scene_layers::Mini());
  world.SetEnabled(boxCollider, usePhyscis);
}

void MiniMonoCtrl::UsePyhsics(bool active) {
  if (usePhyscis == active) return;
  usePhyscis = active;
  engine::Node* node = GetNode();
  engine::PhysicsWorld& world = Game::Current().Physics();
  if (active && node) {
    engine::BodyDef def;
    def.node = node;
    def.layer = scene_layers::Mini();
    rigidbody = world.CreateBody(def);
    if (!rigidbody.IsNull()) {
      HandleOn(*node).Hold(rigidbody);
      world.Attach(boxCollider, rigidbody);
    }
  } else if (!rigidbody.IsNull()) {
    // The collider stays with the piece for its next life; destroying the
    // body would take it along.
    world.Detach(boxCollider);
    world.DestroyBody(rigidbody);
    if (node) HandleOn(*node).Release(rigidbody);
    rigidbody = {};
  }
  world.SetEnabled(boxCollider, active);
}

void MiniMonoCtrl::Recycle() {
  time = 0.0f;
  miniCdt = MiniCdt::None;
  UsePyhsics(false);
  if (engine::Node* node = GetNode()) ObjectPool::Instance().Recycle(node, false);
}

void MiniMonoCtrl::Update() {
  switch (miniCdt) {
    case MiniCdt::None:
      return;
    case MiniCdt::Absorb:
      Absorb();
      return;
    default:
      break;
  }
  engine::Node* node = GetNode();
  if (!node) return;
  time += static_cast<float>(Game::Current().Clock().DeltaTime());
  auto at = [this](MiniPosCdt c) { return DicPos[c]; };
  auto leg = [&](const glm::vec3& from, const glm::vec3& to, float duration, MiniCdt next) {
    node->SetPosition(from + (to - from) * (time / duration));
    if (time >= duration) Next(next);
  };
  switch (miniCdt) {
    case MiniCdt::FinalPre:
      leg(StartPos, at(MiniPosCdt::FinalPre), kLegTime, MiniCdt::Final);
      break;
    case MiniCdt::Final:
      leg(at(MiniPosCdt::FinalPre), at(MiniPosCdt::Final), kLegTime, MiniCdt::Start);
      break;
    case MiniCdt::Start:
      // A floor no higher than the factory's start has no way down to go:
      // the leg is over at once (and a zero length would divide by zero).
      if (toStartTime <= 0.0f) {
        node->SetPosition(at(MiniPosCdt::Start));
        Next(MiniCdt::Mid);
      } else {
        leg(at(MiniPosCdt::Final), at(MiniPosCdt::Start), toStartTime, MiniCdt::Mid);
      }
      break;
    case MiniCdt::Mid:
      leg(at(MiniPosCdt::Start), at(MiniPosCdt::Mid), kShortLegTime, MiniCdt::Pyhsics);
      break;
    case MiniCdt::Pyhsics:
      leg(at(MiniPosCdt::Mid), at(MiniPosCdt::Pyhsics), kShortLegTime, MiniCdt::Rec);
      break;
    case MiniCdt::Rec:
      node->SetPosition(ToGlm(EMath::Parabola(ToVec3(at(MiniPosCdt::Pyhsics)), ToVec3(at(MiniPosCdt::Rec)),
                                              kRecArc, 2.0f * time)));
      if (time >= kLegTime) Arrive();
      break;
    default:
      break;
  }
}

void MiniMonoCtrl::Next(MiniCdt state) {
  miniCdt = state;
  time = 0.0f;
}

void MiniMonoCtrl::Absorb() {
  engine::Node* node = GetNode();
  if (!node) return;
  time += static_cast<float>(Game::Current().Clock().DeltaTime());
  MiniProMgr& mgr = MiniProMgr::Instance();
  // A piece resting on a ledge above its floor's collection point would
  // wait, physical, until the next factory change: it is let go.
  if (time > kAbsorbLimit) {
    Next(MiniCdt::None);
    mgr.Remove(this);
    return;
  }
  const glm::vec3 target = DicPos[MiniPosCdt::Absorb];
  const glm::vec3 position = node->Position();
  // A pull for this step only, renewed every frame: a force left on would
  // add up and fling the piece away.
  if (!rigidbody.IsNull()) Game::Current().Physics().AddStepForce(rigidbody, target - position);
  if (position.y > target.y) return;
  if (mgr.JudgeFollow()) {
    StartPos = position;
    UsePyhsics(false);
    Next(MiniCdt::FinalPre);
  } else {
    Next(MiniCdt::None);
    mgr.Remove(this);
  }
}

void MiniMonoCtrl::Arrive() {
  Next(MiniCdt::None);
  MiniProMgr& mgr = MiniProMgr::Instance();
  mgr.Remove(this);
  mgr.AddRecMini();
}

}  // namespace game
