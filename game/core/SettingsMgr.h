#pragma once
// The player's two switches, music and vibration, saved as 1/0 and both on
// by default, and the vibration pulse that honours the second one.
#include <memory>

#include "engine/audio/Haptics.h"
#include "game/core/Singleton.h"

namespace game {

// The pulse kinds the game asks for (the floor upgrade button: LightImpact).
using HapticTypes = engine::HapticKind;

class SettingsMgr : public Singleton<SettingsMgr> {
 public:
  static constexpr std::string_view MUSIC_KEY = "OpenMusic";
  static constexpr std::string_view VIRATE_KEY = "OpenVirate";

  // Reads vibration, then music. Runs twice at start-up; the second read
  // finds the same values.
  void Init();
  void InitMsg() {}
  void ClearMsg() {}
  void Clear() {}

  bool OpenMusic() const { return m_openMusic; }
  void SetOpenMusic(bool open);
  bool OpenVirate() const { return m_OpenVirate; }
  void SetOpenVirate(bool open);

  // One pulse of `hapticTypes` and the log line "PlayVibrate"; nothing at
  // all while vibration is switched off.
  void PlayVibrate(HapticTypes hapticTypes);

  // The haptics service of this Game; a silent one until the program
  // chooses (the window opens SDL's).
  void UseHaptics(std::unique_ptr<engine::Haptics> haptics) { haptics_ = std::move(haptics); }
  engine::Haptics& Haptics();

 private:
  bool m_openMusic = true;
  bool m_OpenVirate = true;
  std::unique_ptr<engine::Haptics> haptics_;
};

}  // namespace game
