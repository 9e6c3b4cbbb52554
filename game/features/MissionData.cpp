#include "game/features/MissionData.h"

#include "game/core/LocalSave.h"
#include "game/core/SaveKeys.h"

namespace game {

MissionData::MissionData(const RefMission& row) : refMission(&row) {
  m_state = static_cast<::game::MissionState>(
      LocalSave::GetInt(SaveKeys::MissionState(row.MissionId), static_cast<std::int32_t>(::game::MissionState::Idle)));
}

void MissionData::SetMissionState(::game::MissionState value) {
  m_state = value;
  LocalSave::SetInt(SaveKeys::MissionState(refMission->MissionId), static_cast<std::int32_t>(value));
}

}  // namespace game
