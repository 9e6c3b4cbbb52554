#pragma once
// The settings window's controls as the player reaches them, and the same
// options by name for the headless driver. Each change goes straight to the
// settings manager, which saves it and bumps its revision; whatever applies
// an option picks it up on its next frame. Holds no state of its own.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "game/core/SettingsMgr.h"

namespace game {

class SettingActions {
 public:
  // The row steppers move by these (per cent).
  static constexpr int kVolumeStep = 10;
  static constexpr int kScaleStep = 10;

  // The options by the driver's names: music, vibration, volume, notation,
  // motion, scale, fullscreen, confirmprestige, payback, mute.
  static std::span<const std::string_view> Names();

  // An option's value: on/off ones as a bool, volume (0..100) and scale
  // (100..200) as per cent, the notation as its name. None for an unknown
  // name.
  using Value = std::variant<bool, std::int32_t, std::string>;
  static std::optional<Value> Get(std::string_view name);
  // Sets an option from text: "1"/"0" for the switches ("motion 1" is
  // reduced motion), a whole number in range for volume and scale, a
  // notation's name. Empty on success, otherwise why it was refused (and
  // nothing changed).
  static std::string Set(std::string_view name, std::string_view value);

  // The row controls.
  static void ToggleMusic();
  static void ToggleVibration();
  // One step of the effects volume up (+1) or down (-1), within 0..100 %.
  static void StepVolume(int direction);
  // letters -> scientific -> engineering -> log -> letters.
  static void CycleNotation();
  static void ToggleReducedMotion();
  // One step of the interface scale, within 100..200 %.
  static void StepScale(int direction);
  static void ToggleFullScreen();
  static void ToggleConfirmPrestige();
  static void TogglePayback();
  // The two windows reached from the bottom of the settings, by name: the
  // statistics and the list of keys.
  static constexpr const char* kStatsWindow = "StatsWindow";
  static constexpr const char* kKeysWindow = "KeysWindow";
  static void OpenStats();
  static void OpenKeys();
  // The save as one line of text to the clipboard and a file; an import from
  // the clipboard, which restarts the game on it when it checks out.
  static void ExportSave();
  static void ImportSave();

  // The volume as the row shows it, in whole per cent.
  static std::int32_t VolumePercent();
  static NumberNotation NextNotation(NumberNotation notation);
};

}  // namespace game
