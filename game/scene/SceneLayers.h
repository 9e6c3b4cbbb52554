#pragma once
// The physics layers the factory scene speaks of by name: the cubes of the
// falling products and the free pieces they break into. Looked up (and made
// on first use) in the game's world.
#include <string_view>

#include "engine/physics/PhysicsWorld.h"
#include "game/core/Game.h"

namespace game::scene_layers {

inline constexpr std::string_view kProMini = "ProMini";
inline constexpr std::string_view kMini = "Mini";

inline int ProMini() { return Game::Current().Physics().DefineLayer(kProMini); }
inline int Mini() { return Game::Current().Physics().DefineLayer(kMini); }

}  // namespace game::scene_layers
