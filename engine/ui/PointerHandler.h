#pragma once
// What pointer presses reach. UIRoot sends each press to the front-most
// element under the pointer and from there to the nearest component (on that
// node or above it) that takes that kind of event, the way a tap on a
// button's label presses the button.
#include <glm/glm.hpp>

namespace engine::ui {

struct PointerEvent {
  glm::vec2 position{0.0f};       // screen pixels, origin bottom-left, y up
  glm::vec2 pressPosition{0.0f};  // where the press went down
  glm::vec2 delta{0.0f};          // since the previous event of this press
};

// Presses: down, up (always, once per down), and click when the press went
// up on the element it went down on (and did not turn into a drag).
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerDown(const PointerEvent& /*e*/) {}
  virtual void OnPointerUp(const PointerEvent& /*e*/) {}
  virtual void OnPointerClick(const PointerEvent& /*e*/) {}
};

// The pointer coming over an element and leaving it (a mouse at rest counts
// too). With no press, enter and exit follow the front-most element under
// the pointer; during a press only the pressed element hears them, as the
// pointer leaves it and comes back, so nothing else lights up under a press.
class HoverHandler {
 public:
  virtual ~HoverHandler() = default;
  virtual void OnPointerEnter(const PointerEvent& /*e*/) {}
  virtual void OnPointerExit(const PointerEvent& /*e*/) {}
};

// Drags: a press that moves beyond UIRoot's drag threshold. A drag taken by
// another element than the pressed one cancels the press's click.
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnBeginDrag(const PointerEvent& /*e*/) {}
  virtual void OnDrag(const PointerEvent& /*e*/) {}
  virtual void OnEndDrag(const PointerEvent& /*e*/) {}
};

// The mouse wheel over an element: `wheel` is in notches (fractions from
// smooth wheels and touchpads), y above zero rolled away from the user, x
// above zero to the right.
class ScrollHandler {
 public:
  virtual ~ScrollHandler() = default;
  virtual void OnScroll(const PointerEvent& /*e*/, glm::vec2 /*wheel*/) {}
};

}  // namespace engine::ui
