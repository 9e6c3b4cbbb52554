#pragma once
// The top of the main screen: the wheel and boost-multiplier buttons on the
// right, the new-floor button in the middle, and the left column with the
// running timers, the CEOs and the tips. It hides while the portal is shown.
#include "engine/scene/Node.h"
#include "game/core/Send.h"
#include "game/scene/CEOPanelProxy.h"
#include "game/scene/PanelControls.h"
#include "game/scene/TimePanelProxy.h"

namespace engine::ui {
class Text;
}

namespace game {

class TopPanelProxy {
 public:
  // `item` is "Root/Top" of the main window.
  explicit TopPanelProxy(engine::Node* item);
  TopPanelProxy(const TopPanelProxy&) = delete;
  TopPanelProxy& operator=(const TopPanelProxy&) = delete;

  void OnOpen();
  void OnClose();
  void CheckBtn();
  // Shown when the current factory's next floor can be bought, the camera
  // is well below the top and the portal is not on screen.
  void RefreshNewFloorTip();
  void RefreshBoost();

  engine::Node* ItemGO() const { return item_; }
  TimePanelProxy& TimePanel() { return timePanelProxy_; }
  CEOPanelProxy& CEOPanel() { return ceoPanelProxy_; }

  engine::Node* btnSpin = nullptr;
  engine::Node* btnNewFloor = nullptr;
  engine::Node* btnMultiple = nullptr;
  engine::ui::Text* txtMultiple = nullptr;

 private:
  void OnGoldChange(const MsgArgs& args);
  void OnFloorUnlock(const MsgArgs& args);
  void FactorChange(const MsgArgs& args);
  void OnShowTopPanel(const MsgArgs& args);
  void OnHideTopPanel(const MsgArgs& args);
  void OnUnlockAllView(const MsgArgs& args);
  void OnCameraClosetChange(const MsgArgs& args);
  void OnTotalBoostMulChange(const MsgArgs& args);

  engine::Node* item_;
  TimePanelProxy timePanelProxy_;
  CEOPanelProxy ceoPanelProxy_;
  ClickHandlers clicks_;
  Subscriptions subscriptions_;
};

}  // namespace game
