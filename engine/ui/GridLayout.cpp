#include "engine/ui/GridLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

int CeilDiv(int a, int b) { return b > 0 ? (a + b - 1) / b : a; }

// How many cells of `cell` with `gap` between fit in `length`.
int Fit(float length, float cell, float gap) {
  if (cell + gap <= 0.0f) return std::numeric_limits<int>::max() / 2;
  // A hair of slack so that an exact fit is not lost to rounding.
  return std::max(1, static_cast<int>(std::floor((length + gap + 0.001f) / (cell + gap))));
}

}  // namespace

void GridLayout::Awake() { RectTransform::Of(GetNode()); }

void GridLayout::SetConstraint(GridConstraint c, int count) {
  constraint_ = c;
  constraintCount_ = std::max(1, count);
}

int GridLayout::ActiveChildCount() const {
  int n = 0;
  for (const auto& c : GetNode()->Children()) n += c->ActiveSelf() ? 1 : 0;
  return n;
}

GridLayout::Shape GridLayout::ShapeFor(int count) const {
  const glm::vec2 size = GetNode()->GetComponent<RectTransform>()->Size();
  int cellsX = 1;
  int cellsY = 1;
  if (constraint_ == GridConstraint::FixedColumnCount) {
    cellsX = constraintCount_;
    cellsY = std::max(1, CeilDiv(count, cellsX));
  } else if (constraint_ == GridConstraint::FixedRowCount) {
    cellsY = constraintCount_;
    cellsX = std::max(1, CeilDiv(count, cellsY));
  } else {
    cellsX = Fit(size.x - padding_.left - padding_.right, cellSize_.x, spacing_.x);
    cellsY = Fit(size.y - padding_.top - padding_.bottom, cellSize_.y, spacing_.y);
  }
  Shape s;
  if (startAxis_ == Axis::Horizontal) {
    s.perMain = cellsX;
    s.columns = std::clamp(cellsX, 1, std::max(1, count));
    s.rows = std::clamp(cellsY, 1, std::max(1, CeilDiv(count, s.perMain)));
  } else {
    s.perMain = cellsY;
    s.rows = std::clamp(cellsY, 1, std::max(1, count));
    s.columns = std::clamp(cellsX, 1, std::max(1, CeilDiv(count, s.perMain)));
  }
  return s;
}

glm::vec2 GridLayout::Required(const Shape& s) const {
  const glm::vec2 cells(static_cast<float>(s.columns), static_cast<float>(s.rows));
  return cells * cellSize_ + (cells - 1.0f) * spacing_;
}

glm::vec2 GridLayout::PreferredSize() const {
  const int n = ActiveChildCount();
  const glm::vec2 pad(padding_.left + padding_.right, padding_.top + padding_.bottom);
  if (n == 0) return pad;
  Shape s = ShapeFor(n);
  // A flexible grid fills its main axis to the rectangle, and the other way
  // it needs as many lines as its children make, however short the
  // rectangle is now (a scroll view's content grows to this).
  if (constraint_ == GridConstraint::Flexible) {
    const int lines = std::max(1, CeilDiv(n, s.perMain));
    (startAxis_ == Axis::Horizontal ? s.rows : s.columns) = lines;
  }
  return Required(s) + pad;
}

void GridLayout::Layout() {
  std::vector<RectTransform*> items;
  for (const auto& c : GetNode()->Children()) {
    if (c->ActiveSelf()) items.push_back(RectTransform::Of(c.get()));
  }
  if (items.empty()) return;
  const int n = static_cast<int>(items.size());
  const Shape s = ShapeFor(n);
  const glm::vec2 size = GetNode()->GetComponent<RectTransform>()->Size();
  const glm::vec2 required = Required(s);
  // Offsets from the top-left corner, x rightwards and y downwards.
  const glm::vec2 align = AnchorFraction(childAlignment_);
  const float surplusX = size.x - padding_.left - padding_.right - required.x;
  const float surplusY = size.y - padding_.top - padding_.bottom - required.y;
  const glm::vec2 start(padding_.left + surplusX * align.x, padding_.top + surplusY * (1.0f - align.y));
  const bool fromRight = startCorner_ == Corner::UpperRight || startCorner_ == Corner::LowerRight;
  const bool fromBottom = startCorner_ == Corner::LowerLeft || startCorner_ == Corner::LowerRight;
  for (int i = 0; i < n; ++i) {
    int col = startAxis_ == Axis::Horizontal ? i % s.perMain : i / s.perMain;
    int row = startAxis_ == Axis::Horizontal ? i / s.perMain : i % s.perMain;
    if (fromRight) col = s.columns - 1 - col;
    if (fromBottom) row = s.rows - 1 - row;
    const glm::vec2 at = start + glm::vec2(static_cast<float>(col), static_cast<float>(row)) * (cellSize_ + spacing_);
    RectTransform* rt = items[static_cast<std::size_t>(i)];
    rt->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    rt->SetSizeDelta(cellSize_);
    const glm::vec2 pivot = rt->Pivot();
    rt->SetAnchoredPosition({at.x + cellSize_.x * pivot.x, -at.y - cellSize_.y * (1.0f - pivot.y)});
  }
}

}  // namespace engine::ui
