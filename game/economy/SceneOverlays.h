#pragma once
// The three overlays that stand in the factory scene: the floor button on
// each floor ("Block/productLineUI" of a floor template), the lock overlay
// on the next floor to buy ("FactoryUI" of a factory template) and the
// collect panel ("collectUI"). The factory and floor views build them on
// those children and call them; the overlays read the model and call the
// economy's actions. An overlay built on no node runs with nothing on
// screen.
#include "engine/anim/WeakNode.h"
#include "engine/scene/Node.h"

namespace game {

class FactoryInfo;
class FloorInfo;

class FloorUI {
 public:
  explicit FloorUI(engine::Node* root);
  FloorUI(const FloorUI&) = delete;
  FloorUI& operator=(const FloorUI&) = delete;

  // Keeps the floor, refreshes and shows; ClearData forgets it and hides.
  void SetData(FloorInfo* floor);
  void ClearData();
  void Refresh();
  // The income text only.
  void RefreshIncome();
  FloorInfo* Floor() const { return floor_; }

 private:
  engine::WeakNode root_;
  FloorInfo* floor_ = nullptr;
};

class FactoryUI {
 public:
  explicit FactoryUI(engine::Node* root);
  FactoryUI(const FactoryUI&) = delete;
  FactoryUI& operator=(const FactoryUI&) = delete;

  void SetData(FactoryInfo* factory);
  void ClearData();
  // Whenever the floors change: which panel, where, with what price.
  void RefreshUI();
  // Once a second while a building timer runs: the countdown and skip price.
  void RefreshUnlock();

 private:
  engine::WeakNode root_;
  FactoryInfo* factory_ = nullptr;
};

class FactoryCollectUI {
 public:
  explicit FactoryCollectUI(engine::Node* root);
  FactoryCollectUI(const FactoryCollectUI&) = delete;
  FactoryCollectUI& operator=(const FactoryCollectUI&) = delete;

  void SetData(FactoryInfo* factory);
  void ClearData();
  void RefreshCoin();
  void RefreshIncome();

 private:
  engine::WeakNode root_;
  FactoryInfo* factory_ = nullptr;
};

}  // namespace game
