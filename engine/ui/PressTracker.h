#pragma once
// The pointer's way into an interface tree, shared by the screen interface
// (UIRoot) and the canvases placed in the scene (WorldInput): which element
// of a tree is under the pointer, and what one press does from down to up.
//
// A press goes to the element hit on the way down and from there to the
// nearest handler on it or above it (below the tree's top); it clicks when it
// comes up on that same handler without having turned into a drag. A drag
// taken by another element than the pressed one (a list under a button)
// cancels the click.
#include <functional>
#include <optional>

#include <glm/glm.hpp>

#include "engine/anim/WeakNode.h"
#include "engine/scene/Node.h"

namespace engine::ui {

// The point of a node's own plane the pointer is over, or none (the node is
// scaled to nothing, or the pointer's ray misses its plane).
using LocalPointFn = std::function<std::optional<glm::vec2>(const Node&)>;

// The front-most element at or under `node` that takes the pointer: a graphic
// marked as a raycast target, a button, a scroll list. Inactive subtrees and
// those under a canvas group that does not block raycasts are passed over,
// and a mask hides what lies outside it. Later siblings lie in front.
Node* FrontmostElement(Node& node, const LocalPointFn& localPoint);

// The nearest node from `from` upwards (below `top`) with a handler `H`.
template <class H>
Node* FindHandler(Node* from, const Node* top) {
  for (Node* n = from; n && n != top; n = n->Parent()) {
    if (n->GetComponent<H>()) return n;
  }
  return nullptr;
}

// Calls `f` with the node's handler `H`, if the node and its handler are
// still there.
template <class H, class F>
void SendTo(const WeakNode& target, F&& f) {
  if (Node* n = target.Get()) {
    if (H* h = n->GetComponent<H>()) f(*h);
  }
}

// What lies under a point: the element, and the node above which handlers
// are no longer looked for (the tree's root).
struct PressHit {
  Node* element = nullptr;
  const Node* top = nullptr;
};
using PressHitFn = std::function<PressHit(glm::vec2)>;

class PressTracker {
 public:
  static constexpr float kDefaultDragThreshold = 10.0f;  // pixels

  // Each returns whether the press landed on an element (so what lies behind
  // should not take it). A down while a press is open ends that one first
  // (the window lost its up).
  bool Down(glm::vec2 screen, const PressHitFn& hit);
  void Move(glm::vec2 screen);
  bool Up(glm::vec2 screen, const PressHitFn& hit);

  // Ends the open press with no click (what was pressed hears its up; a drag
  // under way ends): the press goes on somewhere else.
  void Cancel();

  bool IsDown() const { return press_.down; }
  // Whether the open press went down on something that takes a press or a
  // drag; a press on a plain picture holds neither.
  bool HoldsHandler() const { return press_.click.Get() || press_.drag.Get(); }
  // Whether the open press has gone past the drag threshold with nothing of
  // this tree to drag: the press is a drag of what lies behind.
  bool DraggedOff() const {
    return press_.down && !press_.drag.Get() && press_.moved >= dragThreshold_;
  }
  // The handler the open press went down on; none once a drag took it over.
  Node* Pressed() const { return press_.click.Get(); }
  float DragThreshold() const { return dragThreshold_; }
  void SetDragThreshold(float pixels) { dragThreshold_ = pixels; }

 private:
  struct Press {
    bool down = false;
    bool onElement = false;
    bool eligibleForClick = false;
    bool dragging = false;
    WeakNode click;
    WeakNode drag;
    glm::vec2 pressPosition{0.0f};
    glm::vec2 last{0.0f};
    float moved = 0.0f;  // the farthest from where it went down
  };

  Press press_;
  float dragThreshold_ = kDefaultDragThreshold;
};

}  // namespace engine::ui
