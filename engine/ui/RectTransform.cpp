#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/ui/Canvas.h"

namespace engine::ui {

RectTransform* RectTransform::Of(Node* node) {
  if (!node) return nullptr;
  if (auto* rt = node->GetComponent<RectTransform>()) return rt;
  return node->AddComponent<RectTransform>();
}

void RectTransform::Awake() {
  // Whatever the node's position is now is where the element stays.
  const glm::vec2 at(GetNode()->LocalPosition());
  writtenRef_ = Reference(ParentRect());
  written_ = at;
  anchored_ = at - writtenRef_;
}

Rect RectTransform::ParentRect() const {
  const Node* parent = GetNode()->Parent();
  const RectTransform* rt = parent ? parent->GetComponent<RectTransform>() : nullptr;
  return rt ? rt->LocalRect() : Rect{};
}

glm::vec2 RectTransform::Reference(const Rect& parent) const {
  const glm::vec2 lo = parent.Min() + anchorMin_ * parent.Size();
  const glm::vec2 hi = parent.Min() + anchorMax_ * parent.Size();
  return lo + (hi - lo) * pivot_;
}

void RectTransform::Sync() const {
  Node* node = GetNode();
  const glm::vec3 local = node->LocalPosition();
  const glm::vec2 at(local);
  const glm::vec2 ref = Reference(ParentRect());
  const bool moved = at != written_;
  if (moved) anchored_ = at - writtenRef_;
  // A node moved from outside under an unchanged parent stays exactly where
  // it was put (no round trip through the anchored offset).
  const glm::vec2 want = moved && ref == writtenRef_ ? at : ref + anchored_;
  if (want != at) node->SetLocalPosition({want, local.z});
  written_ = want;
  writtenRef_ = ref;
}

template <class F>
void RectTransform::Change(F&& f) {
  Sync();  // take in any outside move under the old layout first
  f();
  Sync();
}

glm::vec2 RectTransform::AnchoredPosition() const {
  Sync();
  return anchored_;
}

void RectTransform::SetAnchorMin(glm::vec2 v) {
  Change([&] { anchorMin_ = v; });
}
void RectTransform::SetAnchorMax(glm::vec2 v) {
  Change([&] { anchorMax_ = v; });
}
void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
  Change([&] {
    anchorMin_ = min;
    anchorMax_ = max;
  });
}
void RectTransform::SetPivot(glm::vec2 v) {
  Change([&] { pivot_ = v; });
}
void RectTransform::SetSizeDelta(glm::vec2 v) {
  Change([&] { sizeDelta_ = v; });
}
void RectTransform::SetAnchoredPosition(glm::vec2 v) {
  Change([&] { anchored_ = v; });
}

glm::vec2 RectTransform::Size() const { return (anchorMax_ - anchorMin_) * ParentRect().Size() + sizeDelta_; }

void RectTransform::SetSize(glm::vec2 size) {
  SetSizeDelta(size - (anchorMax_ - anchorMin_) * ParentRect().Size());
}

Rect RectTransform::LocalRect() const {
  const glm::vec2 size = Size();
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Rect RectTransform::RectInParent() const {
  Sync();
  const Rect r = LocalRect();
  const glm::vec2 at(GetNode()->LocalPosition());
  return {r.x + at.x, r.y + at.y, r.width, r.height};
}

std::array<glm::vec3, 4> RectTransform::WorldCorners() const {
  Sync();
  const Rect r = LocalRect();
  const Node& n = *GetNode();
  return {n.TransformPoint({r.x, r.y, 0.0f}), n.TransformPoint({r.x, r.y + r.height, 0.0f}),
          n.TransformPoint({r.x + r.width, r.y + r.height, 0.0f}), n.TransformPoint({r.x + r.width, r.y, 0.0f})};
}

Rect RectTransform::CanvasRect() const {
  const Canvas* canvas = Canvas::Of(GetNode());
  const auto corners = WorldCorners();
  glm::vec2 lo(INFINITY);
  glm::vec2 hi(-INFINITY);
  for (const glm::vec3& c : corners) {
    const glm::vec2 p = canvas ? glm::vec2(canvas->GetNode()->InverseTransformPoint(c)) : glm::vec2(c);
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return Rect::FromMinMax(lo, hi);
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screen) const {
  Sync();
  const auto local = ScreenToLocal(*GetNode(), screen);
  return local && LocalRect().Contains(*local);
}

std::optional<glm::vec2> ScreenToLocal(const Node& node, glm::vec2 screen) {
  // Solve screen = a * x + b * y + t in the node's xy plane.
  const glm::mat4& m = node.LocalToWorld();
  const glm::vec2 a(m[0][0], m[0][1]);
  const glm::vec2 b(m[1][0], m[1][1]);
  const glm::vec2 d = screen - glm::vec2(m[3][0], m[3][1]);
  const float det = a.x * b.y - b.x * a.y;
  if (!std::isfinite(det) || std::abs(det) < 1e-12f) return std::nullopt;
  return glm::vec2((d.x * b.y - b.x * d.y) / det, (a.x * d.y - d.x * a.y) / det);
}

Node* AddUIChild(Node* parent, std::string name) {
  Node* child = parent->AddChild(std::move(name));
  RectTransform::Of(child);
  return child;
}

}  // namespace engine::ui
