#pragma once
// The mission screen: one row per slot that holds a mission, its texts and
// its collect button. The screen and the headless driver call these. A
// collect pays with the flying-diamonds effect; after it the row slides out
// and the next mission slides in (half a second each way), and while it
// slides the row ignores presses. A mission that is not done yet has its
// button covered, so that press does nothing either.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/core/Singleton.h"
#include "game/core/Types.h"

namespace game {

class MissionInfo;

class MissionActions : public Singleton<MissionActions> {
 public:
  static constexpr double kSlideSeconds = 0.5;

  // Collect button of slot `index`; the diamonds fly from `from`, the
  // button's position in interface pixels (the driver has no button).
  static bool OnCollectClick(std::int32_t index, Vec3 from = {});
  // Whether the row of slot `index` is sliding now.
  static bool IsSliding(std::int32_t index);

  // The rows: every slot with a mission, in slot order.
  static std::vector<MissionInfo*> Rows();
  // "Open floor 3 in factory 1", "Earn 240K cash": the mission's text with
  // its factory and its target in the big-number text.
  static std::string DescText(const MissionInfo& info);
  static std::string RewardText(const MissionInfo& info);
  // Progress over target, full once reached.
  static float Fill(const MissionInfo& info);
  static bool ShowLock(const MissionInfo& info);
  // The main screen's badge: missions ready to collect.
  static std::int32_t ReadyCount();

  // What the headless driver reads of slot `index`: the type's name, the
  // amounts and the row's text; none for a slot number out of 0..2.
  struct Reading {
    std::string type;
    double target = 0.0;
    double cur = 0.0;
    std::int32_t reward = 0;
    std::string desc;
  };
  static std::optional<Reading> Read(std::int32_t index);

 private:
  std::array<double, 3> slideEnd_{};  // real time at which each row rests again
};

}  // namespace game
