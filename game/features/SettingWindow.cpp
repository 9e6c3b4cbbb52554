#include "game/features/SettingWindow.h"

#include <functional>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/ToolMgr.h"
#include "game/core/Util.h"
#include "game/features/SettingActions.h"

namespace game {

namespace {

std::size_t Index(SettingWindow::Row row) { return static_cast<std::size_t>(row); }

std::string RowPath(SettingWindow::Row row, std::string_view control) {
  return std::string(SettingWindow::kRows) + std::string(SettingWindow::kRowNames[Index(row)]) + "/" +
         std::string(control);
}

void OnClick(const engine::Node* root, std::string_view path, std::function<void()> click) {
  if (auto* b = Util::GetChildControl<engine::ui::Button>(root, path)) b->AddListener(std::move(click));
}

}  // namespace

namespace {

std::string_view NotationLabel(NumberNotation notation) {
  switch (notation) {
    case NumberNotation::Letters: return "Letters";
    case NumberNotation::Scientific: return "Scientific";
    case NumberNotation::Engineering: return "Engineering";
    case NumberNotation::Logarithm: return "Logarithm";
  }
  return {};
}

}  // namespace

std::string SettingWindow::NotationText(NumberNotation notation) {
  // One amount as the chosen notation writes it, by the formatter the
  // screens use, so the example can never disagree with the game.
  return std::string(NotationLabel(notation)) + " " + ToolMgr::ACNumIn(notation, kNotationSample);
}

void SettingWindow::InitCtrl() {
  const engine::Node* root = Root();
  if (!root) return;
  // The window and its buttons live as long as the game: wired once.
  BindSwitch(Row::Music, &SettingActions::ToggleMusic);
  BindSwitch(Row::Vibration, &SettingActions::ToggleVibration);
  BindStepper(Row::Volume, &SettingActions::StepVolume);
  BindSwitch(Row::Notation, &SettingActions::CycleNotation);
  BindSwitch(Row::Motion, &SettingActions::ToggleReducedMotion);
  BindStepper(Row::Scale, &SettingActions::StepScale);
  BindSwitch(Row::FullScreen, &SettingActions::ToggleFullScreen);
  BindSwitch(Row::ConfirmPrestige, &SettingActions::ToggleConfirmPrestige);
  BindSwitch(Row::Payback, &SettingActions::TogglePayback);
  OnClick(root, btnStats, &SettingActions::OpenStats);
  OnClick(root, btnKeys, &SettingActions::OpenKeys);
  OnClick(root, btnExport, &SettingActions::ExportSave);
  OnClick(root, btnImport, &SettingActions::ImportSave);
  OnClick(root, btnClose, [this] { CloseWindow(); });
}

void SettingWindow::BindSwitch(Row row, void (*toggle)()) {
  const engine::Node* root = Root();
  OnClick(root, RowPath(row, kValueButton), [this, toggle] {
    toggle();
    Refresh();
  });
  texts_[Index(row)] = Util::GetChildControl<engine::ui::Text>(root, RowPath(row, kValueText));
}

void SettingWindow::BindStepper(Row row, void (*step)(int)) {
  const engine::Node* root = Root();
  OnClick(root, RowPath(row, kMinus), [this, step] {
    step(-1);
    Refresh();
  });
  OnClick(root, RowPath(row, kPlus), [this, step] {
    step(1);
    Refresh();
  });
  texts_[Index(row)] = Util::GetChildControl<engine::ui::Text>(root, RowPath(row, kStepperText));
}

void SettingWindow::Update(double /*dt*/) {
  if (SettingsMgr::Instance().Revision() != shownRevision_) Refresh();
}

void SettingWindow::Refresh() {
  const SettingsMgr& s = SettingsMgr::Instance();
  shownRevision_ = s.Revision();
  values_[Index(Row::Music)] = SwitchText(s.OpenMusic());
  values_[Index(Row::Vibration)] = SwitchText(s.OpenVirate());
  values_[Index(Row::Volume)] = PercentText(SettingActions::VolumePercent());
  values_[Index(Row::Notation)] = NotationText(s.Notation());
  values_[Index(Row::Motion)] = SwitchText(s.ReducedMotion());
  values_[Index(Row::Scale)] = PercentText(s.InterfaceScale());
  values_[Index(Row::FullScreen)] = SwitchText(s.FullScreen());
  values_[Index(Row::ConfirmPrestige)] = SwitchText(s.ConfirmPrestige());
  values_[Index(Row::Payback)] = SwitchText(s.PaybackAdvisor());
  for (std::size_t i = 0; i < values_.size(); ++i) {
    if (texts_[i] && texts_[i]->Value() != values_[i]) texts_[i]->SetText(values_[i]);
  }
}

}  // namespace game
