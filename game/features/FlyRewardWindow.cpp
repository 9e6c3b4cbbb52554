#include "game/features/FlyRewardWindow.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Send.h"
#include "game/core/ToolMgr.h"
#include "game/core/Util.h"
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
  window.Refresh();
  windows.OpenWindow<FlyRewardWindow>();
}

void FlyRewardWindow::Refresh() {
  if (titleLabel_) titleLabel_->SetText(title);
  if (rewardLabel_) {
    rewardLabel_->SetText(rewardText);
    rewardLabel_->GetNode()->SetActive(rewardTextShown);
  }
  if (descLabel_) {
    descLabel_->SetText(desc);
    descLabel_->GetNode()->SetActive(descShown);
  }
  if (iconImage_ && iconImage_->Sprite() != icon) Util::SetSprite(iconImage_, icon, "UI", false);
  if (collectButton_) collectButton_->SetActive(collectShown);
  if (boostButton_) boostButton_->SetActive(boostShown);
  if (autoCollectButton_) autoCollectButton_->SetActive(autoCollectShown);
}

void FlyRewardWindow::InitCtrl() {
  const engine::Node* root = Root();
  if (!root) return;
  titleLabel_ = Util::GetChildControl<engine::ui::Text>(root, txtTitle);
  rewardLabel_ = Util::GetChildControl<engine::ui::Text>(root, txtReward);
  descLabel_ = Util::GetChildControl<engine::ui::Text>(root, txtDesc);
  iconImage_ = Util::GetChildControl<engine::ui::Image>(root, imgIcon);
  collectButton_ = Util::GetChildControl<engine::Node>(root, btnCollect);
  boostButton_ = Util::GetChildControl<engine::Node>(root, btnBoost);
  autoCollectButton_ = Util::GetChildControl<engine::Node>(root, btnAutoCollect);
  // One button per kind, only the offer's shown; each earns the same offer.
  // The window and its buttons live as long as the game: wired once.
  for (std::string_view path : {btnCollect, btnBoost, btnAutoCollect}) {
    if (auto* b = Util::GetChildControl<engine::ui::Button>(root, path)) b->AddListener([this] { OnRewardClick(); });
  }
  if (auto* b = Util::GetChildControl<engine::ui::Button>(root, btnClose)) b->AddListener([this] { OnCloseClick(); });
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
