#include "game/features/UpgradeMgr.h"

namespace game {

float UpgradeMgr::GetProfit(ProfitType /*type*/) const { return 0.0f; }

}  // namespace game
