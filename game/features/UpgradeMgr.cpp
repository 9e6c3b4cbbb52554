#include "game/features/UpgradeMgr.h"

#include "game/data/RefRecords.h"
#include "game/economy/FactoryMgr.h"

namespace game {

void UpgradeMgr::InitDic() {
  upgradeDic.clear();
  for (const auto& [index, row] : RefUpgrade::cacheMap()) {
    upgradeDic[row.UpgradeType].push_back(std::make_unique<UpgradeInfo>(&row));
  }
}

std::vector<UpgradeInfo*> UpgradeMgr::GetTypeList(UpgradeType type) const {
  std::vector<UpgradeInfo*> list;
  const auto found = upgradeDic.find(type);
  if (found == upgradeDic.end()) return list;
  const std::int32_t world = FactoryMgr::Instance().CurWorldID();
  for (const auto& info : found->second) {
    if (type == UpgradeType::Epic || (type == UpgradeType::Common && info->refUpgrade->WorldID == world)) {
      list.push_back(info.get());
    }
  }
  return list;
}

bool UpgradeMgr::CountsNow(const UpgradeInfo& info) {
  const std::int32_t world = info.refUpgrade->WorldID;
  return world == 0 || world == FactoryMgr::Instance().CurWorldID();
}

template <class F>
void UpgradeMgr::ForEachCounted(F&& f) const {
  for (UpgradeType type : {UpgradeType::Common, UpgradeType::Epic}) {
    const auto found = upgradeDic.find(type);
    if (found == upgradeDic.end()) continue;
    for (const auto& info : found->second) {
      if (CountsNow(*info)) f(*info);
    }
  }
}

void UpgradeMgr::RebuildProfits() const {
  profits_.fill(0.0f);
  ForEachCounted([&](const UpgradeInfo& info) {
    const auto slot = static_cast<std::size_t>(info.refUpgrade->ProfitType);
    if (slot < profits_.size()) profits_[slot] += info.refUpgrade->Profit * static_cast<float>(info.Lv());
  });
  cachedVersion_ = levelsVersion_;
  cachedWorld_ = FactoryMgr::Instance().CurWorldID();
}

UpgradeMgr::UpgradeMgr() { Bonuses::Instance().Provide(this); }
UpgradeMgr::~UpgradeMgr() { Bonuses::Withdraw(this); }

float UpgradeMgr::GetProfit(ProfitType type) const {
  if (cachedVersion_ != levelsVersion_ || cachedWorld_ != FactoryMgr::Instance().CurWorldID()) RebuildProfits();
  const auto slot = static_cast<std::size_t>(type);
  return slot < profits_.size() ? profits_[slot] : 0.0f;
}

std::int32_t UpgradeMgr::GetCanUpgradeCount() const {
  std::int32_t count = 0;
  ForEachCounted([&](const UpgradeInfo& info) {
    if (info.CanUpgrade()) ++count;
  });
  return count;
}

void UpgradeMgr::ResetAll() {
  for (const auto& [type, list] : upgradeDic) {
    for (const auto& info : list) info->ResetAll();
  }
}

UpgradeInfo* UpgradeMgr::GetInfo(std::int32_t index) const {
  for (const auto& [type, list] : upgradeDic) {
    for (const auto& info : list) {
      if (info->refUpgrade->Index == index) return info.get();
    }
  }
  return nullptr;
}

}  // namespace game
