/*
 * Owns the top and bottom bars and passes window events on to them. InitCtrl builds both bars, and
 * it must come before OnOpen, OnClose, Update and the messages, which use them without a null
 * check. Floor unlocks and feature changes arrive as broadcasts and make the bars check their
 * buttons again.
 */
#include "game/scene/MainWindow.h"

#include "engine/ui/Button.h"
#include "game/core/Game.h"
#include "game/core/ToolMgr.h"
#include "game/core/Util.h"
#include "game/economy/FactoryMgr.h"
#include "game/features/FlyRewardProxy.h"
#include "game/features/SettingWindow.h"

namespace game {

// The flying bonus itself is attached, stepped and detached by the boost
// manager for the whole run; this window only lends it the place it is drawn.
void MainWindow::InitCtrl() {
  engine::Node* root = Root();
  flyReward_ = root->Find("Root/FlyReward");
  FlyRewardProxy::Instance().SetPlace(flyReward_);
  topPanelProxy_ = std::make_unique<TopPanelProxy>(root->Find("Root/Top"));
  bottomPanelProxy_ = std::make_unique<BottomPanelProxy>(root->Find("Root/Bottom"));
  transClick = root->Find("Root/Click");
  // The gear lives as long as the window: wired once.
  if (auto* gear = Util::GetChildControl<engine::ui::Button>(root, btnSetting)) {
    gear->AddListener([] { WindowMgr::Instance().OpenWindow<SettingWindow>(); });
  }
}

void MainWindow::InitMsg() {
  subscriptions_.Add(SendType::FloorUnlock, BroadcastCallBack::Of(this, &MainWindow::OnFloorUnlock));
  subscriptions_.Add(SendType::FeaturesRefresh, BroadcastCallBack::Of(this, &MainWindow::OnFeatureRefresh));
}

void MainWindow::ClearMsg() { subscriptions_.Clear(); }

void MainWindow::OnOpen() {
  topPanelProxy_->OnOpen();
  bottomPanelProxy_->OnOpen();
}

void MainWindow::OnClose() {
  topPanelProxy_->OnClose();
  bottomPanelProxy_->OnClose();
  BaseWindow::OnClose();
}

void MainWindow::Update(double dt) {
  topPanelProxy_->TimePanel().Update(dt);
}

// A latch: each unlock rechecks the buttons until the factory has income. The unlock that first
// finds income still runs both checks, and later ones return at once. Feature refreshes bypass the
// latch.
void MainWindow::ShowBtn() {
  if (isShowBtn) return;
  isShowBtn = FactoryMgr::Instance().HasIncome();
  topPanelProxy_->CheckBtn();
  bottomPanelProxy_->CheckBtn();
}

void MainWindow::OnFloorUnlock(const MsgArgs&) { ShowBtn(); }

void MainWindow::OnFeatureRefresh(const MsgArgs&) {
  bottomPanelProxy_->CheckBtn();
  topPanelProxy_->CheckBtn();
}

void MainWindow::ShowClick(Vec3 worldPos) {
  engine::Node* root = Root();
  if (!root || !transClick) return;
  const Vec3 at{worldPos.x + kClickOffset.x, worldPos.y + kClickOffset.y, worldPos.z + kClickOffset.z};
  const Vec3 ui = ToolMgr::WorldPosToUI(at, Game::Current().MainCamera());
  // The converted point is in the root's own units, so the root's transform turns it into the
  // world position the node is set to.
  transClick->SetPosition(root->TransformPoint({ui.x, ui.y, ui.z}));
  transClick->SetActive(true);
}

void MainWindow::HideClick() { SetShown(transClick, false); }

}  // namespace game
