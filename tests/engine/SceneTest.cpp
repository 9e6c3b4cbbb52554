#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using engine::Component;
using engine::Node;
using engine::Scene;
using Trace = std::vector<std::string>;

// Writes every lifecycle call into a shared trace; `onNextUpdate` lets a test
// act once from inside the frame walk.
class Recorder : public Component {
 public:
  Recorder(Trace* out, std::string name) : out_(out), name_(std::move(name)) {}
  std::function<void()> onNextUpdate;

  void Awake() override { out_->push_back("awake " + name_); }
  void Start() override { out_->push_back("start " + name_); }
  void Update() override {
    out_->push_back("update " + name_);
    if (onNextUpdate) std::exchange(onNextUpdate, nullptr)();
  }
  void OnDestroy() override { out_->push_back("destroy " + name_); }

 private:
  Trace* out_;
  std::string name_;
};

int Occurrences(const Trace& t, const std::string& line) {
  return static_cast<int>(std::count(t.begin(), t.end(), line));
}

TEST(Node, FindFollowsASlashPathOfDirectChildren) {
  Node root("root");
  Node* a = root.AddChild("A");
  Node* b = a->AddChild("B");
  Node* c = b->AddChild("C");
  Node* b2 = root.AddChild("B");
  struct Case {
    const char* path;
    Node* expected;
  };
  const Case cases[] = {
      {"A", a},        {"A/B", b},        {"A/B/C", c}, {"B", b2},
      {"C", nullptr},  // not a direct child of root
      {"A/C", nullptr}, {"A/B/C/D", nullptr}, {"a", nullptr}, {"", &root},
  };
  for (const Case& k : cases) EXPECT_EQ(root.Find(k.path), k.expected) << k.path;
  EXPECT_EQ(a->Find("B/C"), c) << "paths are relative to the node asked";
}

TEST(Node, ActiveInHierarchyNeedsEveryAncestorActive) {
  Node root("root");
  Node* mid = root.AddChild("mid");
  Node* leaf = mid->AddChild("leaf");
  mid->SetActive(false);
  EXPECT_TRUE(leaf->ActiveSelf());
  EXPECT_FALSE(leaf->ActiveInHierarchy());
  EXPECT_FALSE(mid->ActiveInHierarchy());
  EXPECT_TRUE(root.ActiveInHierarchy());
  mid->SetActive(true);
  EXPECT_TRUE(leaf->ActiveInHierarchy());
}

TEST(Scene, StartRunsOnceBeforeTheFirstUpdateAndOnlyShownNodesUpdate) {
  Trace out;  // outlives the scene, whose end still writes into it
  Scene scene;
  Node* shown = scene.CreateNode("shown");
  Node* hidden = scene.CreateNode("hidden");
  Node* underHidden = hidden->AddChild("under");
  shown->AddComponent<Recorder>(&out, "s");
  hidden->AddComponent<Recorder>(&out, "h");
  underHidden->AddComponent<Recorder>(&out, "u");
  hidden->SetActive(false);
  EXPECT_EQ(out, Trace({"awake s", "awake h", "awake u"})) << "Awake comes with AddComponent";

  out.clear();
  scene.Update();
  scene.Update();
  EXPECT_EQ(out, Trace({"start s", "update s", "update s"}));

  out.clear();
  hidden->SetActive(true);
  scene.Update();
  EXPECT_EQ(out, Trace({"update s", "start h", "update h", "start u", "update u"}));
}

// Leaves are walked without a call of their own: what a leaf's update adds
// or hides is still seen in the same walk, in tree order, at every depth.
TEST(Scene, WhatAnUpdateAddsOrHidesIsSeenInTheSameWalkAtEveryDepth) {
  struct Case {
    const char* what;
    int depth;  // of the leaf that acts: 1 under the root, 2 under a node of its own
  };
  for (const Case c : {Case{"a leaf under the root", 1}, Case{"a leaf one further down", 2}}) {
    SCOPED_TRACE(c.what);
    Trace out;
    Scene scene;
    Node* parent = c.depth == 1 ? &scene.Root() : scene.CreateNode("group");
    Node* leaf = parent->AddChild("leaf");
    Node* next = parent->AddChild("next");
    auto* acting = leaf->AddComponent<Recorder>(&out, "leaf");
    next->AddComponent<Recorder>(&out, "next");
    scene.Update();
    out.clear();

    acting->onNextUpdate = [&] {
      leaf->AddChild("grown")->AddComponent<Recorder>(&out, "grown");
      leaf->AddComponent<Recorder>(&out, "second");
      next->SetActive(false);
    };
    scene.Update();
    EXPECT_EQ(out, Trace({"update leaf", "awake grown", "awake second", "start second", "update second",
                          "start grown", "update grown"}))
        << "the new component and child run at once, the hidden sibling not";
  }
}

TEST(Scene, AComponentDestroyedMidWalkIsNotCalledAgain) {
  Trace out;  // outlives the scene, whose end still writes into it
  Scene scene;
  Node* first = scene.CreateNode("first");
  Node* second = scene.CreateNode("second");
  auto* killer = first->AddComponent<Recorder>(&out, "killer");
  auto* sameNode = first->AddComponent<Recorder>(&out, "sameNode");
  auto* later = second->AddComponent<Recorder>(&out, "later");
  killer->onNextUpdate = [&] {
    first->DestroyComponent(sameNode);
    second->DestroyComponent(later);
  };
  out.clear();
  scene.Update();
  EXPECT_EQ(out, Trace({"start killer", "update killer", "destroy sameNode", "destroy later"}));

  out.clear();
  scene.Update();
  EXPECT_EQ(out, Trace({"update killer"}));
  EXPECT_EQ(second->GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(first->Components().size(), 1u);
}

TEST(Scene, DestroyingANodeAndItsChildInOneFrameEndsEachOnce) {
  for (bool childFirst : {true, false}) {
    SCOPED_TRACE(childFirst ? "child first" : "parent first");
    Trace out;  // outlives the scene, whose end still writes into it
    Scene scene;
    Node* driver = scene.CreateNode("driver");
    Node* parent = scene.CreateNode("parent");
    Node* child = parent->AddChild("child");
    Node* sibling = scene.CreateNode("sibling");
    parent->AddComponent<Recorder>(&out, "parent");
    child->AddComponent<Recorder>(&out, "child");
    sibling->AddComponent<Recorder>(&out, "sibling");
    auto* d = driver->AddComponent<Recorder>(&out, "driver");
    d->onNextUpdate = [&] {
      scene.Destroy(childFirst ? child : parent);
      scene.Destroy(childFirst ? parent : child);
    };
    scene.Update();
    // Destruction waits for the walk's end: the doomed nodes still get this
    // frame's calls, then each of their components ends exactly once.
    EXPECT_EQ(Occurrences(out, "update parent"), 1);
    EXPECT_EQ(Occurrences(out, "update child"), 1);
    EXPECT_EQ(Occurrences(out, "destroy parent"), 1);
    EXPECT_EQ(Occurrences(out, "destroy child"), 1);
    EXPECT_EQ(scene.Root().Find("parent"), nullptr);
    ASSERT_NE(scene.Root().Find("sibling"), nullptr);

    out.clear();
    scene.Update();
    EXPECT_EQ(out, Trace({"update driver", "update sibling"}));
  }
}

TEST(Scene, DestroyOutsideAWalkIsImmediate) {
  Trace out;  // outlives the scene, whose end still writes into it
  Scene scene;
  Node* n = scene.CreateNode("n");
  n->AddComponent<Recorder>(&out, "n");
  scene.Destroy(n);
  EXPECT_EQ(out.back(), "destroy n");
  EXPECT_EQ(scene.Root().Find("n"), nullptr);
}

// The walk passes over nodes whose components have no Start or Update of
// their own, yet a Start-only component still starts, and a destroyed part
// of such a node is still swept at the frame's end.
struct Inert final : Component {};
struct StartsOnly final : Component {
  int* starts;
  explicit StartsOnly(int* s) : starts(s) {}
  void Start() override { ++*starts; }
};

TEST(SceneWalk, PartsWithoutStepsAreSkippedButStartedAndSwept) {
  Scene scene;
  Node* window = scene.CreateNode("Win_Main");
  Node* label = window->AddChild("txtGold");
  Inert* inert = label->AddComponent<Inert>();
  label->AddComponent<Inert>();
  int starts = 0;
  window->AddChild("spinner")->AddComponent<StartsOnly>(&starts);
  scene.Update();
  scene.Update();
  EXPECT_EQ(starts, 1);
  label->DestroyComponent(inert);
  scene.Update();
  EXPECT_EQ(label->Components().size(), 1u) << "the destroyed part was swept";
  EXPECT_EQ(label->GetComponent<Inert>(), label->Components().front().get());
}

}  // namespace
