#include "game/scene/MainScreen.h"

#include "game/economy/NewWorldWindow.h"
#include "game/economy/ResetFloorWindow.h"
#include "game/features/TipWindows.h"
#include "game/scene/MainWindow.h"
#include "game/scene/SponsorCardWindow.h"
#include "game/scene/TopDataWindow.h"
#include "game/ui/LoadingWindow.h"
#include "game/ui/WindowMgr.h"

namespace game {

void RegisterMainScreen() {
  WindowMgr& windows = WindowMgr::Instance();
  windows.RegisterWindow<LoadingWindow>();
  windows.RegisterWindow<MainWindow>();
  windows.RegisterWindow<TopDataWindow>();
  windows.RegisterWindow<SponsorCardWindow>();
  windows.RegisterWindow<ResetFloorWindow>();
  windows.RegisterWindow<NewWorldWindow>();
  windows.RegisterWindow<TipNewsWindow>();
  windows.RegisterWindow<TipGuideWindow>();
  windows.RegisterWindow<TipGiftWindow>();
  windows.RegisterWindow<GoldItemWindow>();
  SponsorCardWatch::Instance();
}

}  // namespace game
