#include "game/features/StatsWindow.h"

#include <cmath>
#include <cstdint>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/DurationText.h"
#include "game/core/NetFormat.h"
#include "game/core/ToolMgr.h"
#include "game/core/Util.h"

namespace game {

namespace {

void SetText(engine::ui::Text* text, const std::string& value) {
  if (text && text->Value() != value) text->SetText(value);
}

}  // namespace

void StatsWindow::InitCtrl() {
  const engine::Node* root = Root();
  if (!root) return;
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    const std::string row = std::string(listPath) + "/Row" + std::to_string(i) + "/";
    controls_[i].label = Util::GetChildControl<engine::ui::Text>(root, row + std::string(txtLabel));
    controls_[i].value = Util::GetChildControl<engine::ui::Text>(root, row + std::string(txtValue));
  }
  // The window and its button live as long as the game: wired once.
  if (auto* b = Util::GetChildControl<engine::ui::Button>(root, btnClose)) b->AddListener([this] { OnCloseClick(); });
}

void StatsWindow::OnPreOpen() {
  sinceRefresh_ = 0.0;
  Refresh();
}

void StatsWindow::Update(double dt) {
  sinceRefresh_ += dt;
  if (sinceRefresh_ < kRefreshPeriod) return;
  sinceRefresh_ = std::fmod(sinceRefresh_, kRefreshPeriod);
  Refresh();
}

void StatsWindow::Refresh() {
  const StatsMgr& stats = StatsMgr::Instance();
  const auto& table = StatsMgr::Rows();
  for (std::size_t i = 0; i < table.size(); ++i) {
    rows_[i] = {std::string(table[i].label), ValueText(table[i].kind, stats.Value(table[i].id))};
    SetText(controls_[i].label, rows_[i].label);
    SetText(controls_[i].value, rows_[i].value);
  }
}

std::string StatsWindow::ValueText(StatKind kind, double value) {
  switch (kind) {
    case StatKind::Amount: return ToolMgr::ACNum(value);
    case StatKind::Income: return ToolMgr::ACNum(value) + "/s";
    case StatKind::Count: return netfmt::Custom(value, "0");
    case StatKind::Duration: return DurationText(value);
  }
  return {};
}

std::string StatsWindow::DurationText(double seconds) {
  std::string text = game::DurationText::Short(seconds, game::DurationText::Rounding::Down);
  return text.empty() ? "0s" : text;
}

}  // namespace game
