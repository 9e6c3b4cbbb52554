#pragma once
// The voxel body of a product: a figure ("PixelJoint/<name>") whose child
// "Mini" carries the cubes (one VoxelFigure) and the rigid body (a figure
// whose cubes sit on its root is its own body). Each cube
// gets its own sphere collider on that node, centred on the cube, on the
// layer "ProMini"; a cube that breaks off is hidden by its index, its
// collider switched off, and a free piece of its colour ("Mini/mini_N")
// takes its place.
//
// Carried along the conveyor the body is kinematic with its colliders off;
// dropped, it falls and every cube may break once. The product record asks
// JudgeCubeNumLess every frame and calls Release when it says so; the view
// calls ReSet before the figure goes back to the pool.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/WeakNode.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Node.h"
#include "game/economy/ProductInfo.h"
#include "game/scene/ProductView.h"

namespace engine {
class VoxelFigure;
}

namespace game {

class ProductMonoCtrl;

// One cube of a figure.
class ProductMiniMonoCtrl {
 public:
  void OnStart(ProductMonoCtrl* body) { productMonoCtrl = body; }
  // The cube breaks off: hidden, its collider off, and (unless the factories
  // are sliding past) a free piece of its colour where it was. Once per drop.
  void StartPhysics();

  std::int32_t colorBh = 0;  // 1-based colour number: the piece is "mini_{colorBh}"
  ProductMonoCtrl* productMonoCtrl = nullptr;
  bool UsePhysics = false;   // true while the cube may still break off
  std::size_t index = 0;     // in the figure's cube list
};

class ProductMonoCtrl final : public engine::Component, public IProductMonoCtrl {
 public:
  static constexpr const char* kTypeName = "ProductMonoCtrl";

  // The cube a collider stands for; null for any other collider (a free
  // piece, a wall, a stale id).
  static ProductMiniMonoCtrl* CubeOf(engine::ColliderId collider);

  // First use of this figure instance: the cube list, colliders and records.
  void OnStart();
  void SetHight(const FloorPosMap* dicPos, const FactoryPosMap* dicFacPos);
  void SetPhysics(bool active) override;
  void RigiStop() override;
  std::size_t GetActiveCube() const;
  bool JudgeCubeNumLess() override;
  void Release() override;
  // A random cube still on, as a place to aim at.
  glm::vec3 GetShootPos();
  void ReSet();

  engine::BodyId Rigidbody() const { return rigidbody; }
  engine::Node* TransProduct() const { return transProduct.Get(); }
  std::size_t CubeCount() const { return productMiniMonoCtrls.size(); }
  bool CubeShown(std::size_t index) const;
  // Where cube `index` sits in the world now.
  glm::vec3 CubeWorldPosition(std::size_t index) const;
  glm::vec4 CubeColor(std::size_t index) const;
  // Out of the figure: not drawn, not touched, not hit by a cast.
  void HideCube(std::size_t index);

  std::vector<glm::vec3> InitPos;
  std::vector<glm::vec3> InitRot;
  std::vector<engine::ColliderId> colliders;
  std::vector<ProductMiniMonoCtrl> productMiniMonoCtrls;
  bool UsePhysics = false;
  const FloorPosMap* DicPos = nullptr;
  const FactoryPosMap* DicFacPos = nullptr;

 private:
  // SetPhysics without the check for a change.
  void ApplyPhysics(bool active);

  engine::WeakNode transProduct;
  engine::BodyId rigidbody;
  engine::VoxelFigure* figure_ = nullptr;
  bool prepared_ = false;
};

// At most this many pieces are out at once: a cube breaking beyond it just
// vanishes, as the screen is full of pieces then. The scene makes them all
// at its start (PrewarmPieces), so breaking never waits on the pool.
inline constexpr std::size_t kMaxPiecesInFlight = 300;
void PrewarmPieces();

// Breaks the cube a collider stands for; false when it is no cube or had
// broken already. What the weapons, the floor and the player's tap call.
bool BreakCube(engine::ColliderId collider);

}  // namespace game
