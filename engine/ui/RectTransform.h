#pragma once
// The rectangle of an interface element, placed by anchors in its parent's
// rectangle (the layout model our templates are authored in):
//   - anchorMin/anchorMax: fractions of the parent rectangle (0,0 bottom-left,
//     1,1 top-right). Equal anchors pin the element to a point; apart, the
//     element stretches with the parent between them.
//   - sizeDelta: the size beyond the anchor span (the size itself for pinned
//     anchors).
//   - pivot: the point of the element (0..1 of its own size) that the node's
//     position stands for, and that it scales and turns about.
//   - anchoredPosition: the pivot's offset from the anchor reference point
//     (the anchors' point at the pivot's fraction).
//
// The node's local position (x, y) is the pivot in the parent's space and is
// kept in step both ways: moving the node (a tween) moves the anchored
// position, and a parent that changes size carries its anchored children
// along the next time they are read or laid out (UIRoot::Layout). Local z
// is left alone. Interface nodes turn only about z.
#include <array>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/scene/Node.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

class RectTransform final : public Component {
 public:
  // The node's rectangle, added when the node has none yet.
  static RectTransform* Of(Node* node);

  void Awake() override;

  glm::vec2 AnchorMin() const { return anchorMin_; }
  glm::vec2 AnchorMax() const { return anchorMax_; }
  glm::vec2 Pivot() const { return pivot_; }
  glm::vec2 SizeDelta() const { return sizeDelta_; }
  glm::vec2 AnchoredPosition() const;
  void SetAnchorMin(glm::vec2 v);
  void SetAnchorMax(glm::vec2 v);
  void SetAnchors(glm::vec2 min, glm::vec2 max);
  void SetPivot(glm::vec2 v);
  void SetSizeDelta(glm::vec2 v);
  void SetAnchoredPosition(glm::vec2 v);

  glm::vec2 Size() const;
  // Sets the size keeping the anchors (sizeDelta takes the difference).
  void SetSize(glm::vec2 size);

  // In the node's own space: the pivot at the origin.
  Rect LocalRect() const;
  // In the parent's space, before the node's own scale and rotation.
  Rect RectInParent() const;
  // Bounds in the space of the canvas above (through every transform on the
  // way: scaled or moved windows included).
  Rect CanvasRect() const;
  // World corners: bottom-left, top-left, top-right, bottom-right. Under a
  // UIRoot, world space is screen pixels.
  std::array<glm::vec3, 4> WorldCorners() const;
  bool ContainsScreenPoint(glm::vec2 screen) const;

  // Brings the node's local position in step with the anchored position and
  // the parent's current rectangle.
  void Sync() const;

 private:
  Rect ParentRect() const;
  glm::vec2 Reference(const Rect& parent) const;
  template <class F>
  void Change(F&& f);

  glm::vec2 anchorMin_{0.5f};
  glm::vec2 anchorMax_{0.5f};
  glm::vec2 pivot_{0.5f};
  glm::vec2 sizeDelta_{100.0f};
  mutable glm::vec2 anchored_{0.0f};
  // What Sync last wrote to the node and the reference it used, to tell a
  // node moved from outside from one the parent's resize should move.
  mutable glm::vec2 written_{0.0f};
  mutable glm::vec2 writtenRef_{0.0f};
};

// The point of `node`'s local plane under a screen point; none when the node
// is scaled to nothing.
std::optional<glm::vec2> ScreenToLocal(const Node& node, glm::vec2 screen);

// A child with a rectangle: the usual way to make interface nodes.
Node* AddUIChild(Node* parent, std::string name);

}  // namespace engine::ui
