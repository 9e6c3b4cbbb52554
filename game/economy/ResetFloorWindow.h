#pragma once
// The prestige window of one floor at its top level: the stage it stands at,
// the stage a prestige takes it to and the profit that stage adds, and the
// confirm button, which plays a rewarded video and prestiges the floor once
// the video has paid. The floor button's prestige control opens it.
#include <cstdint>
#include <string>
#include <string_view>

#include "game/ui/WindowMgr.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class FloorInfo;

class ResetFloorWindow : public BaseWindow {
 public:
  static constexpr const char* kWindowName = "ResetFloorWindow";
  static constexpr std::string_view txtCurStage = "Root/BG/txtCurStage";
  static constexpr std::string_view txtNextStage = "Root/BG/BG/txtNextStage";
  static constexpr std::string_view txtProfit = "Root/BG/BG/txtProfit";
  static constexpr std::string_view imgIcon = "Root/BG/BG/imgIcon";
  static constexpr std::string_view btnClose = "Root/BG/btnClose";
  static constexpr std::string_view btnReset = "Root/BG/Buttons/btnAD";

  ResetFloorWindow() : BaseWindow(kWindowName) {}

  // The floor button's prestige control: the window for `floor`, opened.
  static void Open(FloorInfo* floor);

  // The floor the window is about; its texts follow at once.
  void SetData(FloorInfo* floor);
  void Refresh();
  FloorInfo* Floor() const { return floorInfo_; }

  // "Stage 2 - MAX", "Stage 3", "Profit + 700%" and "ranking3" for a floor
  // that has prestiged twice.
  const std::string& CurStageText() const { return curStage_; }
  const std::string& NextStageText() const { return nextStage_; }
  const std::string& ProfitText() const { return profit_; }
  const std::string& IconSprite() const { return icon_; }

  // Confirm: a rewarded video, then the prestige and the window closes.
  // False when nothing started (no floor, not at the top, no video ready:
  // that one says so in a toast). With the prestige confirmation switched
  // on it first asks (ConfirmWindow), and only Yes goes on to the video.
  bool OnResetClick();
  // The question asked before a prestige of floor `floorId`.
  static std::string ConfirmText(std::int32_t floorId);
  void OnCloseClick();

  void InitCtrl() override;
  void OnPreOpen() override { Refresh(); }

 private:
  void Close();
  bool Prestige();

  FloorInfo* floorInfo_ = nullptr;
  std::string curStage_;
  std::string nextStage_;
  std::string profit_;
  std::string icon_;
  engine::ui::Text* curStageText_ = nullptr;
  engine::ui::Text* nextStageText_ = nullptr;
  engine::ui::Text* profitText_ = nullptr;
  engine::ui::Image* iconImage_ = nullptr;
};

}  // namespace game
