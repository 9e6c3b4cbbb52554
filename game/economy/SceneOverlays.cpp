#include "game/economy/SceneOverlays.h"

#include <cstdint>
#include <sstream>

#include "engine/base/SatMath.h"
#include "engine/scene/Effects.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Log.h"
#include "game/core/NetFormat.h"
#include "game/core/ToolMgr.h"
#include "game/core/Util.h"
#include "game/economy/Bonuses.h"
#include "game/economy/EconomyActions.h"
#include "game/economy/FactoryInfo.h"
#include "game/economy/FactoryMgr.h"
#include "game/economy/FloorInfo.h"
#include "game/economy/ResetFloorWindow.h"

namespace game {

namespace {

std::string Amount(double value) { return ToolMgr::ACNum(value, false, 3); }

void SetText(engine::ui::Text* text, std::string value) {
  if (text && text->Value() != value) text->SetText(std::move(value));
}

void SetShown(engine::Node* node, bool shown) {
  if (node && node->ActiveSelf() != shown) node->SetActive(shown);
}

void SetColor(engine::ui::Image* image, std::string_view hex) {
  if (!image) return;
  const Color c = ToolMgr::HexToColor(hex);
  image->SetColor({c.r, c.g, c.b, c.a});
}

template <class T>
T* Control(engine::Node* root, std::string_view path) {
  return Util::GetChildControl<T>(root, path);
}

// An unlock price: the first floor of the game costs nothing.
std::string UnlockCostText(const FloorInfo& floor) {
  const double cost = floor.GetUnlockCost();
  return cost <= 0.0 ? std::string("Free") : Amount(cost);
}

}  // namespace

void OverlayClick::Add(const engine::WeakNode& root, engine::Node* control, std::function<void()> onClick) {
  if (!root || !control) return;
  auto* button = control->GetComponent<engine::ui::Button>();
  if (!button) return;
  added_.push_back({engine::WeakNode(control), button->AddListener(std::move(onClick))});
}

void OverlayClick::Clear() {
  for (const Added& a : added_) {
    engine::Node* node = a.node.Get();
    if (auto* button = node ? node->GetComponent<engine::ui::Button>() : nullptr) button->RemoveListener(a.handle);
  }
  added_.clear();
}

// ---------------------------------------------------------------- FloorUI

FloorUI::FloorUI(engine::Node* root) : root_(root) {
  if (!root) return;
  level_ = Control<engine::ui::Text>(root, txtLevel);
  medal_ = Control<engine::Node>(root, imgMedal);
  income_ = Control<engine::ui::Text>(root, txtIncome);
  upgrade_ = Control<engine::Node>(root, btnUpgrade);
  upgradeImage_ = Control<engine::ui::Image>(root, btnUpgrade);
  shadow_ = Control<engine::ui::Image>(root, imgShadow);
  cost_ = Control<engine::ui::Text>(root, txtCost);
  coin_ = Control<engine::ParticleEffect>(root, psCoin);
  stars_ = Control<engine::Node>(root, startsTR);
  fillBg_ = Control<engine::Node>(root, fillBG);
  fill_ = Control<engine::ui::Image>(root, imgFill);
  reset_ = Control<engine::Node>(root, btnReset);
  payback_.Find(upgrade_);
  clicks_.Add(root_, upgrade_, [this] { OnUpgradeClick(); });
  clicks_.Add(root_, reset_, [this] { OnResetClick(); });
}

void FloorUI::SetData(FloorInfo* floor) {
  floor_ = floor;
  if (!floor_) {
    Log::Error("FloorInfo is null!");
    return;
  }
  // A spare view handed to another floor keeps nothing of the last one's.
  SetPayback({}, false);
  Refresh();
  SetShown(root_.Get(), true);
}

void FloorUI::ClearData() {
  floor_ = nullptr;
  SetShown(root_.Get(), false);
}

void FloorUI::Refresh() {
  if (!floor_ || !root_) return;
  const FloorInfo& floor = *floor_;
  RefreshIncome();
  SetText(level_, netfmt::Composite("Lv{0}", {std::to_string(floor.Level())}));
  SetText(cost_, floor.IsMax() ? std::string("Max") : Amount(floor.GetUpgradeCost()));
  const bool canUpgrade = floor.CanUpgrade();
  SetColor(upgradeImage_, canUpgrade ? COLOR_UNLOCK : COLOR_LOCK);
  SetColor(shadow_, canUpgrade ? COLOR_UNLOCK_SHADOW : COLOR_LOCK_SHADOW);
  SetStar(floor.GetShowStep());
  if (fill_) fill_->SetFillAmount(floor.GetStepProgress());
  const bool prestige = IsPrestigeMode(floor);
  SetShown(stars_, !prestige);
  SetShown(fillBg_, !prestige);
  SetShown(upgrade_, !prestige);
  SetShown(reset_, prestige);
  const std::int32_t medal = floor.PrestigeLv();
  SetShown(medal_, medal > 0);
  if (medal > 0) {
    auto* image = medal_ ? medal_->GetComponent<engine::ui::Image>() : nullptr;
    const std::string sprite = "ranking" + std::to_string(medal);
    if (image && image->Sprite() != sprite) Util::SetSprite(image, sprite, "UI", false);
  }
}

bool FloorUI::IsPrestigeMode(const FloorInfo& floor) {
  return floor.IsMax() && floor.PrestigeLv() < floor.GetFloorID();
}

void FloorUI::RefreshIncome() {
  if (!floor_ || !root_) return;
  SetText(income_, Amount(floor_->GetPerSecondIncome()) + "/s");
}

void FloorUI::SetStar(std::int32_t step) {
  if (!stars_) return;
  std::int32_t i = 0;
  for (const auto& star : stars_->Children()) SetShown(star.get(), ++i <= step);
}

bool FloorUI::OnUpgradeClick() {
  if (!floor_) return false;
  // A greyed button says nothing; a refusal for the price is the action's
  // toast; the level bought bursts coins from the button.
  if (!EconomyActions::OnUpgradeClick(floor_->RefFloor->FloorID)) return false;
  if (coin_ && root_) coin_->Play();
  Refresh();
  return true;
}

void FloorUI::OnResetClick() {
  ResetFloorWindow::Open(floor_);
}

void FloorUI::SetPayback(const std::string& text, bool best) {
  if (root_) payback_.Draw(text, best);
}

// ---------------------------------------------------------------- PaybackLine

void PaybackLine::Find(engine::Node* button) {
  text = Control<engine::ui::Text>(button, txtPayback);
  best = Control<engine::Node>(button, imgBest);
}

void PaybackLine::Draw(const std::string& value, bool isBest) const {
  SetText(text, value);
  SetShown(text ? text->GetNode() : nullptr, !value.empty());
  SetShown(best, isBest && !value.empty());
}

// ---------------------------------------------------------------- FactoryUI

FactoryUI::FactoryUI(engine::Node* root) : root_(root) {
  if (!root) return;
  auto panel = [root](std::string_view path, std::string_view button) {
    Panel p;
    p.node = Control<engine::Node>(root, path);
    if (!p.node) return p;
    p.button = Control<engine::Node>(p.node, button);
    p.cost = Control<engine::ui::Text>(p.button, "Text");
    p.label = Control<engine::ui::Text>(p.node, "TextEfficiency");
    p.payback.Find(p.button);
    return p;
  };
  lock_ = panel("Lock", "btnUpgrade");
  timeLock_ = Control<engine::Node>(root, "TimeLock");
  permit_ = panel("TimeLock/BuildingPermit", "btnUpgrade");
  pending_ = panel("TimeLock/BuildingPermitPending", "btnDiamond");
  time_ = Control<engine::ui::Text>(pending_.node, "TextTime");
  btnAD_ = Control<engine::Node>(pending_.node, "btnSkip");
  clicks_.Add(root_, lock_.button, [this] { Press(&EconomyActions::OnUnlockClick); });
  clicks_.Add(root_, permit_.button, [this] { Press(&EconomyActions::OnUnlockClick); });
  clicks_.Add(root_, btnAD_, [this] { Press(&EconomyActions::OnADClick); });
  clicks_.Add(root_, pending_.button, [this] { Press(&EconomyActions::OnSkipClick); });
}

void FactoryUI::Press(bool (*action)()) {
  if (action()) RefreshUI();
}

void FactoryUI::SetData(FactoryInfo* factory) {
  factory_ = factory;
  SetShown(root_.Get(), true);
  RefreshUI();
}

void FactoryUI::ClearData() {
  factory_ = nullptr;
  SetShown(root_.Get(), false);
}

FloorInfo* FactoryUI::Target() const {
  if (!factory_) {
    Log::Error("FactoryInfo is null!");
    return nullptr;
  }
  return factory_->GetLastFloor(false);
}

void FactoryUI::RefreshUI() {
  engine::Node* root = root_.Get();
  if (!root) return;
  FloorInfo* target = Target();
  SetShown(root, target != nullptr);
  if (!target) return;
  const float y = kSlotBase + kSlotHeight * static_cast<float>(target->GetFloorID() - 1);
  for (engine::Node* panel : {lock_.node, timeLock_}) {
    if (!panel) continue;
    if (auto* rect = panel->GetComponent<engine::ui::RectTransform>()) rect->SetAnchoredPosition({0.0f, y});
    const glm::vec3 p = panel->LocalPosition();
    panel->SetLocalPosition({p.x, p.y, kSlotDepth});
  }
  if (target->State == FloorState::WaitCutDown) {
    SetShown(lock_.node, false);
    SetShown(timeLock_, true);
    RefreshUnlock();
    return;
  }
  SetText(lock_.cost, UnlockCostText(*target));
  // A floor with a building timer offers the permit until the timer has run.
  const bool permit = target->TotalUnlockTime > 0.0f && target->State != FloorState::CompleteCutDown;
  if (!permit) SetText(lock_.label, std::string(LockStr));
  SetShown(lock_.node, !permit);
  SetShown(timeLock_, permit);
  if (permit) RefreshUnlock();
}

void FactoryUI::RefreshUnlock() {
  engine::Node* root = root_.Get();
  if (!root || !root->ActiveSelf()) return;
  FloorInfo* target = Target();
  if (!target) return;
  const bool waiting = target->State == FloorState::WaitCutDown;
  SetShown(permit_.node, !waiting);
  SetShown(pending_.node, waiting);
  // Each label is written with its own panel, so the one on screen always
  // says what the panel offers.
  if (waiting) {
    SetText(pending_.label, std::string(PermitPendStr));
    const double left = (1.0 - target->GetUnlockTimeProgress()) * target->TotalUnlockTime * 60.0;
    SetText(time_, CountdownText(left));
    SetText(pending_.cost, Amount(target->GetSkipUnlockTimeCost()));
  } else {
    SetText(permit_.label, std::string(PermitStr));
    SetText(permit_.cost, UnlockCostText(*target));
  }
}

std::string FactoryUI::CountdownText(double seconds) {
  // Whole seconds left; a fraction still to wait shows as the second it is in.
  const std::int64_t total = seconds > 0.0 ? engine::TruncateTo<std::int64_t>(seconds) : 0;
  const std::int64_t h = total / 3600, m = total / 60 % 60, s = total % 60;
  std::ostringstream out;
  out << h << ':' << (m < 10 ? "0" : "") << m << ':' << (s < 10 ? "0" : "") << s;
  return out.str();
}

void FactoryUI::SetPayback(const std::string& text, bool best) {
  if (!root_) return;
  lock_.payback.Draw(text, best);
  permit_.payback.Draw(text, best);
}

engine::Node* FactoryUI::CoinButton() const {
  for (const Panel* panel : {&lock_, &permit_}) {
    if (panel->button && panel->button->ActiveInHierarchy()) return panel->button;
  }
  return nullptr;
}

// ---------------------------------------------------------------- FactoryCollectUI

FactoryCollectUI::FactoryCollectUI(engine::Node* root) : root_(root) {
  earn_ = Control<engine::ui::Text>(root, "txtEarn");
  coin_ = Control<engine::ui::Text>(root, "txtCurCoin");
}

void FactoryCollectUI::SetData(FactoryInfo* factory) {
  factory_ = factory;
  RefreshCoin();
  RefreshIncome();
  SetShown(root_.Get(), true);
}

void FactoryCollectUI::ClearData() {
  factory_ = nullptr;
  SetShown(root_.Get(), false);
}

void FactoryCollectUI::RefreshCoin() {
  if (!factory_ || !root_) return;
  SetText(coin_, Amount(factory_->Coin()));
}

void FactoryCollectUI::RefreshIncome() {
  if (!factory_ || !root_) return;
  // The floors' income is kept at normal speed; the speed boost and the
  // boost multiplier both act on what the panel promises.
  const double speed = FactoryMgr::Instance().GetBoostSpeedMul();
  const double income = speed * factory_->FloorsPerSecondIncome * Bonuses::Instance().BoostMul();
  SetText(earn_, netfmt::Composite("{0}/s", {Amount(income)}));
}

}  // namespace game
