#pragma once
// The game's physics layers and which of them touch. Product cubes, free
// mini pieces and the floors' scenery each get a layer of their own, so the
// weapons and the camera's tap cast can ask for exactly the cubes they break
// and the pile of pieces never pays for pairs that cannot meet.
#include <string_view>

#include "engine/physics/PhysicsTypes.h"

namespace engine {
class PhysicsWorld;
}

namespace game {

struct PhysicsLayers {
  static constexpr std::string_view Default = "Default";
  static constexpr std::string_view ProMini = "ProMini";  // the cubes of product bodies
  static constexpr std::string_view Mini = "Mini";        // free mini pieces
  static constexpr std::string_view Floor = "Floor";      // floors, conveyors, the money pile's ground

  // Defines the layers in `world` (their numbers stay the same on every
  // run: templates may name them before or after) and sets the matrix.
  static void Define(engine::PhysicsWorld& world);
};

}  // namespace game
