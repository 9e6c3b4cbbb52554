#include "game/features/UpgradeInfo.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/core/LocalSave.h"
#include "game/core/NetFormat.h"
#include "game/core/SaveKeys.h"
#include "game/core/SavedRange.h"
#include "game/core/Send.h"
#include "game/economy/CurrencyMgr.h"
#include "game/economy/FactoryInfo.h"
#include "game/economy/FactoryMgr.h"
#include "game/features/UpgradeMgr.h"

namespace game {

namespace {

// Floors per factory when no factory is on screen to ask.
constexpr std::int32_t kFloorsPerFactory = 10;

std::int32_t FloorsPerFactory() {
  const FactoryMgr& factories = FactoryMgr::Instance();
  // Looked up quietly: the price is asked for on every refresh of the rows.
  if (const auto* found = factories.factoryDic.Find(factories.CurFactoryID())) return (*found)->MAX_FLOOR_COUNT;
  return kFloorsPerFactory;
}

}  // namespace

UpgradeInfo::UpgradeInfo(const RefUpgrade* row) : refUpgrade(row) {
  if (refUpgrade->UpgradeType == UpgradeType::Common) world_ = RefWorld::GetRef(refUpgrade->WorldID);
  InitData();
}

void UpgradeInfo::SetLv(std::int32_t value) {
  m_Lv = value;
  UpgradeMgr::Instance().LevelsChanged();
  LocalSave::SetInt(SaveKeys::UpgradeLv(refUpgrade->Index), value);
}

void UpgradeInfo::InitData() {
  const std::string key = SaveKeys::UpgradeLv(refUpgrade->Index);
  m_Lv = SavedRange::Clamp(key, LocalSave::GetInt(key, m_Lv), 0, std::max(refUpgrade->Max, 0));
  UpgradeMgr::Instance().LevelsChanged();
}

UpgradeInfo::LevelTrial::LevelTrial(UpgradeInfo& info, std::int32_t level) : info_(info), saved_(info.m_Lv) {
  info_.m_Lv = level;
  UpgradeMgr::Instance().LevelsChanged();
}

UpgradeInfo::LevelTrial::~LevelTrial() {
  info_.m_Lv = saved_;
  UpgradeMgr::Instance().LevelsChanged();
}

float UpgradeInfo::GetLvProgress() const {
  // A row with no levels to buy is full from the start, not a division by 0.
  if (refUpgrade->Max <= 0) return 1.0f;
  return static_cast<float>(m_Lv) / static_cast<float>(refUpgrade->Max);
}

bool UpgradeInfo::IsUnLock() const {
  return refUpgrade->WorldID == 0 || refUpgrade->WorldID == FactoryMgr::Instance().CurWorldID();
}

bool UpgradeInfo::IsPriced() const {
  switch (refUpgrade->UpgradeType) {
    case UpgradeType::Common: return world_ != nullptr;
    case UpgradeType::Epic: return true;
  }
  return false;
}

double UpgradeInfo::GetCost() const {
  const float grind = refUpgrade->GrindRate;
  switch (refUpgrade->UpgradeType) {
    case UpgradeType::Epic:
      return static_cast<double>(static_cast<float>(refUpgrade->BaseCost) + grind * static_cast<float>(m_Lv));
    case UpgradeType::Common: {
      if (!world_) return std::numeric_limits<double>::infinity();
      // A stepwise-linear stand-in for 10^(0.86 × grind × (L + 1)): the whole
      // part picks the decade, the fraction walks linearly through it.
      float x = static_cast<float>(m_Lv + 1) * 0.43f * grind;
      x = x + x;
      // Beyond what an int holds the price is past every double anyway.
      if (!(x < 2.0e9f)) return std::numeric_limits<double>::infinity();
      const auto n = static_cast<std::int32_t>(x);
      const float f = std::fmod(x, 1.0f);
      // Ten to the power of ten for every factory before the world's first.
      const std::int32_t s = FloorsPerFactory() * (world_->StartFactory - 1);
      const float r = UpgradeMgr::Instance().GetProfit(ProfitType::ResearchCost);
      return std::pow(10.0, n) * (std::pow(10.0, s) * static_cast<double>(refUpgrade->BaseCost)) *
             static_cast<double>(1.0f + f) * static_cast<double>(1.0f - r);
    }
  }
  return 0.0;
}

bool UpgradeInfo::CanUpgrade() const {
  if (IsMax() || !IsPriced()) return false;
  const CurrencyMgr& wallet = CurrencyMgr::Instance();
  switch (refUpgrade->UpgradeType) {
    case UpgradeType::Common: return GetCost() <= wallet.Gold();
    case UpgradeType::Epic: return GetCost() <= wallet.Diamond();
  }
  return false;
}

float UpgradeInfo::GetProfit(std::int32_t lv) const {
  if (lv == 0) lv = m_Lv;
  return refUpgrade->Profit * static_cast<float>(lv);
}

std::string UpgradeInfo::GetProfitStr(std::int32_t lv) const {
  const float v = GetProfit(lv);
  switch (refUpgrade->ProfitType) {
    case ProfitType::ConveyorSpeed:
    case ProfitType::ProductPrice:
    case ProfitType::Efficiency:
    case ProfitType::Revenue:
    case ProfitType::GoldProduct:
    case ProfitType::FreeCash: return "+" + netfmt::Custom(v, "0%");
    case ProfitType::AutoCollectTime:
    case ProfitType::BoostTime: return "+" + netfmt::General(v) + " min";
    case ProfitType::ResearchCost: return "-" + netfmt::Custom(v, "0%");
  }
  return {};
}

void UpgradeInfo::Upgrade(bool isFree) {
  if (!isFree) {
    const double price = GetCost();
    CurrencyMgr& wallet = CurrencyMgr::Instance();
    // Coins spent on research are spending, as on the floors: they count
    // towards Spend missions and never take progress away from Earn ones.
    if (refUpgrade->UpgradeType == UpgradeType::Epic) {
      wallet.AddDiamond(-price);
    } else if (refUpgrade->UpgradeType == UpgradeType::Common) {
      wallet.MinusCoin(price);
    }
  }
  SetLv(m_Lv + 1);
  Send::SendMsg(SendType::ResearchRefresh);
}

std::int32_t UpgradeInfo::CanFreeUpgradeCount() const {
  // A row without a price is a data error; an advertisement must not level it.
  return IsUnLock() && !IsMax() && IsPriced() && !CanUpgrade() ? 1 : 0;
}

}  // namespace game
