#pragma once
// The owner of the production scene: one view per factory (made the first
// time the factory is shown, kept for good), the view on screen, the slide
// from one factory to the next, and the portal scenery on the way to the
// next world. It turns the economy's messages into calls on the views and
// holds no game state beyond which view is current.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/WeakNode.h"
#include "game/core/Send.h"
#include "game/core/Singleton.h"
#include "game/economy/FactorySwitcher.h"
#include "game/scene/FactoryView.h"

namespace game {

class FactoryInfo;
class ProductInfo;

class FactoryViewMgr : public Singleton<FactoryViewMgr> {
 public:
  static constexpr float FLOOR_HEIGHT = FactoryView::kFloorHeight;
  static constexpr std::string_view kDefaultMap = "Factory_1_1";
  static constexpr std::string_view kNewWorldWindow = "NewWorldWindow";

  // Shows the current factory, listens, and takes over the switch buttons.
  void Init();
  void Clear();
  void Update();
  void InitMsg();
  void ClearMsg() { subscriptions_.Clear(); }
  void InitFactory();
  FactoryView* CreateView(FactoryInfo* factoryInfo, std::int32_t factoryID, bool isShowAnim, bool isRight,
                          std::function<void()> action);
  void NextFactor(bool isNext);
  void MoveStart(std::int32_t FloorID, const std::string& ProductSID, ProductInfo* productInfo);
  void MoveComplete(std::int32_t FloorID, const std::string& ProductSID, ProductInfo* productInfo);
  void RefreshUI();
  void RefreshModel();
  // Shows the portal of that name and hides every other; empty hides all.
  void SetPortal(std::string_view nameKey);
  void ShowPortal();
  // Back from the portal to the factory; nothing when no portal is shown.
  void HidePortal();

  FactoryView* CurrentView() const { return currentFactoryView; }
  const std::map<std::int32_t, std::unique_ptr<FactoryView>>& Views() const { return factoryViewDic; }
  bool InChange() const { return inChange; }
  // The portal instance of that name taken so far, or null.
  engine::Node* Portal(std::string_view nameKey) const;

 private:
  // The options' revision the tower's texts were last written for.
  std::uint64_t settingsRevision_ = 0;
  void OnHidePortal(const MsgArgs& args);
  void OnPreFactory(const MsgArgs& args);
  void OnShowPortal(const MsgArgs& args);
  void OnGoldChange(const MsgArgs& args);
  void OnWorldChange(const MsgArgs& args);
  void OnFloorUnlock(const MsgArgs& args);
  void OnNextFactory(const MsgArgs& args);
  void OnShowNewFloor(const MsgArgs& args);
  void OnFloorUpgrade(const MsgArgs& args);
  void OnUnlockAllView(const MsgArgs& args);
  void OnDiamondChange(const MsgArgs& args);
  void OnFloorEarnCoin(const MsgArgs& args);
  void OnFactoryChange(const MsgArgs& args);
  void OnSpeedBoostOpen(const MsgArgs& args);
  void OnRefreshFloorView(const MsgArgs& args);
  void OnFactoryCoinChange(const MsgArgs& args);
  void OnProductInfoChange(const MsgArgs& args);
  void OnUnlockFloorSuccess(const MsgArgs& args);
  void OnProductMoveComplete(const MsgArgs& args);
  void OnProductMoveStart(const MsgArgs& args);
  void OnFloorPrestigeUpgrade(const MsgArgs& args);
  void OnCheckUnlockTimeChange(const MsgArgs& args);
  void OnRefreshAllFloorGain(const MsgArgs& args);
  void OnTotalBoostMulChange(const MsgArgs& args);
  FloorView* CurrentFloorView(std::int32_t floorID) const;

  std::map<std::string, engine::WeakNode, std::less<>> portalDic;
  std::map<std::int32_t, std::unique_ptr<FactoryView>> factoryViewDic;
  FactoryView* currentFactoryView = nullptr;
  const FactoryInfo* lastFactoryInfo = nullptr;
  bool inChange = false;
  // With the scene, the switch buttons only send the messages handled here.
  MessageFactorySwitcher switcher_;
  Subscriptions subscriptions_;
};

}  // namespace game
