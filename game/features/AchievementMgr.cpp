#include "game/features/AchievementMgr.h"

namespace game {

float AchievementMgr::GetProfit(std::int32_t /*worldID*/) const { return 1.0f; }

}  // namespace game
