#pragma once
// The statistics window: one row per running total of StatsMgr, its label on
// the left and its value on the right, a close button, and Escape closes it.
// The values are read afresh as it opens, once a second while it stays open
// and when an option (the notation) changes. The settings window opens it
// by name.
#include <array>
#include <string>
#include <string_view>

#include "game/features/StatsMgr.h"
#include "game/ui/WindowMgr.h"

namespace engine::ui {
class Text;
}  // namespace engine::ui

namespace game {

class StatsWindow : public BaseWindow {
 public:
  static constexpr const char* kWindowName = "StatsWindow";
  // Row i of the list is "Root/BG/List/Row<i>", in StatsMgr::Rows() order.
  static constexpr std::string_view listPath = "Root/BG/List";
  static constexpr std::string_view txtLabel = "txtLabel";
  static constexpr std::string_view txtValue = "txtValue";
  static constexpr std::string_view btnClose = "Root/BG/btnClose";
  static constexpr double kRefreshPeriod = 1.0;

  struct Row {
    std::string label;
    std::string value;
  };

  StatsWindow() : BaseWindow(kWindowName) {}

  void InitCtrl() override;
  void OnPreOpen() override;
  void Update(double dt) override;
  void OnSettingsChange() override { Refresh(); }

  // Reads every total and writes the texts.
  void Refresh();
  const std::array<Row, StatsMgr::kCount>& Rows() const { return rows_; }
  void OnCloseClick() { CloseWindow(); }

  // A statistic's value as the window writes it: amounts through ToolMgr
  // (so in the player's notation), incomes with "/s", counts in whole
  // numbers, durations by DurationText.
  static std::string ValueText(StatKind kind, double value);
  // The two largest units of a duration: "45s", "12m 05s", "3h 05m",
  // "2d 4h", to the nearest second; anything below half a second is "0s".
  static std::string DurationText(double seconds);

 private:
  struct Controls {
    engine::ui::Text* label = nullptr;
    engine::ui::Text* value = nullptr;
  };

  std::array<Row, StatsMgr::kCount> rows_{};
  std::array<Controls, StatsMgr::kCount> controls_{};
  double sinceRefresh_ = 0.0;
};

}  // namespace game
