/*
 * Keeps item nodes only for the indices near the viewport and recycles them as the offset changes.
 * Layout setters, drags and wheel turns store their value and end in Relayout, which clamps the
 * offset, works out the index window, pools nodes that left it, takes nodes for new indices and
 * only then calls the provider. Until Awake has set the content node, Relayout returns early, so
 * earlier setters just store their values.
 */
#include "engine/ui/ScrollList.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void ScrollList::Awake() {
  Node* node = GetNode();
  RectTransform::Of(node);
  if (!Clips(*node)) node->AddComponent<RectMask>();
  Node* content = node->Find("Content");
  content_ = WeakNode(content ? content : AddUIChild(node, "Content"));
  // Only the content is placed here; items wait for the next Relayout, from a setter or a layout
  // pass.
  PlaceContent();
}

void ScrollList::SetDirection(ScrollDirection d) {
  direction_ = d;
  Rebuild();
}

void ScrollList::SetItemSize(float size) {
  itemSize_ = std::max(0.0f, size);
  Rebuild();
}

void ScrollList::SetSpacing(float gap) {
  spacing_ = std::max(0.0f, gap);
  Rebuild();
}

void ScrollList::SetPadding(float start, float end) {
  padStart_ = std::max(0.0f, start);
  padEnd_ = std::max(0.0f, end);
  Rebuild();
}

void ScrollList::SetMargin(int items) {
  margin_ = std::max(0, items);
  Rebuild();
}

void ScrollList::SetItemCount(int count) {
  count_ = std::max(0, count);
  Relayout(true);
}

float ScrollList::ViewLength() const {
  const glm::vec2 size = GetNode()->GetComponent<RectTransform>()->Size();
  return std::max(0.0f, direction_ == ScrollDirection::Vertical ? size.y : size.x);
}

float ScrollList::ContentLength() const {
  // Gaps lie only between items: 3 items of 100 with spacing 10 take 320, not 330.
  const float items = count_ > 0 ? static_cast<float>(count_) * itemSize_ + static_cast<float>(count_ - 1) * spacing_
                                 : 0.0f;
  return padStart_ + items + padEnd_;
}

float ScrollList::MaxOffset() const { return std::max(0.0f, ContentLength() - ViewLength()); }

void ScrollList::SetOffset(float offset) {
  // NaN would pass through the clamp in Relayout and reach the casts to int. Infinity also goes to
  // the start, not to the end.
  offset_ = std::isfinite(offset) ? offset : 0.0f;
  Rebuild();
}

void ScrollList::ScrollTo(int index) { SetOffset(static_cast<float>(std::max(0, index)) * Stride()); }

Node* ScrollList::ItemAt(int index) const {
  for (const Bound& b : shown_) {
    if (b.index == index) return b.node.Get();
  }
  return nullptr;
}

std::vector<int> ScrollList::ShownIndices() const {
  std::vector<int> out;
  for (const Bound& b : shown_) {
    if (b.node) out.push_back(b.index);
  }
  return out;
}

void ScrollList::Refresh() {
  // Copied: a provider may scroll or recount.
  const std::vector<Bound> shown = shown_;
  for (const Bound& b : shown) {
    if (Node* item = b.node.Get()) Fill(item, b.index);
  }
}

void ScrollList::RefreshItem(int index) {
  if (Node* item = ItemAt(index)) Fill(item, index);
}

void ScrollList::Fill(Node* item, int index) {
  // Only while the node still shows that index (an earlier provider call
  // may have scrolled the list).
  if (provider_ && ItemAt(index) == item) provider_(item, index);
}

void ScrollList::PlaceContent() {
  if (Node* content = content_.Get())
    PlaceScrollContent(*RectTransform::Of(content), direction_, ContentLength(), offset_);
}

void ScrollList::PlaceItem(Node* item, int index) {
  RectTransform* rt = RectTransform::Of(item);
  // With start padding 20 and stride 110, item 3 sits at 350; the vertical case negates this
  // because y points up. Only scroll-axis values are replaced, the others are written back as
  // read.
  const float at = padStart_ + static_cast<float>(index) * Stride();
  const glm::vec2 lo = rt->AnchorMin();
  const glm::vec2 hi = rt->AnchorMax();
  const glm::vec2 pivot = rt->Pivot();
  const glm::vec2 size = rt->SizeDelta();
  const glm::vec2 pos = rt->AnchoredPosition();
  if (direction_ == ScrollDirection::Vertical) {
    rt->SetAnchors({lo.x, 1.0f}, {hi.x, 1.0f});
    rt->SetPivot({pivot.x, 1.0f});
    rt->SetSizeDelta({size.x, itemSize_});
    rt->SetAnchoredPosition({pos.x, -at});
  } else {
    rt->SetAnchors({0.0f, lo.y}, {0.0f, hi.y});
    rt->SetPivot({0.0f, pivot.y});
    rt->SetSizeDelta({itemSize_, size.y});
    rt->SetAnchoredPosition({at, pos.y});
  }
}

// Reuses the most recently pooled live node before making one. Returns null only when the factory
// does, and created_ counts new nodes, not reused ones.
Node* ScrollList::TakeItem() {
  while (!pool_.empty()) {
    Node* item = pool_.back().Get();
    pool_.pop_back();
    if (item) {
      item->SetActive(true);
      return item;
    }
  }
  Node* content = content_.Get();
  if (factory_) {
    Node* item = factory_(content);
    if (item) ++created_;
    return item;
  }
  // A plain item spans the list across.
  Node* item = AddUIChild(content, "Item");
  RectTransform* rt = RectTransform::Of(item);
  rt->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  rt->SetSizeDelta({0.0f, 0.0f});
  ++created_;
  return item;
}

void ScrollList::Rebuild() { Relayout(false); }

void ScrollList::Relayout(bool refillAll) {
  if (!content_) return;
  // Clamped on each pass, not just in SetOffset, because a smaller count or a larger viewport also
  // lowers the maximum.
  offset_ = std::clamp(offset_, 0.0f, MaxOffset());
  PlaceContent();
  // The visible indices: item i spans [pad + i * stride, + itemSize) in the
  // content, the viewport [offset, offset + view).
  int first = 0;
  int last = -1;
  const float stride = Stride();
  // Otherwise the window stays 0..-1, which pools every shown item; a positive item size also
  // keeps the stride from being zero in the divisions below.
  if (count_ > 0 && itemSize_ > 0.0f) {
    const float view = ViewLength();
    // With item size 100, spacing 10, no padding, offset 250 and view 300, items 2 to 4 are
    // visible. The formulas give floor(1.36) + 1 = 2 and ceil(5) - 1 = 4, and a margin of 1 widens
    // that to 1..5. An item that merely touches an edge is not counted as visible.
    first = static_cast<int>(std::floor((offset_ - padStart_ - itemSize_) / stride)) + 1 - margin_;
    last = static_cast<int>(std::ceil((offset_ + view - padStart_) / stride)) - 1 + margin_;
    first = std::max(first, 0);
    last = std::min(last, count_ - 1);
  }
  std::erase_if(pool_, [](const WeakNode& n) { return n.Expired(); });
  std::vector<Bound> keep;
  for (Bound& b : shown_) {
    Node* item = b.node.Get();
    // A node destroyed elsewhere drops out here, so its index counts as unbound and gets a new
    // node below.
    if (!item) continue;
    if (b.index >= first && b.index <= last) {
      keep.push_back(b);
    } else {
      item->SetActive(false);
      pool_.push_back(b.node);
    }
  }
  std::vector<Bound> fresh;
  // Runs after the pooling above, so nodes leaving one end can serve the other in the same pass.
  for (int i = first; i <= last; ++i) {
    const bool bound = std::any_of(keep.begin(), keep.end(), [&](const Bound& b) { return b.index == i; });
    if (bound) continue;
    Node* item = TakeItem();
    // The remaining indices stay unbuilt until a later Relayout tries again.
    if (!item) break;
    fresh.push_back({i, WeakNode(item)});
  }
  keep.insert(keep.end(), fresh.begin(), fresh.end());
  std::sort(keep.begin(), keep.end(), [](const Bound& a, const Bound& b) { return a.index < b.index; });
  shown_ = std::move(keep);
  for (const Bound& b : shown_) PlaceItem(b.node.Get(), b.index);
  // Providers last, with the list in a consistent state.
  const std::vector<Bound>& toFill = refillAll ? shown_ : fresh;
  // A provider that scrolls re-enters Relayout, which replaces shown_ and would invalidate a loop
  // running over it directly.
  const std::vector<Bound> calls = toFill;
  for (const Bound& b : calls) {
    if (Node* item = b.node.Get()) Fill(item, b.index);
  }
}

void ScrollList::OnDrag(const PointerEvent& e) {
  // The stored offset is already clamped, so dragging past an end builds up no excess and turning
  // back takes effect at once.
  if (const auto moved = DragOffset(*GetNode(), direction_, e)) SetOffset(offset_ + *moved);
}

void ScrollList::OnScroll(const PointerEvent&, glm::vec2 wheel) {
  SetOffset(offset_ + WheelNotches(direction_, wheel) * Stride());
}

}  // namespace engine::ui
