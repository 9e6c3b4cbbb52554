#include "engine/ui/WorldCanvas.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRoot.h"

namespace engine::ui {

WorldCanvas* WorldCanvas::Of(const Node* node) {
  for (const Node* n = node; n; n = n->Parent()) {
    if (auto* c = n->GetComponent<WorldCanvas>()) return c;
  }
  return nullptr;
}

void WorldCanvas::Awake() { SetSize(size_); }

void WorldCanvas::Layout() { LayOut(*GetNode()); }

void WorldCanvas::LayOutAll(Node& node) {
  if (!node.ActiveSelf()) return;
  if (auto* canvas = node.GetComponent<WorldCanvas>()) {
    canvas->Layout();
    return;  // a canvas inside another's tree is laid out with it
  }
  for (const auto& child : node.Children()) LayOutAll(*child);
}

void WorldCanvas::SetSize(glm::vec2 size) {
  size_ = glm::max(size, glm::vec2(0.0f));
  // The node's position is its place in the scene, not a layout offset: the
  // rectangle centres on it and never moves it.
  RectTransform* rt = RectTransform::Of(GetNode());
  const glm::vec2 at(GetNode()->LocalPosition());
  rt->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
  rt->SetPivot({0.5f, 0.5f});
  rt->SetSizeDelta(size_);
  rt->SetAnchoredPosition(at);
}

}  // namespace engine::ui
