#include "game/scene/ProductBody.h"

#include <string>

#include "engine/physics/PhysicsHandle.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/RenderComponents.h"
#include "game/core/Game.h"
#include "game/core/ObjectPool.h"
#include "game/core/SoundMgr.h"
#include "game/economy/MiniProMgr.h"
#include "game/scene/FactoryViewMgr.h"
#include "game/scene/MiniPiece.h"
#include "game/scene/SceneLayers.h"

namespace game {

namespace {

constexpr const char* kBodyNode = "Mini";
constexpr const char* kPieceGroup = "Mini";
// The pieces of every colour share one free list ("mini_N" differ only in
// colour): a piece taken for another colour than its last takes the cube's.
constexpr const char* kPieceFamily = "mini";

engine::PhysicsHandle& HandleOn(engine::Node& node) {
  return engine::PhysicsHandle::On(node, Game::Current().Physics());
}

// The figure's own body (from its template), or a kinematic one made here.
engine::BodyId BodyOn(engine::Node& node) {
  engine::PhysicsWorld& world = Game::Current().Physics();
  engine::PhysicsHandle& handle = HandleOn(node);
  if (const engine::BodyId held = handle.LiveBody(); !held.IsNull()) return held;
  engine::BodyDef def;
  def.node = &node;
  def.kinematic = true;
  const engine::BodyId body = world.CreateBody(def);
  if (!body.IsNull()) handle.Hold(body);
  return body;
}

float FloorAnchorY(const FloorPosMap* anchors, FloorPosCdt at, bool& found) {
  found = false;
  if (!anchors) return 0.0f;
  const auto it = anchors->find(at);
  if (it == anchors->end() || !it->second) return 0.0f;
  found = true;
  return it->second->Position().y;
}

}  // namespace

ProductMiniMonoCtrl* ProductMonoCtrl::CubeOf(engine::ColliderId collider) {
  engine::Node* node = Game::Current().Physics().GetNode(collider);
  if (!node) return nullptr;
  auto* body = node->Parent() ? node->Parent()->GetComponent<ProductMonoCtrl>() : nullptr;
  if (!body || body->TransProduct() != node) return nullptr;
  for (std::size_t i = 0; i < body->colliders.size(); ++i) {
    if (body->colliders[i] == collider) return &body->productMiniMonoCtrls[i];
  }
  return nullptr;
}

void ProductMonoCtrl::OnStart() {
  // A figure instance is set up once; recycled and taken again it keeps
  // its lists, and ReSet made it whole.
  if (prepared_) return;
  prepared_ = true;
  // The figure's cubes and body sit on its child "Mini".
  engine::Node* mini = GetNode()->Find(kBodyNode);
  if (!mini) return;
  transProduct = engine::WeakNode(mini);
  figure_ = mini->GetComponent<engine::VoxelFigure>();
  rigidbody = BodyOn(*mini);
  if (!figure_) return;
  engine::PhysicsWorld& world = Game::Current().Physics();
  engine::PhysicsHandle& handle = HandleOn(*mini);
  const std::size_t count = figure_->Cubes().size();
  productMiniMonoCtrls.resize(count);
  InitPos.reserve(count);
  InitRot.assign(count, glm::vec3(0.0f));  // cubes sit on the grid, unturned
  colliders.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const engine::Voxel& cube = figure_->Cubes()[i];
    engine::ColliderDef def;
    def.node = mini;
    def.body = rigidbody;
    def.shape = engine::ShapeType::Sphere;
    def.radius = figure_->CubeSize() * 0.5f;
    def.center = figure_->LocalCenter(cube);
    def.layer = scene_layers::ProMini();
    def.enabled = false;
    const engine::ColliderId id = world.CreateCollider(def);
    if (!id.IsNull()) handle.Hold(id);
    colliders.push_back(id);
    InitPos.push_back(def.center);
    ProductMiniMonoCtrl& record = productMiniMonoCtrls[i];
    record.OnStart(this);
    record.colorBh = static_cast<std::int32_t>(cube.color) + 1;
    record.index = i;
  }
}

void ProductMonoCtrl::SetHight(const FloorPosMap* dicPos, const FactoryPosMap* dicFacPos) {
  DicPos = dicPos;
  DicFacPos = dicFacPos;
  if (engine::Node* mini = GetNode()->Find(kBodyNode)) transProduct = engine::WeakNode(mini);
}

void ProductMonoCtrl::SetPhysics(bool active) {
  if (UsePhysics == active) return;
  ApplyPhysics(active);
}

void ProductMonoCtrl::ApplyPhysics(bool active) {
  UsePhysics = active;
  engine::PhysicsWorld& world = Game::Current().Physics();
  for (std::size_t i = 0; i < productMiniMonoCtrls.size(); ++i) {
    // A cube broken off in an earlier fall stays off: hidden, it would
    // still be hit and break into a second piece.
    const bool on = active && CubeShown(i);
    world.SetEnabled(colliders[i], on);
    productMiniMonoCtrls[i].UsePhysics = on;
  }
  world.SetKinematic(rigidbody, !active);
}

void ProductMonoCtrl::RigiStop() {
  Game::Current().Physics().SetKinematic(rigidbody, true);
  UsePhysics = false;
}

bool ProductMonoCtrl::CubeShown(std::size_t index) const { return figure_ && figure_->CubeShown(index); }

std::size_t ProductMonoCtrl::GetActiveCube() const {
  return figure_ ? figure_->ShownCount() : 0;
}

bool ProductMonoCtrl::JudgeCubeNumLess() {
  // A figure with no cubes has nothing left to break: it is done at once
  // rather than falling for good.
  if (productMiniMonoCtrls.empty()) return true;
  const double cubes = static_cast<double>(productMiniMonoCtrls.size());
  if (static_cast<double>(GetActiveCube()) < cubes / 10.0) return true;
  engine::Node* body = TransProduct();
  if (!body) return false;
  const float y = body->Position().y;
  bool found = false;
  const float low = FloorAnchorY(DicPos, FloorPosCdt::EndHigh, found);
  if (found && y <= low) return true;
  const float high = FloorAnchorY(DicPos, FloorPosCdt::UpHigh, found);
  return found && y >= high;
}

void ProductMonoCtrl::Release() {
  for (ProductMiniMonoCtrl& cube : productMiniMonoCtrls) {
    if (CubeShown(cube.index)) cube.StartPhysics();
  }
}

glm::vec3 ProductMonoCtrl::CubeWorldPosition(std::size_t index) const {
  engine::Node* body = TransProduct();
  if (!body) return glm::vec3(0.0f);
  return body->TransformPoint(index < InitPos.size() ? InitPos[index] : glm::vec3(0.0f));
}

glm::vec3 ProductMonoCtrl::GetShootPos() {
  engine::Node* body = TransProduct();
  // A figure with no cubes has nothing to aim at but its body.
  if (colliders.empty()) return body ? body->Position() : glm::vec3(0.0f);
  engine::PhysicsWorld& world = Game::Current().Physics();
  std::vector<std::size_t> on;
  for (std::size_t i = 0; i < colliders.size(); ++i) {
    if (world.IsEnabled(colliders[i])) on.push_back(i);
  }
  if (on.empty()) return CubeWorldPosition(0);
  const int pick = Game::Current().Rand().Exclusive(0, static_cast<int>(on.size()));
  return CubeWorldPosition(on[static_cast<std::size_t>(pick)]);
}

void ProductMonoCtrl::ReSet() {
  engine::PhysicsWorld& world = Game::Current().Physics();
  world.SetLinearVelocity(rigidbody, glm::vec3(0.0f));
  world.SetAngularVelocity(rigidbody, glm::vec3(0.0f));
  if (figure_) figure_->ShowAllCubes();
  // Carried again from here, whatever it was: a body frozen by the
  // first-tap wait kept its colliders and cube flags on, and its next ride
  // along the conveyor must not be breakable.
  ApplyPhysics(false);
  if (engine::Node* body = TransProduct()) {
    body->SetLocalPosition(glm::vec3(0.0f));
    body->SetLocalEulerAngles(glm::vec3(0.0f));
  }
}

void ProductMiniMonoCtrl::StartPhysics() {
  if (!UsePhysics || !productMonoCtrl || !productMonoCtrl->CubeShown(index)) return;
  UsePhysics = false;
  ProductMonoCtrl& body = *productMonoCtrl;
  const glm::vec3 at = body.CubeWorldPosition(index);
  body.HideCube(index);
  // Pieces born while the factories slide past would fly off with the old
  // tower's anchors.
  if (FactoryViewMgr::Instance().InChange()) return;
  if (MiniProMgr::Instance().miniMonoCtrls.size() >= kMaxPiecesInFlight) return;
  ObjectPool& pool = ObjectPool::Instance();
  engine::Node* piece =
      pool.GetFamily(kPieceGroup, "mini_" + std::to_string(colorBh), kPieceFamily, pool.PoolTrans(), false);
  if (!piece) return;
  if (auto* look = piece->GetComponent<engine::CubeRenderer>()) look->SetColor(body.CubeColor(index));
  piece->SetPosition(at);
  if (engine::Node* node = body.TransProduct()) piece->SetRotation(node->Rotation());
  MiniMonoCtrl& mini = MiniMonoCtrl::On(*piece);
  mini.OnStart(body.DicPos, body.DicFacPos);
  mini.UsePyhsics(true);
  mini.miniCdt = MiniCdt::Absorb;
}

glm::vec4 ProductMonoCtrl::CubeColor(std::size_t index) const {
  if (!figure_ || index >= figure_->Cubes().size()) return glm::vec4(1.0f);
  return figure_->ColorOf(figure_->Cubes()[index]);
}

void ProductMonoCtrl::HideCube(std::size_t index) {
  if (figure_) figure_->SetCubeShown(index, false);
  if (index < colliders.size()) Game::Current().Physics().SetEnabled(colliders[index], false);
}

void PrewarmPieces() {
  ObjectPool::Instance().Reserve(kPieceGroup, "mini_1", kMaxPiecesInFlight, kPieceFamily);
}

bool BreakCube(engine::ColliderId collider) {
  ProductMiniMonoCtrl* cube = ProductMonoCtrl::CubeOf(collider);
  if (!cube || !cube->UsePhysics) return false;
  if (!cube->productMonoCtrl || !cube->productMonoCtrl->CubeShown(cube->index)) return false;
  cube->StartPhysics();
  SoundMgr::Instance().PlaySound(sounds::kBreak);
  return true;
}

}  // namespace game
