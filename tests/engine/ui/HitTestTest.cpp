#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRoot.h"

namespace {

using engine::Node;
using engine::Scene;
using engine::ui::AddUIChild;
using engine::ui::Button;
using engine::ui::CanvasGroup;
using engine::ui::Image;
using engine::ui::RectTransform;
using engine::ui::UILayer;
using engine::ui::UIRoot;

// The reference screen: canvas units are pixels, the canvas centre is the
// screen point (375, 667).
struct Screen {
  Scene scene;
  UIRoot* ui = scene.CreateNode("UIRoot")->AddComponent<UIRoot>();
  std::vector<std::string> clicks;

  static glm::vec2 At(float x, float y) { return {375 + x, 667 + y}; }

  Node* Box(Node* parent, const std::string& name, glm::vec2 at, glm::vec2 size) {
    Node* n = AddUIChild(parent, name);
    RectTransform::Of(n)->SetSizeDelta(size);
    RectTransform::Of(n)->SetAnchoredPosition(at);
    return n;
  }
  Node* Picture(Node* parent, const std::string& name, glm::vec2 at, glm::vec2 size) {
    Node* n = Box(parent, name, at, size);
    n->AddComponent<Image>();
    return n;
  }
  Button* Press(Node* parent, const std::string& name, glm::vec2 at, glm::vec2 size) {
    Node* n = Picture(parent, name, at, size);
    auto* b = n->AddComponent<Button>();
    b->AddListener([this, name] { clicks.push_back(name); });
    return b;
  }
  Node* Layer(UILayer l) { return ui->Layer(l); }
  void Tap(glm::vec2 p) {
    ui->PointerDown(p);
    ui->PointerUp(p);
  }
};

TEST(HitTest, FrontMostAcrossLayersAndSiblings) {
  Screen s;
  Node* background = s.Picture(s.Layer(UILayer::Normal), "background", {0, 0}, {750, 1334});
  Node* left = s.Picture(s.Layer(UILayer::Normal), "left", {-50, 0}, {200, 200});
  Node* right = s.Picture(s.Layer(UILayer::Normal), "right", {50, 0}, {200, 200});
  Node* label = s.Picture(left, "label", {0, 50}, {50, 50});
  Node* tip = s.Picture(s.Layer(UILayer::Tips), "tip", {0, -300}, {100, 100});
  Node* modal = s.Picture(s.Layer(UILayer::Modal), "modal", {0, -300}, {300, 300});
  struct Case {
    glm::vec2 at;
    Node* expected;
  };
  const Case cases[] = {
      {Screen::At(0, 0), right},            // overlap of two siblings: the later one
      {Screen::At(-120, 0), left},
      {Screen::At(-70, 50), label},         // a child over its parent
      {Screen::At(0, -300), tip},           // tips over modal windows
      {Screen::At(100, -300), modal},       // modal windows over normal ones
      {Screen::At(300, 500), background},
      {Screen::At(0, 700), nullptr},        // off the canvas
  };
  for (const Case& c : cases) {
    Node* hit = s.ui->HitTest(c.at);
    EXPECT_EQ(hit, c.expected) << c.at.x << "," << c.at.y << " hit " << (hit ? hit->Name() : "nothing");
  }
  EXPECT_EQ(s.ui->HitTest(Screen::At(-40, 50)), right) << "a later sibling covers the children of earlier ones";
  left->SetAsLastSibling();
  EXPECT_EQ(s.ui->HitTest(Screen::At(0, 0)), left) << "sibling order decides";
  s.ui->SetDrawOrder({UILayer::Modal, UILayer::Tips, UILayer::Normal, UILayer::System});
  EXPECT_EQ(s.ui->HitTest(Screen::At(0, -300)), background) << "layer order decides";
}

TEST(HitTest, SkipsWhatCannotTakeThePointer) {
  Screen s;
  Node* back = s.Picture(s.Layer(UILayer::Normal), "back", {0, 0}, {400, 400});
  Node* inactive = s.Picture(s.Layer(UILayer::Normal), "inactive", {0, 0}, {100, 100});
  Node* deco = s.Picture(s.Layer(UILayer::Normal), "deco", {0, 0}, {100, 100});
  Node* group = s.Box(s.Layer(UILayer::Normal), "group", {0, 0}, {400, 400});
  Node* grouped = s.Picture(group, "grouped", {0, 0}, {100, 100});
  inactive->SetActive(false);
  deco->GetComponent<Image>()->SetRaycastTarget(false);
  auto* cg = group->AddComponent<CanvasGroup>();
  cg->SetAlpha(0.0f);
  EXPECT_EQ(s.ui->HitTest(Screen::At(0, 0)), grouped) << "a see-through group still blocks raycasts";
  cg->SetBlocksRaycasts(false);
  EXPECT_EQ(s.ui->HitTest(Screen::At(0, 0)), back) << "passes the inactive, the non-target and the group";
  Node* inner = s.Box(group, "inner", {0, 0}, {400, 400});
  inner->AddComponent<CanvasGroup>()->SetIgnoreParentGroups(true);
  Node* own = s.Picture(inner, "own", {0, 0}, {100, 100});
  EXPECT_EQ(s.ui->HitTest(Screen::At(0, 0)), own) << "a group that ignores its parents decides alone";
  inactive->SetActive(true);
  group->SetActive(false);
  EXPECT_EQ(s.ui->HitTest(Screen::At(0, 0)), inactive);
  s.Layer(UILayer::Normal)->SetActive(false);
  EXPECT_EQ(s.ui->HitTest(Screen::At(0, 0)), nullptr) << "a hidden layer hides everything on it";
}

TEST(HitTest, MasksClipTheirChildren) {
  Screen s;
  Node* back = s.Picture(s.Layer(UILayer::Normal), "back", {0, 0}, {750, 1334});
  Node* viewport = s.Box(s.Layer(UILayer::Normal), "viewport", {0, 0}, {200, 200});
  viewport->AddComponent<engine::ui::RectMask>();
  Node* tall = s.Picture(viewport, "tall", {0, 0}, {100, 600});
  EXPECT_EQ(s.ui->HitTest(Screen::At(0, 50)), tall);
  EXPECT_EQ(s.ui->HitTest(Screen::At(0, 200)), back) << "the part outside the mask is not there";
  const auto clip = engine::ui::ScreenClipRect(*tall);
  ASSERT_TRUE(clip.has_value());
  EXPECT_EQ(*clip, (engine::ui::Rect{275, 567, 200, 200}));
  EXPECT_FALSE(engine::ui::ScreenClipRect(*viewport).has_value());
}

TEST(Pointer, ClickNeedsDownAndUpOnTheSameButton) {
  Screen s;
  s.Press(s.Layer(UILayer::Normal), "shop", {-100, 0}, {100, 100});
  s.Press(s.Layer(UILayer::Normal), "mission", {100, 0}, {100, 100});
  s.Tap(Screen::At(-100, 0));
  EXPECT_EQ(s.clicks, (std::vector<std::string>{"shop"}));
  EXPECT_TRUE(s.ui->PointerDown(Screen::At(-100, 0)));
  EXPECT_TRUE(s.ui->PointerUp(Screen::At(100, 0)));
  EXPECT_EQ(s.clicks.size(), 1u) << "down on one, up on another: no click";
  EXPECT_FALSE(s.ui->PointerDown(Screen::At(0, 300))) << "nothing there: the scene gets the tap";
  s.ui->PointerUp(Screen::At(0, 300));
  EXPECT_EQ(s.clicks.size(), 1u);
}

TEST(Pointer, CoveredButtonGetsNothing) {
  Screen s;
  Button* under = s.Press(s.Layer(UILayer::Normal), "under", {0, 0}, {200, 200});
  Node* cover = s.Picture(s.Layer(UILayer::Modal), "cover", {0, 0}, {750, 1334});
  s.Tap(Screen::At(0, 0));
  EXPECT_TRUE(s.clicks.empty()) << "the modal's backdrop takes the press";
  cover->GetComponent<Image>()->SetRaycastTarget(false);
  s.Tap(Screen::At(0, 0));
  EXPECT_EQ(s.clicks, (std::vector<std::string>{"under"}));
  // A button that is not interactable still covers what lies behind it.
  Button* top = s.Press(s.Layer(UILayer::Modal), "top", {0, 0}, {100, 100});
  top->SetInteractable(false);
  s.Tap(Screen::At(0, 0));
  EXPECT_EQ(s.clicks.size(), 1u);
  top->SetInteractable(true);
  top->GetNode()->Parent()->AddComponent<CanvasGroup>()->SetInteractable(false);
  s.Tap(Screen::At(0, 0));
  EXPECT_EQ(s.clicks.size(), 1u) << "a group above can switch presses off";
  EXPECT_FALSE(top->Press());
  EXPECT_TRUE(under->Press());
  EXPECT_EQ(s.clicks.size(), 2u) << "Press runs the listeners directly";
}

TEST(Pointer, PressOnAButtonsLabelPressesTheButton) {
  Screen s;
  Button* b = s.Press(s.Layer(UILayer::Normal), "collect", {0, 0}, {200, 100});
  Node* label = s.Box(b->GetNode(), "txtGold", {0, 0}, {150, 50});
  label->AddComponent<engine::ui::Text>()->SetText("1.2K");
  EXPECT_EQ(s.ui->HitTest(Screen::At(0, 0)), label);
  s.ui->PointerDown(Screen::At(0, 0));
  EXPECT_TRUE(b->IsPressed());
  s.ui->PointerUp(Screen::At(0, 0));
  EXPECT_FALSE(b->IsPressed());
  EXPECT_EQ(s.clicks, (std::vector<std::string>{"collect"}));
}

TEST(Pointer, ListenersRunInOrderAndCanBeRemoved) {
  Screen s;
  Button* b = s.Press(s.Layer(UILayer::Normal), "first", {0, 0}, {100, 100});
  const int second = b->AddListener([&] { s.clicks.push_back("second"); });
  b->AddListener([&] { s.clicks.push_back("third"); });
  s.Tap(Screen::At(0, 0));
  EXPECT_EQ(s.clicks, (std::vector<std::string>{"first", "second", "third"}));
  EXPECT_TRUE(b->RemoveListener(second));
  EXPECT_FALSE(b->RemoveListener(second));
  s.clicks.clear();
  s.Tap(Screen::At(0, 0));
  EXPECT_EQ(s.clicks, (std::vector<std::string>{"first", "third"}));
}

TEST(Pointer, ButtonDestroyedByItsOwnClickIsSafe) {
  Screen s;
  Button* b = s.Press(s.Layer(UILayer::Normal), "close", {0, 0}, {100, 100});
  Node* node = b->GetNode();
  b->AddListener([&] { s.scene.Destroy(node); });
  s.Tap(Screen::At(0, 0));
  EXPECT_EQ(s.clicks, (std::vector<std::string>{"close"}));
  EXPECT_EQ(s.ui->HitTest(Screen::At(0, 0)), nullptr);
  s.ui->PointerDown(Screen::At(0, 0));
  s.ui->PointerUp(Screen::At(0, 0));
  EXPECT_EQ(s.clicks.size(), 1u);
}

TEST(Pointer, DraggingAListScrollsItAndCancelsTheItemsClick) {
  Screen s;
  Node* view = s.Box(s.Layer(UILayer::Normal), "list", {0, 0}, {200, 300});
  auto* list = view->AddComponent<engine::ui::ScrollList>();
  list->SetItemSize(100);
  list->SetFactory([&](Node* content) {
    Node* item = s.Box(content, "item", {0, 0}, {200, 100});
    item->AddComponent<Image>();
    item->AddComponent<Button>()->AddListener([&] { s.clicks.push_back("item"); });
    return item;
  });
  list->SetItemCount(20);
  s.ui->PointerDown(Screen::At(0, 0));
  s.ui->PointerMove(Screen::At(0, 5));  // under the drag threshold
  EXPECT_EQ(list->Offset(), 0.0f);
  s.ui->PointerMove(Screen::At(0, 60));
  s.ui->PointerUp(Screen::At(0, 80));
  EXPECT_NEAR(list->Offset(), 80.0f, 1e-3f) << "the content follows the finger up";
  EXPECT_TRUE(s.clicks.empty());
  s.Tap(Screen::At(0, 0));
  EXPECT_EQ(s.clicks, (std::vector<std::string>{"item"}));
}

}  // namespace
