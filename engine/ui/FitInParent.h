#pragma once
// Keeps a stretched element's content inside its parent: when the children
// pinned to a point of it (a window's panel) need more room than the parent
// gives, the element is laid out as large as they need and drawn scaled
// down to the parent's size, so it still covers the parent exactly. With
// room enough it is left at scale 1 and the parent's size. Children that
// stretch along an axis follow the element and set no need on that axis.
//
// Once the content has to shrink, it keeps a margin free on each side as
// well (where a bar along the screen's edge stands over everything).
//
// For an element stretched over its whole parent with its pivot in the
// middle (a window's "Root"); the layout runs it before its children.
#include <glm/glm.hpp>

#include "engine/scene/Node.h"

namespace engine::ui {

class RectTransform;

class FitInParent final : public Component {
 public:
  // The size, in its own units, the element needs for every point-pinned,
  // active child to lie inside it; 0 on an axis nothing pins.
  static glm::vec2 NeededSize(const Node& node);
  // The scale that fits `needed` into `room` (1 when it fits already);
  // below 1, `needed` and `margin` on both sides.
  static float FitScale(glm::vec2 room, glm::vec2 needed, glm::vec2 margin = glm::vec2(0.0f));

  void SetMargin(glm::vec2 margin) { margin_ = glm::max(margin, glm::vec2(0.0f)); }

  // Brings the element's scale and size in step with its parent's rect.
  void Fit();
  float Scale() const { return scale_; }

 private:
  float scale_ = 1.0f;
  glm::vec2 margin_{0.0f};
};

}  // namespace engine::ui
