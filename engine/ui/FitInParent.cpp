#include "engine/ui/FitInParent.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine::ui {

glm::vec2 FitInParent::NeededSize(const Node& node) {
  glm::vec2 need(0.0f);
  for (const auto& child : node.Children()) {
    if (!child->ActiveSelf()) continue;
    const auto* rt = child->GetComponent<RectTransform>();
    if (!rt) continue;
    const glm::vec2 at = rt->AnchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      const float a = rt->AnchorMin()[axis];
      if (a != rt->AnchorMax()[axis]) continue;  // stretches with the element
      const float w = rt->SizeDelta()[axis];
      const float p = rt->Pivot()[axis];
      // The child spans a * size + at - p * w .. that + w in a rect of
      // `size` from 0: each end gives the least size that keeps it inside.
      if (a > 0.0f) need[axis] = std::max(need[axis], (p * w - at[axis]) / a);
      if (a < 1.0f) need[axis] = std::max(need[axis], (at[axis] + (1.0f - p) * w) / (1.0f - a));
    }
  }
  return need;
}

float FitInParent::FitScale(glm::vec2 room, glm::vec2 needed, glm::vec2 margin) {
  auto fit = [room](glm::vec2 need) {
    float s = 1.0f;
    for (int axis = 0; axis < 2; ++axis) {
      if (need[axis] > room[axis] && room[axis] > 0.0f) s = std::min(s, room[axis] / need[axis]);
    }
    return s;
  };
  return fit(needed) < 1.0f ? fit(needed + 2.0f * margin) : 1.0f;
}

void FitInParent::Fit() {
  Node* node = GetNode();
  const Node* parent = node->Parent();
  const auto* parentRect = parent ? parent->GetComponent<RectTransform>() : nullptr;
  if (!parentRect) return;
  RectTransform* rt = RectTransform::Of(node);
  const glm::vec2 room = parentRect->Size();
  const float s = FitScale(room, NeededSize(*node), margin_);
  // Laid out over room / s, drawn at s: the parent's size on screen.
  const glm::vec2 delta = room / s - room * (rt->AnchorMax() - rt->AnchorMin());
  if (rt->SizeDelta() != delta) rt->SetSizeDelta(delta);
  if (s != scale_ || node->LocalScale() != glm::vec3(s, s, 1.0f)) node->SetLocalScale({s, s, 1.0f});
  scale_ = s;
}

}  // namespace engine::ui
