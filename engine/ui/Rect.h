#pragma once
// Axis-aligned rectangles of the interface, with y up, and the nine-point
// alignment that texts and layouts share.
#include <algorithm>

#include <glm/glm.hpp>

namespace engine::ui {

struct Rect {
  float x = 0.0f;  // left
  float y = 0.0f;  // bottom
  float width = 0.0f;
  float height = 0.0f;

  glm::vec2 Min() const { return {x, y}; }
  glm::vec2 Max() const { return {x + width, y + height}; }
  glm::vec2 Size() const { return {width, height}; }
  glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Left and bottom edges inside, right and top outside, so two rects that
  // touch never both take a point on the seam.
  bool Contains(glm::vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }

  static Rect FromMinMax(glm::vec2 min, glm::vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
  // The overlap; empty (zero size) when there is none.
  static Rect Intersect(const Rect& a, const Rect& b) {
    const glm::vec2 lo = glm::max(a.Min(), b.Min());
    const glm::vec2 hi = glm::max(lo, glm::min(a.Max(), b.Max()));
    return FromMinMax(lo, hi);
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

// Where in a box the anchor sits: x 0 left .. 1 right, y 0 bottom .. 1 top.
inline glm::vec2 AnchorFraction(TextAnchor a) {
  const int i = static_cast<int>(a);
  return {static_cast<float>(i % 3) * 0.5f, 1.0f - static_cast<float>(i / 3) * 0.5f};
}

}  // namespace engine::ui
