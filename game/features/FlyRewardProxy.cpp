#include "game/features/FlyRewardProxy.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/res/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Game.h"
#include "game/core/LocalAssetMgr.h"
#include "game/core/Util.h"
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
  SyncElement();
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
  SyncElement();
}

void FlyRewardProxy::Update() {
  if (!shown_) return;
  shownTime_ += static_cast<float>(Game::Current().Clock().DeltaTime());
  if (shownTime_ >= REWARD_DISAPPEAR_TIME) {
    Hide();
    return;
  }
  SyncElement();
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
  SyncElement();
  Send::SendMsg(SendType::HideFlyReward);
}

void FlyRewardProxy::SetPlace(engine::Node* place) {
  if (engine::Node* old = element_.Get(); old && old->Parent() == place) return;
  element_ = engine::WeakNode();
  if (!place) return;
  auto from = LocalAssetMgr::Instance().Load_UIPrefab("FlyReward");
  if (!from) return;  // the loader has logged it
  engine::Node* element = from->Instantiate(*place);
  if (!element) return;
  element->SetName(kElementName);
  if (auto* button = element->GetComponent<engine::ui::Button>()) button->AddListener([this] { OnClick(); });
  element_ = engine::WeakNode(element);
  SyncElement();
}

glm::vec2 FlyRewardProxy::FlightPosition(float t, bool fromRight, glm::vec2 area) {
  const float side = fromRight ? 1.0f : -1.0f;
  const float outside = area.x * 0.5f + 120.0f;  // clear of the screen's edge, balloon and all
  const float wide = area.x * 0.25f;
  const float bob = 40.0f * std::sin(t * std::numbers::pi_v<float> * 0.5f);
  const float height = area.y * 0.12f + bob;
  // In from its side to a quarter of the way in, to and fro across the
  // middle, then out past the other side.
  const float aboutTime = REWARD_DISAPPEAR_TIME - kFlyInTime - kFlyOutTime;
  if (t < kFlyInTime) {
    const float k = t / kFlyInTime;
    return {side * (outside + (wide - outside) * k), height};
  }
  if (t < kFlyInTime + aboutTime) {
    const float phase = (t - kFlyInTime) / aboutTime;
    // Three crossings: it ends on the side it did not come from.
    return {side * wide * std::cos(phase * 3.0f * std::numbers::pi_v<float>), height};
  }
  const float k = std::min(1.0f, (t - kFlyInTime - aboutTime) / kFlyOutTime);
  return {-side * (wide + (outside - wide) * k), height};
}

void FlyRewardProxy::SyncElement() {
  engine::Node* element = element_.Get();
  if (!element) return;
  element->SetActive(shown_);
  if (!shown_) return;
  if (auto* image = element->GetComponent<engine::ui::Image>(); image && image->Sprite() != ModelName()) {
    Util::SetSprite(image, ModelName(), "UI", false);
  }
  auto* rect = element->GetComponent<engine::ui::RectTransform>();
  const auto* area = element->Parent() ? element->Parent()->GetComponent<engine::ui::RectTransform>() : nullptr;
  if (rect && area) rect->SetAnchoredPosition(FlightPosition(shownTime_, fromRight_, area->Size()));
}

}  // namespace game
