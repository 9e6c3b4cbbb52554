#include "game/features/BoostMgr.h"

namespace game {

float BoostMgr::GetTotalMul() const { return 1.0f; }

BoostMgr::UseTimeDic BoostMgr::GetUseTimeDic() const { return {}; }

}  // namespace game
