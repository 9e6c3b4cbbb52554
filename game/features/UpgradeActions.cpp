#include "game/features/UpgradeActions.h"

#include "game/core/ToolMgr.h"
#include "game/features/UpgradeInfo.h"
#include "game/features/UpgradeMgr.h"
#include "game/services/AdManager.h"
#include "game/ui/MsgTipWindow.h"

namespace game {

UpgradeInfo* UpgradeActions::ListedInfo(std::int32_t index) {
  UpgradeInfo* info = UpgradeMgr::Instance().GetInfo(index);
  if (!info) return nullptr;
  for (UpgradeInfo* listed : UpgradeMgr::Instance().GetTypeList(info->refUpgrade->UpgradeType)) {
    if (listed == info) return info;
  }
  return nullptr;
}

bool UpgradeActions::CanBuy(const UpgradeInfo& info) { return info.IsUnLock() && info.CanUpgrade(); }

bool UpgradeActions::Buy(UpgradeInfo& info) {
  if (!CanBuy(info)) return false;
  info.Upgrade(false);
  return true;
}

bool UpgradeActions::OnBuyClick(std::int32_t index) {
  UpgradeInfo* info = ListedInfo(index);
  return info && Buy(*info);
}

bool UpgradeActions::ShowAdButton(const UpgradeInfo& info) {
  return info.refUpgrade->UpgradeType == UpgradeType::Common && info.CanFreeUpgradeCount() > 0;
}

bool UpgradeActions::FreeUpgrade(const UpgradeInfo& info) {
  if (!ShowAdButton(info)) return false;
  AdManager& ads = AdManager::Instance();
  if (!ads.IsRewardADReady()) {
    MsgTipWindow::ShowTip(kNoAd);
    return false;
  }
  const std::int32_t index = info.refUpgrade->Index;
  ads.ShowRewardAD(kAdPlacement, [index] {
    // Looked up again when the video pays: a second press during the video
    // must not carry the upgrade past its top level.
    UpgradeInfo* paid = UpgradeMgr::Instance().GetInfo(index);
    if (paid && !paid->IsMax()) paid->Upgrade(true);
  });
  return true;
}

bool UpgradeActions::OnFreeClick(std::int32_t index) {
  const UpgradeInfo* info = ListedInfo(index);
  return info && FreeUpgrade(*info);
}

std::optional<UpgradeActions::RowState> UpgradeActions::Row(std::int32_t index) {
  const UpgradeInfo* info = UpgradeMgr::Instance().GetInfo(index);
  if (!info) return std::nullopt;
  // A row of another world is not on the screen: nothing to press.
  const bool listed = ListedInfo(index) != nullptr;
  return RowState{info->Lv(), info->GetCost(), listed && CanBuy(*info)};
}

std::string UpgradeActions::CostText(const UpgradeInfo& info) { return ToolMgr::ACNum(info.GetCost(), false, 3); }

}  // namespace game
