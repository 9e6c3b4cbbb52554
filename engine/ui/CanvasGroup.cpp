#include "engine/ui/CanvasGroup.h"

#include <algorithm>

namespace engine::ui {

void CanvasGroup::SetAlpha(float alpha) { alpha_ = std::clamp(alpha, 0.0f, 1.0f); }

namespace {
// Walks the groups from `node` up, until one that ignores its parents.
template <class F>
void ForGroups(const Node& node, F&& f) {
  for (const Node* n = &node; n; n = n->Parent()) {
    if (const auto* g = n->GetComponent<CanvasGroup>()) {
      f(*g);
      if (g->IgnoreParentGroups()) return;
    }
  }
}
}  // namespace

float CanvasGroup::AlphaAt(const Node& node) {
  float a = 1.0f;
  ForGroups(node, [&](const CanvasGroup& g) { a *= g.GetAlpha(); });
  return a;
}

bool CanvasGroup::InteractableAt(const Node& node) {
  bool on = true;
  ForGroups(node, [&](const CanvasGroup& g) { on = on && g.Interactable(); });
  return on;
}

bool CanvasGroup::BlocksRaycastsAt(const Node& node) {
  bool on = true;
  ForGroups(node, [&](const CanvasGroup& g) { on = on && g.BlocksRaycasts(); });
  return on;
}

}  // namespace engine::ui
