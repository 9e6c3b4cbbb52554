#include "engine/ui/InputRouter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Pointer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRoot.h"

namespace {

using engine::Node;
using engine::Pointer;
using engine::Scene;
using engine::ui::InputRouter;
using engine::ui::PressTaker;
using engine::ui::PressTargetOf;
using engine::ui::UILayer;
using engine::ui::UIRoot;

// A world-space overlay standing in for the world canvases: it takes the
// presses inside its box and records every call it gets.
struct Overlay {
  glm::vec2 min, max;
  std::vector<std::string> calls;
  bool Inside(glm::vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y; }
  bool PointerDown(glm::vec2 p) {
    calls.push_back("down");
    return Inside(p);
  }
  bool PointerMove(glm::vec2) {
    calls.push_back("move");
    return true;
  }
  bool PointerUp(glm::vec2) {
    calls.push_back("up");
    return true;
  }
};

// What the camera does with the Pointer: counts the presses it sees and
// where it last saw the pointer held.
struct CameraReader {
  int presses = 0;
  int releases = 0;
  glm::vec2 held{-1.0f};
  void Read(const Pointer& p) {
    if (p.GetMouseButtonDown(0)) ++presses;
    if (p.GetMouseButtonUp(0)) ++releases;
    if (p.GetMouseButton(0)) held = p.MousePosition();
  }
};

// The reference screen (pixels = canvas units): a button at the centre,
// 200 x 100, and an overlay box over the lower part of the screen that also
// lies under the button.
struct Screen {
  Scene scene;
  Node* uiNode = scene.CreateNode("UIRoot");
  UIRoot* ui = uiNode->AddComponent<UIRoot>();
  Pointer pointer;
  InputRouter router{pointer};
  Overlay overlay{{0, 0}, {750, 700}, {}};
  PressTargetOf<Overlay> overlayTarget{overlay};
  CameraReader camera;
  int clicks = 0;

  Screen() {
    Node* n = engine::ui::AddUIChild(ui->Layer(UILayer::Normal), "btn");
    engine::ui::RectTransform::Of(n)->SetSizeDelta({200, 100});
    n->AddComponent<engine::ui::Image>();
    n->AddComponent<engine::ui::Button>()->AddListener([this] { ++clicks; });
    router.SetInterface(uiNode);
    router.AddOverlay(overlayTarget);
  }
  // One frame as the game runs it: input, the readers, the frame's end.
  void Frame() {
    camera.Read(pointer);
    pointer.EndFrame();
  }
};

constexpr glm::vec2 kButton{375, 667};
constexpr glm::vec2 kOverlayOnly{375, 300};
constexpr glm::vec2 kEmpty{375, 1200};

TEST(InputRouter, EachPressGoesToTheFrontMostTakerAndOnlyThere) {
  struct Case {
    const char* what;
    glm::vec2 at;
    PressTaker taker;
    int clicks;
    int cameraPresses;
    std::vector<std::string> overlayCalls;
  };
  const std::vector<Case> cases{
      {"a button over the overlay", kButton, PressTaker::Interface, 1, 0, {}},
      {"the overlay alone", kOverlayOnly, PressTaker::Overlay, 0, 0, {"down", "up"}},
      {"empty screen", kEmpty, PressTaker::Scene, 0, 1, {"down"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Screen s;
    EXPECT_EQ(s.router.Down(c.at), c.taker);
    s.Frame();
    EXPECT_EQ(s.router.Up(c.at), c.taker);
    s.Frame();
    EXPECT_EQ(s.clicks, c.clicks);
    EXPECT_EQ(s.camera.presses, c.cameraPresses);
    EXPECT_EQ(s.camera.releases, c.cameraPresses);
    EXPECT_EQ(s.overlay.calls, c.overlayCalls);
    EXPECT_EQ(s.router.Holder(), PressTaker::None);
  }
}

TEST(InputRouter, APressTakenByTheInterfaceKeepsItsDragFromTheCamera) {
  Screen s;
  ASSERT_EQ(s.router.Down(kButton), PressTaker::Interface);
  s.Frame();
  // Dragged off the button onto empty screen: still the interface's press.
  EXPECT_EQ(s.router.Move(kEmpty), PressTaker::Interface);
  s.Frame();
  EXPECT_EQ(s.router.Up(kEmpty), PressTaker::Interface);
  s.Frame();
  EXPECT_EQ(s.camera.presses, 0);
  EXPECT_EQ(s.camera.releases, 0);
  EXPECT_EQ(s.camera.held, glm::vec2(-1.0f));
  EXPECT_EQ(s.clicks, 0);  // let go elsewhere: no click
  EXPECT_FALSE(s.ui->IsPointerDown());
}

TEST(InputRouter, ASceneDragStaysWithTheSceneOverButtons) {
  Screen s;
  ASSERT_EQ(s.router.Down(kEmpty), PressTaker::Scene);
  s.Frame();
  EXPECT_EQ(s.router.Move(kButton), PressTaker::Scene);
  s.Frame();
  EXPECT_EQ(s.camera.held, kButton);
  EXPECT_EQ(s.router.Up(kButton), PressTaker::Scene);
  s.Frame();
  EXPECT_EQ(s.clicks, 0);
  EXPECT_EQ(s.camera.releases, 1);
  // The interface never saw the press: it holds none.
  EXPECT_FALSE(s.ui->IsPointerDown());
  EXPECT_EQ(s.overlay.calls, (std::vector<std::string>{"down"}));
}

TEST(InputRouter, ALostUpEndsTheHeldPressBeforeTheNextDown) {
  Screen s;
  ASSERT_EQ(s.router.Down(kEmpty), PressTaker::Scene);
  s.Frame();
  // No up came (the window lost focus mid-press); the next press is a button's.
  ASSERT_EQ(s.router.Down(kButton), PressTaker::Interface);
  s.Frame();
  EXPECT_EQ(s.camera.releases, 1);
  EXPECT_FALSE(s.pointer.GetMouseButton(0));
  EXPECT_EQ(s.router.Up(kButton), PressTaker::Interface);
  EXPECT_EQ(s.clicks, 1);
}

TEST(InputRouter, HoverMovesOnlyTellThePointerWhereItIs) {
  Screen s;
  EXPECT_EQ(s.router.Move(kButton), PressTaker::None);
  EXPECT_EQ(s.pointer.MousePosition(), kButton);
  EXPECT_EQ(s.router.Up(kButton), PressTaker::None);
  EXPECT_TRUE(s.overlay.calls.empty());
}

TEST(InputRouter, AnOverlayRemovedMidPressGetsNothingMore) {
  Screen s;
  ASSERT_EQ(s.router.Down(kOverlayOnly), PressTaker::Overlay);
  s.router.RemoveOverlay(s.overlayTarget);
  EXPECT_EQ(s.router.Move(kEmpty), PressTaker::None);
  EXPECT_EQ(s.router.Up(kEmpty), PressTaker::None);
  EXPECT_EQ(s.overlay.calls, (std::vector<std::string>{"down"}));
  // The next press, no overlay left, reaches the scene.
  EXPECT_EQ(s.router.Down(kOverlayOnly), PressTaker::Scene);
}

TEST(InputRouter, ADestroyedInterfaceTakesNothing) {
  Screen s;
  s.scene.Destroy(s.uiNode);
  EXPECT_EQ(s.router.Down(kButton), PressTaker::Overlay);
}

}  // namespace

namespace {

// The wheel over an interface element is the interface's; anywhere else the
// scene's Pointer hears the turn for this frame.
TEST(InputRouter, TheWheelScrollsTheInterfaceUnderItElseTheScene) {
  Screen s;
  EXPECT_EQ(s.router.Wheel(kButton, {0.0f, 1.0f}), PressTaker::Interface);
  EXPECT_EQ(s.pointer.WheelDelta(), glm::vec2(0.0f));
  EXPECT_EQ(s.router.Wheel(kEmpty, {0.0f, -2.0f}), PressTaker::Scene);
  EXPECT_EQ(s.pointer.WheelDelta(), glm::vec2(0.0f, -2.0f));
  s.Frame();
  EXPECT_EQ(s.pointer.WheelDelta(), glm::vec2(0.0f));
}

}  // namespace
