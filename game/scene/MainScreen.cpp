/*
 * Makes the interface's window classes known to the window stack in one pass, so that other code
 * can open them by type or by name without holding a reference to them.
 */
#include "game/scene/MainScreen.h"

#include "game/economy/NewWorldWindow.h"
#include "game/economy/OfflineWindow.h"
#include "game/economy/ResetFloorWindow.h"
#include "game/features/AchievementWindow.h"
#include "game/features/CEOInfoWindow.h"
#include "game/features/CEOWindow.h"
#include "game/features/FlyRewardWindow.h"
#include "game/features/MissionWindow.h"
#include "game/features/RateWindow.h"
#include "game/features/SettingWindow.h"
#include "game/features/ShopWindow.h"
#include "game/features/SpinWindow.h"
#include "game/features/StatsWindow.h"
#include "game/features/TipWindows.h"
#include "game/features/UpgradeWindow.h"
#include "game/scene/KeysWindow.h"
#include "game/scene/MainWindow.h"
#include "game/scene/SponsorCardWindow.h"
#include "game/scene/TopDataWindow.h"
#include "game/ui/ConfirmWindow.h"
#include "game/ui/LoadingWindow.h"
#include "game/ui/WindowMgr.h"

namespace game {

// Must run before the first window is opened. A new window class needs its line here as well as
// its include: the hot keys open the shop, missions, upgrades and achievements by name, and the
// settings by a plain string, so the compiler does not notice a class left out.
void RegisterMainScreen() {
  WindowMgr& windows = WindowMgr::Instance();
  windows.RegisterWindow<LoadingWindow>();
  windows.RegisterWindow<MainWindow>();
  windows.RegisterWindow<TopDataWindow>();
  windows.RegisterWindow<SponsorCardWindow>();
  windows.RegisterWindow<ResetFloorWindow>();
  windows.RegisterWindow<NewWorldWindow>();
  windows.RegisterWindow<CEOWindow>();
  windows.RegisterWindow<CEOInfoWindow>();
  windows.RegisterWindow<OfflineWindow>();
  windows.RegisterWindow<RateWindow>();
  windows.RegisterWindow<FlyRewardWindow>();
  windows.RegisterWindow<MissionWindow>();
  windows.RegisterWindow<AchievementWindow>();
  windows.RegisterWindow<ShopWindow>();
  windows.RegisterWindow<SpinWindow>();
  windows.RegisterWindow<UpgradeWindow>();
  windows.RegisterWindow<TipNewsWindow>();
  windows.RegisterWindow<TipGuideWindow>();
  windows.RegisterWindow<TipGiftWindow>();
  windows.RegisterWindow<GoldItemWindow>();
  windows.RegisterWindow<KeysWindow>();
  windows.RegisterWindow<SettingWindow>();
  windows.RegisterWindow<ConfirmWindow>();
  windows.RegisterWindow<StatsWindow>();
  // The returned object is dropped; the call is made for the access itself, and it comes after
  // SponsorCardWindow has been registered above.
  SponsorCardWatch::Instance();
}

}  // namespace game
