// OnEnable and OnDisable: which changes of a node's hierarchy activity reach
// which components, in which order, and that nothing else does.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace {

using engine::Node;
using Log = std::vector<std::string>;

// Writes every lifecycle call as "<name> <call>".
class Probe : public engine::Component {
 public:
  // onAwake has to come in through the constructor: AddComponent runs Awake, and on a shown node
  // the first OnEnable, before the caller gets the pointer. onEnable can be set afterwards and
  // then acts on later switches only.
  Probe(Log* log, std::string name, std::function<void()> onAwake = {})
      : onAwake_(std::move(onAwake)), log_(log), name_(std::move(name)) {}
  void Awake() override {
    Note("awake");
    if (onAwake_) onAwake_();
  }
  void OnEnable() override {
    // Noted before the hook runs, so whatever the hook sets off is logged after the call that
    // caused it.
    Note("enable");
    if (onEnable) onEnable();
  }
  void OnDisable() override { Note("disable"); }
  void Start() override { Note("start"); }
  void OnDestroy() override { Note("destroy"); }
  std::function<void()> onEnable;

 private:
  std::function<void()> onAwake_;
  void Note(const char* what) { log_->push_back(name_ + " " + what); }
  Log* log_;
  std::string name_;
};

// top -> mid -> leaf, and mid -> shy (hidden on its own flag) -> deep; each
// node carries a probe of its name. A second tree, "other", stands beside.
struct Tree {
  Tree() {
    top = scene.CreateNode("top");
    mid = top->AddChild("mid");
    leaf = mid->AddChild("leaf");
    shy = mid->AddChild("shy");
    shy->SetActive(false);
    deep = shy->AddChild("deep");
    other = scene.CreateNode("other");
    for (Node* n : {top, mid, leaf, shy, deep, other}) n->AddComponent<Probe>(&log, n->Name());
    // Drops the awake and enable lines of the setup. The starts are still to come, since they wait
    // for the first scene.Update().
    log.clear();
  }

  // Declared before scene and held, so it is destroyed after them: the probes keep a pointer to it
  // and may still write while their nodes are torn down.
  Log log;
  engine::Scene scene;
  // Keeps a detached node alive until the calls have been compared; dropping the returned pointer
  // would destroy the node at once.
  std::unique_ptr<Node> held;
  Node* top = nullptr;
  Node* mid = nullptr;
  Node* leaf = nullptr;
  Node* shy = nullptr;
  Node* deep = nullptr;
  Node* other = nullptr;
};

class ActivityTest : public ::testing::Test, public Tree {};

TEST_F(ActivityTest, AComponentIsEnabledRightAfterAwakeOnlyWhereItsNodeIsShown) {
  scene.Update();  // the fixture's probes start
  log.clear();
  auto* shown = leaf->AddComponent<Probe>(&log, "shown");
  auto* hidden = deep->AddComponent<Probe>(&log, "hidden");
  EXPECT_EQ(log, (Log{"shown awake", "shown enable", "hidden awake"}));
  EXPECT_TRUE(shown->NodeShown());
  EXPECT_FALSE(hidden->NodeShown());

  log.clear();
  // SetActive brings the enables at once, parent before child, while the starts wait for Update.
  // The fixture's probes on shy and deep start only now because the first Update skipped hidden
  // nodes.
  shy->SetActive(true);
  scene.Update();
  EXPECT_EQ(log, (Log{"shy enable", "deep enable", "hidden enable", "shown start", "shy start", "deep start",
                      "hidden start"}));
}

TEST(Activity, EachChangeVisitsExactlyTheNodesWhoseActivityChanged) {
  struct Case {
    const char* name;
    std::function<void(Tree&)> change;
    Log calls;
  };
  // A node is active when its own flag and those of all its ancestors are on, and only a change of
  // that result is reported. Hiding top gives three lines, not five, since shy and deep were
  // inactive before.
  const std::vector<Case> cases = {
      {"hide an ancestor", [](Tree& t) { t.top->SetActive(false); },
       {"top disable", "mid disable", "leaf disable"}},
      {"show a node hidden on its own", [](Tree& t) { t.shy->SetActive(true); },
       {"shy enable", "deep enable"}},
      {"set the flag it already has", [](Tree& t) { t.mid->SetActive(true); }, {}},
      {"hide under a hidden parent", [](Tree& t) { t.deep->SetActive(false); }, {}},
      {"move under a hidden parent", [](Tree& t) { t.leaf->SetParent(t.shy); }, {"leaf disable"}},
      {"move out from under one", [](Tree& t) { t.deep->SetParent(t.other); }, {"deep enable"}},
      {"move between two shown parents", [](Tree& t) { t.leaf->SetParent(t.other); }, {}},
      {"move between two hidden parents",
       [](Tree& t) {
         // Hiding other logs its own disable, so the log is cleared to leave only what the move
         // does.
         t.other->SetActive(false);
         t.log.clear();
         t.deep->SetParent(t.other);
       },
       {}},
      {"detach from a hidden parent", [](Tree& t) { t.held = t.shy->Detach(t.deep); }, {"deep enable"}},
      {"adopt under a hidden parent",
       [](Tree& t) {
         // Detaching leaf logs nothing, because a node without a parent goes by its own flag,
         // which is on; the one disable comes from Adopt.
         t.held = t.mid->Detach(t.leaf);
         t.shy->Adopt(std::move(t.held));
       },
       {"leaf disable"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tree t;
    c.change(t);
    EXPECT_EQ(t.log, c.calls);
  }
}

TEST_F(ActivityTest, EnableAndDisableAlternateAndNodeShownFollowsThem) {
  auto* probe = leaf->GetComponent<Probe>();
  top->SetActive(false);
  mid->SetActive(false);
  top->SetActive(true);
  EXPECT_FALSE(probe->NodeShown()) << "mid still hides it";
  mid->SetActive(true);
  EXPECT_TRUE(probe->NodeShown());
  Log leafCalls;
  for (const std::string& line : log) {
    if (line.starts_with("leaf")) leafCalls.push_back(line);
  }
  // Four switches but two calls: hiding top disables leaf, hiding mid changes nothing for it,
  // showing top leaves it hidden by mid, and showing mid enables it.
  EXPECT_EQ(leafCalls, (Log{"leaf disable", "leaf enable"}));
}

TEST_F(ActivityTest, DestroyingAShownNodeDisablesBeforeItDestroys) {
  scene.Destroy(mid);
  // Each node is finished, disable and then destroy, before the walk goes on to its children.
  EXPECT_EQ(log, (Log{"mid disable", "mid destroy", "leaf disable", "leaf destroy", "shy destroy", "deep destroy"}))
      << "the hidden part is destroyed without a disable";
}

TEST_F(ActivityTest, DestroyingOneComponentDisablesItFirst) {
  top->DestroyComponent(top->GetComponent<Probe>());
  deep->DestroyComponent(deep->GetComponent<Probe>());
  EXPECT_EQ(log, (Log{"top disable", "top destroy", "deep destroy"}));
}

TEST_F(ActivityTest, ANodeThatHidesItselfFromOnEnableEndsHiddenAndDisabled) {
  auto* p = deep->AddComponent<Probe>(&log, "self");
  // self is the second probe on deep, so both are enabled when its hook hides the node. Both then
  // need their disable, or the first would stay enabled on a hidden node.
  p->onEnable = [this] { deep->SetActive(false); };
  log.clear();
  shy->SetActive(true);
  EXPECT_EQ(log, (Log{"shy enable", "deep enable", "self enable", "deep disable", "self disable"}));
  EXPECT_FALSE(p->NodeShown());
  EXPECT_FALSE(deep->GetComponent<Probe>()->NodeShown()) << "the node's first probe saw the same end";
}

TEST_F(ActivityTest, ANodeDestroyedFromOnEnableGoesOnceTheSwitchIsOver) {
  auto* p = leaf->GetComponent<Probe>();
  // Destroys the parent of the node being enabled while the switch begun at top is still under
  // way. All three enables come first, and only then is mid's subtree taken down.
  p->onEnable = [this] { scene.Destroy(mid); };
  top->SetActive(false);
  log.clear();
  top->SetActive(true);  // must not walk into the destroyed subtree
  EXPECT_EQ(top->Children().size(), 0u);
  EXPECT_EQ(log, (Log{"top enable", "mid enable", "leaf enable", "mid disable", "mid destroy", "leaf disable",
                      "leaf destroy", "shy destroy", "deep destroy"}));
}

TEST_F(ActivityTest, ANodeDestroyedFromAwakeGoesOnceTheComponentIsAttached) {
  Node* doomed = scene.CreateNode("doomed");
  // The node is already destroyed when AddComponent returns, so neither its result nor doomed may
  // be used afterwards. The enable still follows the awake, because destruction waits until
  // attaching is complete.
  doomed->AddComponent<Probe>(&log, "self", [&] { scene.Destroy(doomed); });
  EXPECT_EQ(log, (Log{"self awake", "self enable", "self disable", "self destroy"}));
  EXPECT_EQ(scene.Root().Find("doomed"), nullptr);
}

}  // namespace
