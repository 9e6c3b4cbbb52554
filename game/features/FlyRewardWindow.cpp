#include "game/features/FlyRewardWindow.h"

#include "game/core/Send.h"
#include "game/core/ToolMgr.h"
#include "game/economy/CurrencyMgr.h"
#include "game/services/AdManager.h"
#include "game/ui/MsgTipWindow.h"

namespace game {

void FlyRewardWindow::OpenWindow(FlyRewardType type, double reward) {
  WindowMgr& windows = WindowMgr::Instance();
  FlyRewardWindow& window = windows.GetWindow<FlyRewardWindow>();
  window.type = type;
  window.reward = reward;
  window.adPending_ = false;
  ++window.offer_;
  window.rewardTextShown = type == FlyRewardType::Coin;
  window.descShown = !window.rewardTextShown;
  window.collectShown = type == FlyRewardType::Coin;
  window.boostShown = type == FlyRewardType::Boost;
  window.autoCollectShown = type == FlyRewardType::AutoCollect;
  window.rewardText.clear();
  window.desc.clear();
  switch (type) {
    case FlyRewardType::Coin:
      window.title = "Free Cash";
      window.rewardText = ToolMgr::ACNum(reward, false, 3);
      window.icon = "coin_34";
      break;
    case FlyRewardType::Boost:
      window.title = "Boost";
      window.desc = "SPEED UP YOUR PRODUCTION FOR 5 MIN!";
      window.icon = "energy";
      break;
    case FlyRewardType::AutoCollect:
      window.title = "Auto Collect";
      window.desc = "AUTO COLLECT IN ALL FACTORIES FOR 10 MIN!";
      window.icon = "Bonus_5B";
      break;
  }
  windows.OpenWindow<FlyRewardWindow>();
}

bool FlyRewardWindow::OnRewardClick() {
  // One video per offer: a second press while it plays would pay twice.
  if (!HasOpen() || adPending_) return false;
  AdManager& ads = AdManager::Instance();
  if (!ads.IsRewardADReady()) {
    MsgTipWindow::ShowTip(kNoAd);
    return false;
  }
  adPending_ = true;
  // The offer is kept with the video: whatever the window shows by the time
  // it pays, the player gets what they watched it for.
  const FlyRewardType offered = type;
  const double amount = reward;
  const unsigned offer = offer_;
  ads.ShowRewardAD(
      kAdPlacement,
      [offered, amount, offer] {
        Grant(offered, amount);
        FlyRewardWindow& window = WindowMgr::Instance().GetWindow<FlyRewardWindow>();
        if (window.offer_ != offer) return;
        window.adPending_ = false;
        if (window.HasOpen()) WindowMgr::Instance().CloseWindow<FlyRewardWindow>();
      },
      [offer] {
        FlyRewardWindow& window = WindowMgr::Instance().GetWindow<FlyRewardWindow>();
        if (window.offer_ == offer) window.adPending_ = false;
      });
  return true;
}

void FlyRewardWindow::OnCloseClick() {
  if (!HasOpen()) return;
  WindowMgr::Instance().CloseWindow<FlyRewardWindow>();
}

void FlyRewardWindow::Grant(FlyRewardType type, double reward) {
  switch (type) {
    case FlyRewardType::Boost: Send::SendMsg(SendType::OpenBoost); break;
    case FlyRewardType::AutoCollect: Send::SendMsg(SendType::OpenAutoCollect); break;
    case FlyRewardType::Coin: CurrencyMgr::Instance().AddCoin(reward); break;
  }
}

}  // namespace game
