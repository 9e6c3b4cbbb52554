#include "game/economy/FactoryInfo.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/core/LocalSave.h"
#include "game/core/Log.h"
#include "game/core/NetFormat.h"
#include "game/core/SaveKeys.h"
#include "game/core/SavedRange.h"
#include "game/core/Send.h"
#include "game/core/Util.h"
#include "game/economy/Bonuses.h"
#include "game/economy/CurrencyMgr.h"
#include "game/economy/FactoryMgr.h"
#include "game/economy/FloorInfo.h"
#include "game/economy/OfflineMgr.h"
#include "game/economy/ProductInfo.h"

namespace game {

FactoryInfo::FactoryInfo(std::int32_t factoryID, const std::vector<const RefFloor*>& floors)
    : FactoryID(factoryID) {
  MAX_FLOOR_COUNT = 10;
  const std::string coinKey = SaveKeys::FactoryCoin(FactoryID);
  Util::TryDoubleParse(LocalSave::GetString(coinKey, "0"), m_coin);
  m_coin = SavedRange::Amount(coinKey, m_coin, 0.0, 0.0);
  InitFloorInfoDic(floors);
  RefreshSecondIncome();
}

FactoryInfo::~FactoryInfo() = default;

void FactoryInfo::InitFloorInfoDic(const std::vector<const RefFloor*>& floors) {
  for (const RefFloor* row : floors) {
    if (floorDic.Contains(row->FloorID)) continue;
    floorDic.Insert(row->FloorID, std::make_unique<FloorInfo>(this, row));
  }
}

void FactoryInfo::SetCoin(double value) {
  if (!std::isfinite(value)) {
    // Kept out of memory and out of the save, where it would stay for good.
    Log::Error("Factory " + std::to_string(FactoryID) + " refused the coins " + netfmt::General(value) +
               ", it keeps its last value");
    return;
  }
  m_coin = netfmt::RoundHalfEven(value);
  if (IsCurrntChooseFactory()) Send::SendMsg(SendType::FactoryCoinChange, MakeArgs(FactoryID));
}

void FactoryInfo::AddCoin(double gain) {
  SetCoin(m_coin + static_cast<double>(Bonuses::Instance().BoostMul()) * gain);
}

void FactoryInfo::CollectCoin() {
  const bool collected = m_coin != 0.0;
  CurrencyMgr::Instance().AddCoin(m_coin);
  SetCoin(0.0);
  // The wallet saved what it got; the factory's saved coins must drop with
  // it, or the next start pays them a second time.
  if (collected) SaveData();
}

void FactoryInfo::SaveData() const { LocalSave::SetString(SaveKeys::FactoryCoin(FactoryID), netfmt::Custom(m_coin, "0")); }

void FactoryInfo::RefreshSecondIncome() {
  // The stored sum is the income at normal speed. The factory speed boost is
  // a frame-counted burst: the figures that show it multiply it in
  // themselves, and the offline earnings must not credit it for time in
  // which nothing ran.
  double sum = 0.0;
  for (const auto& [id, floor] : floorDic) {
    if (floor->Level() > 0) sum += floor->GetPerSecondIncome(FloorInfo::INCOME_NORMAL_MUL);
  }
  FloorsPerSecondIncome = sum;
}

// Both end with the income sum: a bonus that changes every floor's gain
// changes what the factory earns per second, which offline earnings, time
// warps and the payback figures read.
void FactoryInfo::RefreshProfit() {
  for (const auto& [id, floor] : floorDic) floor->RefreshProfit();
  RefreshSecondIncome();
}

void FactoryInfo::RefreshFloorData() {
  for (const auto& [id, floor] : floorDic) floor->RefreshData();
  RefreshSecondIncome();
}

void FactoryInfo::Update(float speedMul) {
  if (!IsCurrntChooseFactory()) return;
  for (const auto& [id, floor] : floorDic) floor->Update(speedMul);
}

FloorInfo* FactoryInfo::GetFloorInfoFromID(std::int32_t floorID) const {
  const std::unique_ptr<FloorInfo>* found = floorDic.Find(floorID);
  return found ? found->get() : nullptr;
}

ProductInfo* FactoryInfo::GetProductInfo() {
  for (const auto& p : totalProductList) {
    if (p->State == ItemState::None) return p.get();
  }
  totalProductList.push_back(std::make_unique<ProductInfo>("Product_" + std::to_string(m_sid)));
  SetSID(m_sid >= 2147483646 ? 0 : m_sid + 1);
  return totalProductList.back().get();
}

FloorInfo* FactoryInfo::GetLastFloor(bool isUnlock) const {
  FloorInfo* last = nullptr;
  for (const auto& [id, floor] : floorDic) {
    if (isUnlock) {
      if (floor->State == FloorState::Unlock) last = floor.get();
    } else if (floor->State != FloorState::Unlock) {
      return floor.get();
    }
  }
  return last;
}

bool FactoryInfo::IsUnlock() const {
  if (floorDic.empty()) {
    Log::Error("floorDic count is Error!");
    return false;
  }
  return floorDic.At(0).second->Level() > 0;
}

bool FactoryInfo::IsCompleted() const {
  return std::all_of(floorDic.begin(), floorDic.end(), [](const auto& entry) { return entry.second->Level() > 0; });
}

std::int32_t FactoryInfo::GetCanUpgradeCount() const {
  // An open floor counts when its next level is affordable, a floor still to
  // buy when its price is; a floor waiting out its timer has nothing to buy.
  std::int32_t count = 0;
  for (const auto& [id, floor] : floorDic) {
    if (floor->IsMax()) continue;
    switch (floor->State) {
      case FloorState::Unlock:
        if (floor->CanUpgrade()) ++count;
        break;
      case FloorState::Lock:
      case FloorState::CompleteCutDown:
        if (floor->CanUnlock()) ++count;
        break;
      case FloorState::WaitCutDown:
        break;
    }
  }
  return count;
}

void FactoryInfo::UnlockAll() {
  for (const auto& [id, floor] : floorDic) {
    if (floor->Level() <= 0) floor->UpgradeSuccess();
  }
  Send::SendMsg(SendType::UnlockAllView);
}

bool FactoryInfo::OffTimeGain(std::int64_t offTime) {
  if (offTime <= 0 || FloorsPerSecondIncome <= 0.0) return false;
  const OfflineMgr& offline = OfflineMgr::Instance();
  AddCoin(offline.CountBoostReward(FloorsPerSecondIncome, offTime) *
          static_cast<double>(offline.GetOffTimeRewardMul()));
  return true;
}

bool FactoryInfo::IsCurrntChooseFactory() const { return FactoryID == FactoryMgr::Instance().CurFactoryID(); }

}  // namespace game
