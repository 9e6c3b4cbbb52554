/*
 * Builds small scenes and interface trees in memory, turns them into a DrawList, and checks the
 * entries by count, order, colour and position without drawing a pixel. Scene tests fill a World
 * and call Build, which runs BuildSceneList from the World's camera into its list. Interface tests
 * make a UIRoot, call Layout so that the rectangles are placed, and then run BuildUiList. Many
 * checks index straight into the lists, so they depend on entries coming out in the order the
 * nodes were created or are drawn.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/render/DrawList.h"
#include "engine/scene/RenderComponents.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRoot.h"

namespace {

using engine::CubeRenderer;
using engine::DrawList;
using engine::Node;
using engine::Scene;
using engine::VoxelFigure;

// The camera stands back far enough to see every test's scene whole: what
// lies out of its view is left out of the list.
struct World {
  Scene scene;
  // Members are initialised in the order they are declared, so scene must stay above camera, whose
  // initialiser already creates a node in it.
  engine::Camera* camera = Back(scene.CreateNode("Camera"))->AddComponent<engine::Camera>();
  DrawList list;

  // Hands back the node it was given, so that placing the node and adding the camera fit in the
  // single initialiser above.
  static Node* Back(Node* n) {
    n->SetLocalPosition({0.0f, 1.0f, -40.0f});
    return n;
  }

  // A slab 6 by 6 wide and 0.5 thick. Its centre at y = -0.25 puts the top at exactly y = 0, and
  // it spans -3 to 3 in x and z. It receives shadows but casts none, so it adds one entry to the
  // cubes and none to the shadows.
  CubeRenderer* Floor() {
    Node* n = scene.CreateNode("Floor");
    n->SetLocalPosition({0.0f, -0.25f, 0.0f});
    auto* c = n->AddComponent<CubeRenderer>(glm::vec3(6.0f, 0.5f, 6.0f), glm::vec4(0, 1, 0, 1));
    c->SetCastShadow(false);
    c->SetReceiveShadow(true);
    return c;
  }
  void Build() { engine::BuildSceneList(scene.Root(), *camera, list); }
};

// The fourth column of the model matrix is its translation, which is the cube's centre because the
// unit cube is centred on its origin.
glm::vec3 Center(const engine::CubeInstance& c) { return glm::vec3(c.model[3]); }

// The parent's quarter turn about y carries the child's local +X offset to world -Z, so the box
// ends near (1, 2, 2). A list that added offsets without turning them would put it at (2, 2, 3).
TEST(DrawList, CubesTakeTheirNodesTransformSizeAndColour) {
  World w;
  Node* parent = w.scene.CreateNode("Parent");
  parent->SetLocalPosition({1.0f, 2.0f, 3.0f});
  parent->SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
  Node* child = parent->AddChild("Box");
  child->SetLocalPosition({1.0f, 0.0f, 0.0f});
  child->AddComponent<CubeRenderer>(glm::vec3(2.0f, 1.0f, 0.5f), glm::vec4(1, 0, 0, 1));
  w.Build();
  ASSERT_EQ(w.list.cubes.size(), 1u);
  const auto& c = w.list.cubes[0];
  EXPECT_EQ(c.color, glm::vec4(1, 0, 0, 1));
  const glm::vec3 expected = child->Position();
  EXPECT_NEAR(glm::distance(Center(c), expected), 0.0f, 1e-5f);
  // The unit cube's +X corner lands on the box's +X face, turned with the node.
  const glm::vec3 face = glm::vec3(c.model * glm::vec4(0.5f, 0.0f, 0.0f, 1.0f));
  // The box is 2 wide, so 0.5 on the unit cube becomes 1.0 in the child's own space. A size left
  // out of the matrix, or applied before the turn was accounted for, would miss this point.
  EXPECT_NEAR(glm::distance(face, child->TransformPoint({1.0f, 0.0f, 0.0f})), 0.0f, 1e-5f);
  EXPECT_EQ(w.list.view, w.camera->ViewMatrix());
  EXPECT_EQ(w.list.projection, w.camera->ProjectionMatrix());
}

TEST(DrawList, InactiveSubtreesAreLeftOutAndListsStartOverEachBuild) {
  World w;
  Node* shown = w.scene.CreateNode("Shown");
  shown->AddComponent<CubeRenderer>();
  Node* hidden = w.scene.CreateNode("Hidden");
  // The cube's own node stays active and only its parent is switched off, so the walk must skip
  // the whole subtree.
  hidden->AddChild("Under")->AddComponent<CubeRenderer>();
  hidden->SetActive(false);
  w.Build();
  // The second build would give 2 cubes if the list were not emptied first.
  w.Build();
  EXPECT_EQ(w.list.cubes.size(), 1u);
}

TEST(DrawList, VoxelFigureDrawsEachCubeOnItsGridWithItsPaletteColour) {
  World w;
  Node* n = w.scene.CreateNode("Figure");
  n->SetLocalPosition({0.0f, 1.0f, 0.0f});
  auto* fig = n->AddComponent<VoxelFigure>();
  fig->SetCubeSize(0.5f);
  fig->Palette() = {glm::vec4(1, 0, 0, 1), glm::vec4(0, 0, 1, 1)};
  // Each entry is a grid position followed by a palette index. The palette has two colours, so
  // index 7 on the last cube is deliberately out of range.
  fig->Cubes() = {{{0, 0, 0}, 0}, {{2, 1, 0}, 1}, {{0, 0, 1}, 7}};
  w.Build();
  ASSERT_EQ(w.list.cubes.size(), 3u);
  EXPECT_EQ(w.list.cubes[1].color, glm::vec4(0, 0, 1, 1));
  // Grid (2, 1, 0) times the cube size 0.5 is (1, 0.5, 0), and the node's height of 1 gives (1,
  // 1.5, 0). Grid positions therefore mark cube centres, not corners.
  EXPECT_NEAR(glm::distance(Center(w.list.cubes[1]), glm::vec3(1.0f, 1.5f, 0.0f)), 0.0f, 1e-5f);
  EXPECT_NEAR(w.list.cubes[1].model[0][0], 0.5f, 1e-6f);
  EXPECT_EQ(w.list.cubes[2].color, glm::vec4(1, 0, 1, 1)) << "a colour past the palette shows magenta";
}

TEST(DrawList, AHiddenCubeOfAFigureIsNeitherDrawnNorCastsAShadow) {
  World w;
  w.Floor();
  Node* n = w.scene.CreateNode("Figure");
  n->SetLocalPosition({0.0f, 1.0f, 0.0f});
  auto* fig = n->AddComponent<VoxelFigure>();
  fig->SetCubeSize(0.5f);
  fig->Palette() = {glm::vec4(1, 0, 0, 1), glm::vec4(0, 0, 1, 1), glm::vec4(0, 1, 1, 1)};
  // With cubes of 0.5 these stand at x = 0, 1 and 2, all above the floor, so a shown cube is sure
  // to have a shadow to count.
  fig->Cubes() = {{{0, 0, 0}, 0}, {{2, 0, 0}, 1}, {{4, 0, 0}, 2}};
  ASSERT_TRUE(fig->SetCubeShown(1, false));
  w.Build();
  ASSERT_EQ(w.list.cubes.size(), 3u) << "the floor and the two cubes still shown";
  std::vector<glm::vec4> colors;
  for (const auto& c : w.list.cubes) colors.push_back(c.color);
  EXPECT_EQ(std::count(colors.begin(), colors.end(), glm::vec4(0, 0, 1, 1)), 0) << "cube 1 is hidden";
  EXPECT_EQ(w.list.shadows.size(), 2u) << "the hidden cube leaves no shadow";
  // The hidden cube stood at x = 1, and its neighbours' shadows lie a full unit away, so any
  // shadow near 1 would be its own.
  for (const auto& s : w.list.shadows) EXPECT_GT(std::abs(s.center.x - 1.0f), 0.1f);

  fig->ShowAllCubes();
  w.Build();
  // The floor and all three cubes are back, and the shadows go from two to three.
  EXPECT_EQ(w.list.cubes.size(), 4u);
  EXPECT_EQ(w.list.shadows.size(), 3u);
}

TEST(DrawList, WhatLiesOutOfTheCamerasViewIsLeftOut) {
  // From (0, 1, -40) with the portrait lens the view at z = 0 reaches about
  // 13 units to either side.
  struct Case {
    const char* name;
    glm::vec3 at;
    bool figure;
    bool shown;
  };
  const Case cases[] = {
      {"centre", {0.0f, 0.0f, 0.0f}, false, true},
      {"behind", {0.0f, 0.0f, -60.0f}, false, false},
      {"far aside", {40.0f, 0.0f, 0.0f}, false, false},
      {"beyond the far plane", {0.0f, 0.0f, 2000.0f}, false, false},
      {"astride the edge", {13.5f, 1.0f, 0.0f}, false, true},  // its sphere reaches in
      {"figure in view", {-2.0f, 3.0f, 0.0f}, true, true},
      {"figure aside", {-40.0f, 3.0f, 0.0f}, true, false},
  };
  for (const Case& c : cases) {
    // A fresh World per case keeps the counts to the one node under test.
    World one;
    Node* n = one.scene.CreateNode(c.name);
    n->SetLocalPosition(c.at);
    if (c.figure) {
      auto* fig = n->AddComponent<VoxelFigure>();
      fig->Palette() = {glm::vec4(1.0f)};
      // The three cubes stand or fall together in these cases: in view all 3 are expected, aside
      // none.
      fig->Cubes() = {{{0, 0, 0}, 0}, {{1, 0, 0}, 0}, {{8, 0, 0}, 0}};
    } else {
      // A cube 2 units wide has a bounding sphere of radius about 1.73. At x = 13.5 that sphere
      // reaches in to about 11.8, past the view's edge near 13, which is why the case astride the
      // edge is kept.
      n->AddComponent<CubeRenderer>(glm::vec3(2.0f), glm::vec4(1.0f));
    }
    one.Build();
    EXPECT_EQ(one.list.cubes.size(), c.shown ? (c.figure ? 3u : 1u) : 0u) << c.name;
  }
}

// Leaving a cube out of the picture must not drop its shadow. Casters have to be tested apart from
// visible cubes, or shadows would vanish from the floor as soon as their casters left the view.
TEST(DrawList, ACasterJustOutOfViewStillShadowsTheFloorInView) {
  World w;
  w.camera->GetNode()->SetLocalPosition({0.0f, 0.0f, -10.0f});  // sees up to y = 5.8 at z = 0
  Node* floor = w.scene.CreateNode("Floor");
  // The slab is 0.5 thick, so its top lies at y = 5, just under the upper limit of the view.
  floor->SetLocalPosition({0.0f, 4.75f, 0.0f});
  auto* slab = floor->AddComponent<CubeRenderer>(glm::vec3(6.0f, 0.5f, 6.0f), glm::vec4(0, 1, 0, 1));
  slab->SetCastShadow(false);
  slab->SetReceiveShadow(true);
  Node* above = w.scene.CreateNode("Above");
  above->SetLocalPosition({0.0f, 8.0f, 0.0f});
  above->AddComponent<CubeRenderer>();
  Node* figure = w.scene.CreateNode("Figure");
  figure->SetLocalPosition({2.0f, 8.0f, 0.0f});
  auto* fig = figure->AddComponent<VoxelFigure>();
  fig->Palette() = {glm::vec4(1.0f)};
  fig->Cubes() = {{{0, 0, 0}, 0}, {{1, 0, 0}, 0}};
  Node* away = w.scene.CreateNode("FarAbove");  // too high to leave a mark
  // This one hangs 25 units above the floor's top, against 3 for the other casters, and is
  // expected to add no disc.
  away->SetLocalPosition({0.0f, 30.0f, 0.0f});
  away->AddComponent<CubeRenderer>();
  w.Build();
  ASSERT_EQ(w.list.cubes.size(), 1u) << "only the floor shows";
  ASSERT_EQ(w.list.shadows.size(), 3u) << "the cube's and the figure's two cubes' discs";
  EXPECT_NEAR(glm::distance(w.list.shadows[0].center, glm::vec3(0.0f, 5.0f, 0.0f)), 0.0f, 1e-5f);
  // The discs follow the order of the nodes: the cube first, then the figure's two. The second
  // figure cube is one grid step along x, and the default step of 0.25 puts it at 2 + 0.25.
  EXPECT_NEAR(w.list.shadows[2].center.x, 2.25f, 1e-5f);
}

// Low and High stand over the floor at different heights, so their discs can be compared: the
// higher one must be weaker yet still visible, and wider.
TEST(DrawList, ShadowLiesOnTheFloorTopUnderTheCasterAndFadesWithHeight) {
  World w;
  w.Floor();
  Node* low = w.scene.CreateNode("Low");
  low->SetLocalPosition({1.0f, 0.5f, -1.0f});
  low->AddComponent<CubeRenderer>();
  Node* high = w.scene.CreateNode("High");
  high->SetLocalPosition({-1.0f, 2.5f, 1.0f});
  high->AddComponent<CubeRenderer>();
  Node* away = w.scene.CreateNode("OffTheFloor");
  // The floor ends at x = 3, so this caster has no receiver beneath it. It is still in view and
  // counts among the 4 cubes.
  away->SetLocalPosition({10.0f, 1.0f, 0.0f});
  away->AddComponent<CubeRenderer>();
  w.Build();
  EXPECT_EQ(w.list.cubes.size(), 4u);
  ASSERT_EQ(w.list.shadows.size(), 2u) << "one per caster above a receiver; the floor casts none";
  const auto& a = w.list.shadows[0];
  const auto& b = w.list.shadows[1];
  EXPECT_NEAR(glm::distance(a.center, glm::vec3(1.0f, 0.0f, -1.0f)), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::distance(b.center, glm::vec3(-1.0f, 0.0f, 1.0f)), 0.0f, 1e-5f);
  EXPECT_GT(a.strength, b.strength);
  EXPECT_GT(b.strength, 0.0f);
  EXPECT_GT(b.radius, a.radius) << "a higher caster's shadow spreads wider";
}

// The receiver is chosen per caster by height: the highest top that lies below the caster, not the
// highest one at that spot.
TEST(DrawList, ShadowFallsOnTheHighestReceiverBelow) {
  World w;
  w.Floor();
  Node* shelf = w.scene.CreateNode("Shelf");
  shelf->SetLocalPosition({0.0f, 1.0f, 0.0f});
  // Centre 1.0 plus half the thickness of 0.2 puts the shelf's top at y = 1.1.
  shelf->AddComponent<CubeRenderer>(glm::vec3(2.0f, 0.2f, 2.0f), glm::vec4(1))->SetReceiveShadow(true);
  // Without this the shelf would drop a shadow on the floor itself and there would be three.
  shelf->GetComponent<CubeRenderer>()->SetCastShadow(false);
  Node* above = w.scene.CreateNode("Above");
  above->SetLocalPosition({0.0f, 2.0f, 0.0f});
  above->AddComponent<CubeRenderer>();
  Node* between = w.scene.CreateNode("Between");
  // It is within the shelf's outline but its top, at 0.75, is below the shelf's underside at 0.9.
  between->SetLocalPosition({0.0f, 0.5f, 0.5f});
  between->AddComponent<CubeRenderer>(glm::vec3(0.5f), glm::vec4(1));
  w.Build();
  ASSERT_EQ(w.list.shadows.size(), 2u);
  EXPECT_NEAR(w.list.shadows[0].center.y, 1.1f, 1e-5f);
  EXPECT_NEAR(w.list.shadows[1].center.y, 0.0f, 1e-5f) << "under the shelf it falls to the floor";
}

TEST(DrawList, InterfaceQuadsComeInDrawOrderWithFadedAlpha) {
  Scene scene;
  auto* ui = scene.CreateNode("UIRoot")->AddComponent<engine::ui::UIRoot>();
  auto picture = [](Node* parent, const char* name, glm::vec4 color) {
    Node* n = engine::ui::AddUIChild(parent, name);
    engine::ui::RectTransform::Of(n)->SetSizeDelta({100.0f, 50.0f});
    n->AddComponent<engine::ui::Image>()->SetColor(color);
    return n;
  };
  // The Tips picture is made first but must come out last, since layer order and not creation
  // order decides what is drawn on top.
  Node* tip = picture(ui->Layer(engine::ui::UILayer::Tips), "tip", glm::vec4(0, 0, 1, 1));
  Node* back = picture(ui->Layer(engine::ui::UILayer::Normal), "back", glm::vec4(1, 0, 0, 1));
  // The group's alpha reaches down the tree: both this picture and its child come out with alpha 1
  // x 0.5.
  back->AddComponent<engine::ui::CanvasGroup>()->SetAlpha(0.5f);
  picture(back, "child", glm::vec4(0, 1, 0, 1));
  picture(ui->Layer(engine::ui::UILayer::Normal), "gone", glm::vec4(1))->SetActive(false);
  (void)tip;
  ui->Layout();
  DrawList list;
  engine::BuildUiList(*ui, list);
  ASSERT_EQ(list.ui.size(), 3u);
  EXPECT_EQ(list.ui[0].color, glm::vec4(1, 0, 0, 0.5f));
  EXPECT_EQ(list.ui[1].color, glm::vec4(0, 1, 0, 0.5f));
  EXPECT_EQ(list.ui[2].color, glm::vec4(0, 0, 1, 1));
  // Centred on the reference screen, 100 x 50 pixels.
  EXPECT_NEAR(list.ui[2].corners[0].x, 325.0f, 0.01f);
  // Corners 0 and 2 are opposite, with corner 0 at the smaller x and y, so their difference is the
  // quad's size.
  EXPECT_NEAR(list.ui[2].corners[2].y - list.ui[2].corners[0].y, 50.0f, 0.01f);
}

TEST(DrawList, QuadsUnderAMaskCarryItsRectangleAndTheMaskItselfDoesNot) {
  Scene scene;
  auto* ui = scene.CreateNode("UIRoot")->AddComponent<engine::ui::UIRoot>();
  auto picture = [](Node* parent, const char* name, glm::vec2 size, glm::vec2 at) {
    Node* n = engine::ui::AddUIChild(parent, name);
    engine::ui::RectTransform::Of(n)->SetSizeDelta(size);
    engine::ui::RectTransform::Of(n)->SetAnchoredPosition(at);
    n->AddComponent<engine::ui::Image>();
    return n;
  };
  Node* outer = picture(ui->Layer(engine::ui::UILayer::Normal), "outer", {200.0f, 200.0f}, {0.0f, 0.0f});
  outer->AddComponent<engine::ui::RectMask>();
  Node* inner = picture(outer, "inner", {100.0f, 400.0f}, {80.0f, 0.0f});
  // Hiding the graphic removes this node's own quad but must leave its rectangle cutting what is
  // beneath it.
  inner->AddComponent<engine::ui::Mask>()->SetShowMaskGraphic(false);
  // Larger than both masks, so that the clip can come only from them.
  picture(inner, "leaf", {500.0f, 500.0f}, {0.0f, 0.0f});
  // It lies inside the outer mask's rectangle on screen, yet is not its descendant: clipping
  // follows the tree, not the position.
  picture(ui->Layer(engine::ui::UILayer::Normal), "free", {10.0f, 10.0f}, {0.0f, 0.0f});
  ui->Layout();
  DrawList list;
  engine::BuildUiList(*ui, list);
  ASSERT_EQ(list.ui.size(), 3u) << "a mask hiding its graphic draws nothing itself";
  EXPECT_FALSE(list.ui[0].clipped) << "a mask does not cut itself";
  ASSERT_TRUE(list.ui[1].clipped);
  // Centred on the 750-wide reference screen: the outer mask spans x 275..475,
  // the inner one 405..505; the leaf keeps only their overlap.
  const glm::vec2 centre = 0.5f * (list.ui[0].corners[0] + list.ui[0].corners[2]);
  // The clip is held as left, top, right, bottom. The left edge is the inner mask's, 80 - 50 = 30
  // from the centre, and the right edge is the outer one's, at 100.
  EXPECT_NEAR(list.ui[1].clip.x, centre.x + 30.0f, 0.01f);
  EXPECT_NEAR(list.ui[1].clip.z, centre.x + 100.0f, 0.01f);
  // The inner mask is 400 tall, so the outer one's 100 either way is the tighter limit in y.
  EXPECT_NEAR(list.ui[1].clip.y, centre.y - 100.0f, 0.01f);
  EXPECT_NEAR(list.ui[1].clip.w, centre.y + 100.0f, 0.01f);
  EXPECT_FALSE(list.ui[2].clipped) << "a sibling outside the masks is not cut";
}

}  // namespace
