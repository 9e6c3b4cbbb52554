// The interface root's own rules: one root per scene, and a window put on
// its layer in front of the rest.
#include <memory>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRoot.h"

namespace {

using engine::Component;
using engine::Logger;
using engine::Node;
using engine::Scene;
using engine::ui::AddUIChild;
using engine::ui::RectTransform;
using engine::ui::UILayer;
using engine::ui::UIRoot;

std::size_t RootCount(const Node& node) {
  std::size_t n = node.GetComponent<UIRoot>() ? 1 : 0;
  for (const auto& child : node.Children()) n += RootCount(*child);
  return n;
}

// Adds a second root from its Update, as game code run by the frame would.
struct AddsARoot final : Component {
  void Update() override {
    if (done) return;
    done = true;
    GetNode()->GetScene()->CreateNode("Late")->AddComponent<UIRoot>();
  }
  bool done = false;
};

TEST(UIRootSecond, DestroysItselfAndItsNodeWithTheLogLine) {
  enum class When { BetweenFrames, DuringTheWalk };
  for (When when : {When::BetweenFrames, When::DuringTheWalk}) {
    SCOPED_TRACE(when == When::BetweenFrames ? "between frames" : "during the frame's walk");
    Logger log("test", false);
    Scene scene;
    Node* firstNode = scene.CreateNode("UIRootTwoD");
    auto* first = firstNode->AddComponent<UIRoot>(&log);
    if (when == When::BetweenFrames) {
      // A second one with a template's layers of its own.
      Node* second = scene.CreateNode("Second");
      second->AddChild("NormalPanel");
      second->AddComponent<UIRoot>();
    } else {
      scene.CreateNode("Adder")->AddComponent<AddsARoot>();
      scene.Update();
    }
    EXPECT_EQ(log.Count(" UIRoot2D Already Awaked !!! "), 1u);
    EXPECT_EQ(scene.Root().Find("Second"), nullptr);
    EXPECT_EQ(scene.Root().Find("Late"), nullptr);
    EXPECT_EQ(RootCount(scene.Root()), 1u);
    EXPECT_EQ(scene.FindComponent<UIRoot>(), first);
    // The first keeps its layers and goes on working.
    EXPECT_EQ(firstNode->Children().size(), 4u);
    scene.Update();
    EXPECT_NE(first->Layer(UILayer::System), nullptr);
  }
}

TEST(UIRootSecond, EachSceneAndEachDetachedTreeHasItsOwn) {
  Logger log("test", false);
  Scene a;
  Scene b;
  auto* inA = a.CreateNode("UIRootTwoD")->AddComponent<UIRoot>(&log);
  auto* inB = b.CreateNode("UIRootTwoD")->AddComponent<UIRoot>(&log);
  // A tree of its own (a template instance not placed yet) is in no scene.
  Node detached("Loose");
  auto* loose = detached.AddComponent<UIRoot>(&log);
  EXPECT_EQ(log.Count(UIRoot::kSecondRootLog), 0u);
  EXPECT_EQ(a.FindComponent<UIRoot>(), inA);
  EXPECT_EQ(b.FindComponent<UIRoot>(), inB);
  EXPECT_EQ(detached.GetComponent<UIRoot>(), loose);
}

TEST(UIRootSecond, OnTheFirstRootsNodeOnlyTheComponentGoes) {
  Logger log("test", false);
  Scene scene;
  Node* node = scene.CreateNode("UIRootTwoD");
  auto* first = node->AddComponent<UIRoot>(&log);
  node->AddComponent<UIRoot>();  // tells the first root's log
  EXPECT_EQ(log.Count(UIRoot::kSecondRootLog), 1u);
  ASSERT_EQ(scene.Root().Find("UIRootTwoD"), node);
  EXPECT_EQ(node->GetComponent<UIRoot>(), first);
  scene.Update();  // the retired one is swept
  EXPECT_EQ(node->Components().size(), 1u);
  EXPECT_EQ(node->Children().size(), 4u);
}

struct SortFixture : ::testing::Test {
  SortFixture() : ui(scene.CreateNode("UIRootTwoD")->AddComponent<UIRoot>()) {}
  Node* Window(UILayer layer, const char* name) { return AddUIChild(ui->Layer(layer), name); }
  Scene scene;
  UIRoot* ui;
};

TEST_F(SortFixture, PutsTheNodeLastOnItsLayerKeepingItsLocalLayout) {
  Node* a = Window(UILayer::Normal, "A");
  Node* b = Window(UILayer::Normal, "B");
  Node* other = Window(UILayer::System, "Other");
  RectTransform::Of(other)->SetAnchoredPosition({30.0f, -40.0f});
  other->SetLocalScale(glm::vec3(0.5f));

  // Already on the layer: brought to the front.
  EXPECT_TRUE(ui->SortWindow(*a, UILayer::Normal));
  EXPECT_EQ(a->SiblingIndex(), 1);
  EXPECT_EQ(b->SiblingIndex(), 0);
  // From another layer: moved, last, its own layout unchanged.
  EXPECT_TRUE(ui->SortWindow(*other, UILayer::Normal));
  EXPECT_EQ(other->Parent(), ui->Layer(UILayer::Normal));
  EXPECT_EQ(other->SiblingIndex(), 2);
  EXPECT_EQ(RectTransform::Of(other)->AnchoredPosition(), glm::vec2(30.0f, -40.0f));
  EXPECT_EQ(other->LocalScale(), glm::vec3(0.5f));
  EXPECT_TRUE(ui->Layer(UILayer::System)->Children().empty());
}

TEST_F(SortFixture, RefusesWhatCannotGoOnALayer) {
  Node* layer = ui->Layer(UILayer::Tips);
  Node loose("Loose");  // no parent: owned by this test
  EXPECT_FALSE(ui->SortWindow(loose, UILayer::Tips));
  EXPECT_FALSE(ui->SortWindow(*layer, UILayer::Tips));
  EXPECT_FALSE(ui->SortWindow(*ui->GetNode(), UILayer::Tips));
  const auto order = ui->DrawOrder();
  EXPECT_FALSE(ui->SortWindow(*ui->Layer(UILayer::Normal), UILayer::Tips));
  EXPECT_EQ(ui->DrawOrder(), order);
  EXPECT_EQ(ui->Layer(UILayer::Normal)->Parent(), ui->GetNode());
}

TEST_F(SortFixture, AFreshInstanceGoesLastOnItsLayer) {
  Window(UILayer::Modal, "First");
  auto fresh = std::make_unique<Node>("Fresh");
  fresh->SetLocalPosition({5.0f, 6.0f, 0.0f});
  Node* placed = ui->SortWindow(std::move(fresh), UILayer::Modal);
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->Parent(), ui->Layer(UILayer::Modal));
  EXPECT_EQ(placed->SiblingIndex(), 1);
  EXPECT_EQ(placed->LocalPosition(), glm::vec3(5.0f, 6.0f, 0.0f));
}

}  // namespace

namespace {

// What waits for the next layout runs there, each time, before the tree is
// placed; one that goes during a layout (its panel closed by another's
// refresh) is not called after it went.
TEST(UIRootBeforeLayout, RunsAtEachLayoutUntilRemovedEvenFromInsideOne) {
  Scene scene;
  auto* ui = scene.CreateNode("UIRoot")->AddComponent<UIRoot>();
  Node* panel = AddUIChild(ui->Layer(UILayer::Normal), "panel");
  RectTransform::Of(panel)->SetSizeDelta({100, 100});
  int first = 0, second = 0;
  int secondHandle = 0;
  ui->AddBeforeLayout([&] {
    ++first;
    RectTransform::Of(panel)->SetSizeDelta({200, 100});
    if (first == 2) ui->RemoveBeforeLayout(secondHandle);
  });
  secondHandle = ui->AddBeforeLayout([&] { ++second; });
  ui->Layout();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(RectTransform::Of(panel)->LocalRect().width, 200.0f) << "placed after the refresh";
  ui->Layout();
  EXPECT_EQ(first, 2);
  EXPECT_EQ(second, 1) << "removed by the first during this layout";
  ui->Layout();
  EXPECT_EQ(first, 3);
  EXPECT_EQ(second, 1);
}

}  // namespace
