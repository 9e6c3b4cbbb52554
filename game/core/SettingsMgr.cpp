#include "game/core/SettingsMgr.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "game/core/LocalSave.h"
#include "game/core/Log.h"
#include "game/core/SaveKeys.h"

namespace game {

static_assert(SettingsMgr::MUSIC_KEY == SaveKeys::OpenMusic && SettingsMgr::VIRATE_KEY == SaveKeys::OpenVirate);

namespace {

constexpr std::array<std::string_view, 4> kNotationNames{"letters", "scientific", "engineering", "log"};

float ClampVolume(float volume) { return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f; }

}  // namespace

std::string_view NotationName(NumberNotation notation) {
  const auto i = static_cast<std::size_t>(notation);
  return i < kNotationNames.size() ? kNotationNames[i] : kNotationNames[0];
}

std::optional<NumberNotation> NotationFromName(std::string_view name) {
  for (std::size_t i = 0; i < kNotationNames.size(); ++i)
    if (kNotationNames[i] == name) return static_cast<NumberNotation>(i);
  return std::nullopt;
}

void SettingsMgr::Init() {
  m_OpenVirate = LocalSave::GetBool(VIRATE_KEY, true);
  m_openMusic = LocalSave::GetBool(MUSIC_KEY, true);
  // Anything unreadable falls back to the default rather than to a surprise.
  soundVolume_ = ClampVolume(LocalSave::GetFloat(SaveKeys::SoundVolume, 1.0f));
  muted_ = LocalSave::GetBool(SaveKeys::Muted, false);
  notation_ = NotationFromName(LocalSave::GetString(SaveKeys::NumberNotation, "letters")).value_or(NumberNotation::Letters);
  reducedMotion_ = LocalSave::GetBool(SaveKeys::ReducedMotion, false);
  interfaceScale_ = std::clamp(LocalSave::GetInt(SaveKeys::InterfaceScale, kMinScale), kMinScale, kMaxScale);
  fullScreen_ = LocalSave::GetBool(SaveKeys::FullScreen, false);
  confirmPrestige_ = LocalSave::GetBool(SaveKeys::ConfirmPrestige, false);
  paybackAdvisor_ = LocalSave::GetBool(SaveKeys::PaybackAdvisor, true);
  Changed();
}

void SettingsMgr::SetOpenMusic(bool open) {
  m_openMusic = open;
  LocalSave::SetBool(MUSIC_KEY, open);
  Changed();
}

void SettingsMgr::SetOpenVirate(bool open) {
  m_OpenVirate = open;
  LocalSave::SetBool(VIRATE_KEY, open);
  Changed();
}

void SettingsMgr::SetSoundVolume(float volume) {
  soundVolume_ = ClampVolume(volume);
  LocalSave::SetFloat(SaveKeys::SoundVolume, soundVolume_);
  Changed();
}

void SettingsMgr::SetMuted(bool muted) {
  muted_ = muted;
  LocalSave::SetBool(SaveKeys::Muted, muted);
  Changed();
}

void SettingsMgr::SetNotation(NumberNotation notation) {
  notation_ = NotationFromName(NotationName(notation)).value_or(NumberNotation::Letters);
  LocalSave::SetString(SaveKeys::NumberNotation, NotationName(notation_));
  Changed();
}

void SettingsMgr::SetReducedMotion(bool reduced) {
  reducedMotion_ = reduced;
  LocalSave::SetBool(SaveKeys::ReducedMotion, reduced);
  Changed();
}

void SettingsMgr::SetInterfaceScale(int percent) {
  interfaceScale_ = std::clamp(percent, kMinScale, kMaxScale);
  LocalSave::SetInt(SaveKeys::InterfaceScale, interfaceScale_);
  Changed();
}

void SettingsMgr::SetFullScreen(bool full) {
  fullScreen_ = full;
  LocalSave::SetBool(SaveKeys::FullScreen, full);
  Changed();
}

void SettingsMgr::SetConfirmPrestige(bool confirm) {
  confirmPrestige_ = confirm;
  LocalSave::SetBool(SaveKeys::ConfirmPrestige, confirm);
  Changed();
}

void SettingsMgr::SetPaybackAdvisor(bool on) {
  paybackAdvisor_ = on;
  LocalSave::SetBool(SaveKeys::PaybackAdvisor, on);
  Changed();
}

engine::Haptics& SettingsMgr::Haptics() {
  if (!haptics_) haptics_ = std::make_unique<engine::NullHaptics>(Game::Current().Log());
  return *haptics_;
}

void SettingsMgr::PlayVibrate(HapticTypes hapticTypes) {
  if (!m_OpenVirate) return;
  Haptics().Pulse(hapticTypes);
  Log::Info("PlayVibrate");
}

}  // namespace game
