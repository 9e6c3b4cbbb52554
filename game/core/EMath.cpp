#include "game/core/EMath.h"

#include <algorithm>

namespace game {

namespace {
float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }
float Arc(float height, float t) { return 4.0f * height * (t - t * t); }
}  // namespace

Vec3 EMath::Parabola(Vec3 start, Vec3 end, float height, float t) {
  return {Lerp(start.x, end.x, t), Lerp(start.y, end.y, t) + Arc(height, t), Lerp(start.z, end.z, t)};
}

Vec2 EMath::Parabola(Vec2 start, Vec2 end, float height, float t) {
  return {Lerp(start.x, end.x, t), Lerp(start.y, end.y, t) + Arc(height, t)};
}

}  // namespace game
