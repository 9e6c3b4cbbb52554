/*
 * Lays out small node trees in memory and compares the resulting rectangles and item indices with
 * numbers worked out by hand. The grid tests change settings or children, call Layout, then read
 * where the cells landed, while PreferredSize is read straight after a change. The list tests move
 * the offset or the count and read the shown items at once; a resized viewport is followed by a
 * Layout of the UI root first. The list's provider logs its calls in the fixture, so the tests can
 * tell which items were filled again and which were left alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "engine/ui/GridLayout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/UIRoot.h"

namespace {

using engine::Node;
using engine::Scene;
using engine::ui::AddUIChild;
using engine::ui::Corner;
using engine::ui::GridConstraint;
using engine::ui::GridLayout;
using engine::ui::RectTransform;
using engine::ui::ScrollDirection;
using engine::ui::ScrollList;
using engine::ui::TextAnchor;
using engine::ui::UILayer;
using engine::ui::UIRoot;

// The y axis points up and a rectangle's y is its bottom edge, so the top edge is y plus the
// height.
glm::vec2 TopLeftInParent(Node* n) {
  const auto r = RectTransform::Of(n)->RectInParent();
  return {r.x, r.y + r.height};
}

// A 340 x 400 grid (its own rectangle from (-170, -200) to (170, 200)) of
// 100 x 50 cells with 10 x 5 spacing, three columns: a block of 320 x 105
// for four children.
struct Grid {
  Node node{"grid"};
  GridLayout* grid = node.AddComponent<GridLayout>();
  std::vector<Node*> kids;
  Grid() {
    RectTransform::Of(&node)->SetSizeDelta({340, 400});
    grid->SetCellSize({100, 50});
    grid->SetSpacing({10, 5});
    grid->SetConstraint(GridConstraint::FixedColumnCount, 3);
    // Five children with one inactive leave four to place, enough to start a second row of three
    // columns.
    for (int i = 0; i < 5; ++i) kids.push_back(AddUIChild(&node, "cell"));
    kids[1]->SetActive(false);  // skipped: the next child takes its cell
  }
};

TEST(GridLayout, PlacesActiveChildrenFromTheStartCorner) {
  struct Case {
    const char* what;
    Corner corner;
    engine::ui::Axis axis;
    TextAnchor align;
    std::vector<glm::vec2> topLefts;  // of kids 0, 2, 3, 4
  };
  using engine::ui::Axis;
  // The column step is 100 + 10 and the row step 50 + 5, which gives x of -170, -60, 50 and y of
  // 200, 145. The start corner changes the filling order within the block, not where the block
  // stands: from the lower right the first child gets (50, 145) and the fourth goes up to (50,
  // 200). Centring shifts the block by (340 - 320) / 2 = 10 and (400 - 105) / 2 = 147.5, so it
  // starts at (-160, 52.5).
  const Case cases[] = {
      {"upper left, rows", Corner::UpperLeft, Axis::Horizontal, TextAnchor::UpperLeft,
       {{-170, 200}, {-60, 200}, {50, 200}, {-170, 145}}},
      {"lower right, rows", Corner::LowerRight, Axis::Horizontal, TextAnchor::UpperLeft,
       {{50, 145}, {-60, 145}, {-170, 145}, {50, 200}}},
      {"upper left, columns", Corner::UpperLeft, Axis::Vertical, TextAnchor::UpperLeft,
       {{-170, 200}, {-170, 145}, {-60, 200}, {-60, 145}}},
      {"centred block", Corner::UpperLeft, Axis::Horizontal, TextAnchor::MiddleCenter,
       {{-160, 52.5f}, {-50, 52.5f}, {60, 52.5f}, {-160, -2.5f}}},
  };
  for (const Case& c : cases) {
    Grid g;
    g.grid->SetStartCorner(c.corner);
    g.grid->SetStartAxis(c.axis);
    g.grid->SetChildAlignment(c.align);
    // With two rows a column is full after two children, so kids 0 and 2 share the first column
    // and kids 3 and 4 the second.
    if (c.axis == Axis::Vertical) g.grid->SetConstraint(GridConstraint::FixedRowCount, 2);
    g.grid->Layout();
    const Node* placed[] = {g.kids[0], g.kids[2], g.kids[3], g.kids[4]};
    for (std::size_t i = 0; i < 4; ++i) {
      const glm::vec2 at = TopLeftInParent(const_cast<Node*>(placed[i]));
      EXPECT_NEAR(at.x, c.topLefts[i].x, 1e-3f) << c.what << " child " << i;
      EXPECT_NEAR(at.y, c.topLefts[i].y, 1e-3f) << c.what << " child " << i;
      EXPECT_EQ(RectTransform::Of(const_cast<Node*>(placed[i]))->Size(), glm::vec2(100, 50)) << c.what;
    }
  }
}

TEST(GridLayout, FlexibleFitsTheWidthAndPreferredSizeHoldsTheChildren) {
  Grid g;
  g.grid->SetConstraint(GridConstraint::Flexible);
  g.grid->SetPadding({5, 5, 10, 10});
  RectTransform::Of(&g.node)->SetSizeDelta({230, 400});  // 220 inside: two cells of 100 with 10 between
  g.grid->Layout();
  // The second active child stands one column step of 110 inside the left padding; a third column
  // would need 320 of the 220 available.
  EXPECT_NEAR(TopLeftInParent(g.kids[2]).x, -115 + 5 + 110, 1e-3f);
  EXPECT_NEAR(TopLeftInParent(g.kids[3]).x, -115 + 5, 1e-3f) << "the third active child wraps";
  EXPECT_NEAR(TopLeftInParent(g.kids[3]).y, 200 - 10 - 55, 1e-3f);
  // Two columns take 100 + 10 + 100 = 210 and two rows 50 + 5 + 50 = 105; the padding adds 10
  // across and 20 down.
  EXPECT_EQ(g.grid->PreferredSize(), glm::vec2(10 + 210, 20 + 105));
  // Five active children in two columns need three rows, 3 * 50 + 2 * 5 = 160. The count is taken
  // from the children as they are now, with no Layout call in between.
  g.kids[1]->SetActive(true);
  EXPECT_EQ(g.grid->PreferredSize(), glm::vec2(10 + 210, 20 + 160)) << "a third row";
  g.kids[0]->SetActive(false);
  g.kids[1]->SetActive(false);
  g.kids[2]->SetActive(false);
  // Kids 3 and 4 remain and share one row.
  EXPECT_EQ(g.grid->PreferredSize(), glm::vec2(10 + 210, 20 + 50));
  g.kids[0]->SetActive(true);
  g.kids[1]->SetActive(true);
  g.kids[2]->SetActive(true);
  RectTransform::Of(&g.node)->SetSizeDelta({230, 60});  // room for one row
  // The column count comes from the width, still 230, and the row count from the children, so a
  // lower grid does not reduce the preferred height.
  EXPECT_EQ(g.grid->PreferredSize(), glm::vec2(10 + 210, 20 + 160)) << "still every row the children need";
}

// A 200 x 300 vertical list on the normal layer, 100 items of 100.
struct List {
  // The scene is declared first because the members below are built from it, and it is therefore
  // destroyed last.
  Scene scene;
  UIRoot* ui = scene.CreateNode("UIRoot")->AddComponent<UIRoot>();
  Node* view = AddUIChild(ui->Layer(UILayer::Normal), "list");
  ScrollList* list = nullptr;
  std::vector<std::pair<Node*, int>> filled;
  explicit List(ScrollDirection direction = ScrollDirection::Vertical) {
    RectTransform::Of(view)->SetSizeDelta({200, 300});
    list = view->AddComponent<ScrollList>();
    list->SetDirection(direction);
    // The callback holds the address of this List, so the fixture must stay where it was built.
    // Tests that count fills clear the log first, which drops what was recorded before.
    list->SetProvider([this](Node* item, int index) { filled.emplace_back(item, index); });
    list->SetItemSize(100);
    list->SetItemCount(100);
  }
  // Pooled items stay children of the content but are inactive, so this counts the items in use,
  // while CreatedCount also includes the waiting ones.
  int ActiveItems() const {
    int n = 0;
    for (const auto& c : list->Content()->Children()) n += c->ActiveSelf() ? 1 : 0;
    return n;
  }
};

TEST(ScrollList, BuildsOnlyTheVisibleItemsAndAMargin) {
  List l;
  EXPECT_EQ(l.list->ShownIndices(), (std::vector<int>{0, 1, 2, 3})) << "three visible, one below";
  EXPECT_EQ(l.list->CreatedCount(), 4);
  EXPECT_EQ(l.ActiveItems(), 4);
  EXPECT_TRUE(engine::ui::Clips(*l.view));
  EXPECT_EQ(l.list->MaxOffset(), 100 * 100 - 300);
  // Item 1 sits right below item 0, pinned to the top of the viewport.
  const auto view = RectTransform::Of(l.view)->CanvasRect();
  const auto item1 = RectTransform::Of(l.list->ItemAt(1))->CanvasRect();
  EXPECT_NEAR(item1.y + item1.height, view.y + view.height - 100, 1e-3f);
  EXPECT_NEAR(item1.width, 200, 1e-3f);
  EXPECT_NEAR(item1.height, 100, 1e-3f);
}

TEST(ScrollList, RecyclesItemNodesAsItScrolls) {
  List l;
  std::set<Node*> nodes;
  for (int i : l.list->ShownIndices()) nodes.insert(l.list->ItemAt(i));
  l.filled.clear();
  l.list->SetOffset(1000);
  // Offsets 1000 to 1300 show items 10 to 12, and the margin adds one at either side. None of the
  // old items 0 to 3 is among them, so their four nodes are free for reuse.
  EXPECT_EQ(l.list->ShownIndices(), (std::vector<int>{9, 10, 11, 12, 13}));
  EXPECT_EQ(l.list->CreatedCount(), 5) << "the four old nodes were reused, one added";
  EXPECT_EQ(l.ActiveItems(), 5);
  std::map<int, Node*> byIndex;
  for (const auto& [node, index] : l.filled) byIndex[index] = node;
  // The map drops repeats and the log does not, so the same size of 5 for both proves that no
  // index was filled twice.
  EXPECT_EQ(byIndex.size(), 5u) << "each new index filled once";
  EXPECT_EQ(l.filled.size(), 5u);
  for (const auto& [index, node] : byIndex) EXPECT_EQ(l.list->ItemAt(index), node);
  const auto view = RectTransform::Of(l.view)->CanvasRect();
  const auto item10 = RectTransform::Of(l.list->ItemAt(10))->CanvasRect();
  EXPECT_NEAR(item10.y + item10.height, view.y + view.height, 1e-2f) << "item 10 at the top edge";
  l.filled.clear();
  l.list->SetOffset(1050);  // one more item enters below, none leaves
  // Offsets 1050 to 1350 touch items 10 to 13, so with the margin item 9 stays and 14 comes in.
  // Items that remain shown are not filled again.
  EXPECT_EQ(l.list->ShownIndices(), (std::vector<int>{9, 10, 11, 12, 13, 14}));
  ASSERT_EQ(l.filled.size(), 1u);
  EXPECT_EQ(l.filled[0].second, 14);
  l.list->SetOffset(0);
  // Items 0 to 3 need four of the six nodes, so nothing new is created; the reused ones must be
  // switched on again.
  EXPECT_EQ(l.list->CreatedCount(), 6);
  for (int i : l.list->ShownIndices()) EXPECT_TRUE(l.list->ItemAt(i)->ActiveSelf());
}

TEST(ScrollList, OffsetClampsAndCountChangesRefillEverything) {
  List l;
  l.list->SetOffset(1e6f);
  EXPECT_EQ(l.list->Offset(), l.list->MaxOffset());
  // The largest offset is 9700, where items 97 to 99 fill the viewport. The margin has an item
  // above but none past the end.
  EXPECT_EQ(l.list->ShownIndices(), (std::vector<int>{96, 97, 98, 99}));
  l.list->SetOffset(-5);
  EXPECT_EQ(l.list->Offset(), 0);
  l.filled.clear();
  l.list->SetItemCount(2);
  EXPECT_EQ(l.list->ShownIndices(), (std::vector<int>{0, 1}));
  EXPECT_EQ(l.ActiveItems(), 2) << "the rest wait in the pool";
  // Items 0 and 1 were already shown, yet a new count fills them again, since the same index may
  // now stand for other data.
  EXPECT_EQ(l.filled.size(), 2u);
  EXPECT_EQ(l.list->MaxOffset(), 0);
  l.filled.clear();
  l.list->Refresh();
  EXPECT_EQ(l.filled.size(), 2u);
  l.list->SetItemCount(0);
  EXPECT_TRUE(l.list->ShownIndices().empty());
  EXPECT_EQ(l.ActiveItems(), 0);
}

TEST(ScrollList, HorizontalListRunsLeftToRightAndFollowsTheViewport) {
  List l(ScrollDirection::Horizontal);
  l.list->SetItemSize(50);
  l.list->SetSpacing(10);
  // Items start 50 + 10 = 60 apart, so item 3 starts at 180 and is partly visible, and item 4 at
  // 240 is the margin.
  EXPECT_EQ(l.list->ShownIndices(), (std::vector<int>{0, 1, 2, 3, 4}));  // 200 wide: 0..3 visible
  const auto view = RectTransform::Of(l.view)->CanvasRect();
  const auto item2 = RectTransform::Of(l.list->ItemAt(2))->CanvasRect();
  EXPECT_NEAR(item2.x, view.x + 120, 1e-3f);
  EXPECT_NEAR(item2.height, 300, 1e-3f);
  l.list->ScrollTo(10);
  EXPECT_NEAR(RectTransform::Of(l.list->ItemAt(10))->CanvasRect().x, view.x, 1e-2f);
  RectTransform::Of(l.view)->SetSizeDelta({400, 300});  // a wider screen
  l.ui->Layout();
  // ScrollTo(10) put the offset at 10 * 60 = 600. A width of 400 reaches to 1000, so item 16,
  // starting at 960, is visible and item 17, at 1020, is the margin.
  EXPECT_EQ(l.list->ShownIndices().back(), 17) << "10..16 visible now, one beyond";
}

}  // namespace
