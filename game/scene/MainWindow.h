#pragma once
// The main screen over the factory for the whole run: the top panel, the
// bottom bar, the place of the flying bonus and the first-tap hint. The
// panels are plain objects on the window's children; they own no game state,
// only read the managers, follow the bus and open other windows.
//
// The gated buttons of both bars are evaluated as the window opens and again
// on every floor unlock until the factories first earn; from then on only
// the gates' own announcements (FeaturesRefresh) move them.
#include <memory>
#include <string_view>

#include "engine/scene/Node.h"
#include "game/core/Send.h"
#include "game/core/Types.h"
#include "game/scene/BottomPanelProxy.h"
#include "game/scene/TopPanelProxy.h"
#include "game/ui/WindowMgr.h"

namespace game {

class MainWindow : public BaseWindow {
 public:
  // The main screen itself: Escape never takes it away.
  bool TakesEscape() const override { return false; }
  static constexpr const char* kWindowName = "MainWindow";
  // Where the hint's fingertip sits from the point it shows.
  static constexpr Vec3 kClickOffset{-0.22f, -0.27f, 0.0f};
  // The gear that opens the settings.
  static constexpr std::string_view btnSetting = "Root/btnSetting";

  MainWindow() : BaseWindow(kWindowName) {}

  void InitCtrl() override;
  void OnPreOpen() override { ShowBtn(); }
  void InitMsg() override;
  void ClearMsg() override;
  void OnOpen() override;
  void OnClose() override;
  void Update(double dt) override;
  void OnSettingsChange() override { bottomPanelProxy_->RefreshFactoryCoin(); }

  void ShowBtn();
  // The first-tap hint over the world point `worldPos`.
  void ShowClick(Vec3 worldPos);
  void HideClick();

  // Set once the factories have any income; never goes back.
  bool isShowBtn = false;
  TopPanelProxy& Top() const { return *topPanelProxy_; }
  BottomPanelProxy& Bottom() const { return *bottomPanelProxy_; }
  // "Root/FlyReward": where the flying bonus is drawn.
  engine::Node* FlyReward() const { return flyReward_; }
  engine::Node* transClick = nullptr;

 private:
  void OnFloorUnlock(const MsgArgs& args);
  void OnFeatureRefresh(const MsgArgs& args);

  engine::Node* flyReward_ = nullptr;
  // On nothing until the template's controls are found: a window without a
  // template still runs the panels' models (the tip column listens, the
  // timer rows keep their state) with nothing on screen.
  std::unique_ptr<TopPanelProxy> topPanelProxy_ = std::make_unique<TopPanelProxy>(nullptr);
  std::unique_ptr<BottomPanelProxy> bottomPanelProxy_ = std::make_unique<BottomPanelProxy>(nullptr);
  Subscriptions subscriptions_;
};

}  // namespace game
