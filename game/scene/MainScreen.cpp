#include "game/scene/MainScreen.h"

#include "game/scene/MainWindow.h"
#include "game/ui/WindowMgr.h"

namespace game {

void RegisterMainScreen() {
  WindowMgr& windows = WindowMgr::Instance();
  windows.RegisterWindow<MainWindow>();
}

}  // namespace game
