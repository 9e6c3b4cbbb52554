#include "game/ui/SafeAdapt.h"

#include <sys/utsname.h>

#include <array>
#include <charconv>

#include "engine/ui/RectTransform.h"
#include "game/core/Game.h"
#include "game/core/LocalAssetMgr.h"
#include "game/core/Log.h"

namespace game {

namespace {

constexpr std::array<std::string_view, 4> kPhoneSystems{"Android", "iPhone", "iOS", "iPadOS"};

std::string_view Trimmed(std::string_view s) {
  constexpr std::string_view kSpace = " \t\r\n";
  const auto first = s.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(kSpace) - first + 1);
}

engine::ComponentBuilder SafeAdaptFactory(engine::ComponentFields& f) {
  const float moveY = f.Float("AdaptMoveY", SafeAdapt::kDefaultMoveY);
  return [moveY](engine::Node& node) {
    // Set before the node's first showing reads it.
    auto* adapt = node.AddComponent<SafeAdapt>();
    adapt->AdaptMoveY = moveY;
  };
}

}  // namespace

void SafeAdapt::Register(LocalAssetMgr& assets) { assets.RegisterBehaviour(kTypeName, SafeAdaptFactory); }

std::string SafeAdapt::SystemDescription() {
  utsname u{};
  if (uname(&u) != 0) return {};
  return std::string(u.sysname) + " " + u.release + " " + u.machine;
}

bool SafeAdapt::IsDesktop(std::string_view os) {
  for (std::string_view phone : kPhoneSystems) {
    if (os.starts_with(phone)) return false;
  }
  return true;
}

int SafeAdapt::ReadSdkVersion(std::string_view os) {
  const auto dash = os.find('-');
  if (dash == std::string_view::npos) return -1;
  std::string_view digits = Trimmed(os.substr(dash + 1, 3));
  if (digits.starts_with('+')) digits.remove_prefix(1);
  int version = -1;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), version);
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || version < 0) return -1;
  return version;
}

Device SafeAdapt::Classify(glm::vec2 screen) {
  if (!(screen.y > 0.0f)) return Device::Phone;
  const float r = screen.x / screen.y;
  if (r > 0.7f) return Device::Ipad;
  return r <= 0.5f ? Device::PhoneX : Device::Phone;
}

std::optional<Device> SafeAdapt::AdaptDevice(std::string_view os, glm::vec2 screen) {
  if (IsDesktop(os)) return std::nullopt;
  const int version = ReadSdkVersion(os);
  if (version < 0 || version >= kNoShiftFrom) return std::nullopt;
  return Classify(screen);
}

void SafeAdapt::OnEnable() {
  if (adapted_) return;
  // A template read with no game running (a tool, a look test) is laid out
  // for the reference screen.
  const Game* game = Game::TryCurrent();
  const ScreenSize s = game ? game->Screen() : ScreenSize{};
  Adapt(SystemDescription(), glm::vec2(static_cast<float>(s.width), static_cast<float>(s.height)));
}

void SafeAdapt::Adapt(std::string_view os, glm::vec2 screen) {
  if (adapted_) return;
  adapted_ = true;
  const std::optional<Device> adaptFor = AdaptDevice(os, screen);
  if (!adaptFor) return;
  _sdkVersion = ReadSdkVersion(os);
  device = *adaptFor;
  auto* rect = GetNode()->GetComponent<engine::ui::RectTransform>();
  if (!rect) {
    Log::Error("RectTransfrom is null!");
    return;
  }
  if (device != Device::PhoneX) return;
  rect->SetAnchoredPosition(rect->AnchoredPosition() + glm::vec2(0.0f, AdaptMoveY));
  shifted_ = true;
}

}  // namespace game
