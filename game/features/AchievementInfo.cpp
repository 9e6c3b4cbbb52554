#include "game/features/AchievementInfo.h"

#include "game/core/Send.h"

namespace game {

void AchievementInfo::InitAchievement(const RefAchievement& row) {
  dataList.push_back(std::make_unique<AchievementData>(this, row));
  if (dataList.back()->State() == AchievementState::Complete) TotalProfit += row.Profit;
}

void AchievementInfo::AddAchievement(AchievementType type, std::int32_t productID, std::int32_t value) {
  for (const auto& data : dataList) data->AddValue(type, productID, value);
}

void AchievementInfo::CheckProfit() {
  float sum = 0.0f;
  for (const auto& data : dataList) {
    if (data->State() == AchievementState::Complete) sum += data->refAchievement->Profit;
  }
  if (sum == TotalProfit) return;
  TotalProfit = sum;
  Send::SendMsg(SendType::AchievementProfitChange);
}

void AchievementInfo::Skip() {
  for (const auto& data : dataList) data->Skip();
}

void AchievementInfo::SaveData() {
  for (const auto& data : dataList) data->SaveData();
}

}  // namespace game
