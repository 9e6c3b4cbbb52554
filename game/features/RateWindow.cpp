#include "game/features/RateWindow.h"

#include "engine/ui/Button.h"
#include "game/core/Util.h"
#include "game/features/RateMgr.h"

namespace game {

void RateWindow::OnYesClick() {
  RateMgr::Instance().ShowRate();
  WindowMgr::Instance().CloseWindow<RateWindow>();
}

void RateWindow::OnNoClick() { WindowMgr::Instance().CloseWindow<RateWindow>(); }

void RateWindow::InitCtrl() {
  const engine::Node* root = Root();
  if (!root) return;
  // The window and its buttons live as long as the game: wired once.
  if (auto* b = Util::GetChildControl<engine::ui::Button>(root, btnYes)) b->AddListener([this] { OnYesClick(); });
  if (auto* b = Util::GetChildControl<engine::ui::Button>(root, btnNo)) b->AddListener([this] { OnNoClick(); });
}

}  // namespace game
