/*
 * Turns a scroll offset into the content's placement, and drags and wheel turns into changes of
 * offset, for either axis. A larger offset means later content throughout: with y pointing up, the
 * content then moves up, or left.
 */
#include "engine/ui/ScrollAxis.h"

#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine::ui {

void PlaceScrollContent(RectTransform& content, ScrollDirection d, float length, float offset) {
  if (d == ScrollDirection::Vertical) {
    content.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    content.SetPivot({0.5f, 1.0f});
    content.SetSizeDelta({0.0f, length});
    content.SetAnchoredPosition({0.0f, offset});
  } else {
    content.SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    content.SetPivot({0.0f, 0.5f});
    content.SetSizeDelta({length, 0.0f});
    content.SetAnchoredPosition({-offset, 0.0f});
  }
}

std::optional<float> DragOffset(const Node& view, ScrollDirection d, const PointerEvent& e) {
  // Both points are converted before subtracting, so the movement is in the view's local units
  // rather than screen pixels.
  const auto now = ScreenToLocal(view, e.position);
  const auto before = ScreenToLocal(view, e.position - e.delta);
  if (!now || !before) return std::nullopt;
  const glm::vec2 moved = *now - *before;
  return d == ScrollDirection::Vertical ? moved.y : -moved.x;
}

float WheelNotches(ScrollDirection d, glm::vec2 wheel) {
  if (d == ScrollDirection::Horizontal && std::abs(wheel.x) > std::abs(wheel.y)) return wheel.x;
  return -wheel.y;
}

}  // namespace engine::ui
