#include "game/features/SettingActions.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "game/features/SaveTransfer.h"
#include "game/ui/WindowMgr.h"

namespace game {

namespace {

constexpr std::array<std::string_view, 10> kNames{"music",  "vibration", "volume",          "notation", "motion",
                                                  "scale", "fullscreen", "confirmprestige", "payback",  "mute"};

std::optional<std::int32_t> WholeNumber(std::string_view text) {
  std::int32_t v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return v;
}

std::optional<bool> Switch(std::string_view text) {
  if (text == "1") return true;
  if (text == "0") return false;
  return std::nullopt;
}

// The on/off options: how to read each and how to write it.
struct SwitchOption {
  std::string_view name;
  bool (SettingsMgr::*get)() const;
  void (SettingsMgr::*set)(bool);
};

constexpr std::array<SwitchOption, 7> kSwitches{{
    {"music", &SettingsMgr::OpenMusic, &SettingsMgr::SetOpenMusic},
    {"vibration", &SettingsMgr::OpenVirate, &SettingsMgr::SetOpenVirate},
    {"motion", &SettingsMgr::ReducedMotion, &SettingsMgr::SetReducedMotion},
    {"fullscreen", &SettingsMgr::FullScreen, &SettingsMgr::SetFullScreen},
    {"confirmprestige", &SettingsMgr::ConfirmPrestige, &SettingsMgr::SetConfirmPrestige},
    {"payback", &SettingsMgr::PaybackAdvisor, &SettingsMgr::SetPaybackAdvisor},
    {"mute", &SettingsMgr::Muted, &SettingsMgr::SetMuted},
}};

const SwitchOption* FindSwitch(std::string_view name) {
  for (const SwitchOption& option : kSwitches) {
    if (option.name == name) return &option;
  }
  return nullptr;
}

void Flip(const SwitchOption& option) {
  SettingsMgr& settings = SettingsMgr::Instance();
  (settings.*option.set)(!(settings.*option.get)());
}

std::string RangeError(std::string_view name, int lo, int hi) {
  return std::string(name) + " takes a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
}

}  // namespace

std::span<const std::string_view> SettingActions::Names() { return kNames; }

std::int32_t SettingActions::VolumePercent() {
  return static_cast<std::int32_t>(std::lround(SettingsMgr::Instance().SoundVolume() * 100.0f));
}

std::optional<SettingActions::Value> SettingActions::Get(std::string_view name) {
  const SettingsMgr& settings = SettingsMgr::Instance();
  if (const SwitchOption* option = FindSwitch(name)) return Value((settings.*option->get)());
  if (name == "volume") return Value(VolumePercent());
  if (name == "scale") return Value(static_cast<std::int32_t>(settings.InterfaceScale()));
  if (name == "notation") return Value(std::string(NotationName(settings.Notation())));
  return std::nullopt;
}

std::string SettingActions::Set(std::string_view name, std::string_view value) {
  SettingsMgr& settings = SettingsMgr::Instance();
  if (const SwitchOption* option = FindSwitch(name)) {
    const std::optional<bool> on = Switch(value);
    if (!on) return std::string(name) + " takes 1 or 0";
    (settings.*option->set)(*on);
    return {};
  }
  if (name == "volume") {
    const std::optional<std::int32_t> v = WholeNumber(value);
    if (!v || *v < 0 || *v > 100) return RangeError(name, 0, 100);
    settings.SetSoundVolume(static_cast<float>(*v) / 100.0f);
    return {};
  }
  if (name == "scale") {
    const std::optional<std::int32_t> v = WholeNumber(value);
    if (!v || *v < SettingsMgr::kMinScale || *v > SettingsMgr::kMaxScale) {
      return RangeError(name, SettingsMgr::kMinScale, SettingsMgr::kMaxScale);
    }
    settings.SetInterfaceScale(*v);
    return {};
  }
  if (name == "notation") {
    const std::optional<NumberNotation> notation = NotationFromName(value);
    if (!notation) return "notation takes letters, scientific, engineering or log";
    settings.SetNotation(*notation);
    return {};
  }
  return "unknown setting: " + std::string(name);
}

void SettingActions::ToggleMusic() { Flip(*FindSwitch("music")); }
void SettingActions::ToggleVibration() { Flip(*FindSwitch("vibration")); }
void SettingActions::ToggleReducedMotion() { Flip(*FindSwitch("motion")); }
void SettingActions::ToggleFullScreen() { Flip(*FindSwitch("fullscreen")); }
void SettingActions::ToggleConfirmPrestige() { Flip(*FindSwitch("confirmprestige")); }
void SettingActions::TogglePayback() { Flip(*FindSwitch("payback")); }

void SettingActions::StepVolume(int direction) {
  // From the shown per cent, so a volume saved between steps lands on one.
  const int percent = std::clamp(VolumePercent() + direction * kVolumeStep, 0, 100);
  SettingsMgr::Instance().SetSoundVolume(static_cast<float>(percent) / 100.0f);
}

void SettingActions::StepScale(int direction) {
  SettingsMgr& settings = SettingsMgr::Instance();
  settings.SetInterfaceScale(std::clamp(settings.InterfaceScale() + direction * kScaleStep, SettingsMgr::kMinScale,
                                        SettingsMgr::kMaxScale));
}

NumberNotation SettingActions::NextNotation(NumberNotation notation) {
  switch (notation) {
    case NumberNotation::Letters: return NumberNotation::Scientific;
    case NumberNotation::Scientific: return NumberNotation::Engineering;
    case NumberNotation::Engineering: return NumberNotation::Logarithm;
    case NumberNotation::Logarithm: return NumberNotation::Letters;
  }
  return NumberNotation::Letters;
}

void SettingActions::CycleNotation() {
  SettingsMgr& settings = SettingsMgr::Instance();
  settings.SetNotation(NextNotation(settings.Notation()));
}

void SettingActions::OpenStats() { WindowMgr::Instance().OpenWindow(kStatsWindow); }
void SettingActions::OpenKeys() { WindowMgr::Instance().OpenWindow(kKeysWindow); }
void SettingActions::ExportSave() { SaveTransfer::Export(); }
void SettingActions::ImportSave() { SaveTransfer::ImportClipboard(); }

}  // namespace game
