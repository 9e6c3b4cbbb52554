#include "game/features/TipInfo.h"

#include "game/core/Game.h"

namespace game {

std::string TipInfo::GetIconStr(bool /*isBtnIcon*/, std::int32_t /*factoryID*/) const { return "tip!03"; }

float TipFrameTime() { return static_cast<float>(Game::Current().Clock().DeltaTime()); }

}  // namespace game
