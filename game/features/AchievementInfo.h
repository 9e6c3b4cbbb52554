#pragma once
// The achievements of one world and the multiplier they have earned it: the
// sum of Profit over the completed ones.
#include <cstdint>
#include <memory>
#include <vector>

#include "game/data/Enums.h"
#include "game/data/RefRecords.h"
#include "game/features/AchievementData.h"

namespace game {

class AchievementInfo {
 public:
  explicit AchievementInfo(std::int32_t world) : worldID(world) {}

  // Adds the row's achievement; one already completed counts towards the
  // multiplier at once, without an announcement.
  void InitAchievement(const RefAchievement& row);
  void AddAchievement(AchievementType type, std::int32_t productID, std::int32_t value);
  // Sums the completed achievements again and announces
  // AchievementProfitChange when the multiplier moved.
  void CheckProfit();
  // Every open achievement of the world is given up.
  void Skip();
  void SaveData();

  const std::int32_t worldID;
  std::vector<std::unique_ptr<AchievementData>> dataList;  // table order
  float TotalProfit = 0.0f;
};

}  // namespace game
