#pragma once
// Per-world achievements. A floor multiplies its gain by the largest profit
// factor its world has reached; a new game starts every world at 1.
#include <cstdint>

#include "game/core/Singleton.h"

namespace game {

class AchievementMgr : public Singleton<AchievementMgr> {
 public:
  void Init() {}
  // The profit factor of world `worldID`.
  float GetProfit(std::int32_t worldID) const;
};

}  // namespace game
