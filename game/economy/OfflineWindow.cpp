#include "game/economy/OfflineWindow.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRoot.h"

#include "game/core/Send.h"
#include "game/core/ToolMgr.h"
#include "game/core/Util.h"
#include "game/economy/CurrencyMgr.h"
#include "game/economy/EconomyEnums.h"
#include "game/economy/FactoryMgr.h"
#include "game/services/AdManager.h"
#include "game/ui/MsgTipWindow.h"

namespace game {

void OfflineWindow::OpenWindow(std::int64_t t) {
  WindowMgr& windows = WindowMgr::Instance();
  OfflineWindow& window = windows.GetWindow<OfflineWindow>();
  // The full income of every factory: no offline share and no boosts.
  window.reward = FactoryMgr::Instance().FactorysPerSecondIncome * static_cast<double>(t);
  if (window.reward <= 0.0) return;
  window.rewardText_ = ToolMgr::ACNum(window.reward, false, 3);
  window.priceText_ = std::to_string(window.diamondCost);
  if (window.rewardLabel_) window.rewardLabel_->SetText(window.rewardText_);
  if (window.priceLabel_) window.priceLabel_->SetText(window.priceText_);
  windows.OpenWindow<OfflineWindow>();
}

void OfflineWindow::OnCloseClick() {
  if (!HasOpen()) return;
  Collect(1);
  Close();
}

void OfflineWindow::OnADClick() {
  if (!HasOpen()) return;
  AdManager& ads = AdManager::Instance();
  if (!ads.IsRewardADReady()) {
    MsgTipWindow::ShowTip("Please wait, AD not ready");
    return;
  }
  ads.ShowRewardAD("Offline", [] {
    // The video ends a moment later. Look the window up again, and pay only
    // if it is still waiting for this answer: a window closed meanwhile has
    // paid its reward already.
    OfflineWindow& window = WindowMgr::Instance().GetWindow<OfflineWindow>();
    if (!window.HasOpen()) return;
    window.Collect(2);
    window.Close();
  });
}

void OfflineWindow::OnDiamondClick() {
  if (!HasOpen()) return;
  CurrencyMgr& wallet = CurrencyMgr::Instance();
  if (wallet.Diamond() < diamondCost) {
    MsgTipWindow::ShowTip("Not much diamonds");
    return;
  }
  wallet.AddDiamond(-static_cast<double>(diamondCost));
  Collect(3);
  Close();
}

void OfflineWindow::Collect(std::int32_t mul) {
  CurrencyMgr::Instance().AddCoin(reward * mul);
  Send::SendMsg(SendType::ShowFlyCoin, MakeArgs(CurrencyType::Cash, WorldPosition(), kFlyCoinCount));
}

Vec3 OfflineWindow::WorldPosition() const {
  engine::Node* root = Root();
  engine::Node* panel = root ? root->Find(bg) : nullptr;
  if (!panel) return {};
  // The panel's place follows the screen's size, which may have changed
  // since the window was last laid out.
  engine::ui::LayOut(*root);
  const glm::vec3 p = panel->Position();
  return {p.x, p.y, p.z};
}

void OfflineWindow::InitCtrl() {
  const engine::Node* root = Root();
  if (!root) return;
  rewardLabel_ = Util::GetChildControl<engine::ui::Text>(root, txtReward);
  priceLabel_ = Util::GetChildControl<engine::ui::Text>(root, txtPrice);
  // The window and its buttons live as long as the game: wired once.
  if (auto* b = Util::GetChildControl<engine::ui::Button>(root, btnClose)) b->AddListener([this] { OnCloseClick(); });
  if (auto* b = Util::GetChildControl<engine::ui::Button>(root, btnAD)) b->AddListener([this] { OnADClick(); });
  if (auto* b = Util::GetChildControl<engine::ui::Button>(root, btnDiamond)) {
    b->AddListener([this] { OnDiamondClick(); });
  }
}

void OfflineWindow::Close() { WindowMgr::Instance().CloseWindow<OfflineWindow>(); }

}  // namespace game
