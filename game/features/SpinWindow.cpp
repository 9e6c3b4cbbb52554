#include "game/features/SpinWindow.h"

#include <cmath>
#include <string>

#include "engine/res/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRoot.h"
#include "game/core/CoDelegator.h"
#include "game/core/Game.h"
#include "game/core/LocalAssetMgr.h"
#include "game/core/Log.h"
#include "game/core/NetFormat.h"
#include "game/core/Send.h"
#include "game/core/ToolMgr.h"
#include "game/core/Util.h"
#include "game/economy/EconomyEnums.h"
#include "game/features/SpinMgr.h"
#include "game/services/AdManager.h"
#include "game/ui/MsgTipWindow.h"

namespace game {

namespace {

float Normalized(float degrees) {
  const float r = std::fmod(degrees, 360.0f);
  return r < 0.0f ? r + 360.0f : r;
}

// Fast at first, settling gently onto the slot.
float EaseOut(float t) {
  const float u = 1.0f - t;
  return 1.0f - u * u * u;
}

}  // namespace

void SpinWindow::InitCtrl() {
  const engine::Node* root = Root();
  if (!root) return;
  wheel_ = engine::WeakNode(root->Find(imgWheel));
  slotParent_ = engine::WeakNode(root->Find(slotParent));
  slotTemplate_ = LocalAssetMgr::Instance().Load_UIPrefab(kSlotTemplate);
  // The window and its buttons live as long as the game: wired once.
  if (auto* b = Util::GetChildControl<engine::ui::Button>(root, btnSpin)) b->AddListener([this] { OnSpinClick(); });
  if (auto* b = Util::GetChildControl<engine::ui::Button>(root, btnClose)) {
    b->AddListener([] { WindowMgr::Instance().CloseWindow<SpinWindow>(); });
  }
}

void SpinWindow::OnPreOpen() {
  Layout();
  ShowWheelAngle();
}

void SpinWindow::BindSlots() {
  engine::Node* parent = slotParent_.Get();
  if (!parent || !slotTemplate_) return;
  for (SpinSlotView& slot : slots) {
    engine::Node* item = slot.item.Get();
    if (!item && slot.shown) {
      item = slotTemplate_->Instantiate(*parent);
      if (!item) return;
      slot.item = engine::WeakNode(item);
    }
    if (!item) continue;
    if (item->ActiveSelf() != slot.shown) item->SetActive(slot.shown);
    if (!slot.shown) continue;
    item->SetLocalEulerAngles({0.0f, 0.0f, slot.angle});
    // A prize slot has no icon of its own: it keeps the template's look.
    if (slot.icon.empty()) continue;
    auto* image = Util::GetChildControl<engine::ui::Image>(item, imgIcon);
    if (image && image->Sprite() != slot.icon) Util::SetSprite(image, slot.icon, "UI", false);
    if (auto* text = Util::GetChildControl<engine::ui::Text>(item, txtCount); text && text->Value() != slot.text) {
      text->SetText(slot.text);
    }
  }
}

void SpinWindow::ShowWheelAngle() {
  if (engine::Node* wheel = wheel_.Get()) wheel->SetLocalEulerAngles({0.0f, 0.0f, wheelAngle});
}

Vec3 SpinWindow::WheelPosition() const {
  engine::Node* wheel = wheel_.Get();
  if (!wheel) return position;
  if (engine::Node* root = Root()) engine::ui::LayOut(*root);
  const glm::vec3 p = wheel->Position();
  return {p.x, p.y, p.z};
}

float SpinWindow::SlotAngle(std::size_t i, std::size_t n) {
  return -360.0f / static_cast<float>(n) * static_cast<float>(i);
}

float SpinWindow::TargetAngle(std::int32_t index) {
  const std::vector<SpinInfo>& infos = SpinMgr::Instance().infoList;
  for (std::size_t i = 0; i < infos.size(); ++i) {
    if (infos[i].refSpin->Index == index) return -SlotAngle(i, infos.size());
  }
  return 0.0f;
}

void SpinWindow::Layout() {
  const std::vector<SpinInfo>& infos = SpinMgr::Instance().infoList;
  if (slots.size() < infos.size()) slots.resize(infos.size());
  for (std::size_t i = 0; i < slots.size(); ++i) {
    SpinSlotView& slot = slots[i];
    slot.shown = i < infos.size();
    if (!slot.shown) continue;
    slot.info = &infos[i];
    slot.angle = SlotAngle(i, infos.size());
    switch (slot.info->refSpin->RewardType) {
      case RewardType::Diamond:
        slot.icon = "diamond_11";
        slot.text = netfmt::General(slot.info->GetRewardValue());
        break;
      case RewardType::Coin:
        slot.icon = "coin_02";
        slot.text = ToolMgr::ACNum(slot.info->GetRewardValue(), false, 3);
        break;
      case RewardType::Item: break;
    }
  }
  BindSlots();
}

SpinWindow::ClickResult SpinWindow::OnSpinClick() {
  AdManager& ads = AdManager::Instance();
  if (!ads.IsRewardADReady()) {
    MsgTipWindow::ShowTip("Please wait, AD not ready");
    return ClickResult::AdNotReady;
  }
  // The window object lives for the whole run, so the reward may find it
  // again whenever the video ends.
  ads.ShowRewardAD("Spin", [] { WindowMgr::Instance().GetWindow<SpinWindow>().StartSpin(); });
  return ClickResult::AdShown;
}

void SpinWindow::StartSpin() {
  if (turning_) {
    ++queuedSpins_;
    return;
  }
  const std::int32_t index = SpinMgr::Instance().GetSpinIndex();
  lastIndex_ = index;
  Log::Info("Get Spin: " + std::to_string(index));
  const float from = Normalized(wheelAngle);
  const float by = (TargetAngle(index) - from) + kExtraTurnDegrees;
  turning_ = true;
  CoDelegator::Instance().Coroutine(Turn(from, by, index), "SpinWindow.Turn");
}

engine::Routine SpinWindow::Turn(float from, float by, std::int32_t index) {
  engine::Clock& clock = Game::Current().Clock();
  const double start = clock.RealTime();
  for (;;) {
    co_await engine::NextFrame{};
    const float t = static_cast<float>((clock.RealTime() - start) / kTurnSeconds);
    if (t >= 1.0f) break;
    wheelAngle = from + by * EaseOut(t);
    ShowWheelAngle();
  }
  wheelAngle = Normalized(from + by);
  ShowWheelAngle();
  OnTurnEnd(index);
}

void SpinWindow::OnTurnEnd(std::int32_t index) {
  turning_ = false;
  if (const SpinInfo* slot = SpinMgr::Instance().GetSpinInfo(index)) {
    slot->GetReward();
    if (slot->refSpin->RewardType == RewardType::Diamond) {
      const auto count = static_cast<std::int32_t>(slot->GetRewardValue());
      Send::SendMsg(SendType::ShowFlyCoin, MakeArgs(CurrencyType::Diamond, WheelPosition(), count));
    } else {
      Send::SendMsg(SendType::ShowFlyCoin, MakeArgs(CurrencyType::Cash, WheelPosition(), kFlyCoinCount));
    }
  }
  if (queuedSpins_ > 0) {
    --queuedSpins_;
    StartSpin();
  }
}

}  // namespace game
