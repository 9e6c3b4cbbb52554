/*
 * Works through the chain that turns anchors, pivot and offsets into a place on screen: a
 * rectangle in its parent, then in its canvas through scaled parents, then in screen pixels
 * through the canvas scale, with pointer hits going the opposite way. The first tests use bare
 * nodes and the later ones a UIRoot, whose canvases start at scale 1 on a 750 x 1334 screen. Most
 * expected values are plain arithmetic from the parent's size, with y pointing up and a
 * rectangle's x and y being its lower-left corner. The last tests cover the layers below the root,
 * their order and what happens to panels that exist before it.
 */
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRoot.h"

namespace {

using engine::Node;
using engine::Scene;
using engine::ui::Canvas;
using engine::ui::CanvasScaler;
using engine::ui::Rect;
using engine::ui::RectTransform;
using engine::ui::UILayer;
using engine::ui::UIRoot;

// The fields are compared one by one with a tolerance, because the rectangles come from float
// arithmetic, and the case's name goes into each message.
void ExpectRect(const Rect& r, const Rect& expected, const char* what) {
  EXPECT_NEAR(r.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(r.y, expected.y, 1e-3f) << what;
  EXPECT_NEAR(r.width, expected.width, 1e-3f) << what;
  EXPECT_NEAR(r.height, expected.height, 1e-3f) << what;
}

// A 400 x 200 parent with its pivot in the middle: its rectangle runs from
// (-200, -100) to (200, 100) in its own space.
struct Parent {
  Node node{"parent"};
  // Of is given a node to which no RectTransform was added, and its result can be used at once.
  // The member must follow node, whose address it takes.
  RectTransform* rt = RectTransform::Of(&node);
  Parent() { rt->SetSizeDelta({400, 200}); }
};

TEST(RectTransform, AnchorsPivotAndOffsetsPlaceTheRectInTheParent) {
  struct Case {
    const char* what;
    glm::vec2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
    Rect expected;
  };
  // The size is the anchors' span of the parent plus sizeDelta. The pivot goes to the point at its
  // own fraction between the anchors, moved by the anchored position, and the corner lies pivot *
  // size below and left of it. For the top bar the size is 400 + 0 by 0 + 30, the pivot lands on
  // (0, 100), and the corner on (0 - 200, 100 - 30) = (-200, 70).
  const Case cases[] = {
      {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50}, {-40, -5, 100, 50}},
      {"stretch with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {-190, -80, 380, 160}},
      {"stretch, shifted", {0, 0}, {1, 1}, {0, 0}, {5, 5}, {-20, -40}, {-195, -95, 380, 160}},
      {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {5, -5}, {50, 50}, {-195, 45, 50, 50}},
      {"bottom-right corner", {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {20, 20}, {170, -90, 20, 20}},
      {"top bar across", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 30}, {-200, 70, 400, 30}},
      {"left half", {0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {-200, -100, 200, 200}},
  };
  for (const Case& c : cases) {
    Parent p;
    auto* rt = RectTransform::Of(p.node.AddChild("child"));
    rt->SetAnchors(c.anchorMin, c.anchorMax);
    rt->SetPivot(c.pivot);
    rt->SetSizeDelta(c.sizeDelta);
    rt->SetAnchoredPosition(c.anchored);
    ExpectRect(rt->RectInParent(), c.expected, c.what);
    // The anchored position is an input, so it must read back exactly, whatever place in the
    // parent was worked out from it.
    EXPECT_EQ(rt->AnchoredPosition(), c.anchored) << c.what;
  }
}

TEST(RectTransform, AnchoredChildrenFollowTheirParentsResize) {
  Parent p;
  auto* top = RectTransform::Of(p.node.AddChild("top"));
  top->SetAnchors({1, 1}, {1, 1});
  top->SetPivot({1, 1});
  top->SetSizeDelta({40, 40});
  auto* fill = RectTransform::Of(p.node.AddChild("fill"));
  fill->SetAnchors({0, 0}, {1, 1});
  fill->SetSizeDelta({0, 0});
  // The parent now runs from (-300, -500) to (300, 500). The pinned child ends at the corner (300,
  // 500), so it starts at (260, 460).
  p.rt->SetSizeDelta({600, 1000});
  ExpectRect(top->RectInParent(), {260, 460, 40, 40}, "pinned to the top-right corner");
  ExpectRect(fill->RectInParent(), {-300, -500, 600, 1000}, "stretched");
  EXPECT_EQ(fill->Size(), glm::vec2(600, 1000));
  fill->SetSize({500, 900});
  // The anchors span 600 x 1000, so a size of 500 x 900 is stored as the difference of -100 each
  // way and would go on stretching with the parent.
  EXPECT_EQ(fill->SizeDelta(), glm::vec2(-100, -100)) << "the size is kept against the anchors";
}

TEST(RectTransform, MovingTheNodeMovesTheAnchoredPosition) {
  Parent p;
  Node* child = p.node.AddChild("child");
  auto* rt = RectTransform::Of(child);
  rt->SetAnchors({0, 1}, {0, 1});  // pinned to the top-left corner: (-200, 100)
  child->SetLocalPosition({-150, 80, 7});
  // The anchored position is measured from the anchor: (-150 + 200, 80 - 100) = (50, -20).
  EXPECT_EQ(rt->AnchoredPosition(), glm::vec2(50, -20));
  p.rt->SetSizeDelta({200, 100});  // the corner moves to (-100, 50)
  // Sync puts the node where its anchors now say: the corner (-100, 50) plus the kept offset (50,
  // -20) gives (-50, 30).
  rt->Sync();
  EXPECT_EQ(child->LocalPosition(), glm::vec3(-50, 30, 7)) << "follows the corner, z untouched";
}

TEST(RectTransform, CanvasRectAndScreenHitsGoThroughScaledParents) {
  Scene scene;
  auto* ui = scene.CreateNode("UIRoot")->AddComponent<UIRoot>();
  Node* window = engine::ui::AddUIChild(ui->Layer(UILayer::Normal), "window");
  RectTransform::Of(window)->SetSizeDelta({400, 400});
  RectTransform::Of(window)->SetAnchoredPosition({100, 0});
  window->SetLocalScale({0.5f, 0.5f, 1});
  auto* button = RectTransform::Of(engine::ui::AddUIChild(window, "button"));
  button->SetSizeDelta({100, 100});
  button->SetAnchoredPosition({100, 0});
  // The window's centre is at x 100, and the button's offset of 100 halves to 50, so its centre is
  // at 150. Half of its halved width is 25, which puts the left edge at 125; the two points below
  // test one unit to either side of it.
  ExpectRect(button->CanvasRect(), {125, -25, 50, 50}, "half size, at half the offset from the window");
  // The canvas centre is the screen centre (375, 667) at scale 1.
  EXPECT_TRUE(button->ContainsScreenPoint({375 + 126, 667}));
  EXPECT_FALSE(button->ContainsScreenPoint({375 + 124, 667}));
  // A scale of 0 cannot be inverted to bring the point into the button's space. The point tested
  // is the very one the window shrinks to, and even there the answer must be no.
  window->SetLocalScale({0, 0, 1});
  EXPECT_FALSE(button->ContainsScreenPoint({375 + 100, 667})) << "a window scaled to nothing takes no press";
}

TEST(CanvasScaler, ScaleFactorBlendsWidthAndHeightRatios) {
  struct Case {
    glm::vec2 screen;
    float match;
    float expected;
  };
  // The two ratios are blended as powers, width^(1 - match) * height^match, not as a plain
  // average. For 1242 x 2688 at 0.3 that is 1.656^0.7 * 2.015^0.3 = 1.7564, where an average would
  // give 1.7637. The last row shows it best: 1334/750 and 750/1334 cancel out to exactly 1.
  const Case cases[] = {
      {{750, 1334}, 0.0f, 1.0f},       {{750, 1334}, 1.0f, 1.0f},     {{1242, 2688}, 0.3f, 1.756403f},
      {{1242, 2688}, 0.0f, 1.656f},    {{1242, 2688}, 1.0f, 2.014993f}, {{1080, 1920}, 0.0f, 1.44f},
      {{1080, 1920}, 1.0f, 1.439280f}, {{1080, 1920}, 0.5f, 1.439640f}, {{1334, 750}, 0.5f, 1.0f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(CanvasScaler::ScaleFactor(c.screen, CanvasScaler::kReferenceResolution, c.match), c.expected, 2e-5f)
        << c.screen.x << "x" << c.screen.y << " match " << c.match;
  }
}

TEST(CanvasScaler, ExtraScaleStopsWhereTheCanvasWouldGetTooSmall) {
  struct Case {
    const char* what;
    glm::vec2 screen;
    float base, extra;
    glm::vec2 minCanvas;
    float expected;
  };
  const glm::vec2 hud{720, 880};
  // The canvas measures screen / (base * extra), and the extra scale may grow until one side
  // reaches its minimum. A 1600 x 800 screen gives 2668 x 1334 units, so the height allows 1334 /
  // 880 = 1.516: 1.5 passes and 2 is cut back. A 700 wide canvas is already below 720, but the
  // result stays at 1 and does not shrink. A minimum of 0 sets no limit.
  const Case cases[] = {
      {"room to spare", {1600, 800}, 800.0f / 1334.0f, 1.5f, hud, 1.5f},
      {"the height stops it", {1600, 800}, 800.0f / 1334.0f, 2.0f, hud, 1334.0f / 880.0f},
      {"the width stops it", {750, 1334}, 1.0f, 1.5f, hud, 750.0f / 720.0f},
      {"no room at all keeps 1", {700, 1334}, 1.0f, 1.5f, hud, 1.0f},
      {"smaller always fits", {700, 1334}, 1.0f, 0.8f, hud, 0.8f},
      {"no least canvas", {750, 1334}, 1.0f, 2.0f, {0, 0}, 2.0f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(CanvasScaler::RoomFor(c.screen, c.base, c.extra, c.minCanvas), c.expected, 1e-4f) << c.what;
  }
}

// A button drawn at one and a half times the reference size is pressed
// where it is drawn, not where it would stand at the reference size.
TEST(CanvasScaler, HitTestFollowsTheExtraScale) {
  Scene scene;
  auto* ui = scene.CreateNode("UIRoot")->AddComponent<UIRoot>();
  Canvas* canvas = ui->LayerCanvas(UILayer::Normal);
  Node* node = engine::ui::AddUIChild(canvas->GetNode(), "button");
  RectTransform::Of(node)->SetSizeDelta({40, 40});
  RectTransform::Of(node)->SetAnchoredPosition({100, 0});
  node->AddComponent<engine::ui::Image>();
  int clicks = 0;
  node->AddComponent<engine::ui::Button>()->AddListener([&clicks] { ++clicks; });
  // The scale changes after the button was placed, so hits must use the canvas's current scale.
  canvas->GetNode()->GetComponent<CanvasScaler>()->SetExtraScale(1.5f);
  EXPECT_NEAR(canvas->ScaleFactor(), 1.5f, 1e-5f);
  struct Tap {
    glm::vec2 at;
    int clicksAfter;
  };
  // At 1.5 the button's centre moves from 100 to 150 and its half width from 20 to 30, so it
  // covers 120 to 180. The first tap hits its unscaled place and must miss; the offsets of 28 lie
  // outside the unscaled half width, so they prove that the size is scaled too. Clicks add up from
  // tap to tap.
  const Tap taps[] = {{{375 + 100, 667}, 0}, {{375 + 150 - 28, 667}, 1}, {{375 + 150 + 28, 667}, 2}};
  for (const Tap& t : taps) {
    ui->PointerDown(t.at);
    ui->PointerUp(t.at);
    EXPECT_EQ(clicks, t.clicksAfter) << t.at.x;
  }
  EXPECT_EQ(ui->HitTest({375 + 150 + 32, 667}), nullptr) << "past the drawn edge";
}

TEST(Canvas, CoversTheScreenInReferenceUnits) {
  Scene scene;
  auto* ui = scene.CreateNode("UIRoot")->AddComponent<UIRoot>();
  Canvas* canvas = ui->LayerCanvas(UILayer::Tips);
  canvas->GetNode()->GetComponent<CanvasScaler>()->SetMatch(0.3f);
  ui->SetScreenSize({1242, 2688});
  EXPECT_NEAR(canvas->ScaleFactor(), 1.756403f, 2e-5f);
  EXPECT_NEAR(canvas->Size().x, 1242.0f / 1.756403f, 1e-2f);
  // A button pinned to the canvas's top-right corner lands on the screen's.
  auto* corner = RectTransform::Of(engine::ui::AddUIChild(canvas->GetNode(), "corner"));
  corner->SetAnchors({1, 1}, {1, 1});
  corner->SetPivot({1, 1});
  corner->SetSizeDelta({10, 10});
  // Corner 1 is the top left and corner 2 the top right, so their distance is the drawn width in
  // pixels, 10 * 1.7564.
  const auto world = corner->WorldCorners();
  EXPECT_NEAR(world[2].x, 1242.0f, 1e-2f);
  EXPECT_NEAR(world[2].y, 2688.0f, 1e-2f);
  EXPECT_NEAR(world[2].x - world[1].x, 10.0f * 1.756403f, 1e-2f);
  // The two conversions must undo each other, whatever the canvas's scale.
  const glm::vec2 back = canvas->ScreenToCanvas(canvas->CanvasToScreen({12, -34}));
  EXPECT_NEAR(back.x, 12.0f, 1e-3f);
  EXPECT_NEAR(back.y, -34.0f, 1e-3f);
}

TEST(UIRoot, FourLayersInDrawOrderThatCanBeChanged) {
  Scene scene;
  Node* rootNode = scene.CreateNode("UIRoot");
  auto* ui = rootNode->AddComponent<UIRoot>();
  ASSERT_EQ(rootNode->Children().size(), 4u);
  // One number serves as the enum's value, the index of the name and the child's position, so
  // these three orders must agree on a new root.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(rootNode->Children()[static_cast<std::size_t>(i)]->Name(), UIRoot::kLayerNames[static_cast<std::size_t>(i)]);
    EXPECT_NE(ui->LayerCanvas(static_cast<UILayer>(i)), nullptr);
  }
  EXPECT_EQ(ui->Layer(UILayer::Modal)->Name(), "ModalPanel");
  EXPECT_TRUE(ui->SetDrawOrder({UILayer::Tips, UILayer::Normal, UILayer::System, UILayer::Modal}));
  const std::array<UILayer, 4> changed{UILayer::Tips, UILayer::Normal, UILayer::System, UILayer::Modal};
  EXPECT_EQ(ui->DrawOrder(), changed);
  // Tips appears twice and Normal is missing. Such a list is refused as a whole and leaves the
  // previous order in place.
  EXPECT_FALSE(ui->SetDrawOrder({UILayer::Tips, UILayer::Tips, UILayer::System, UILayer::Modal}));
  EXPECT_EQ(ui->DrawOrder(), changed);
}

TEST(UIRoot, KeepsTheAuthoredOrderOfLayersItFinds) {
  Scene scene;
  Node* rootNode = scene.CreateNode("UIRoot");
  // The panels are added before the component, which takes them over by name and keeps their
  // order. The missing layers follow behind them, Modal before Tips.
  Node* system = rootNode->AddChild("SystemPanel");
  Node* normal = rootNode->AddChild("NormalPanel");
  auto* ui = rootNode->AddComponent<UIRoot>();
  EXPECT_EQ(ui->Layer(UILayer::System), system);
  EXPECT_EQ(ui->Layer(UILayer::Normal), normal);
  const std::array<UILayer, 4> order{UILayer::System, UILayer::Normal, UILayer::Modal, UILayer::Tips};
  EXPECT_EQ(ui->DrawOrder(), order);
}

}  // namespace
