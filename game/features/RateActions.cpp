#include "game/features/RateActions.h"

#include "game/features/RateWindow.h"
#include "game/ui/WindowMgr.h"

namespace game {

bool RateActions::OnAnswer(bool yes) {
  WindowMgr& windows = WindowMgr::Instance();
  if (!windows.IsOpen<RateWindow>()) return false;
  RateWindow& window = windows.GetWindow<RateWindow>();
  if (yes) {
    window.OnYesClick();
  } else {
    window.OnNoClick();
  }
  return true;
}

}  // namespace game
