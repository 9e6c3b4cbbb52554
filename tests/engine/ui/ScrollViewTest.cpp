// The plain scroll view: content of any shape measured by its layout, kept
// within its ends, moved by drags (gliding on when let go) and by the wheel,
// and cut to the viewport.
#include "engine/ui/ScrollView.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/UIRoot.h"

namespace {

using engine::Node;
using engine::ui::AddUIChild;
using engine::ui::RectTransform;
using engine::ui::ScrollView;
using engine::ui::UILayer;

// On the reference screen canvas units are pixels; (375, 667) is the centre.
struct Screen {
  // The scene must be declared before ui, which is created inside it.
  engine::Scene scene;
  engine::ui::UIRoot* ui = scene.CreateNode("UIRoot")->AddComponent<engine::ui::UIRoot>();
  std::vector<std::string> clicks;

  // Turns an offset from the screen's centre into the screen point that the pointer calls expect.
  static glm::vec2 At(float x, float y) { return {375 + x, 667 + y}; }
  Node* Box(Node* parent, const std::string& name, glm::vec2 at, glm::vec2 size) {
    Node* n = AddUIChild(parent, name);
    RectTransform::Of(n)->SetSizeDelta(size);
    RectTransform::Of(n)->SetAnchoredPosition(at);
    return n;
  }
  // A 200 x 300 view in the middle of the screen: y 517..817.
  ScrollView* View(glm::vec2 at = {0, 0}) {
    return Box(ui->Layer(UILayer::Normal), "view", at, {200, 300})->AddComponent<ScrollView>();
  }
  // A button pinned to the content's top edge, `down` below it.
  Node* Row(ScrollView* view, const std::string& name, float down, float height) {
    Node* n = AddUIChild(view->Content(), name);
    auto* rt = RectTransform::Of(n);
    // Anchored along the whole top edge, the row takes the content's width with a sizeDelta of 0
    // across. With the pivot on its own top edge, the anchored y is the distance from the
    // content's top, negative because y points up.
    rt->SetAnchors({0, 1}, {1, 1});
    rt->SetPivot({0.5f, 1});
    rt->SetSizeDelta({0, height});
    rt->SetAnchoredPosition({0, -down});
    n->AddComponent<engine::ui::Image>();
    // The listener keeps this Screen's address and a copy of the name, so the Screen must not move
    // while its rows exist.
    n->AddComponent<engine::ui::Button>()->AddListener([this, name] { clicks.push_back(name); });
    return n;
  }
  // Presses at the centre of the screen, so the view has to lie there. A positive dy moves the
  // finger up and raises the offset.
  void Drag(ScrollView* view, float dy, int frames) {
    ui->PointerDown(At(0, 0));
    for (int i = 1; i <= frames; ++i) {
      ui->PointerMove(At(0, dy * static_cast<float>(i) / static_cast<float>(frames)));
      // Time passes between the moves, which gives the view a speed to measure: dy spread over
      // frames / 60 seconds.
      view->Advance(1.0f / 60.0f);
    }
    // The release is at the point of the last move, so it adds no distance of its own.
    ui->PointerUp(At(0, dy));
  }
};

TEST(ScrollView, ContentIsMeasuredByItsLayoutAndTheOffsetStaysBetweenItsEnds) {
  struct Case {
    const char* name;
    int gridCells;  // a grid of 100 x 100 cells: > 0 two fixed columns, < 0 as many as fit (two)
    std::vector<glm::vec2> rows;      // else rows pinned to the top: (down, height)
    float length;
  };
  // Seven cells in two columns make four rows with three gaps, 430 in all. For plain rows the
  // length is the lowest bottom edge, gaps included: 330 + 180 = 510, and 120 + 50 = 170.
  const Case cases[] = {
      {"a grid's preferred size", 7, {}, 4 * 100 + 3 * 10},
      {"a flexible grid, as many rows as its cells make", -7, {}, 4 * 100 + 3 * 10},
      {"titled groups one under another", 0, {{0, 40}, {40, 250}, {290, 40}, {330, 180}}, 510},
      {"rows that fit", 0, {{0, 100}, {120, 50}}, 170},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Screen s;
    ScrollView* view = s.View();
    if (c.gridCells != 0) {
      auto* grid = view->Content()->AddComponent<engine::ui::GridLayout>();
      grid->SetCellSize({100, 100});
      grid->SetSpacing({0, 10});  // two fit the width of 200
      if (c.gridCells > 0) grid->SetConstraint(engine::ui::GridConstraint::FixedColumnCount, 2);
      else grid->SetConstraint(engine::ui::GridConstraint::Flexible);
      for (int i = 0; i < std::abs(c.gridCells); ++i) AddUIChild(view->Content(), "cell");
    }
    for (std::size_t i = 0; i < c.rows.size(); ++i) s.Row(view, "row" + std::to_string(i), c.rows[i].x, c.rows[i].y);
    // The content is measured in the layout pass, so this comes before the length and the largest
    // offset are read.
    s.ui->Layout();
    EXPECT_FLOAT_EQ(view->ContentLength(), c.length);
    // Content shorter than the 300 of the viewport cannot scroll, so its largest offset is 0, not
    // 170 - 300 = -130.
    const float max = std::max(0.0f, c.length - 300.0f);
    EXPECT_FLOAT_EQ(view->MaxOffset(), max);
    EXPECT_FLOAT_EQ(RectTransform::Of(view->Content())->Size().y, c.length);
    view->SetOffset(1e6f);
    EXPECT_FLOAT_EQ(view->Offset(), max) << "no further than the end";
    view->SetOffset(-50.0f);
    EXPECT_FLOAT_EQ(view->Offset(), 0.0f) << "nor before the start";
    s.Drag(view, 1000.0f, 10);
    EXPECT_FLOAT_EQ(view->Offset(), max) << "a long drag stops at the end too";
    // Corner 1 is the top left. At offset 0 it sits on the viewport's top edge, 667 + 150 = 817.
    EXPECT_FLOAT_EQ(RectTransform::Of(view->Content())->WorldCorners()[1].y, 817.0f + max)
        << "the content's top rose by the offset";
  }
}

TEST(ScrollView, AReleasedDragGlidesOnSlowingDownAndStopsAtTheEnd) {
  // The content is 3000 long, so the offset can reach 2700, far enough for the first glide to end
  // by itself. The Screen is passed by reference because the row's listener points to it.
  auto setUp = [](Screen& s, bool inertia) {
    ScrollView* view = s.View();
    view->SetInertia(inertia);
    s.Row(view, "tall", 0, 3000);
    s.ui->Layout();
    return view;
  };
  Screen s;
  ScrollView* view = setUp(s, true);
  s.Drag(view, 100.0f, 5);  // 100 up in 5 frames: 1200 a second
  const float released = view->Offset();
  EXPECT_NEAR(released, 100.0f, 1e-3f);
  // The bound is well below the 1200 of the drag, so the test does not depend on how exactly the
  // speed is measured.
  EXPECT_GT(view->Velocity(), 300.0f) << "the finger's speed carries over";
  view->Advance(0.1f);
  const float glide1 = view->Offset() - released;
  EXPECT_GT(glide1, 0.0f);
  const float speed1 = view->Velocity();
  view->Advance(0.1f);
  EXPECT_LT(view->Offset() - released - glide1, glide1) << "each step goes less far";
  EXPECT_LT(view->Velocity(), speed1);
  // The speed has to become exactly 0, not just very small, or the loop runs through its limit of
  // 600 frames, ten seconds, and the check below fails.
  for (int i = 0; i < 600 && view->Velocity() != 0.0f; ++i) view->Advance(1.0f / 60.0f);
  EXPECT_EQ(view->Velocity(), 0.0f) << "it comes to rest";
  // Being short of the end shows that the slowing stopped the glide and not the limit.
  EXPECT_LT(view->Offset(), view->MaxOffset());

  // Near the end the glide stops there, not past it.
  view->SetOffset(view->MaxOffset() - 20.0f);
  // Just 20 of the 100 fit, so the drag itself reaches the end. The step after the release must
  // not go past it and must leave no speed.
  s.Drag(view, 100.0f, 5);
  view->Advance(0.1f);
  EXPECT_FLOAT_EQ(view->Offset(), view->MaxOffset());
  EXPECT_EQ(view->Velocity(), 0.0f) << "the end stops the glide";

  Screen still;
  ScrollView* plain = setUp(still, false);
  still.Drag(plain, 100.0f, 5);
  // The same step moved the view with inertia on; here it must change nothing.
  plain->Advance(0.1f);
  EXPECT_NEAR(plain->Offset(), 100.0f, 1e-3f) << "without inertia the content stays where the finger left it";
}

TEST(ScrollView, TheWheelGoesToTheScrollerUnderThePoint) {
  Screen s;
  ScrollView* view = s.View({-200, 0});  // x 75..275
  Node* row = s.Row(view, "row", 0, 100);
  s.Row(view, "tall", 100, 2000);
  Node* listNode = s.Box(s.ui->Layer(UILayer::Normal), "list", {200, 0}, {200, 300});  // x 475..675
  // No provider is set, so the list has to scroll without one.
  auto* list = listNode->AddComponent<engine::ui::ScrollList>();
  list->SetItemSize(80);
  list->SetSpacing(20);
  list->SetItemCount(30);
  Node* plain = s.Box(s.ui->Layer(UILayer::Normal), "panel", {0, 400}, {100, 100});
  plain->AddComponent<engine::ui::Image>();
  s.ui->Layout();
  (void)row;

  struct Case {
    const char* name;
    glm::vec2 at;
    glm::vec2 wheel;
    bool taken;
    float viewOffset, listOffset;  // after the turn
  };
  // The turns run one after another on the same screen, so each row's offsets include the earlier
  // turns. The view moves 60 a notch: two down give 120, one up leaves 60. The list moves by an
  // item and its spacing, 80 + 20, so three notches give 300. The return value tells whether some
  // UI lay under the point, not whether anything scrolled.
  const Case cases[] = {
      {"two notches down over a row of the view", Screen::At(-200, 100), {0, -2}, true, 120, 0},
      {"one back up", Screen::At(-200, 0), {0, 1}, true, 60, 0},
      {"over the list: an item a notch", Screen::At(200, 0), {0, -3}, true, 60, 300},
      {"sideways turns leave a vertical list", Screen::At(200, 0), {4, 0}, true, 60, 300},
      {"over a plain panel: taken, nothing scrolls", Screen::At(0, 400), {0, -1}, true, 60, 300},
      {"over nothing: left to the scene", Screen::At(0, -500), {0, -1}, false, 60, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(s.ui->PointerScroll(c.at, c.wheel), c.taken);
    EXPECT_FLOAT_EQ(view->Offset(), c.viewOffset);
    EXPECT_FLOAT_EQ(list->Offset(), c.listOffset);
  }
  EXPECT_TRUE(s.clicks.empty()) << "a wheel is no press";
}

TEST(ScrollView, ContentOutsideTheViewportIsCutAway) {
  Screen s;
  ScrollView* view = s.View();  // y 517..817
  Node* first = s.Row(view, "first", 0, 100);
  s.Row(view, "second", 100, 100);
  s.Row(view, "third", 200, 100);
  Node* fourth = s.Row(view, "fourth", 300, 100);
  s.ui->Layout();
  // The fourth row covers y 417 to 517 and this point is at 467, inside the row but below the
  // viewport's edge at 517. The press that follows must therefore not click it.
  EXPECT_NE(s.ui->HitTest(Screen::At(0, -200)), fourth) << "below the viewport before scrolling";
  s.ui->PointerDown(Screen::At(0, -200));
  s.ui->PointerUp(Screen::At(0, -200));
  EXPECT_TRUE(s.clicks.empty());

  view->SetOffset(100.0f);
  s.ui->Layout();
  // An offset of 100 lifts the row to 517 to 617, and the point is at 547.
  EXPECT_EQ(s.ui->HitTest(Screen::At(0, -120)), fourth) << "scrolled into view";
  // The first row now lies above the viewport: its place on screen shows nothing of it.
  EXPECT_EQ(s.ui->HitTest(Screen::At(0, 200)), nullptr);
  const auto clip = engine::ui::ScreenClipRect(*first);
  // The test stops here if there is no clip, because the next line dereferences it. The clip is
  // the whole viewport, not its overlap with the row.
  ASSERT_TRUE(clip);
  EXPECT_EQ(*clip, (engine::ui::Rect{275, 517, 200, 300})) << "drawn cut to the viewport";
}

}  // namespace
