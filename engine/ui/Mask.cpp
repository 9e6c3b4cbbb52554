#include "engine/ui/Mask.h"

#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine::ui {

bool Clips(const Node& node) { return node.GetComponent<Mask>() || node.GetComponent<RectMask>(); }

std::optional<Rect> ScreenClipRect(const Node& node) {
  std::optional<Rect> clip;
  for (const Node* n = node.Parent(); n; n = n->Parent()) {
    const auto* rt = n->GetComponent<RectTransform>();
    if (!rt || !Clips(*n)) continue;
    glm::vec2 lo(INFINITY);
    glm::vec2 hi(-INFINITY);
    for (const glm::vec3& c : rt->WorldCorners()) {
      lo = glm::min(lo, glm::vec2(c));
      hi = glm::max(hi, glm::vec2(c));
    }
    const Rect r = Rect::FromMinMax(lo, hi);
    clip = clip ? Rect::Intersect(*clip, r) : r;
  }
  return clip;
}

}  // namespace engine::ui
