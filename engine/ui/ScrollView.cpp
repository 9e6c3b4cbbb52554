#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Clock.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

// Below this a glide has come to rest (layout units a second).
constexpr float kRestSpeed = 1.0f;

}  // namespace

void ScrollView::Awake() {
  Node* node = GetNode();
  RectTransform::Of(node);
  if (!Clips(*node)) node->AddComponent<RectMask>();
  Node* content = node->Find("Content");
  content_ = WeakNode(content ? content : AddUIChild(node, "Content"));
  Rebuild();
}

void ScrollView::Update() {
  if (clock_) Advance(static_cast<float>(clock_->DeltaTime()));
}

void ScrollView::SetDirection(ScrollDirection d) {
  direction_ = d;
  velocity_ = 0.0f;
  Rebuild();
}

void ScrollView::SetInertia(bool on) {
  inertia_ = on;
  if (!on) velocity_ = 0.0f;
}

void ScrollView::SetDecelerationRate(float rate) { deceleration_ = std::clamp(rate, 0.0f, 1.0f); }

void ScrollView::SetWheelStep(float units) { wheelStep_ = std::max(0.0f, units); }

float ScrollView::ViewLength() const {
  const glm::vec2 size = GetNode()->GetComponent<RectTransform>()->Size();
  return std::max(0.0f, direction_ == ScrollDirection::Vertical ? size.y : size.x);
}

float ScrollView::MaxOffset() const { return std::max(0.0f, length_ - ViewLength()); }

void ScrollView::SetOffset(float offset) {
  offset_ = std::isfinite(offset) ? offset : 0.0f;
  velocity_ = 0.0f;
  Place();
}

float ScrollView::Measure() const {
  Node* content = content_.Get();
  if (!content) return 0.0f;
  const bool vertical = direction_ == ScrollDirection::Vertical;
  if (const auto* grid = content->GetComponent<GridLayout>()) {
    const glm::vec2 size = grid->PreferredSize();
    return vertical ? size.y : size.x;
  }
  // The content's pivot sits on its start edge: children reach down from
  // y = 0, or right from x = 0.
  float reach = 0.0f;
  for (const auto& child : content->Children()) {
    if (!child->ActiveSelf()) continue;
    const auto* rt = child->GetComponent<RectTransform>();
    if (!rt) continue;
    const Rect r = rt->RectInParent();
    reach = std::max(reach, vertical ? -r.y : r.x + r.width);
  }
  return reach;
}

void ScrollView::Rebuild() {
  Node* content = content_.Get();
  if (!content) return;
  // Across the axis first: a grid's rows depend on the width it is given.
  PlaceScrollContent(*RectTransform::Of(content), direction_, length_, offset_);
  length_ = std::max(0.0f, Measure());
  Place();
}

void ScrollView::Place() {
  offset_ = std::clamp(offset_, 0.0f, MaxOffset());
  if (Node* content = content_.Get()) PlaceScrollContent(*RectTransform::Of(content), direction_, length_, offset_);
}

void ScrollView::Advance(float dt) {
  if (!(dt > 0.0f)) return;
  if (dragging_) {
    // The finger's speed, smoothed over a few frames so one jerky event
    // does not decide the glide.
    const float now = (offset_ - lastOffset_) / dt;
    velocity_ += (now - velocity_) * std::min(1.0f, dt * 10.0f);
    lastOffset_ = offset_;
    return;
  }
  if (velocity_ == 0.0f) return;
  velocity_ *= std::pow(deceleration_, dt);
  const float wanted = offset_ + velocity_ * dt;
  offset_ = wanted;
  Place();
  // An end stops the glide; so does a speed too small to see.
  if (offset_ != wanted || std::abs(velocity_) < kRestSpeed) velocity_ = 0.0f;
  lastOffset_ = offset_;
}

void ScrollView::OnBeginDrag(const PointerEvent&) {
  dragging_ = true;
  velocity_ = 0.0f;
  lastOffset_ = offset_;
}

void ScrollView::OnDrag(const PointerEvent& e) {
  if (const auto moved = DragOffset(*GetNode(), direction_, e)) {
    offset_ += *moved;
    Place();
  }
}

void ScrollView::OnEndDrag(const PointerEvent&) {
  dragging_ = false;
  if (!inertia_) velocity_ = 0.0f;
}

void ScrollView::OnScroll(const PointerEvent&, glm::vec2 wheel) {
  SetOffset(offset_ + WheelNotches(direction_, wheel) * wheelStep_);
}

}  // namespace engine::ui
