#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine::ui {

float CanvasScaler::ScaleFactor(glm::vec2 screen, glm::vec2 reference, float match) {
  if (screen.x <= 0.0f || screen.y <= 0.0f || reference.x <= 0.0f || reference.y <= 0.0f) return 1.0f;
  // Blended in log space: a plain average of the ratios would favour the
  // larger one.
  const float w = std::log(screen.x / reference.x);
  const float h = std::log(screen.y / reference.y);
  return std::exp(w + (h - w) * std::clamp(match, 0.0f, 1.0f));
}

float CanvasScaler::RoomFor(glm::vec2 screen, float base, float extra, glm::vec2 minCanvas) {
  if (!(extra > 1.0f) || !(base > 0.0f)) return extra;
  float room = extra;
  // The canvas is screen / (base * factor) units on each side.
  for (int axis = 0; axis < 2; ++axis) {
    if (minCanvas[axis] > 0.0f) room = std::min(room, screen[axis] / (base * minCanvas[axis]));
  }
  return std::max(room, 1.0f);
}

float CanvasScaler::ScaleFactorFor(glm::vec2 screen) const {
  const float base = ScaleFactor(screen, reference_, match_);
  return base * RoomFor(screen, base, extra_, minCanvas_);
}

void CanvasScaler::SetExtraScale(float factor) {
  extra_ = factor > 0.0f && std::isfinite(factor) ? factor : 1.0f;
  Changed();
}

void CanvasScaler::SetMinCanvasSize(glm::vec2 units) {
  minCanvas_ = glm::max(units, glm::vec2(0.0f));
  Changed();
}

void CanvasScaler::SetReferenceResolution(glm::vec2 r) {
  reference_ = r;
  Changed();
}

void CanvasScaler::SetMatch(float match) {
  match_ = std::clamp(match, 0.0f, 1.0f);
  Changed();
}

void CanvasScaler::Changed() {
  if (auto* canvas = GetNode()->GetComponent<Canvas>()) canvas->Refresh();
}

Canvas* Canvas::Of(const Node* node) {
  for (const Node* n = node; n; n = n->Parent()) {
    if (auto* c = n->GetComponent<Canvas>()) return c;
  }
  return nullptr;
}

void Canvas::Awake() {
  RectTransform* rt = RectTransform::Of(GetNode());
  rt->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
  rt->SetPivot({0.5f, 0.5f});
  SetScreenSize(screen_);
}

void Canvas::SetScreenSize(glm::vec2 pixels) {
  if (!(pixels.x > 0.0f && pixels.y > 0.0f)) return;
  screen_ = pixels;
  const auto* scaler = GetNode()->GetComponent<CanvasScaler>();
  const float s = scaler ? scaler->ScaleFactorFor(pixels) : 1.0f;
  scale_ = s > 0.0f && std::isfinite(s) ? s : 1.0f;
  Node* node = GetNode();
  node->SetLocalScale(glm::vec3(scale_));
  RectTransform* rt = RectTransform::Of(node);
  rt->SetSizeDelta(Size());
  rt->SetAnchoredPosition(pixels * 0.5f);  // the interface root is the screen's corner
}

glm::vec2 Canvas::ScreenToCanvas(glm::vec2 screen) const {
  return glm::vec2(GetNode()->InverseTransformPoint({screen, 0.0f}));
}

glm::vec2 Canvas::CanvasToScreen(glm::vec2 canvas) const {
  return glm::vec2(GetNode()->TransformPoint({canvas, 0.0f}));
}

}  // namespace engine::ui
