#pragma once
// A long list that only builds what shows: item nodes exist for the visible
// indices plus a margin on each side, and are handed back and forth between
// indices as the list scrolls. The game gives the count, the item size and
// a provider that fills an item node for an index; the list asks again
// whenever a node takes a new index (or on Refresh).
//
// The ScrollList's node is the viewport (clipped by a RectMask it adds); the
// items live in its child "Content", which moves by the scroll offset.
// Offset 0 shows the first item at the top (vertical) or left (horizontal)
// edge. Items are pinned to that edge and sized along the scroll axis; across
// it they keep their own anchors.
#include <functional>
#include <vector>

#include "engine/anim/WeakNode.h"
#include "engine/scene/Node.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/ScrollAxis.h"

namespace engine::ui {

class ScrollList final : public Component, public DragHandler, public ScrollHandler {
 public:
  // Makes a new pooled item under `content` (say, from a template). The
  // default makes an empty interface node named "Item" spanning the list.
  using ItemFactory = std::function<Node*(Node* content)>;
  using ItemProvider = std::function<void(Node* item, int index)>;

  void Awake() override;

  ScrollDirection Direction() const { return direction_; }
  // Before the first count: items already made keep their cross-axis layout.
  void SetDirection(ScrollDirection d);
  float ItemSize() const { return itemSize_; }
  void SetItemSize(float size);  // along the scroll axis
  float Spacing() const { return spacing_; }
  void SetSpacing(float gap);
  // Space before the first item and after the last.
  void SetPadding(float start, float end);
  // Items kept beyond each visible edge.
  int Margin() const { return margin_; }
  void SetMargin(int items);
  void SetFactory(ItemFactory f) { factory_ = std::move(f); }
  void SetProvider(ItemProvider p) { provider_ = std::move(p); }

  int ItemCount() const { return count_; }
  // Every shown item is filled again (the data behind it may have changed).
  void SetItemCount(int count);

  float Offset() const { return offset_; }
  float MaxOffset() const;  // 0 when everything fits
  void SetOffset(float offset);  // clamped to 0..MaxOffset
  // Brings `index` to the start edge (as far as the offset goes).
  void ScrollTo(int index);
  float ContentLength() const;

  // Fills every shown item again; RefreshItem just the one (when shown).
  void Refresh();
  void RefreshItem(int index);
  // Lays out for the current viewport size; UIRoot::Layout calls it.
  void Rebuild();

  Node* Content() const { return content_.Get(); }
  // The item node showing `index`, or nullptr when it is not built.
  Node* ItemAt(int index) const;
  // The indices built now, ascending.
  std::vector<int> ShownIndices() const;
  // Item nodes made so far (shown and pooled).
  int CreatedCount() const { return created_; }

  void OnDrag(const PointerEvent& e) override;
  // A wheel notch moves one item (and the gap after it).
  void OnScroll(const PointerEvent& e, glm::vec2 wheel) override;

 private:
  struct Bound {
    int index;
    WeakNode node;
  };
  float ViewLength() const;
  float Stride() const { return itemSize_ + spacing_; }
  void PlaceContent();
  void PlaceItem(Node* item, int index);
  Node* TakeItem();
  void Fill(Node* item, int index);
  void Relayout(bool refillAll);

  ScrollDirection direction_ = ScrollDirection::Vertical;
  float itemSize_ = 100.0f;
  float spacing_ = 0.0f;
  float padStart_ = 0.0f;
  float padEnd_ = 0.0f;
  int margin_ = 1;
  int count_ = 0;
  float offset_ = 0.0f;
  ItemFactory factory_;
  ItemProvider provider_;
  WeakNode content_;
  std::vector<Bound> shown_;  // ascending by index
  std::vector<WeakNode> pool_;
  int created_ = 0;
};

}  // namespace engine::ui
