#pragma once
// The tall-screen shift: a template component on interface elements near the
// top edge. On an older phone system with a notched, tall screen (PhoneX
// class) the element moves by AdaptMoveY, out from under the notch; newer
// systems (kNoShiftFrom on) keep the layout clear of it themselves.
//
// The system version is read from the operating system's description: the
// three characters after its first '-' ("Android OS 8.1.0 / API-27 (...)"
// gives 27). A description whose characters there are no number (a desktop
// kernel's "6.1.0-13-amd64" gives "13-") means no shift, and on a desktop
// there is none to make at all.
#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/scene/Node.h"

namespace game {

class LocalAssetMgr;

enum class Device { Phone = 0, PhoneX = 1, Ipad = 2 };

class SafeAdapt final : public engine::Component {
 public:
  static constexpr const char* kTypeName = "SafeAdapt";
  static constexpr float kDefaultMoveY = -88.0f;
  static constexpr int kNoShiftFrom = 28;

  // Before the first interface template is read.
  static void Register(LocalAssetMgr& assets);

  // This machine's operating-system description.
  static std::string SystemDescription();
  static bool IsDesktop(std::string_view os);
  // The version in `os`, or -1 when there is no '-' or no whole number
  // after it.
  static int ReadSdkVersion(std::string_view os);
  // By the screen's width over height: wide is a tablet, very tall a
  // notched phone.
  static Device Classify(glm::vec2 screen);
  // The screen class an element is adapted for, or none when no shift
  // applies on this system (a desktop, an unreadable or newer version).
  static std::optional<Device> AdaptDevice(std::string_view os, glm::vec2 screen);

  void OnEnable() override;
  // What OnEnable does for this system and screen; once per element, as the
  // window it sits in is shown again and again.
  void Adapt(std::string_view os, glm::vec2 screen);
  bool Shifted() const { return shifted_; }

  int _sdkVersion = -1;
  Device device = Device::Phone;
  float AdaptMoveY = kDefaultMoveY;

 private:
  bool adapted_ = false;
  bool shifted_ = false;
};

}  // namespace game
