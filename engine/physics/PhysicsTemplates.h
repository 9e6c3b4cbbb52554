#pragma once
// The physics types for templates, made in one world:
//
//   "RigidBody"       mass, kinematic, linearVelocity, angularVelocity,
//                     linearDamping, angularDamping, friction, restitution,
//                     rollingFriction, layer, canSleep
//   "SphereCollider"  radius, center, layer, trigger, enabled, friction,
//                     restitution
//   "BoxCollider"     size (full edge lengths), center, layer, trigger,
//                     enabled, friction, restitution
//
// A collider belongs to the body on its node or the nearest node above it;
// with none it is static. Layers are given by name and defined in the world
// as templates name them. Bodies and colliders live as long as their node
// (each node holding any gets a PhysicsHandle).
#include "engine/res/Template.h"

namespace engine {

class PhysicsWorld;

// `world` must outlive every instance made with these types.
void RegisterPhysicsComponents(ComponentRegistry& registry, PhysicsWorld& world);

}  // namespace engine
