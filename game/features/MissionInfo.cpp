#include "game/features/MissionInfo.h"

#include <limits>
#include <string>

#include "game/core/LocalSave.h"
#include "game/core/NetFormat.h"
#include "game/core/SaveKeys.h"
#include "game/core/SavedRange.h"
#include "game/core/Send.h"
#include "game/economy/CurrencyMgr.h"
#include "game/features/MissionData.h"
#include "game/features/MissionMgr.h"

namespace game {

namespace {
void SaveWhole(const std::string& key, double value) { LocalSave::SetString(key, netfmt::Custom(value, "0")); }
}  // namespace

MissionInfo::MissionInfo(std::int32_t index) : MissionIndex(index) {
  m_dataID = LocalSave::GetInt(SaveKeys::MissionDataID(index), 0);
  // A slot naming a row we no longer have carries on as a random mission.
  missionData = m_dataID == 0 ? nullptr : MissionMgr::Instance().GetMissionData(m_dataID);
  RefreshData();
}

void MissionInfo::SetDataID(std::int32_t value) {
  m_dataID = value;
  LocalSave::SetInt(SaveKeys::MissionDataID(MissionIndex), value);
}

void MissionInfo::SetCurValue(double value) {
  m_curValue = netfmt::RoundHalfEven(value);
  if (!missionData) SaveWhole(SaveKeys::MissionCur(MissionIndex), m_curValue);
}

void MissionInfo::SetTargetValue(double value) {
  m_targetValue = netfmt::RoundHalfEven(value);
  SaveWhole(SaveKeys::MissionTarget(MissionIndex), m_targetValue);
}

void MissionInfo::SetReward(std::int32_t value) {
  m_reward = value;
  LocalSave::SetInt(SaveKeys::MissionReward(MissionIndex), value);
}

void MissionInfo::SetMissionType(::game::MissionType value) {
  m_type = value;
  LocalSave::SetInt(SaveKeys::MissionType(MissionIndex), static_cast<std::int32_t>(value));
}

double MissionInfo::ReadCounter() const {
  const RefMission& row = *missionData->refMission;
  return LocalSave::GetDouble(SaveKeys::MissionCounter(EnumName(row.MissionType), row.FactorId), "0");
}

void MissionInfo::RefreshData() {
  if (missionData) {
    const RefMission& row = *missionData->refMission;
    m_targetValue = row.Condition;
    m_reward = row.RewardValue;
    m_type = row.MissionType;
    m_curValue = ReadCounter();
    return;
  }
  // A random mission's numbers come from the save alone: a reward below
  // nothing would take diamonds, an amount that is not finite never ends.
  const std::string targetKey = SaveKeys::MissionTarget(MissionIndex);
  const std::string rewardKey = SaveKeys::MissionReward(MissionIndex);
  const std::string curKey = SaveKeys::MissionCur(MissionIndex);
  m_targetValue = SavedRange::Amount(targetKey, LocalSave::GetDouble(targetKey, "0"), 0.0, 0.0);
  m_reward = SavedRange::Clamp(rewardKey, LocalSave::GetInt(rewardKey, 0), 0, std::numeric_limits<std::int32_t>::max());
  m_type = static_cast<::game::MissionType>(LocalSave::GetInt(SaveKeys::MissionType(MissionIndex), 0));
  m_curValue = SavedRange::Amount(curKey, LocalSave::GetDouble(curKey, "0"), -std::numeric_limits<double>::max(), 0.0);
}

void MissionInfo::SetData(::game::MissionType type, double target, std::int32_t reward) {
  // Only a scripted row that asks for nothing (Condition 0) is still here:
  // let go of it, or it would come back in place of this mission.
  if (missionData) {
    missionData = nullptr;
    SetDataID(0);
  }
  SetMissionType(type);
  SetTargetValue(target);
  SetReward(reward);
  SetCurValue(0.0);
  RefreshData();
}

void MissionInfo::SetData(MissionData& data) {
  missionData = &data;
  SetDataID(data.refMission->MissionId);
  SetCurValue(0.0);
  RefreshData();
}

void MissionInfo::AddValue(double value) {
  if (missionData) {
    RefreshData();
    return;
  }
  SetCurValue(m_curValue + value);
}

bool MissionInfo::CompleteMission() {
  if (!CanComplete()) return false;
  SetTargetValue(0.0);
  SetMissionType(::game::MissionType::Null);
  if (missionData) missionData->Complete();
  missionData = nullptr;
  SetDataID(0);
  CurrencyMgr::Instance().AddDiamond(m_reward);
  SetReward(0);
  MissionMgr::Instance().MissionComplete(*this);
  Send::SendMsg(SendType::MissionComplete, MakeArgs(MissionIndex));
  return true;
}

std::string MissionInfo::GetDesc() const {
  if (missionData) return missionData->refMission->Desc;
  switch (m_type) {
    case ::game::MissionType::PlayTime:
      return "Play for {0}m";
    case ::game::MissionType::Earn:
      return "Earn {0} cash";
    case ::game::MissionType::Spend:
      return "Spend {0} cash";
    default:
      return {};
  }
}

}  // namespace game
