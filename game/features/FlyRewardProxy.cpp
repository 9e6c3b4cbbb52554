#include "game/features/FlyRewardProxy.h"

#include <vector>

#include "game/core/Game.h"
#include "game/core/ToolMgr.h"
#include "game/economy/FactoryMgr.h"
#include "game/features/FlyRewardWindow.h"

namespace game {

void FlyRewardProxy::Attach() {
  shown_ = false;
  shownTime_ = 0.0f;
  Send::RegisterMsg(SendType::ShowFlyReward, BroadcastCallBack::Of(this, &FlyRewardProxy::OnShowFlyReward));
}

void FlyRewardProxy::Detach() {
  Send::UnregisterMsg(SendType::ShowFlyReward, BroadcastCallBack::Of(this, &FlyRewardProxy::OnShowFlyReward));
  shown_ = false;
}

void FlyRewardProxy::OnShowFlyReward(const MsgArgs&) {
  const FactoryMgr& factories = FactoryMgr::Instance();
  const double income = factories.FactorysPerSecondIncome;
  if (!(income > 0.0)) {
    // Nothing worth offering yet. Handing the turn straight back keeps the
    // cadence going; otherwise no bonus would come again this session.
    Hide();
    return;
  }
  // A bonus already running is not offered again.
  std::vector<FlyRewardType> candidates{FlyRewardType::Coin};
  if (!factories.BoostOpen) candidates.push_back(FlyRewardType::Boost);
  if (!factories.AutoCollect) candidates.push_back(FlyRewardType::AutoCollect);
  type_ = candidates[static_cast<std::size_t>(ToolMgr::Range(0, static_cast<int>(candidates.size())))];
  reward_ = type_ == FlyRewardType::Coin ? income * kCoinSeconds : 0.0;
  fromRight_ = ToolMgr::Range(0, 2) == 1;
  shownTime_ = 0.0f;
  shown_ = true;
}

void FlyRewardProxy::Update() {
  if (!shown_) return;
  shownTime_ += static_cast<float>(Game::Current().Clock().DeltaTime());
  if (shownTime_ >= REWARD_DISAPPEAR_TIME) Hide();
}

bool FlyRewardProxy::OnClick() {
  if (!shown_) return false;
  const FlyRewardType type = type_;
  const double reward = reward_;
  Hide();
  FlyRewardWindow::OpenWindow(type, reward);
  return true;
}

std::string_view FlyRewardProxy::ModelName() const {
  switch (type_) {
    case FlyRewardType::Coin: return "Bonus_3";
    case FlyRewardType::Boost: return "Bonus_2";
    case FlyRewardType::AutoCollect: return "Bonus_1";
  }
  return {};
}

void FlyRewardProxy::Hide() {
  shown_ = false;
  shownTime_ = 0.0f;
  Send::SendMsg(SendType::HideFlyReward);
}

}  // namespace game
