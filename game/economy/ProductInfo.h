#pragma once
// One product on a floor's conveyor: placed by a production cycle, carried to
// the drop point in one second at speed factor 1, then held until the scene
// reports that its voxel body is used up, and freed for reuse. The coins of
// the cycle were paid when it fired; products are the visible side.
#include <string>

#include "game/data/Enums.h"
#include "game/economy/EconomyEnums.h"

namespace game {

class FloorInfo;

// The voxel body of a product in the scene; the product view binds it.
class IProductMonoCtrl {
 public:
  virtual ~IProductMonoCtrl() = default;
  // Physics on (the floor moves) or off (the camera is away).
  virtual void SetPhysics(bool active) = 0;
  // Held still with its colliders on, so a tap can still break it.
  virtual void RigiStop() = 0;
  // Fewer than a tenth of its cubes left, or out of the floor's height band.
  virtual bool JudgeCubeNumLess() = 0;
  // Every remaining cube breaks off.
  virtual void Release() = 0;
};

class ProductInfo {
 public:
  explicit ProductInfo(std::string sid);
  ProductInfo(const ProductInfo&) = delete;
  ProductInfo& operator=(const ProductInfo&) = delete;

  std::string SID;
  ItemState State = ItemState::None;
  ::game::FloorInfo* FloorInfo = nullptr;  // none while free
  float Progress = 0.0f;
  ::game::ProductType ProductType{};
  float curTime = 0.0f;
  float productStartTime = 1.0f;
  IProductMonoCtrl* productMonoCtrl = nullptr;

  // Placed on `floor`; called before the floor lists it.
  void SetData(::game::FloorInfo* floor);
  // One frame along the conveyor at `speedMul`.
  void Update(float speedMul);
  // Off the floor and free in its factory's pool again.
  void ClearData();
  bool IsComplete() const { return Progress >= 1.0f; }
};

}  // namespace game
