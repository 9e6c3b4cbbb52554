#include "game/features/SpinMgr.h"

#include "game/core/ToolMgr.h"
#include "game/economy/CurrencyMgr.h"
#include "game/economy/FactoryMgr.h"

namespace game {

double SpinInfo::GetRewardValue() const {
  switch (refSpin->RewardType) {
    case RewardType::Coin: return FactoryMgr::Instance().FactorysPerSecondIncome * refSpin->Value;
    case RewardType::Item: return 1.0;
    case RewardType::Diamond: return refSpin->Value;
  }
  return 0.0;
}

void SpinInfo::GetReward() const {
  switch (refSpin->RewardType) {
    case RewardType::Diamond: CurrencyMgr::Instance().AddDiamond(GetRewardValue()); break;
    case RewardType::Coin: CurrencyMgr::Instance().AddCoin(GetRewardValue()); break;
    case RewardType::Item: break;
  }
}

void SpinMgr::InitDic() {
  infoList.clear();
  totalProbability = 0;
  for (const auto& [index, row] : RefSpin::cacheMap()) {
    infoList.emplace_back(row);
    totalProbability += row.Probability;
  }
}

std::int32_t SpinMgr::GetSpinIndex() const { return IndexAt(ToolMgr::RangeWithMax(1, totalProbability)); }

std::int32_t SpinMgr::IndexAt(std::int32_t r) const {
  std::int32_t sum = 0;
  for (const SpinInfo& info : infoList) {
    sum += info.refSpin->Probability;
    if (r <= sum) return info.refSpin->Index;
  }
  return 0;
}

const SpinInfo* SpinMgr::GetSpinInfo(std::int32_t index) const {
  for (const SpinInfo& info : infoList) {
    if (info.refSpin->Index == index) return &info;
  }
  return nullptr;
}

}  // namespace game
