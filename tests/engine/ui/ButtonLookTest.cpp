// How a button answers the pointer on screen: pressed and hovered looks,
// fed through the input router as the window feeds it, and the authored
// colour and scale put back exactly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Pointer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputRouter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRoot.h"

namespace {

using engine::Node;
using engine::ui::Button;
using engine::ui::ButtonLook;
using engine::ui::UILayer;

// Authored off-white and slightly scaled, so a look that forgets what it
// replaced, or rounds it, shows.
const glm::vec4 kAuthored{0.9f, 0.7f, 0.5f, 0.8f};
const glm::vec3 kAuthoredScale{1.1f, 1.1f, 1.0f};

// The reference screen: a button at the centre, a plain panel below it, a
// switched-off button above it and one under a group that takes no presses
// at the top.
struct Screen {
  engine::Scene scene;
  Node* uiNode = scene.CreateNode("UIRoot");
  engine::ui::UIRoot* ui = uiNode->AddComponent<engine::ui::UIRoot>();
  engine::Pointer pointer;
  engine::ui::InputRouter router{pointer};
  int clicks = 0;

  Node* Box(Node* parent, const std::string& name, glm::vec2 at) {
    Node* n = engine::ui::AddUIChild(parent, name);
    auto* rt = engine::ui::RectTransform::Of(n);
    rt->SetSizeDelta({200, 100});
    rt->SetAnchoredPosition(at);
    n->AddComponent<engine::ui::Image>()->SetColor(kAuthored);
    return n;
  }
  Button* MakeButton(Node* parent, const std::string& name, glm::vec2 at) {
    Node* n = Box(parent, name, at);
    n->SetLocalScale(kAuthoredScale);
    auto* b = n->AddComponent<Button>();
    b->AddListener([this] { ++clicks; });
    return b;
  }

  Node* layer = ui->Layer(UILayer::Normal);
  Button* btn = MakeButton(layer, "btn", {0, 0});
  Node* panel = Box(layer, "panel", {0, -400});
  Button* off = MakeButton(layer, "off", {0, 300});
  Node* group = [this] {
    Node* g = engine::ui::AddUIChild(layer, "group");
    g->AddComponent<engine::ui::CanvasGroup>()->SetInteractable(false);
    return g;
  }();
  Button* grouped = MakeButton(group, "grouped", {0, 500});

  Screen() {
    off->SetInteractable(false);
    router.SetInterface(uiNode);
  }
};

constexpr glm::vec2 kOnButton{375, 667};
constexpr glm::vec2 kOnButtonEdge{460, 700};
constexpr glm::vec2 kOnPanel{375, 267};
constexpr glm::vec2 kOnOff{375, 967};
constexpr glm::vec2 kOnGrouped{375, 1167};
constexpr glm::vec2 kNowhere{40, 40};

glm::vec4 Shade(float f) { return {glm::vec3(kAuthored) * f, kAuthored.a}; }

void ExpectLook(const Button& b, ButtonLook look) {
  const auto* image = b.GetNode()->GetComponent<engine::ui::Image>();
  EXPECT_EQ(b.Look(), look);
  switch (look) {
    case ButtonLook::Normal:
      // Exactly: no drift after a round trip through the looks.
      EXPECT_EQ(image->Color(), kAuthored);
      EXPECT_EQ(b.GetNode()->LocalScale(), kAuthoredScale);
      break;
    case ButtonLook::Hovered:
      EXPECT_GT(image->Color().r, kAuthored.r);
      EXPECT_EQ(image->Color(), Shade(Button::kHoverShade));
      EXPECT_EQ(b.GetNode()->LocalScale(), kAuthoredScale);
      break;
    case ButtonLook::Pressed:
      EXPECT_LT(image->Color().r, kAuthored.r);
      EXPECT_EQ(image->Color(), Shade(Button::kPressedShade));
      EXPECT_EQ(b.GetNode()->LocalScale(), kAuthoredScale * Button::kPressedScale);
      break;
  }
}

enum class Act { Move, Down, Up, Leave };  // Leave: the mouse left the window
struct Step {
  Act act;
  glm::vec2 at;
  ButtonLook look;  // of the button watched, after the step
};

struct Story {
  const char* what;
  Button* Screen::*watched;
  std::vector<Step> steps;
  int clicks;
};

TEST(ButtonLook, FollowsThePointerAndComesBackAsAuthored) {
  const std::vector<Story> stories{
      {"the mouse passes over and away",
       &Screen::btn,
       {{Act::Move, kOnButton, ButtonLook::Hovered},
        {Act::Move, kOnButtonEdge, ButtonLook::Hovered},
        {Act::Move, kNowhere, ButtonLook::Normal}},
       0},
      {"a click with the mouse: pressed, then hovered again",
       &Screen::btn,
       {{Act::Move, kOnButton, ButtonLook::Hovered},
        {Act::Down, kOnButton, ButtonLook::Pressed},
        {Act::Up, kOnButton, ButtonLook::Hovered},
        {Act::Move, kOnPanel, ButtonLook::Normal}},
       1},
      {"a tap with no hover before it",
       &Screen::btn,
       {{Act::Down, kOnButton, ButtonLook::Pressed}, {Act::Up, kOnButton, ButtonLook::Hovered}},
       1},
      {"held, slid off and back, slid off and let go",
       &Screen::btn,
       {{Act::Down, kOnButton, ButtonLook::Pressed},
        {Act::Move, kOnPanel, ButtonLook::Normal},
        {Act::Move, kOnButtonEdge, ButtonLook::Pressed},
        {Act::Move, kNowhere, ButtonLook::Normal},
        {Act::Up, kNowhere, ButtonLook::Normal}},
       0},
      {"a press that went down elsewhere lights nothing it crosses",
       &Screen::btn,
       {{Act::Down, kOnPanel, ButtonLook::Normal},
        {Act::Move, kOnButton, ButtonLook::Normal},
        {Act::Up, kOnButton, ButtonLook::Hovered}},
       0},
      {"the mouse leaves the window from over the button",
       &Screen::btn,
       {{Act::Move, kOnButton, ButtonLook::Hovered}, {Act::Leave, kOnButton, ButtonLook::Normal}},
       0},
      {"a press held as the mouse leaves stays pressed until let go",
       &Screen::btn,
       {{Act::Down, kOnButton, ButtonLook::Pressed},
        {Act::Leave, kOnButton, ButtonLook::Pressed},
        {Act::Up, kOnButton, ButtonLook::Hovered}},
       1},
      {"a switched-off button shows neither look",
       &Screen::off,
       {{Act::Move, kOnOff, ButtonLook::Normal},
        {Act::Down, kOnOff, ButtonLook::Normal},
        {Act::Up, kOnOff, ButtonLook::Normal}},
       0},
      {"nor one under a group that takes no presses",
       &Screen::grouped,
       {{Act::Move, kOnGrouped, ButtonLook::Normal},
        {Act::Down, kOnGrouped, ButtonLook::Normal},
        {Act::Up, kOnGrouped, ButtonLook::Normal}},
       0},
  };
  for (const Story& story : stories) {
    SCOPED_TRACE(story.what);
    Screen s;
    const Button& b = *(s.*story.watched);
    for (std::size_t i = 0; i < story.steps.size(); ++i) {
      SCOPED_TRACE("step " + std::to_string(i + 1));
      const Step& step = story.steps[i];
      switch (step.act) {
        case Act::Move: s.router.Move(step.at); break;
        case Act::Down: s.router.Down(step.at); break;
        case Act::Up: s.router.Up(step.at); break;
        case Act::Leave: s.router.Leave(); break;
      }
      ExpectLook(b, step.look);
    }
    EXPECT_EQ(s.clicks, story.clicks);
  }
}

TEST(ButtonLook, HiddenMidPressItComesBackAsAuthored) {
  Screen s;
  s.router.Down(kOnButton);
  ExpectLook(*s.btn, ButtonLook::Pressed);
  s.btn->GetNode()->SetActive(false);  // its window closed under the finger
  ExpectLook(*s.btn, ButtonLook::Normal);
  s.router.Up(kOnButton);
  s.btn->GetNode()->SetActive(true);
  ExpectLook(*s.btn, ButtonLook::Normal);
  EXPECT_EQ(s.clicks, 0);
}

TEST(ButtonLook, SwitchedOffWhileHoveredItDropsTheLook) {
  Screen s;
  s.router.Move(kOnButton);
  ExpectLook(*s.btn, ButtonLook::Hovered);
  s.btn->SetInteractable(false);
  ExpectLook(*s.btn, ButtonLook::Normal);
  s.btn->SetInteractable(true);
  ExpectLook(*s.btn, ButtonLook::Hovered);
}

TEST(ButtonLook, AFadeWhileHoveredKeepsItsAlphaWhenTheLookEnds) {
  Screen s;
  auto* image = s.btn->GetNode()->GetComponent<engine::ui::Image>();
  s.router.Move(kOnButton);
  image->SetAlpha(0.25f);
  s.router.Move(kNowhere);
  EXPECT_EQ(image->Color(), glm::vec4(glm::vec3(kAuthored), 0.25f));
}

}  // namespace
