#pragma once
// The question "rate the game?": yes hands over to the rating request and
// closes, no just closes. Closing it any other way does nothing more.
#include <string_view>

#include "game/ui/WindowMgr.h"

namespace game {

class RateWindow : public BaseWindow {
 public:
  static constexpr const char* kWindowName = "RateWindow";
  static constexpr std::string_view btnYes = "Root/BG/btnYes";
  static constexpr std::string_view btnNo = "Root/BG/btnNo";

  RateWindow() : BaseWindow(kWindowName) {}

  void OnYesClick();
  void OnNoClick();

  void InitCtrl() override;
};

}  // namespace game
