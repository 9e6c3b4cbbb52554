#include "game/features/SpinActions.h"

#include "game/ui/WindowMgr.h"

namespace game {

SpinWindow::ClickResult SpinActions::OnSpinClick() {
  return WindowMgr::Instance().OpenWindow<SpinWindow>().OnSpinClick();
}

}  // namespace game
