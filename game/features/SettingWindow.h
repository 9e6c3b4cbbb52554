#pragma once
// The settings screen, opened from the main screen's gear: one row per
// option, each showing its current value and changing it at once through
// SettingActions, and at the bottom the statistics, the list of keys and
// the save's export and import. Escape closes it like its close button.
//
// The texts are plain fields, refreshed as the window opens and whenever the
// settings manager's revision moves (a change from the keyboard or the
// driver shows on the next frame as well as one from the rows).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/core/SettingsMgr.h"
#include "game/ui/WindowMgr.h"

namespace engine::ui {
class Text;
}

namespace game {

class SettingWindow : public BaseWindow {
 public:
  static constexpr const char* kWindowName = "SettingWindow";

  static constexpr std::string_view btnClose = "Root/BG/btnClose";
  // Every row is "Root/BG/Rows/<row>"; a switch row's button is "btnValue"
  // with its text "btnValue/Text", a stepper row has "btnMinus", "btnPlus"
  // and the value in "txtValue".
  static constexpr std::string_view kRows = "Root/BG/Rows/";
  static constexpr std::string_view kValueButton = "btnValue";
  static constexpr std::string_view kValueText = "btnValue/Text";
  static constexpr std::string_view kMinus = "btnMinus";
  static constexpr std::string_view kPlus = "btnPlus";
  static constexpr std::string_view kStepperText = "txtValue";
  static constexpr std::string_view btnStats = "Root/BG/Buttons/btnStats";
  static constexpr std::string_view btnKeys = "Root/BG/Buttons/btnKeys";
  static constexpr std::string_view btnExport = "Root/BG/Buttons/btnExport";
  static constexpr std::string_view btnImport = "Root/BG/Buttons/btnImport";

  // The rows, top to bottom; each name is its node's.
  enum class Row : std::int32_t {
    Music, Vibration, Volume, Notation, Motion, Scale, FullScreen, ConfirmPrestige, Payback, Count
  };
  static constexpr std::array<std::string_view, static_cast<std::size_t>(Row::Count)> kRowNames{
      "Music", "Vibration", "Volume", "Notation", "Motion", "Scale", "FullScreen", "ConfirmPrestige", "Payback"};

  SettingWindow() : BaseWindow(kWindowName) {}

  void InitCtrl() override;
  void OnPreOpen() override { Refresh(); }
  void Update(double dt) override;

  // The fields from the settings manager, then the row texts from them.
  void Refresh();
  // What row `row` shows as its value: "On", "Off", "70%", "Scientific 1.23e46".
  const std::string& ValueText(Row row) const { return values_[static_cast<std::size_t>(row)]; }

  static std::string SwitchText(bool on) { return on ? "On" : "Off"; }
  static std::string PercentText(std::int32_t percent) { return std::to_string(percent) + "%"; }
  // The notation's name and one amount, kNotationSample, in it.
  static constexpr double kNotationSample = 1.2345e46;
  static std::string NotationText(NumberNotation notation);

 private:
  void BindSwitch(Row row, void (*toggle)());
  void BindStepper(Row row, void (*step)(int));

  std::array<std::string, static_cast<std::size_t>(Row::Count)> values_;
  std::array<engine::ui::Text*, static_cast<std::size_t>(Row::Count)> texts_{};
  std::uint64_t shownRevision_ = 0;
};

}  // namespace game
