#include "engine/ui/PressTracker.h"

#include <algorithm>
#include <utility>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

bool IsRaycastTarget(const Node& node) {
  const auto* g = node.GetComponent<Graphic>();
  return (g && g->RaycastTarget()) || node.GetComponent<PointerHandler>() || node.GetComponent<DragHandler>();
}

// `blocked`: a canvas group above says no raycasts here (a group that ignores
// its parents decides for itself again).
Node* Hit(Node& node, const LocalPointFn& localPoint, bool blocked) {
  if (!node.ActiveSelf()) return nullptr;
  if (const auto* g = node.GetComponent<CanvasGroup>()) {
    blocked = (blocked && !g->IgnoreParentGroups()) || !g->BlocksRaycasts();
  }
  bool inside = false;
  if (const auto* rt = node.GetComponent<RectTransform>()) {
    rt->Sync();
    const auto local = localPoint(node);
    inside = local && rt->LocalRect().Contains(*local);
  }
  if (!inside && Clips(node)) return nullptr;
  const auto& children = node.Children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    if (Node* hit = Hit(**it, localPoint, blocked)) return hit;
  }
  return inside && !blocked && IsRaycastTarget(node) ? &node : nullptr;
}

}  // namespace

Node* FrontmostElement(Node& node, const LocalPointFn& localPoint) { return Hit(node, localPoint, false); }

bool PressTracker::Down(glm::vec2 screen, const PressHitFn& hit) {
  if (press_.down) Up(press_.last, hit);
  const PressHit at = hit(screen);
  press_ = Press{};
  press_.down = true;
  press_.onElement = at.element != nullptr;
  press_.eligibleForClick = true;
  press_.click = WeakNode(FindHandler<PointerHandler>(at.element, at.top));
  press_.drag = WeakNode(FindHandler<DragHandler>(at.element, at.top));
  press_.pressPosition = press_.last = screen;
  const PointerEvent e{screen, screen, {0.0f, 0.0f}};
  SendTo<PointerHandler>(press_.click, [&](PointerHandler& h) { h.OnPointerDown(e); });
  return press_.onElement;
}

void PressTracker::Move(glm::vec2 screen) {
  if (!press_.down) return;
  PointerEvent e{screen, press_.pressPosition, screen - press_.last};
  press_.last = screen;
  press_.moved = std::max(press_.moved, glm::distance(screen, press_.pressPosition));
  if (!press_.dragging && press_.drag && glm::distance(screen, press_.pressPosition) >= dragThreshold_) {
    press_.dragging = true;
    e.delta = screen - press_.pressPosition;  // the way to the threshold counts: content stays under the finger
    SendTo<DragHandler>(press_.drag, [&](DragHandler& h) { h.OnBeginDrag(e); });
    if (press_.click.Get() != press_.drag.Get()) {
      // The drag belongs to something else (a list under a button): the
      // button lets go and will not click.
      const WeakNode released = std::exchange(press_.click, WeakNode());
      press_.eligibleForClick = false;
      SendTo<PointerHandler>(released, [&](PointerHandler& h) { h.OnPointerUp(e); });
    }
  }
  if (press_.dragging) SendTo<DragHandler>(press_.drag, [&](DragHandler& h) { h.OnDrag(e); });
}

void PressTracker::Cancel() {
  if (!press_.down) return;
  const Press p = std::exchange(press_, Press{});
  const PointerEvent e{p.last, p.pressPosition, {0.0f, 0.0f}};
  SendTo<PointerHandler>(p.click, [&](PointerHandler& h) { h.OnPointerUp(e); });
  if (p.dragging) SendTo<DragHandler>(p.drag, [&](DragHandler& h) { h.OnEndDrag(e); });
}

bool PressTracker::Up(glm::vec2 screen, const PressHitFn& hit) {
  if (!press_.down) return false;
  Move(screen);
  const Press p = std::exchange(press_, Press{});
  const PointerEvent e{screen, p.pressPosition, {0.0f, 0.0f}};
  SendTo<PointerHandler>(p.click, [&](PointerHandler& h) { h.OnPointerUp(e); });
  if (p.eligibleForClick && p.click) {
    const PressHit at = hit(screen);
    Node* over = FindHandler<PointerHandler>(at.element, at.top);
    if (over && over == p.click.Get()) SendTo<PointerHandler>(p.click, [&](PointerHandler& h) { h.OnPointerClick(e); });
  }
  if (p.dragging) SendTo<DragHandler>(p.drag, [&](DragHandler& h) { h.OnEndDrag(e); });
  return p.onElement;
}

}  // namespace engine::ui
