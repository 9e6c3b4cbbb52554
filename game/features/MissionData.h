#pragma once
// One scripted mission of the mission table and how far it got: Idle until a
// slot takes it, Doing while in a slot, Complete once collected. It never
// goes back, so every row is handed out once.
#include <cstdint>
#include <string_view>

#include "game/data/Enums.h"
#include "game/data/RefRecords.h"

namespace game {

enum class MissionState : std::int32_t { Idle = 0, Doing = 1, Complete = 2 };
CW_ENUM_NAMES(MissionState, {Idle, "Idle"}, {Doing, "Doing"}, {Complete, "Complete"})

class MissionData {
 public:
  static constexpr std::string_view MISSION_STATE = "MissionState_";

  // Reads the saved state.
  explicit MissionData(const RefMission& row);

  const RefMission* refMission;

  // Saved on every write.
  ::game::MissionState MissionState() const { return m_state; }
  void SetMissionState(::game::MissionState value);
  void Complete() { SetMissionState(::game::MissionState::Complete); }

 private:
  ::game::MissionState m_state = ::game::MissionState::Idle;
};

}  // namespace game
