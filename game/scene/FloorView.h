#pragma once
// The scene view of one unlocked floor: the floor model and its anchors, its
// two devices, its weapon, the product views that mirror the floor's product
// records, the floating earnings text and the drop-in that reveals it. A
// cleared view is a spare its factory view hands to the next floor of the
// same factory type (it keeps the colour it was built with).
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "engine/anim/WeakNode.h"
#include "engine/base/Routine.h"
#include "engine/scene/Node.h"
#include "game/data/Enums.h"
#include "game/economy/SceneOverlays.h"
#include "game/scene/ProductView.h"
#include "game/scene/SceneEnums.h"

namespace game {

class FloorCollisionMonoCtrl;
class FloorInfo;
class ProductInfo;
class ShowFloorProxy;
class WeaponMonoCtrl;

class FloorView {
 public:
  static constexpr int HIDE_ANIM_LEVEL = 15;
  static constexpr float kBaseHeight = 4.3f;  // the first floor's height in its factory
  static constexpr float kDepth = 5.4f;
  static constexpr float kEarnSeconds = 1.0f;

  FloorView(engine::Node* instance, FactoryType animalType, const FactoryPosMap* dicFacPos);
  ~FloorView();
  FloorView(const FloorView&) = delete;
  FloorView& operator=(const FloorView&) = delete;

  void SetData(::game::FloorInfo* floorInfo, float heigh);
  void ClearData();
  // Each frame while shown; a paused floor (the camera is elsewhere) stands.
  void Update();
  void RefreshProductView();
  void ShowEarn(double gain);
  void ProductStart(ProductInfo* productInfo);
  void ProductComplete(ProductInfo* productInfo);
  // One of the falling products, at random; none while none falls.
  ProductView* GetProduct();
  void Refresh();
  void RefreshUI() { floorUI.Refresh(); }
  // A press on the floor button's upgrade control (the keyboard's U).
  bool OnUpgradeClick() { return floorUI.OnUpgradeClick(); }
  void RefreshIncome() { floorUI.RefreshIncome(); }
  // The floor's button overlay ("Block/productLineUI").
  FloorUI& Overlay() { return floorUI; }
  void RefreshModel();
  void RefreshAnimSpeed() {}
  void WeaponShow(bool active);

  engine::Node* Trans() const { return Trans_.Get(); }
  engine::Node* Weapon() const { return transWeapon.Get(); }
  // The controller of the weapon shown, or null while there is none.
  WeaponMonoCtrl* WeaponCtrl() const { return transWeapon.Get() ? weaponMonoCtrl : nullptr; }
  const std::vector<FloorCollisionMonoCtrl*>& Breakers() const { return floorCollisionMonoCtrl; }
  engine::Node* Top() const { return transTop.Get(); }
  const FloorPosMap& Anchors() const { return DicPos; }
  std::size_t ProductCount() const { return productUseList.size(); }
  const std::vector<ProductView*>& Products() const { return productUseList; }
  bool Revealing() const;

  const FactoryType AnimalType;
  ::game::FloorInfo* FloorInfo = nullptr;
  ItemState State = ItemState::None;
  float ShowOffsetxz = 0.4f;
  float ShowOffsety = 0.2f;

 private:
  engine::Routine RefreshNextFrame();
  void StopRefresh();

  engine::WeakNode Trans_;
  FloorUI floorUI;
  engine::WeakNode productsTR;
  std::vector<engine::WeakNode> listPipe;
  FloorPosMap DicPos;
  const FactoryPosMap* DicFacPos;
  std::map<ProductInfo*, ProductView*> productDic;
  std::vector<ProductView*> productUseList;
  std::deque<ProductView*> productWaitList;
  // Every product view ever made for this floor: the lists above refer.
  std::vector<std::unique_ptr<ProductView>> productViews_;
  engine::WeakNode transWeapon;
  WeaponMonoCtrl* weaponMonoCtrl = nullptr;
  engine::WeakNode transTop;
  engine::WeakNode transFlyPos;
  ShowFloorProxy* showFloorProxy = nullptr;
  // The breaker on "Block", then those on "FloorBack/*CubeFloor*".
  std::vector<FloorCollisionMonoCtrl*> floorCollisionMonoCtrl;
  engine::RoutineHandle refreshRoutine_;
};

}  // namespace game
