#include "game/scene/PaybackLabels.h"

#include <algorithm>

#include "engine/scene/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Game.h"
#include "game/core/SettingsMgr.h"
#include "game/economy/FactoryInfo.h"
#include "game/economy/FloorInfo.h"
#include "game/scene/FactoryView.h"
#include "game/scene/FactoryViewMgr.h"

namespace game {

namespace {

// The lock overlay's place in the list of buttons on screen.
constexpr std::int32_t kLockButton = 0;

// Whether the middle of `button` is on screen through the main camera.
bool OnScreen(const engine::Node* button) {
  if (!button || !button->ActiveInHierarchy()) return false;
  const auto* rect = button->GetComponent<engine::ui::RectTransform>();
  if (!rect) return false;
  glm::vec3 middle(0.0f);
  for (const glm::vec3& corner : rect->WorldCorners()) middle += corner / 4.0f;
  Game& game = Game::Current();
  const engine::Camera& camera = game.MainCamera();
  if (!camera.Enabled()) return false;
  const glm::vec3 p = camera.WorldToScreenPoint(middle);
  const ScreenSize screen = game.Screen();
  return p.z > 0.0f && p.x >= 0.0f && p.y >= 0.0f && p.x <= static_cast<float>(screen.width) &&
         p.y <= static_cast<float>(screen.height);
}

}  // namespace

void PaybackLabels::Init() {
  subscriptions_.Clear();
  for (SendType type : PaybackAdvice::kRefreshOn) {
    subscriptions_.Add(type, BroadcastCallBack::Of(this, &PaybackLabels::OnChange));
  }
  pacer_.MarkDirty();
}

void PaybackLabels::Clear() { subscriptions_.Clear(); }

void PaybackLabels::OnChange(const MsgArgs&) { pacer_.MarkDirty(); }

void PaybackLabels::Update(double dt) {
  sinceLook_ += dt;
  if (sinceLook_ >= PaybackPacer::kInterval) {
    sinceLook_ = 0.0;
    FactoryView* view = FactoryViewMgr::Instance().CurrentView();
    if (view && OnScreen(*view) != onScreen_) pacer_.MarkDirty();
  }
  if (pacer_.Due(dt)) Refresh();
}

std::vector<std::int32_t> PaybackLabels::OnScreen(FactoryView& view) const {
  std::vector<std::int32_t> shown;
  for (const auto& [id, floor] : view.FloorViews()) {
    if (game::OnScreen(floor->Overlay().UpgradeButton())) shown.push_back(id);
  }
  if (game::OnScreen(view.FactoryUI().CoinButton())) shown.push_back(kLockButton);
  return shown;
}

void PaybackLabels::Refresh() {
  pacer_.Done();
  floorTexts_.clear();
  unlockText_.clear();
  best_.reset();
  FactoryView* view = FactoryViewMgr::Instance().CurrentView();
  onScreen_ = view ? OnScreen(*view) : std::vector<std::int32_t>{};
  if (!view) return;
  const auto shown = [this](std::int32_t button) {
    return std::find(onScreen_.begin(), onScreen_.end(), button) != onScreen_.end();
  };
  // The purchases offered on this tower, and those of them on screen.
  std::vector<Purchase> offered;
  if (SettingsMgr::Instance().PaybackAdvisor()) {
    offered = Payback::FloorLevels();
    if (std::optional<Purchase> unlock = Payback::FloorUnlock()) offered.push_back(*unlock);
  }
  std::vector<Purchase> visible;
  for (const Purchase& p : offered) {
    const std::string text = PaybackAdvice::Text(p);
    if (p.kind == PurchaseKind::FloorUnlock) unlockText_ = text;
    else if (!text.empty() && view->GetFloorViewWithID(p.id)) floorTexts_[p.id] = text;
    if (shown(p.kind == PurchaseKind::FloorUnlock ? kLockButton : p.id)) visible.push_back(p);
  }
  if (const std::optional<std::size_t> best = PaybackAdvice::Best(visible)) best_ = visible[*best];
  const auto isBest = [this](PurchaseKind kind, std::int32_t id) {
    return best_ && best_->kind == kind && best_->id == id;
  };
  for (const auto& [id, floor] : view->FloorViews()) {
    const auto text = floorTexts_.find(id);
    floor->Overlay().SetPayback(text == floorTexts_.end() ? std::string() : text->second,
                                isBest(PurchaseKind::FloorLevel, id));
  }
  view->FactoryUI().SetPayback(unlockText_, best_ && best_->kind == PurchaseKind::FloorUnlock);
}

std::optional<std::string> PaybackLabels::FloorText(std::int32_t floorId) const {
  const auto found = floorTexts_.find(floorId);
  if (found == floorTexts_.end()) return std::nullopt;
  return found->second;
}

std::optional<std::string> PaybackLabels::UnlockText() const {
  if (unlockText_.empty()) return std::nullopt;
  return unlockText_;
}

}  // namespace game
