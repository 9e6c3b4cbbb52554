#include "game/features/AchievementData.h"

#include <algorithm>
#include <string>

#include "game/core/LocalSave.h"
#include "game/core/SaveKeys.h"
#include "game/core/SavedRange.h"
#include "game/core/Send.h"
#include "game/features/AchievementInfo.h"

namespace game {

AchievementData::AchievementData(AchievementInfo* info, const RefAchievement& row)
    : achInfo(info), refAchievement(&row) {
  // Counting stops at the goal, so a count above it is damage; held there
  // it keeps its completion and cannot overflow.
  const std::string key = SaveKeys::AchievementCurValue(row.Index);
  m_curValue = SavedRange::Clamp(key, LocalSave::GetInt(key, 0), 0, std::max(GetCondition(), 0));
  m_state = static_cast<AchievementState>(LocalSave::GetInt(SaveKeys::AchievementState(row.Index),
                                                            static_cast<std::int32_t>(AchievementState::Doing)));
}

void AchievementData::SetCurValue(std::int32_t value) {
  m_curValue = value;
  LocalSave::SetInt(SaveKeys::AchievementCurValue(refAchievement->Index), value);
}

void AchievementData::SetState(AchievementState value) {
  m_state = value;
  LocalSave::SetInt(SaveKeys::AchievementState(refAchievement->Index), static_cast<std::int32_t>(value));
}

std::int32_t AchievementData::GetCondition() const {
  const float need = static_cast<float>(refAchievement->Condition) * refAchievement->Difficulty;
  return static_cast<std::int32_t>(need);
}

void AchievementData::AddValue(AchievementType type, std::int32_t productID, std::int32_t value) {
  if (refAchievement->AchievementType != type) return;
  if (refAchievement->ProductID != 0 && refAchievement->ProductID != productID) return;
  const std::int32_t condition = GetCondition();
  if (m_state != AchievementState::Doing || m_curValue >= condition) return;
  m_curValue += value;  // saved at the next save point
  if (m_curValue >= condition) Send::SendMsg(SendType::AchievementCanComplete);
}

bool AchievementData::CanComplete() const {
  return m_state == AchievementState::Doing && m_curValue >= GetCondition();
}

float AchievementData::GetProgress() const {
  const std::int32_t condition = GetCondition();
  // A goal of nothing is reached from the start.
  if (condition <= 0) return 1.0f;
  return static_cast<float>(m_curValue) / static_cast<float>(condition);
}

void AchievementData::Skip() {
  if (m_state == AchievementState::Doing) SetState(AchievementState::Skip);
}

bool AchievementData::Complete() {
  if (!CanComplete()) return false;
  SetState(AchievementState::Complete);
  achInfo->CheckProfit();
  Send::SendMsg(SendType::RefreshAllFloorGain);
  return true;
}

}  // namespace game
