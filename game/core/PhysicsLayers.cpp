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
  // Broken pieces pass through one another: they only roll down to the pile
  // and are collected soon after, and letting them meet costs 1.8-2.3x a
  // frame on a pile of 300-2,000 (bench_physics BM_MiniPile).
  world.SetLayerCollision(mini, mini, false);
}

}  // namespace game
