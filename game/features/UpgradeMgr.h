#pragma once
// Global upgrades: levelled bonuses bought in the upgrade screen. The economy
// reads the summed bonus of one kind through GetProfit whenever it
// recomputes its factors. Until the upgrade table is wired in, no upgrade has
// a level, so every bonus is 0.
#include "game/core/Singleton.h"
#include "game/data/Enums.h"

namespace game {

class UpgradeMgr : public Singleton<UpgradeMgr> {
 public:
  void Init() {}
  // The summed bonus of `type` over the upgrades of the current world.
  float GetProfit(ProfitType type) const;
};

}  // namespace game
