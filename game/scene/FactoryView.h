#pragma once
// The scene view of one factory: its tower of floor views, the four anchors
// of the coin path to the money pile, the lock overlay and the collect
// panel. One view is made per factory and reused whenever that factory is
// shown again; a cleared view hides and keeps its floor views as spares.
//
// Changing factory slides the outgoing view out and the incoming one in
// (25 units, 0.25 s). A slide stopped on the way (a second slide, a clear)
// skips its completion, but whoever waits for the incoming slide is told it
// is over either way, so a factory change cannot stay "in progress".
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/anim/TweenRunner.h"
#include "engine/anim/WeakNode.h"
#include "engine/scene/Node.h"
#include "game/core/Send.h"
#include "game/economy/SceneOverlays.h"
#include "game/scene/FloorView.h"
#include "game/scene/MoneyBundle.h"
#include "game/scene/SceneEnums.h"

namespace game {

class FactoryInfo;
class FloorInfo;

class FactoryView {
 public:
  static constexpr float kFloorHeight = 4.25f;

  explicit FactoryView(engine::Node* instance);
  ~FactoryView();
  FactoryView(const FactoryView&) = delete;
  FactoryView& operator=(const FactoryView&) = delete;

  // `action` runs when the incoming slide arrives; `slideEnded` whenever it
  // stops running, arrived or stopped.
  void SetData(::game::FactoryInfo* factoryInfo, bool showAnim, bool isRight, std::function<void()> action,
               std::function<void()> slideEnded = {});
  void ClearData();
  void Show(bool anim, bool right, std::function<void()> action, std::function<void()> slideEnded = {});
  void HideFactoryView(bool anim, bool right);
  void CreateFloorView();
  void Update();

  FloorView* GetFloorViewWithID(std::int32_t floorID) const;
  FloorView* GetFloorViewWithInfo(const FloorInfo* floorInfo) const;

  void RefreshSpeed();
  void RefreshFloor();
  void RefreshUI();
  void RefreshModel();
  void RefreshAllFloorIncome();
  // Every income text of the view: the floors' and the collect panel's (a
  // speed boost or a new boost multiplier changes them all).
  void RefreshIncomeTexts();
  void WeaponShow(bool active);

  engine::Node* Trans() const { return Trans_.Get(); }
  engine::Node* FloorParent() const { return FloorParent_.Get(); }
  ::game::FactoryUI& FactoryUI() { return factoryUI_; }
  ::game::FactoryCollectUI& FactoryCollectUI() { return collectUI_; }
  const std::map<std::int32_t, FloorView*>& FloorViews() const { return floorViewDic; }
  std::size_t SpareCount() const { return floorViewList.size(); }
  bool Sliding() const;
  // The money pile at the tower's foot; null when the template has none.
  ::game::MoneyBundle* MoneyBundle() const { return moneyBundle_.get(); }

  ::game::FactoryInfo* FactoryInfo = nullptr;
  ItemState State = ItemState::None;
  float offsetPosX = 25.0f;
  float time = 0.25f;

 private:
  // Stops the running slide without its completion.
  void StopSlide();
  void EndSlide();
  void OnFactoryAddMoney(const MsgArgs& args);
  void OnFactoryCoinCollect(const MsgArgs& args);
  // Whether this view shows the factory the player is in.

  engine::WeakNode Trans_;
  engine::WeakNode FloorParent_;
  ::game::FactoryUI factoryUI_;
  ::game::FactoryCollectUI collectUI_;
  engine::TweenId moveTW;
  std::function<void()> slideEnded_;
  std::map<std::int32_t, FloorView*> floorViewDic;
  std::vector<FloorView*> floorViewList;
  std::vector<std::unique_ptr<FloorView>> floorViews_;  // every floor view made here
  FactoryPosMap DicPos;
  std::unique_ptr<::game::MoneyBundle> moneyBundle_;
  Subscriptions subscriptions_;
};

}  // namespace game
