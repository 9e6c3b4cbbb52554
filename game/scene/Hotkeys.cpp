/*
 * Turns a key press into the action of the control it stands for and passes back whether that
 * action took. HandleKey sorts in a fixed order: held-key repeats are dropped first, then come the
 * keys that work over any window, and only then does OnMainScreen decide whether the play keys may
 * act. Nothing is remembered between presses; windows, features, camera and factory are asked anew
 * each time.
 */
#include "game/scene/Hotkeys.h"

#include <array>
#include <utility>

#include "game/core/Game.h"
#include "game/core/SettingsMgr.h"
#include "game/economy/EconomyActions.h"
#include "game/economy/FactoryInfo.h"
#include "game/economy/FactoryMgr.h"
#include "game/economy/FloorInfo.h"
#include "game/features/AchievementWindow.h"
#include "game/features/FeaturesLimitMgr.h"
#include "game/features/MissionWindow.h"
#include "game/features/ShopWindow.h"
#include "game/features/UpgradeWindow.h"
#include "game/scene/CameraViewMgr.h"
#include "game/scene/FactoryView.h"
#include "game/scene/FactoryViewMgr.h"
#include "game/scene/FloorView.h"
#include "game/scene/KeysWindow.h"
#include "game/scene/MainWindow.h"
#include "game/ui/MsgTipWindow.h"
#include "game/ui/WindowMgr.h"

namespace game {

namespace {

// Names are matched exactly and in lower case, so "U" or "Esc" finds nothing. The array size must
// follow the rows: a spare slot would hold an empty name paired with the first enumerator, Space,
// and an empty name would then press it.
constexpr std::array<std::pair<std::string_view, HotKey>, 15> kNames{{
    {"space", HotKey::Space},
    {"left", HotKey::Left},
    {"right", HotKey::Right},
    {"up", HotKey::Up},
    {"down", HotKey::Down},
    {"u", HotKey::U},
    {"1", HotKey::Digit1},
    {"2", HotKey::Digit2},
    {"3", HotKey::Digit3},
    {"4", HotKey::Digit4},
    {"escape", HotKey::Escape},
    {"m", HotKey::M},
    {"f11", HotKey::F11},
    {"f1", HotKey::F1},
    {"?", HotKey::Question},
}};

// F12 and the mouse are the window program's own; they are listed here so
// the list of keys is whole.
constexpr std::array<KeyHelp, 15> kHelp{{
    {"Space", "Collect the factory's coins"},
    {"Left / Right", "Previous / next factory"},
    {"Up / Down", "Scroll the tower a floor"},
    {"U", "Upgrade the floor in view"},
    {"1", "Shop"},
    {"2", "Missions"},
    {"3", "Upgrades"},
    {"4", "Achievements"},
    {"Esc", "Close the window, or settings"},
    {"M", "Sound on / off"},
    {"F11", "Full screen on / off"},
    {"F1 / ?", "This list of keys"},
    {"F12", "Save a screenshot"},
    {"Tap", "Break the falling cubes"},
    {"Drag / Wheel", "Scroll the tower"},
}};

// A bottom-bar button's window, when the button is shown.
bool OpenFeature(FeaturesType feature, std::string_view window) {
  if (!FeaturesLimitMgr::Instance().IsFeaturesOpen(feature)) return false;
  WindowMgr::Instance().OpenWindow(window);
  return true;
}

bool Collect() {
  if (!FeaturesLimitMgr::Instance().IsFeaturesOpen(FeaturesType::Collect)) return false;
  // The button itself, its burst included.
  return WindowMgr::Instance().GetWindow<MainWindow>().Bottom().OnBtnCollectClick();
}

bool SwitchFactory(bool next) {
  // One feature gates both directions, so the two arrows come into use together.
  if (!FeaturesLimitMgr::Instance().IsFeaturesOpen(FeaturesType::NextFactory)) return false;
  return next ? EconomyActions::OnNextClick() : EconomyActions::OnPreClick();
}

}  // namespace

std::optional<HotKey> Hotkeys::FromName(std::string_view name) {
  for (const auto& [n, key] : kNames) {
    if (n == name) return key;
  }
  return std::nullopt;
}

std::span<const KeyHelp> Hotkeys::Help() { return kHelp; }

bool Hotkeys::HandleKey(HotKey key, bool repeat) {
  const bool scroll = key == HotKey::Up || key == HotKey::Down;
  // A held key repeats the scroll and nothing else: a held U must not buy
  // level after level at the keyboard's repeat rate, nor a held F1 or M
  // flicker what they switch.
  if (repeat && !scroll) return false;
  // These keys must be settled before the main-screen check below, which would refuse them while a
  // window is open. The play keys fall through the default to the second switch.
  switch (key) {
    case HotKey::Escape: return Escape();
    case HotKey::M: return ToggleMute();
    case HotKey::F11: {
      SettingsMgr& settings = SettingsMgr::Instance();
      settings.SetFullScreen(!settings.FullScreen());
      return true;
    }
    case HotKey::F1:
    case HotKey::Question: return ToggleKeys();
    default: break;
  }
  if (!OnMainScreen()) return false;
  switch (key) {
    case HotKey::Space: return Collect();
    case HotKey::Left: return SwitchFactory(false);
    case HotKey::Right: return SwitchFactory(true);
    case HotKey::Up: return Scroll(1);
    case HotKey::Down: return Scroll(-1);
    case HotKey::U: return UpgradeFloorInView();
    case HotKey::Digit1: return OpenFeature(FeaturesType::Shop, ShopWindow::kWindowName);
    case HotKey::Digit2: return OpenFeature(FeaturesType::Mission, MissionWindow::kWindowName);
    case HotKey::Digit3: return OpenFeature(FeaturesType::Upgrade, UpgradeWindow::kWindowName);
    case HotKey::Digit4: return OpenFeature(FeaturesType::Achievenment, AchievementWindow::kWindowName);
    default: return false;
  }
}

// The main window must be open and no open window may answer to Escape. A listed name without a
// window object is skipped and does not block the keys.
bool Hotkeys::OnMainScreen() {
  WindowMgr& windows = WindowMgr::Instance();
  if (!windows.IsOpen<MainWindow>()) return false;
  for (const std::string& name : windows.OpenList()) {
    const BaseWindow* window = windows.GetWindow(name);
    if (window && window->TakesEscape()) return false;
  }
  return true;
}

std::optional<int> Hotkeys::FloorInView() {
  // Without the scene nothing moves the camera off the lowest floor.
  if (!Game::Current().SceneOn()) return 0;
  // A negative number means there is no floor to act on yet, so U does nothing then.
  const std::int32_t floor = CameraViewMgr::Instance().nowFloorNum;
  if (floor < 0) return std::nullopt;
  return floor;
}

// Only the sign of the argument counts: 3 scrolls exactly as far as 1, and 0 scrolls down.
bool Hotkeys::Scroll(int floors) {
  if (!Game::Current().SceneOn()) return false;
  return CameraViewMgr::Instance().ScrollFloor(floors > 0);
}

// The camera knows a floor by its place, the economy by its id, so the dictionary is walked to
// translate. With place 2 in view, the floor whose GetFloorIndex() is 2 is found and its id goes
// on to the upgrade. If no floor has that place, nothing is bought and the answer is false.
bool Hotkeys::UpgradeFloorInView() {
  const std::optional<int> index = FloorInView();
  FactoryInfo* factory = FactoryMgr::Instance().GetCurrentFactory();
  if (!index || !factory) return false;
  for (const auto& [id, floor] : factory->floorDic) {
    if (floor->GetFloorIndex() != *index) continue;
    // The floor's own button when its view stands on screen: its coin
    // burst comes with the level.
    const auto* views = Game::Current().Find<FactoryViewMgr>();
    // Any missing link, be it the view manager, the current view or the floor's view, leads to the
    // plain economy action, so the upgrade works without a scene too.
    const FactoryView* view = views ? views->CurrentView() : nullptr;
    if (FloorView* floorView = view ? view->GetFloorViewWithID(id) : nullptr) return floorView->OnUpgradeClick();
    return EconomyActions::OnUpgradeClick(id);
  }
  return false;
}

bool Hotkeys::ToggleMute() {
  SettingsMgr& settings = SettingsMgr::Instance();
  settings.SetMuted(!settings.Muted());
  // Read again after the switch, so the toast names the new state.
  MsgTipWindow::ShowTip(settings.Muted() ? kMutedText : kUnmutedText);
  return true;
}

// Reached ahead of the main-screen check, because the open list itself takes Escape and would
// otherwise shut out the very key that should close it.
bool Hotkeys::ToggleKeys() {
  WindowMgr& windows = WindowMgr::Instance();
  if (windows.IsOpen<KeysWindow>()) {
    windows.GetWindow<KeysWindow>().CloseWindow();
  } else {
    windows.OpenWindow<KeysWindow>();
  }
  return true;
}

// The window stack has the first go. The settings open only over an open main window and only if
// not open already, so a press before the main window is up opens nothing.
bool Hotkeys::Escape() {
  WindowMgr& windows = WindowMgr::Instance();
  if (windows.Escape()) return true;
  // Nothing to close: the main screen's way to its settings.
  if (windows.IsOpen<MainWindow>() && !windows.IsOpen(kSettingWindow)) windows.OpenWindow(kSettingWindow);
  return false;
}

}  // namespace game
