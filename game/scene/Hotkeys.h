#pragma once
// The keyboard: one handler for the window program, the driver and tests,
// so a key does exactly what the control it stands for does.
//
//   Space        the collect button          Left/Right  the factory arrows
//   Up/Down      one floor up or down the tower, within the camera's range
//   U            the upgrade button of the floor in view
//   1 2 3 4      the shop, missions, upgrades and achievements buttons
//   Escape       closes the window on top that takes it; with none, opens
//                the settings
//   M            mute on or off (with a toast)   F11  full screen on or off
//   F1, ?        the list of keys, opened or closed again
//
// The play keys (Space, the arrows, U, 1-4) act only on the main screen with
// nothing over it: no open window that Escape would close (the main screen's
// own windows and the toast do not count), and only where the control they
// stand for is shown (the bottom bar's buttons appear one by one as the
// first factory grows). Escape, M, F11 and F1/? work over any window. A key
// held down repeats only the scroll: a repeat of any other key does nothing.
#include <optional>
#include <span>
#include <string_view>

namespace game {

enum class HotKey {
  Space,
  Left,
  Right,
  Up,
  Down,
  U,
  Digit1,
  Digit2,
  Digit3,
  Digit4,
  Escape,
  M,
  F11,
  F1,
  Question,
};

// One line of the list of keys: the keys, and what they do.
struct KeyHelp {
  std::string_view keys;
  std::string_view does;
};

class Hotkeys {
 public:
  // What Escape opens when no window takes it.
  static constexpr std::string_view kSettingWindow = "SettingWindow";
  static constexpr std::string_view kMutedText = "Sound off";
  static constexpr std::string_view kUnmutedText = "Sound on";

  // The key pressed; `repeat` for the copies a held key sends. True when it
  // did something. Escape answers whether a window took it: opening the
  // settings instead answers false.
  static bool HandleKey(HotKey key, bool repeat = false);

  // The driver's names: "space", "left", "right", "up", "down", "u", "1" to
  // "4", "escape", "m", "f11", "f1" and "?".
  static std::optional<HotKey> FromName(std::string_view name);

  // The floor the camera shows, by its place in the current factory (0 the
  // lowest): the one it announced last, the lowest without the scene; none
  // while it waits for the player's first tap.
  static std::optional<int> FloorInView();

  // Every key and mouse control of the game, as the list of keys shows
  // them.
  static std::span<const KeyHelp> Help();

 private:
  static bool OnMainScreen();
  static bool Scroll(int floors);
  static bool UpgradeFloorInView();
  static bool ToggleMute();
  static bool ToggleKeys();
  static bool Escape();
};

}  // namespace game
