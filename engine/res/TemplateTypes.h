#pragma once
// The component types of engine/scene, for templates:
//
//   "Camera"         enabled, orthographic, fieldOfView, orthographicSize,
//                    nearClipPlane, farClipPlane
//   "ParticleEffect" the fields of ParticleSettings by name, plus seed and
//                    endAction ("none", "hide", "destroy")
//   "TextLabel3D"    text, color, size, billboard, lifetime, endAction
//   "CubeRenderer"   size, color, castShadow, receiveShadow
//   "VoxelFigure"    cubeSize, palette (colours), cubes ([x, y, z, colour] each)
//
// Effects advance by `clock`'s frame time (by hand when it is nullptr).
#include "engine/res/Template.h"

namespace engine {

class Clock;

void RegisterSceneComponents(ComponentRegistry& registry, const Clock* clock);

}  // namespace engine
