#include "game/economy/EconomyActions.h"

#include <utility>

#include "game/core/Send.h"
#include "game/core/SettingsMgr.h"
#include "game/core/SoundMgr.h"
#include "game/economy/FactoryInfo.h"
#include "game/economy/FactoryMgr.h"
#include "game/economy/FactorySwitcher.h"
#include "game/economy/FloorInfo.h"
#include "game/services/AdManager.h"
#include "game/ui/MsgTipWindow.h"

namespace game {

namespace {
constexpr const char* kNoCash = "Not much cash";
constexpr const char* kNoDiamonds = "Not much diamonds";
constexpr const char* kNoAd = "Please wait, AD not ready";

// A floor of the factory on screen; the scene's floor controls are only
// reachable while a factory, not the portal, is shown.
FloorInfo* SceneFloor(std::int32_t floorId) {
  FactoryMgr& factories = FactoryMgr::Instance();
  if (factories.InPortal) return nullptr;
  FactoryInfo* factory = factories.GetCurrentFactory();
  return factory ? factory->GetFloorInfoFromID(floorId) : nullptr;
}

// A purchase on the lock overlay: a floor that opened rings the unlock,
// anything else bought there (a building permit, a skipped timer) the upgrade.
void PurchaseSound(const FloorInfo& floor) {
  SoundMgr::Instance().PlaySound(floor.State == FloorState::Unlock ? sounds::kUnlock : sounds::kUpgrade);
}
}  // namespace

FloorInfo* EconomyActions::GetLockTarget() {
  FactoryMgr& factories = FactoryMgr::Instance();
  if (factories.InPortal) return nullptr;
  FactoryInfo* factory = factories.GetCurrentFactory();
  return factory ? factory->GetLastFloor(false) : nullptr;
}

bool EconomyActions::OnUpgradeClick(std::int32_t floorId) {
  FloorInfo* floor = SceneFloor(floorId);
  // At the top level the button is greyed out (or replaced by the prestige
  // button); a greyed button ignores presses.
  if (!floor || !floor->CanUpgrade()) return false;
  if (!floor->TryUpgrade()) {
    MsgTipWindow::ShowTip(kNoCash);
    return false;
  }
  SettingsMgr::Instance().PlayVibrate(HapticTypes::LightImpact);
  SoundMgr::Instance().PlaySound(sounds::kUpgrade);
  return true;
}

bool EconomyActions::OnUnlockClick() {
  FloorInfo* floor = GetLockTarget();
  // While the timer runs the overlay offers only the two skips.
  if (!floor || floor->State == FloorState::WaitCutDown) return false;
  if (!floor->CanUnlock()) {
    MsgTipWindow::ShowTip(kNoCash);
    return false;
  }
  // Starting a building permit answers false from TryUnlock, but it is a
  // purchase all the same.
  const bool bought = floor->TryUnlock(false, false) || floor->State == FloorState::WaitCutDown;
  if (bought) PurchaseSound(*floor);
  return bought;
}

bool EconomyActions::OnADClick() {
  FloorInfo* floor = GetLockTarget();
  if (!floor || floor->State != FloorState::WaitCutDown) return false;
  AdManager& ads = AdManager::Instance();
  if (!ads.IsRewardADReady()) {
    MsgTipWindow::ShowTip(kNoAd);
    return false;
  }
  ads.ShowRewardAD("skip_unlock_time", [floor] { floor->TrySkipUnlockTime(UnLockType::AD); });
  return true;
}

bool EconomyActions::OnSkipClick() {
  FloorInfo* floor = GetLockTarget();
  if (!floor || floor->State != FloorState::WaitCutDown) return false;
  if (!floor->CanSkipUnlockTime()) {
    MsgTipWindow::ShowTip(kNoDiamonds);
    return false;
  }
  const bool skipped = floor->TrySkipUnlockTime(UnLockType::Diamond);
  if (skipped) PurchaseSound(*floor);
  return skipped;
}

bool EconomyActions::OnPrestigeClick(std::int32_t floorId, std::function<void()> done) {
  FloorInfo* floor = SceneFloor(floorId);
  if (!floor || !floor->IsMax() || floor->IsPrestigeMax()) return false;
  AdManager& ads = AdManager::Instance();
  if (!ads.IsRewardADReady()) {
    MsgTipWindow::ShowTip(kNoAd);
    return false;
  }
  ads.ShowRewardAD("Prestige", [floor, done = std::move(done)] {
    // Asked again: a second confirm while the first video played must not
    // take the floor past its prestige limit.
    if (floor->IsMax() && !floor->IsPrestigeMax()) floor->PrestigeUpgrade();
    if (done) done();
  });
  return true;
}

bool EconomyActions::OnCollectClick() {
  Send::SendMsg(SendType::FactoryCoinCollect);
  FactoryInfo* factory = FactoryMgr::Instance().GetCurrentFactory();
  if (!factory) return false;
  const bool collected = factory->Coin() > 0.0;
  if (collected) {
    factory->CollectCoin();
    SoundMgr::Instance().PlaySound(sounds::kCollect);
  }
  Send::SendMsg(SendType::FactoryCoinChange, MakeArgs(factory->FactoryID));
  return collected;
}

bool EconomyActions::LeavePortal() { return FactorySwitch::Instance().Current().LeavePortal(); }

bool EconomyActions::SwitchFactory(bool isNext) { return FactorySwitch::Instance().Current().SwitchFactory(isNext); }

bool EconomyActions::OnPreClick() {
  if (!FactoryMgr::Instance().IsShowPreWorld()) return false;
  Send::SendMsg(SendType::ShowTopPanel);
  return SwitchFactory(false);
}

bool EconomyActions::OnNextClick() {
  if (!FactoryMgr::Instance().IsShowNextWorld()) return false;
  return SwitchFactory(true);
}

bool EconomyActions::OnPortalClick() {
  if (!FactoryMgr::Instance().IShowPortalworld()) return false;
  FactorySwitch::Instance().Current().ShowPortal();
  Send::SendMsg(SendType::HideTopPanel);
  return true;
}

bool EconomyActions::OnEnterNextWorldClick() {
  FactoryMgr& factories = FactoryMgr::Instance();
  const std::int32_t points = factories.GetPointCount();
  if (points <= 0 || factories.CurWorldID() >= factories.maxWorldID) return false;
  for (std::int32_t i = 0; i < points; ++i) {
    if (!factories.IsFactoryInfoComplete(i)) return false;
  }
  LeavePortal();
  factories.EnterNextWorld();
  return true;
}

}  // namespace game
