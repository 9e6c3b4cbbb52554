#pragma once
// Lays the node's active children out in a grid of equal cells: the running
// timer rows, the shop's tiles. Children are taken in sibling order, filled
// along the start axis from the start corner; the block of cells sits in the
// padded rectangle by the child alignment. Children are pinned to the
// parent's top-left and sized to the cell.
#include <glm/glm.hpp>

#include "engine/scene/Node.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class Axis { Horizontal, Vertical };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

struct Padding {
  float left = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
  float bottom = 0.0f;
};

class GridLayout final : public Component {
 public:
  void Awake() override;  // gives the node a rectangle

  glm::vec2 CellSize() const { return cellSize_; }
  void SetCellSize(glm::vec2 v) { cellSize_ = v; }
  glm::vec2 Spacing() const { return spacing_; }
  void SetSpacing(glm::vec2 v) { spacing_ = v; }
  Corner StartCorner() const { return startCorner_; }
  void SetStartCorner(Corner c) { startCorner_ = c; }
  Axis StartAxis() const { return startAxis_; }
  void SetStartAxis(Axis a) { startAxis_ = a; }
  TextAnchor ChildAlignment() const { return childAlignment_; }
  void SetChildAlignment(TextAnchor a) { childAlignment_ = a; }
  GridConstraint Constraint() const { return constraint_; }
  int ConstraintCount() const { return constraintCount_; }
  // Flexible fits as many cells per row (column) as the width (height) takes.
  void SetConstraint(GridConstraint c, int count = 1);
  const engine::ui::Padding& GetPadding() const { return padding_; }
  void SetPadding(const engine::ui::Padding& p) { padding_ = p; }

  // Places the active children now (UIRoot::Layout does it every frame).
  void Layout();
  // The size that holds the active children, padding included.
  glm::vec2 PreferredSize() const;

 private:
  struct Shape {
    int perMain = 1;  // cells along the start axis before wrapping
    int columns = 0;  // cells actually used
    int rows = 0;
  };
  Shape ShapeFor(int count) const;
  glm::vec2 Required(const Shape& s) const;
  int ActiveChildCount() const;

  glm::vec2 cellSize_{100.0f};
  glm::vec2 spacing_{0.0f};
  Corner startCorner_ = Corner::UpperLeft;
  Axis startAxis_ = Axis::Horizontal;
  TextAnchor childAlignment_ = TextAnchor::UpperLeft;
  GridConstraint constraint_ = GridConstraint::Flexible;
  int constraintCount_ = 2;
  engine::ui::Padding padding_;
};

}  // namespace engine::ui
