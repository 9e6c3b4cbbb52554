#pragma once
// The bottom bar of the main screen: shop, missions, collect, upgrades and
// achievements, with the factory switch buttons above it. The mission and
// achievement buttons carry a badge with the count ready to collect; the
// collect button shows the current factory's uncollected coins.
#include "engine/scene/Node.h"
#include "game/core/Send.h"
#include "game/scene/PanelControls.h"

namespace engine {
class ParticleEffect;
}
namespace engine::ui {
class Text;
}

namespace game {

class BottomPanelProxy {
 public:
  // `item` is "Root/Bottom" of the main window.
  explicit BottomPanelProxy(engine::Node* item);
  BottomPanelProxy(const BottomPanelProxy&) = delete;
  BottomPanelProxy& operator=(const BottomPanelProxy&) = delete;

  void OnOpen();
  void OnClose();
  void CheckBtn();
  void Refresh();
  void RefreshMissionTip();
  void RefreshFactoryCoin();
  void RefreshWorldBtn();
  void RefreshAchievement();
  // The collect button: the action, and the burst when coins moved (true).
  bool OnBtnCollectClick();

  engine::Node* ItemGO() const { return item_; }

  engine::Node* btnShop = nullptr;
  engine::Node* btnMission = nullptr;
  engine::Node* btnCollect = nullptr;
  engine::Node* btnUpgrade = nullptr;
  engine::Node* btnAchievement = nullptr;
  engine::Node* changeFactoryBtn = nullptr;
  engine::Node* btnNext = nullptr;
  engine::Node* btnPre = nullptr;
  engine::Node* btnNextPortal = nullptr;
  engine::ui::Text* txtCoin = nullptr;
  engine::ParticleEffect* psCoin = nullptr;
  engine::Node* missionTipTR = nullptr;
  engine::ui::Text* txtMissionTip = nullptr;
  engine::Node* achTipTR = nullptr;
  engine::ui::Text* txtAchTip = nullptr;

 private:
  void OnWorldChange(const MsgArgs& args);
  void OnMissionTip(const MsgArgs& args);
  void OnFloorUnlock(const MsgArgs& args);
  void OnFactorChange(const MsgArgs& args);
  void OnUnlockAllView(const MsgArgs& args);
  void OnFactoryCoinChange(const MsgArgs& args);
  void OnAchievementCanComplete(const MsgArgs& args);
  void OnAchievementProfitChange(const MsgArgs& args);

  engine::Node* item_;
  ClickHandlers clicks_;
  Subscriptions subscriptions_;
  DeferredRefresh coin_{[this] { RefreshFactoryCoin(); }};
};

}  // namespace game
