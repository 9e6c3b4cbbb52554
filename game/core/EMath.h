#pragma once
// The flight curve of pieces and products: a straight line from start to end
// with a parabola on top, `height` above the line halfway along.
#include "game/core/Types.h"

namespace game {

class EMath {
 public:
  // x (and z) follow the line with `t` clamped to 0..1; y adds
  // 4 × height × (t − t²) with `t` as given, so past either end the piece
  // stays over that end point and keeps falling below it.
  static Vec3 Parabola(Vec3 start, Vec3 end, float height, float t);
  static Vec2 Parabola(Vec2 start, Vec2 end, float height, float t);
};

}  // namespace game
