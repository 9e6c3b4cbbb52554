#pragma once
// One global upgrade: a row of the upgrade table and its saved level. Each
// level adds the row's Profit to one kind of bonus. Common rows cost coins and
// belong to one world, their price growing about tenfold every few levels;
// Epic rows cost diamonds, may count in every world, and grow linearly.
#include <cstdint>
#include <string>
#include <string_view>

#include "game/data/RefRecords.h"

namespace game {

class UpgradeInfo {
 public:
  static constexpr std::string_view UPGRADE_LV_KEY = "{0}_UpgradeLv";

  // Keeps the row and reads its saved level. A Common row's world is looked
  // up here, once: a row naming no world is a data error, logged at start-up
  // and never priced.
  explicit UpgradeInfo(const RefUpgrade* refUpgrade);
  UpgradeInfo(const UpgradeInfo&) = delete;
  UpgradeInfo& operator=(const UpgradeInfo&) = delete;

  const RefUpgrade* refUpgrade;

  // The level; every write is saved at once.
  std::int32_t Lv() const { return m_Lv; }
  void SetLv(std::int32_t value);

  // Re-reads the saved level (the current one when nothing is saved).
  void InitData();
  void ResetAll() { InitData(); }

  bool IsMax() const { return m_Lv >= refUpgrade->Max; }
  float GetLvProgress() const;
  // Counts in the current world: a row of every world, or of this one.
  bool IsUnLock() const;
  // Whether this row has a price at all (a Common row needs its world).
  bool IsPriced() const;
  // The next level's price: coins for Common, diamonds for Epic, 0 for any
  // other type, and infinity for a Common row that cannot be priced.
  double GetCost() const;
  // Below the top level and the wallet holds the price. Does not look at
  // IsUnLock.
  bool CanUpgrade() const;
  // Profit × level; 0 stands for the current level.
  float GetProfit(std::int32_t lv = 0) const;
  // The bonus of that level as the rows show it: "+5%", "+2 min", "-1%".
  std::string GetProfitStr(std::int32_t lv = 0) const;
  // One level up. Unless free, the price (taken before the level changes) is
  // paid from the wallet. Checks neither the wallet nor the top level: the
  // callers do. Broadcasts ResearchRefresh.
  void Upgrade(bool isFree);
  // Levels an advertisement would give: 1 while the row is open, below the
  // top and too dear for the wallet; else 0.
  std::int32_t CanFreeUpgradeCount() const;

  // A level tried in memory only, for working out what a purchase would
  // change; the old level is back when the trial ends, and nothing is saved.
  class LevelTrial {
   public:
    LevelTrial(UpgradeInfo& info, std::int32_t level);
    ~LevelTrial();
    LevelTrial(const LevelTrial&) = delete;
    LevelTrial& operator=(const LevelTrial&) = delete;

   private:
    UpgradeInfo& info_;
    std::int32_t saved_;
  };

 private:
  std::int32_t m_Lv = 0;
  const RefWorld* world_ = nullptr;  // the world a Common row is priced in
};

}  // namespace game
