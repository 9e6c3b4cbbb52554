#include "game/scene/MainScreen.h"

#include "game/ui/WindowMgr.h"

namespace game {

void RegisterMainScreen() {
  WindowMgr& windows = WindowMgr::Instance();
  static_cast<void>(windows);
}

}  // namespace game
