#include "game/features/MissionMgr.h"

#include <algorithm>

#include "game/core/LocalSave.h"
#include "game/core/NetFormat.h"
#include "game/core/SaveKeys.h"
#include "game/core/ToolMgr.h"
#include "game/economy/FactoryMgr.h"

namespace game {

MissionMgr::MissionMgr() = default;
MissionMgr::~MissionMgr() = default;

void MissionMgr::Init() {
  InitList();
  InitMsg();
}

void MissionMgr::InitMsg() {
  subscriptions_.Add(SendType::MissionValueAdd, BroadcastCallBack::Of(this, &MissionMgr::MissionValueAdd));
}

void MissionMgr::ClearMsg() { subscriptions_.Clear(); }

void MissionMgr::InitList() {
  CurMissionList.clear();
  missionDataList.clear();
  for (const auto& [id, row] : RefMission::cacheMap()) missionDataList.push_back(std::make_unique<MissionData>(row));
  InitCurMission();
  RefreshMissionTip();
}

void MissionMgr::InitCurMission() {
  // Every saved slot is in place before an empty one draws, so that the
  // draw sees the types of all three and cannot hand out a type a later
  // slot already holds.
  for (std::int32_t i = 0; i < maxSelectMission; ++i) CurMissionList.push_back(std::make_unique<MissionInfo>(i));
  for (const auto& info : CurMissionList) {
    if (info->TargetValue() == 0.0) SetMissionInfo(*info);
  }
}

bool MissionMgr::IsTypeTaken(MissionType type, const MissionInfo* except) const {
  return std::any_of(CurMissionList.begin(), CurMissionList.end(), [&](const auto& info) {
    return info.get() != except && info->TargetValue() > 0.0 && info->MissionType() == type;
  });
}

void MissionMgr::SetMissionInfo(MissionInfo& info) {
  // Scripted first: only the first row not yet handed out is considered.
  const auto idle = std::find_if(missionDataList.begin(), missionDataList.end(), [](const auto& data) {
    return data->MissionState() == MissionState::Idle;
  });
  if (idle != missionDataList.end() && !IsTypeTaken((*idle)->refMission->MissionType, &info)) {
    (*idle)->SetMissionState(MissionState::Doing);
    info.SetData(**idle);
    return;
  }

  const double income = FactoryMgr::Instance().FactorysPerSecondIncome;
  std::vector<MissionType> types;
  for (MissionType type : randomTypeList) {
    // Nothing is earned or spent without income.
    if (income == 0.0 && (type == MissionType::Earn || type == MissionType::Spend)) continue;
    if (IsTypeTaken(type, &info)) continue;
    types.push_back(type);
  }
  if (types.empty()) return;

  const MissionType type = types[static_cast<std::size_t>(ToolMgr::Range(0, static_cast<int>(types.size())))];
  const int k = ToolMgr::RangeWithMax(1, 4);
  // Earn and spend ask for (k + 1) × 10 minutes of income; play asks for
  // k + 4 minutes.
  const double target = type == MissionType::PlayTime ? static_cast<double>(k + 4)
                                                      : income * static_cast<double>(k + 1) * 10.0 * 60.0;
  info.SetData(type, target, k + 2);
}

void MissionMgr::MissionComplete(MissionInfo& info) {
  SetMissionInfo(info);
  for (const auto& slot : CurMissionList) {
    if (slot->MissionType() == MissionType::Null) SetMissionInfo(*slot);
  }
  RefreshMissionTip();
}

void MissionMgr::RefreshMissionTip() {
  const auto ready = static_cast<std::int32_t>(std::count_if(
      CurMissionList.begin(), CurMissionList.end(), [](const auto& info) { return info->CanComplete(); }));
  if (ready == CompleteCount) return;
  CompleteCount = ready;
  Send::SendMsg(SendType::MissionTip);
}

MissionInfo* MissionMgr::GetMissionInfo(std::int32_t index) const {
  for (const auto& info : CurMissionList) {
    if (info->MissionIndex == index) return info.get();
  }
  return nullptr;
}

MissionData* MissionMgr::GetMissionData(std::int32_t missionID) const {
  for (const auto& data : missionDataList) {
    if (data->refMission->MissionId == missionID) return data.get();
  }
  return nullptr;
}

void MissionMgr::MissionValueAdd(const MsgArgs& args) {
  AddMissionValue(ArgEnum<MissionType>(args, 0), ArgDouble(args, 1), ArgInt(args, 2));
}

void MissionMgr::RaiseCounter(MissionType type, double value, std::int32_t id) {
  switch (type) {
    case MissionType::UnlockFactory: {
      // One more factory, whichever it is.
      const std::string key = SaveKeys::MissionCounter(EnumName(type), 0);
      LocalSave::SetDoubleGeneral(key, netfmt::RoundHalfEven(LocalSave::GetDouble(key, "0") + 1.0));
      break;
    }
    case MissionType::ReachFloor:
    case MissionType::ReachFloorAny: {
      // The highest floor so far.
      const std::string key = SaveKeys::MissionCounter(EnumName(type), id);
      if (value > LocalSave::GetDouble(key, "0")) LocalSave::SetDoubleGeneral(key, netfmt::RoundHalfEven(value));
      break;
    }
    default:
      break;
  }
}

void MissionMgr::AddMissionValue(MissionType type, double value, std::int32_t id) {
  RaiseCounter(type, value, id);
  for (const auto& info : CurMissionList) {
    if (info->MissionType() == type) info->AddValue(value);
  }
  Send::SendMsg(SendType::MissionValueChange);
  RefreshMissionTip();
}

}  // namespace game
