#include "game/features/BoostActions.h"

#include "game/core/ToolMgr.h"
#include "game/data/Enums.h"
#include "game/economy/CurrencyMgr.h"
#include "game/economy/FactoryMgr.h"
#include "game/features/BoostMgr.h"
#include "game/features/FlyRewardProxy.h"
#include "game/features/FlyRewardWindow.h"
#include "game/ui/MsgTipWindow.h"
#include "game/ui/WindowMgr.h"

namespace game {

double BoostActions::TimeWarpAmount(std::int64_t seconds) {
  return FactoryMgr::Instance().FactorysPerSecondIncome * static_cast<double>(seconds);
}

double BoostActions::OnTimeWarp(std::int64_t seconds) {
  const double amount = TimeWarpAmount(seconds);
  CurrencyMgr::Instance().AddCoin(amount);
  MsgTipWindow::ShowTip("Get {0} Cash!", {ToolMgr::ACNum(amount, false, 3)});
  return amount;
}

bool BoostActions::OnBoostOffer(std::int32_t index, std::string_view desc) {
  // A toast for a boost nobody got would be a lie.
  if (!BoostMgr::Instance().AddBoost(index, true, true)) return false;
  MsgTipWindow::ShowTip("Get {0} Boost!", {desc});
  return true;
}

bool BoostActions::OnFlyClick() { return FlyRewardProxy::Instance().OnClick(); }

bool BoostActions::OnFlyRewardClick() {
  return WindowMgr::Instance().GetWindow<FlyRewardWindow>().OnRewardClick();
}

bool BoostActions::OnFlyCloseClick() {
  FlyRewardWindow& window = WindowMgr::Instance().GetWindow<FlyRewardWindow>();
  if (!window.HasOpen()) return false;
  window.OnCloseClick();
  return true;
}

std::string BoostActions::FlyOut() {
  const FlyRewardProxy& fly = FlyRewardProxy::Instance();
  if (!fly.IsShown()) return "none";
  return std::string(EnumName(fly.Type()));
}

std::optional<std::int64_t> BoostActions::BoostLeft(std::string_view kindName) {
  // Exact names only: these are the save-key names of the kinds.
  for (const auto& [type, name] : EnumNames<BoostType>::values) {
    if (name != kindName) continue;
    const BoostTimer* timer = BoostMgr::Instance().GetTimer(type);
    return timer ? timer->SecondsLeft() : 0;
  }
  return std::nullopt;
}

}  // namespace game
