#include "game/features/RateWindow.h"

#include "game/features/RateMgr.h"

namespace game {

void RateWindow::OnYesClick() {
  RateMgr::Instance().ShowRate();
  WindowMgr::Instance().CloseWindow<RateWindow>();
}

void RateWindow::OnNoClick() { WindowMgr::Instance().CloseWindow<RateWindow>(); }

}  // namespace game
