#include "game/economy/OfflineWindow.h"

#include <string>

#include "game/core/Send.h"
#include "game/core/ToolMgr.h"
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

void OfflineWindow::Close() { WindowMgr::Instance().CloseWindow<OfflineWindow>(); }

}  // namespace game
