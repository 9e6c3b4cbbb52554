#pragma once
// The player's options. Music and vibration are the game's two switches,
// saved as 1/0 and both on by default, with the vibration pulse that honours
// the second one. The desktop options beside them (effects volume, mute,
// number notation, reduced motion, interface scale, full screen, prestige
// confirmation, the payback advisor) each have a save key of their own and
// defaults that leave the game as it always was.
//
// Every setter saves at once and bumps Revision(); what shows a setting
// (amount texts, the sound players, the window) compares the revision it
// last applied and applies the new value on its next frame.
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/audio/Haptics.h"
#include "game/core/Singleton.h"

namespace game {

// The pulse kinds the game asks for (the floor upgrade button: LightImpact).
using HapticTypes = engine::HapticKind;

// How amounts are written: the game's letters ("1.23K", the default),
// scientific ("1.23e45"), engineering ("12.3e42", exponents in threes) or
// the logarithm ("e45.09").
enum class NumberNotation : std::int32_t { Letters = 0, Scientific = 1, Engineering = 2, Logarithm = 3 };

// The saved (and driver) names: "letters", "scientific", "engineering", "log".
std::string_view NotationName(NumberNotation notation);
std::optional<NumberNotation> NotationFromName(std::string_view name);

class SettingsMgr : public Singleton<SettingsMgr> {
 public:
  static constexpr std::string_view MUSIC_KEY = "OpenMusic";
  static constexpr std::string_view VIRATE_KEY = "OpenVirate";
  static constexpr int kMinScale = 100;  // interface scale, per cent
  static constexpr int kMaxScale = 200;

  // Reads vibration, then music, then the desktop options. Runs twice at
  // start-up; the second read finds the same values.
  void Init();
  void InitMsg() {}
  void ClearMsg() {}
  void Clear() {}

  bool OpenMusic() const { return m_openMusic; }
  void SetOpenMusic(bool open);
  bool OpenVirate() const { return m_OpenVirate; }
  void SetOpenVirate(bool open);

  // Effects volume, 0..1 (clamped; 1 by default).
  float SoundVolume() const { return soundVolume_; }
  void SetSoundVolume(float volume);
  // Everything silent (the M key), whatever the switches say.
  bool Muted() const { return muted_; }
  void SetMuted(bool muted);
  NumberNotation Notation() const { return notation_; }
  void SetNotation(NumberNotation notation);
  // No slides, no flying icons, windows open and close at once.
  bool ReducedMotion() const { return reducedMotion_; }
  void SetReducedMotion(bool reduced);
  // The interface drawn at this many per cent (kMinScale..kMaxScale, clamped).
  int InterfaceScale() const { return interfaceScale_; }
  void SetInterfaceScale(int percent);
  // The window fills the screen (the window program applies it).
  bool FullScreen() const { return fullScreen_; }
  void SetFullScreen(bool full);
  // A floor's prestige asks once more before its video (off by default).
  bool ConfirmPrestige() const { return confirmPrestige_; }
  void SetConfirmPrestige(bool confirm);
  // The coin purchase buttons say how long each buy takes to pay back.
  bool PaybackAdvisor() const { return paybackAdvisor_; }
  void SetPaybackAdvisor(bool on);

  // Changes of any option since this Game started.
  std::uint64_t Revision() const { return revision_; }

  // One pulse of `hapticTypes` and the log line "PlayVibrate"; nothing at
  // all while vibration is switched off.
  void PlayVibrate(HapticTypes hapticTypes);

  // The haptics service of this Game; a silent one until the program
  // chooses (the window opens SDL's).
  void UseHaptics(std::unique_ptr<engine::Haptics> haptics) { haptics_ = std::move(haptics); }
  engine::Haptics& Haptics();

 private:
  void Changed() { ++revision_; }

  bool m_openMusic = true;
  bool m_OpenVirate = true;
  float soundVolume_ = 1.0f;
  bool muted_ = false;
  NumberNotation notation_ = NumberNotation::Letters;
  bool reducedMotion_ = false;
  int interfaceScale_ = kMinScale;
  bool fullScreen_ = false;
  bool confirmPrestige_ = false;
  bool paybackAdvisor_ = true;
  std::uint64_t revision_ = 0;
  std::unique_ptr<engine::Haptics> haptics_;
};

}  // namespace game
