#include "game/features/MissionActions.h"

#include <algorithm>

#include "game/core/Game.h"
#include "game/core/Send.h"
#include "game/core/ToolMgr.h"
#include "game/core/Types.h"
#include "game/core/Util.h"
#include "game/economy/EconomyEnums.h"
#include "game/features/MissionData.h"
#include "game/features/MissionInfo.h"
#include "game/features/MissionMgr.h"

namespace game {

namespace {
double Now() { return Game::Current().Clock().RealTime(); }
}  // namespace

bool MissionActions::IsSliding(std::int32_t index) {
  if (index < 0 || index >= static_cast<std::int32_t>(Instance().slideEnd_.size())) return false;
  return Now() < Instance().slideEnd_[static_cast<std::size_t>(index)];
}

bool MissionActions::OnCollectClick(std::int32_t index, Vec3 from) {
  MissionInfo* info = MissionMgr::Instance().GetMissionInfo(index);
  // An empty slot has no row, and a sliding row takes no presses.
  if (!info || info->MissionType() == MissionType::Null || IsSliding(index)) return false;
  if (!info->CanComplete()) return false;
  Send::SendMsg(SendType::ShowFlyCoin, MakeArgs(CurrencyType::Diamond, from, info->Reward()));
  info->CompleteMission();
  Instance().slideEnd_[static_cast<std::size_t>(index)] = Now() + 2.0 * kSlideSeconds;
  return true;
}

std::vector<MissionInfo*> MissionActions::Rows() {
  std::vector<MissionInfo*> rows;
  for (const auto& info : MissionMgr::Instance().CurMissionList) {
    if (info->MissionType() != MissionType::Null) rows.push_back(info.get());
  }
  return rows;
}

std::string MissionActions::DescText(const MissionInfo& info) {
  const std::string target = ToolMgr::ACNum(info.TargetValue(), false, 3);
  if (info.missionData && info.missionData->refMission->FactorId != 0) {
    return Util::FormatText(info.GetDesc(), {std::to_string(info.missionData->refMission->FactorId), target});
  }
  return Util::FormatText(info.GetDesc(), {target});
}

std::string MissionActions::RewardText(const MissionInfo& info) { return std::to_string(info.Reward()); }

float MissionActions::Fill(const MissionInfo& info) {
  if (info.TargetValue() <= 0.0) return 0.0f;
  return static_cast<float>(std::clamp(info.CurValue() / info.TargetValue(), 0.0, 1.0));
}

bool MissionActions::ShowLock(const MissionInfo& info) { return !info.CanComplete(); }

std::int32_t MissionActions::ReadyCount() { return MissionMgr::Instance().CompleteCount; }

std::optional<MissionActions::Reading> MissionActions::Read(std::int32_t index) {
  const MissionInfo* info = MissionMgr::Instance().GetMissionInfo(index);
  if (!info) return std::nullopt;
  return Reading{std::string(EnumName(info->MissionType())), info->TargetValue(), info->CurValue(), info->Reward(),
                 DescText(*info)};
}

}  // namespace game
