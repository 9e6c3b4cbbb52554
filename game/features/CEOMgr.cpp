#include "game/features/CEOMgr.h"

namespace game {

float CEOMgr::GetTypeAddition(CEOSkillType /*type*/) const { return 0.0f; }

}  // namespace game
