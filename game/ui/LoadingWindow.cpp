#include "game/ui/LoadingWindow.h"

namespace game {

void LoadingWindow::InitMsg() {
  msgs_.Add(SendType::LoadingProgress, BroadcastCallBack::Of(this, &LoadingWindow::OnLoadingProgress));
}

void LoadingWindow::ClearMsg() { msgs_.Clear(); }

void LoadingWindow::OnLoadingProgress(const MsgArgs& /*args*/) {}

}  // namespace game
