#pragma once
// A scroll view over content of any shape, built once (a shop of titled
// groups, a column of cards): unlike ScrollList it makes and recycles
// nothing, it only moves its content.
//
// The ScrollView's node is the viewport (clipped by a RectMask it adds); the
// content is its child "Content", stretched across the viewport and pinned
// to its top (vertical) or left (horizontal) edge. The content's length
// along the scroll axis comes from its layout: a GridLayout's preferred
// size, or else the reach of its active children (which should then be
// pinned to that same edge). Offset 0 shows the content's start; the offset
// stays within 0..MaxOffset.
//
// A drag moves the content with the finger; with inertia on, a released
// drag glides on and slows down, stopping at either end. The mouse wheel
// scrolls by WheelStep a notch.
#include "engine/anim/WeakNode.h"
#include "engine/scene/Node.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/ScrollList.h"

namespace engine {
class Clock;
}

namespace engine::ui {

class ScrollView final : public Component, public DragHandler, public ScrollHandler {
 public:
  // What a glide keeps of its speed after one second.
  static constexpr float kDefaultDecelerationRate = 0.135f;
  static constexpr float kDefaultWheelStep = 60.0f;  // layout units a notch

  // Glides follow `clock`'s frames; without one only Advance moves them.
  explicit ScrollView(const Clock* clock = nullptr) : clock_(clock) {}

  void Awake() override;
  void Update() override;

  ScrollDirection Direction() const { return direction_; }
  void SetDirection(ScrollDirection d);
  bool Inertia() const { return inertia_; }
  void SetInertia(bool on);
  float DecelerationRate() const { return deceleration_; }
  void SetDecelerationRate(float rate);  // clamped to 0..1
  float WheelStep() const { return wheelStep_; }
  void SetWheelStep(float units);

  float Offset() const { return offset_; }
  float MaxOffset() const;  // 0 when the content fits
  void SetOffset(float offset);  // clamped to 0..MaxOffset; stops a glide
  // Along the scroll axis, as measured by the last Rebuild.
  float ContentLength() const { return length_; }
  float Velocity() const { return velocity_; }  // layout units a second, towards later content
  bool Dragging() const { return dragging_; }

  Node* Content() const { return content_.Get(); }
  // Measures the content and places it; UIRoot::Layout calls it.
  void Rebuild();
  // Moves a glide on by `dt` seconds (and, while dragging, measures the
  // finger's speed for the glide to come).
  void Advance(float dt);

  void OnBeginDrag(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnEndDrag(const PointerEvent& e) override;
  void OnScroll(const PointerEvent& e, glm::vec2 wheel) override;

 private:
  float ViewLength() const;
  float Measure() const;
  void Place();

  const Clock* clock_ = nullptr;
  ScrollDirection direction_ = ScrollDirection::Vertical;
  bool inertia_ = true;
  float deceleration_ = kDefaultDecelerationRate;
  float wheelStep_ = kDefaultWheelStep;
  float offset_ = 0.0f;
  float length_ = 0.0f;
  float velocity_ = 0.0f;
  float lastOffset_ = 0.0f;  // at the previous Advance, for the drag's speed
  bool dragging_ = false;
  WeakNode content_;
};

}  // namespace engine::ui
