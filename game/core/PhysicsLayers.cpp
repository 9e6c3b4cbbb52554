#include "game/core/PhysicsLayers.h"

#include "engine/physics/PhysicsWorld.h"

namespace game {

void PhysicsLayers::Define(engine::PhysicsWorld& world) {
  // "Default" is layer 0 of every world; the others follow in this order.
  world.DefineLayer(ProMini);
  const int mini = world.DefineLayer(Mini);
  const int floor = world.DefineLayer(Floor);
  // Everything meets everything (cubes land on floors, pieces roll off
  // products, a bomb's trigger sees both kinds), except the floors' pieces
  // among themselves: they are static scenery, and their pairs would only
  // fill the pair cache.
  world.SetLayerCollision(floor, floor, false);
  // Pieces pile up against each other: on until measured on a busy tower.
  world.SetLayerCollision(mini, mini, true);
}

}  // namespace game
