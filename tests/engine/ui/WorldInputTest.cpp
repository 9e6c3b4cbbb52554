#include "engine/ui/WorldInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Pointer.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputRouter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WorldCanvas.h"

namespace {

using engine::Node;
using engine::Scene;
using engine::ui::AddUIChild;
using engine::ui::Button;
using engine::ui::RectTransform;
using engine::ui::WorldCanvas;
using engine::ui::WorldInput;

// A camera at the origin looking along +Z, and canvases in front of it at the
// usual scale: 100 canvas units to one scene unit.
struct World {
  Scene scene;
  engine::Camera* camera = scene.CreateNode("Camera")->AddComponent<engine::Camera>();
  WorldInput input{scene.Root()};
  std::vector<std::string> clicks;

  World() { input.SetCamera(camera); }

  Node* Canvas(const std::string& name, glm::vec3 at, float yaw = 0.0f, glm::vec2 size = {400.0f, 400.0f}) {
    Node* n = scene.CreateNode(name);
    n->SetLocalPosition(at);
    n->SetLocalEulerAngles({0.0f, yaw, 0.0f});
    n->SetLocalScale(glm::vec3(0.01f));
    n->AddComponent<WorldCanvas>()->SetSize(size);
    return n;
  }
  Node* Press(Node* parent, const std::string& name, glm::vec2 at, glm::vec2 size) {
    Node* n = AddUIChild(parent, name);
    RectTransform::Of(n)->SetSizeDelta(size);
    RectTransform::Of(n)->SetAnchoredPosition(at);
    n->AddComponent<engine::ui::Image>();
    n->AddComponent<Button>()->AddListener([this, name] { clicks.push_back(name); });
    return n;
  }
  // Where a point of a node's plane shows on screen.
  glm::vec2 Shown(const Node* node, glm::vec2 local) const {
    return glm::vec2(camera->WorldToScreenPoint(node->TransformPoint({local, 0.0f})));
  }
  void Tap(glm::vec2 p) {
    input.PointerDown(p);
    input.PointerUp(p);
  }
};

TEST(WorldInput, AButtonIsHitAtItsProjectedCentreAndMissedOnePixelOutside) {
  for (const float yaw : {0.0f, 35.0f}) {  // facing the camera, and turned away from it
    World w;
    Node* canvas = w.Canvas("Floor", {0.5f, -0.3f, 6.0f}, yaw);
    Node* button = w.Press(canvas, "btn", {50.0f, 30.0f}, {100.0f, 60.0f});
    // The right edge's middle, in the button's own units, and the pixel step
    // across it on screen.
    const glm::vec2 edge = w.Shown(button, {50.0f, 0.0f});
    const glm::vec2 across = glm::normalize(w.Shown(button, {60.0f, 0.0f}) - edge);
    struct Case {
      glm::vec2 at;
      Node* expected;
    };
    const Case cases[] = {
        {w.Shown(button, {0.0f, 0.0f}), button},
        {edge - across, button},
        {edge + across, nullptr},
    };
    for (const Case& c : cases) {
      EXPECT_EQ(w.input.HitTest(c.at), c.expected) << "yaw " << yaw << " at " << c.at.x << ", " << c.at.y;
    }
  }
}

TEST(WorldInput, TheNearerCanvasWinsThenTheHigherSortingOrderAndHiddenOnesAreNotHit) {
  World w;
  // The far canvas comes later in the tree, where a tree-order pick would take it.
  Node* nearCanvas = w.Canvas("Near", {0.0f, 0.0f, 4.0f});
  Node* farCanvas = w.Canvas("Far", {0.0f, 0.0f, 9.0f});
  Node* nearButton = w.Press(nearCanvas, "near", {0.0f, 0.0f}, {100.0f, 100.0f});
  Node* farButton = w.Press(farCanvas, "far", {0.0f, 0.0f}, {100.0f, 100.0f});
  const glm::vec2 centre(375.0f, 667.0f);
  EXPECT_EQ(w.input.HitTest(centre), nearButton);
  w.Canvas("Empty", {0.0f, 0.0f, 2.0f});
  EXPECT_EQ(w.input.HitTest(centre), nearButton) << "a nearer canvas with nothing under the point takes nothing";

  nearCanvas->SetActive(false);
  EXPECT_EQ(w.input.HitTest(centre), farButton);
  Node* holder = w.scene.CreateNode("Holder");
  farCanvas->SetParent(holder);
  holder->SetActive(false);
  EXPECT_EQ(w.input.HitTest(centre), nullptr) << "a canvas under a hidden node is not hit";

  // Two canvases equally near: the higher sorting order takes the press.
  nearCanvas->SetActive(true);
  Node* twin = w.Canvas("Twin", {0.0f, 0.0f, 4.00001f});  // as near but for rounding
  Node* twinButton = w.Press(twin, "twin", {0.0f, 0.0f}, {100.0f, 100.0f});
  EXPECT_EQ(w.input.HitTest(centre), nearButton) << "equal order: the first found stays";
  twin->GetComponent<WorldCanvas>()->SetSortingOrder(1);
  EXPECT_EQ(w.input.HitTest(centre), twinButton);
}

TEST(WorldInput, NothingIsHitBehindTheCameraOrWithoutAnEnabledCamera) {
  World w;
  Node* behind = w.Canvas("Behind", {0.0f, 0.0f, -5.0f});
  w.Press(behind, "behind", {0.0f, 0.0f}, {400.0f, 400.0f});
  const glm::vec2 centre(375.0f, 667.0f);
  EXPECT_EQ(w.input.HitTest(centre), nullptr);
  Node* front = w.Canvas("Front", {0.0f, 0.0f, 5.0f});
  Node* button = w.Press(front, "front", {0.0f, 0.0f}, {400.0f, 400.0f});
  EXPECT_EQ(w.input.HitTest(centre), button);
  w.camera->SetEnabled(false);
  EXPECT_EQ(w.input.HitTest(centre), nullptr);
  w.input.SetCamera(nullptr);
  EXPECT_EQ(w.input.HitTest(centre), nullptr);
  EXPECT_FALSE(w.input.PointerDown(centre));
  EXPECT_FALSE(w.input.PointerUp(centre));
}

TEST(WorldInput, APressClicksWhenItComesUpOnTheElementItWentDownOn) {
  World w;
  Node* canvas = w.Canvas("Floor", {0.0f, 0.0f, 5.0f});
  Node* a = w.Press(canvas, "a", {-100.0f, 0.0f}, {100.0f, 100.0f});
  Node* b = w.Press(canvas, "b", {100.0f, 0.0f}, {100.0f, 100.0f});
  const glm::vec2 onA = w.Shown(a, {0.0f, 0.0f}), onB = w.Shown(b, {0.0f, 0.0f});
  const glm::vec2 empty = w.Shown(canvas, {0.0f, 150.0f});

  EXPECT_TRUE(w.input.PointerDown(onA));
  EXPECT_TRUE(w.input.IsPointerDown());
  EXPECT_TRUE(a->GetComponent<Button>()->IsPressed());
  EXPECT_TRUE(w.input.PointerUp(onA));
  EXPECT_EQ(w.clicks, std::vector<std::string>{"a"});

  w.input.PointerDown(onA);
  w.input.PointerMove(onB);
  w.input.PointerUp(onB);
  EXPECT_EQ(w.clicks, std::vector<std::string>{"a"}) << "down on a, up on b: no click";
  EXPECT_FALSE(a->GetComponent<Button>()->IsPressed());

  EXPECT_FALSE(w.input.PointerDown(empty)) << "the canvas itself takes no press";
  EXPECT_FALSE(w.input.PointerUp(empty));
  w.Tap(onB);
  EXPECT_EQ(w.clicks, (std::vector<std::string>{"a", "b"}));
}

TEST(WorldInput, AButtonAnchoredToTheCanvasCornerIsFoundWhereTheLayoutPutsIt) {
  World w;
  Node* canvas = w.Canvas("Floor", {0.0f, 0.0f, 5.0f}, 0.0f, {200.0f, 200.0f});
  Node* corner = w.Press(canvas, "corner", {0.0f, 0.0f}, {40.0f, 40.0f});
  auto* rt = RectTransform::Of(corner);
  rt->SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
  rt->SetPivot({1.0f, 1.0f});
  rt->SetAnchoredPosition({0.0f, 0.0f});
  canvas->GetComponent<WorldCanvas>()->SetSize({300.0f, 300.0f});  // the corner moves out with the size
  // Canvas units: the button spans 110..150 on both axes about the centre.
  EXPECT_EQ(w.input.HitTest(w.Shown(canvas, {130.0f, 130.0f})), corner);
  EXPECT_EQ(w.input.HitTest(w.Shown(canvas, {80.0f, 80.0f})), nullptr);
}

}  // namespace

namespace {

// Through the router, as the window delivers presses: a tap on a canvas's
// button clicks it; a press on a plain picture of a canvas reaches the scene
// behind; a press that lands on a button and slides on becomes a drag of the
// scene from where it landed (a finger scrolling the tower over a floor's
// button), and the button does not click.
TEST(WorldInput, TheRouterGivesTheSceneWhatTheCanvasesDoNotTake) {
  World w;
  Node* canvas = w.Canvas("Floor", {0.0f, 0.0f, 6.0f});
  Node* button = w.Press(canvas, "btn", {0.0f, 60.0f}, {120.0f, 60.0f});
  Node* picture = AddUIChild(canvas, "picture");
  RectTransform::Of(picture)->SetSizeDelta({120.0f, 60.0f});
  RectTransform::Of(picture)->SetAnchoredPosition({0.0f, -60.0f});
  picture->AddComponent<engine::ui::Image>();
  w.camera->SetPixelSize(800, 600);
  engine::Pointer pointer;
  engine::ui::InputRouter router(pointer);
  engine::ui::PressTargetOf<WorldInput> target(w.input);
  router.AddOverlay(target);

  const glm::vec2 onButton = w.Shown(button, {0.0f, 0.0f});
  EXPECT_EQ(router.Down(onButton), engine::ui::PressTaker::Overlay);
  router.Up(onButton);
  EXPECT_EQ(w.clicks, std::vector<std::string>{"btn"});

  EXPECT_EQ(router.Down(w.Shown(picture, {0.0f, 0.0f})), engine::ui::PressTaker::Scene);
  router.Up(w.Shown(picture, {0.0f, 0.0f}));

  pointer.EndFrame();
  EXPECT_EQ(router.Down(onButton), engine::ui::PressTaker::Overlay);
  EXPECT_EQ(router.Move(onButton + glm::vec2(0.0f, 4.0f)), engine::ui::PressTaker::Overlay) << "within the threshold";
  EXPECT_EQ(router.Move(onButton + glm::vec2(0.0f, 40.0f)), engine::ui::PressTaker::Scene);
  EXPECT_TRUE(pointer.GetMouseButton(0));
  EXPECT_EQ(pointer.PressPosition(0), onButton) << "the drag counts from where the finger landed";
  router.Up(onButton + glm::vec2(0.0f, 40.0f));
  EXPECT_EQ(w.clicks, std::vector<std::string>{"btn"}) << "the slid press did not click";
  EXPECT_FALSE(button->GetComponent<Button>()->IsPressed());
}

}  // namespace
