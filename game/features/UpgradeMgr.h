#pragma once
// Global upgrades: levelled bonuses bought in the upgrade screen. The economy
// reads the summed bonus of one kind through GetProfit whenever it recomputes
// its factors (on ResearchRefresh, which every level gained broadcasts).
// Levels are saved as they change and survive world changes and prestige:
// an upgrade of another world simply stops counting until its world is
// current again.
#include <cstdint>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "game/core/Singleton.h"
#include "game/data/Enums.h"
#include "game/economy/Bonuses.h"
#include "game/features/UpgradeInfo.h"

namespace game {

class UpgradeMgr : public Singleton<UpgradeMgr>, public Bonuses::Upgrades {
 public:
  // Answers the economy's research questions for as long as it lives.
  UpgradeMgr();
  ~UpgradeMgr() override;

  // The upgrades of each family, in table order.
  std::map<UpgradeType, std::vector<std::unique_ptr<UpgradeInfo>>> upgradeDic;

  // After the tables and before the factories first compute their factors.
  void Init() { InitDic(); }
  void InitMsg() {}
  void Clear() {}
  void ClearMsg() {}
  // One UpgradeInfo per table row, each reading its saved level.
  void InitDic();

  // Epic: every Epic upgrade, of every world. Common: the current world's
  // own (rows of every world are not among them). Anything else: none.
  std::vector<UpgradeInfo*> GetTypeList(UpgradeType type) const;
  // The summed bonus of `type` over the upgrades of the current world and of
  // every world.
  float GetProfit(ProfitType type) const override;
  // Upgrades of the current world and of every world the wallet can pay for.
  std::int32_t GetCanUpgradeCount() const;
  void ResetAll();

  // The upgrade of table row `index`, or none.
  UpgradeInfo* GetInfo(std::int32_t index) const;

  // Called whenever an upgrade's level changes: every floor reads the
  // bonuses on each refresh, so the sums are kept until a level or the
  // current world changes.
  void LevelsChanged() { ++levelsVersion_; }

 private:
  void RebuildProfits() const;
  std::uint64_t levelsVersion_ = 0;
  mutable std::uint64_t cachedVersion_ = ~std::uint64_t{0};
  mutable std::int32_t cachedWorld_ = 0;
  mutable std::array<float, 16> profits_{};

  // Whether `info` counts in the current world.
  static bool CountsNow(const UpgradeInfo& info);
  template <class F>
  void ForEachCounted(F&& f) const;
};

}  // namespace game
