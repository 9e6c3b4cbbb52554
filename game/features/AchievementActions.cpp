#include "game/features/AchievementActions.h"

#include "game/core/NetFormat.h"
#include "game/core/Util.h"
#include "game/data/Enums.h"
#include "game/economy/FactoryMgr.h"
#include "game/features/AchievementData.h"
#include "game/features/AchievementMgr.h"
#include "game/services/AdManager.h"

namespace game {

bool AchievementActions::OnCollectClick(std::int32_t index) {
  // The screen lists the current world only.
  for (AchievementData* data : AchievementMgr::Instance().GetDataList()) {
    if (data->refAchievement->Index != index) continue;
    if (!data->Complete()) return false;
    AchievementActions& self = Instance();
    self.panelText_ = RewardText(*data);
    self.panelShown_ = true;
    return true;
  }
  return false;
}

bool AchievementActions::OnPanelOkClick() {
  AchievementActions& self = Instance();
  if (!self.panelShown_) return false;
  self.panelShown_ = false;
  AdManager::Instance().ShowInterstitialAD();
  return true;
}

std::string AchievementActions::RewardText(const AchievementData& data) {
  const RefMap* map = FactoryMgr::Instance().GetCurrentMap();
  const std::string kind = map ? std::string(EnumName(map->FactoryType)) : std::string();
  return Util::FormatText("Reward: {0} profit X{1}", {kind, netfmt::General(data.refAchievement->Profit)});
}

std::string AchievementActions::DescText(const AchievementData& data) {
  return Util::FormatText(data.refAchievement->Desc, {std::to_string(data.GetCondition())});
}

std::string AchievementActions::FillText(const AchievementData& data) {
  return std::to_string(data.CurValue()) + "/" + std::to_string(data.GetCondition());
}

float AchievementActions::Fill(const AchievementData& data) { return data.GetProgress(); }

bool AchievementActions::ShowCompleted(const AchievementData& data) {
  return data.State() == AchievementState::Complete;
}

bool AchievementActions::ShowCollect(const AchievementData& data) { return data.State() == AchievementState::Doing; }

bool AchievementActions::ShowCover(const AchievementData& data) { return !data.CanComplete(); }

std::int32_t AchievementActions::BadgeCount() { return AchievementMgr::Instance().GetCanCompleteCount(); }

std::optional<AchievementActions::Reading> AchievementActions::Read(std::int32_t index) {
  const AchievementData* data = AchievementMgr::Instance().GetData(index);
  if (!data) return std::nullopt;
  return Reading{std::string(EnumName(data->State())), data->CurValue(), data->GetCondition()};
}

}  // namespace game
