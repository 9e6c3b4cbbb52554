#include "game/scene/MainScreen.h"

#include "game/ui/LoadingWindow.h"
#include "game/ui/WindowMgr.h"

namespace game {

void RegisterMainScreen() {
  WindowMgr& windows = WindowMgr::Instance();
  windows.RegisterWindow<LoadingWindow>();
}

}  // namespace game
