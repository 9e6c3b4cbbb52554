#pragma once
// The scene view of one product: a holder ("Product/Pro") with a random
// voxel figure in it, carried along an arc from the floor's spawn point to
// its drop point while the model counts the product's progress, then handed
// to the physics as a falling body. The view mirrors the product record and
// keeps no game state of its own.
#include <map>
#include <string>

#include <glm/glm.hpp>

#include "engine/anim/WeakNode.h"
#include "engine/scene/Node.h"
#include "game/data/Enums.h"
#include "game/scene/SceneEnums.h"

namespace game {

class FloorInfo;
class ProductInfo;
class IProductMonoCtrl;
class ProductMonoCtrl;

using FloorPosMap = std::map<FloorPosCdt, engine::Node*>;
using FactoryPosMap = std::map<FactoryPosCdt, engine::Node*>;

class ProductView {
 public:
  static constexpr float kArcHeight = 0.5f;
  static constexpr float kDropSpeed = 1.0f;  // units a second, down, when the body lets go

  ProductView(engine::Node* instance, ::game::ProductType productType);
  ProductView(const ProductView&) = delete;
  ProductView& operator=(const ProductView&) = delete;

  void SetData(ProductInfo* productInfo, const FloorPosMap* dicPos, const FactoryPosMap* dicFacPos);
  void Refresh();
  void Update();
  // The product reached the drop point: from here the body falls.
  void Start();
  void Complete() { ClearData(); }
  void ClearData();
  // Where a weapon aims: a cube still on the body (the holder when the
  // figure failed to load).
  glm::vec3 GetShootPos() const;

  engine::Node* Trans() const { return Trans_.Get(); }
  engine::Node* Model() const { return transPro.Get(); }
  // The voxel body behind productMonoCtrl, when it is one.
  ProductMonoCtrl* Body() const;

  std::string SID;
  ::game::FloorInfo* FloorInfo = nullptr;
  ::game::ProductInfo* ProductInfo = nullptr;
  ItemState State = ItemState::None;
  const ::game::ProductType ProductType;
  // The body of the figure; none when the figure failed to load or has no
  // body in it.
  IProductMonoCtrl* productMonoCtrl = nullptr;

 private:
  engine::WeakNode Trans_;
  engine::WeakNode transPro;
  const FloorPosMap* DicPos = nullptr;
  const FactoryPosMap* DicFacPos = nullptr;
};

}  // namespace game
