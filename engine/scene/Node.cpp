#include "engine/scene/Node.h"

#include <algorithm>
#include <utility>

namespace engine {

Node::~Node() {
  // Its own components first, top-down; the children go after this body,
  // with the members. Index-based: a call may add a component.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (!c.destroyed_ && std::exchange(c.enabled_, false)) c.OnDisable();
  }
  for (std::size_t i = 0; i < components_.size(); ++i) {
    if (!components_[i]->destroyed_) components_[i]->OnDestroy();
  }
}

Node* Node::AddChild(std::string name) {
  auto child = std::make_unique<Node>(std::move(name));
  Node* raw = child.get();
  Adopt(std::move(child));
  return raw;
}

void Node::Adopt(std::unique_ptr<Node> child) {
  Node* raw = child.get();
  AdoptQuietly(std::move(child));
  // A shown root put under a hidden node goes out of sight with it.
  if (raw->active_ && !ActiveInHierarchy()) raw->SwitchActivity();
}

std::unique_ptr<Node> Node::Detach(Node* child) {
  // A root is as shown as its own flag says: out from under a hidden
  // parent, a shown node comes into sight.
  const bool wasShown = child && child->ActiveInHierarchy();
  std::unique_ptr<Node> out = DetachQuietly(child);
  if (out && out->active_ && !wasShown) out->SwitchActivity();
  return out;
}

void Node::AdoptQuietly(std::unique_ptr<Node> child) {
  child->parent_ = this;
  AddSubtreeSteppers(child->subtreeSteppers_);
  children_.push_back(std::move(child));
  children_.back()->MarkDirty();
}

std::unique_ptr<Node> Node::DetachQuietly(Node* child) {
  auto it = std::find_if(children_.begin(), children_.end(),
                         [&](const auto& c) { return c.get() == child; });
  if (it == children_.end()) return nullptr;
  std::unique_ptr<Node> out = std::move(*it);
  children_.erase(it);
  AddSubtreeSteppers(-out->subtreeSteppers_);
  out->parent_ = nullptr;
  out->MarkDirty();  // its cached world matrix still holds the old parent
  return out;
}

Scene* Node::GetScene() const {
  const Node* top = this;
  while (top->parent_) top = top->parent_;
  return top->scene_;
}

Node* Node::Find(std::string_view path) const {
  const Node* at = this;
  while (!path.empty()) {
    std::size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty()) continue;
    const Node* next = nullptr;
    for (const auto& c : at->children_) {
      if (c->name_ == part) {
        next = c.get();
        break;
      }
    }
    if (!next) return nullptr;
    at = next;
  }
  return const_cast<Node*>(at);
}

bool Node::ActiveInHierarchy() const {
  for (const Node* n = this; n; n = n->parent_) {
    if (!n->active_) return false;
  }
  return true;
}

void Node::SetActive(bool active) {
  if (active_ == active) return;
  const bool parentShown = !parent_ || parent_->ActiveInHierarchy();
  active_ = active;
  // Under a hidden parent the flag changes what will be, not what is.
  if (parentShown) SwitchActivity();
}

// Nodes destroyed while one lives go when it ends, as during the frame's
// walk: lifecycle calls may destroy nodes (their own too) while the caller
// still walks them.
class SweepLater {
 public:
  explicit SweepLater(Scene* scene) : scene_(scene && !scene->walking_ ? scene : nullptr) {
    if (scene_) scene_->walking_ = true;
  }
  ~SweepLater() {
    if (!scene_) return;
    scene_->walking_ = false;
    scene_->Sweep();
  }
  SweepLater(const SweepLater&) = delete;
  SweepLater& operator=(const SweepLater&) = delete;

 private:
  Scene* scene_;
};

void Node::SwitchActivity() {
  const SweepLater later(GetScene());
  SwitchComponents();
}

void Node::SwitchComponents() {
  // Index-based: a call may add components or children.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (c.destroyed_) continue;
    // Read for each call: the one before may have switched this node again,
    // and then the inner switch already brought everything in line.
    const bool shown = ActiveInHierarchy();
    if (c.enabled_ == shown) continue;
    c.enabled_ = shown;
    if (shown) {
      c.OnEnable();
    } else {
      c.OnDisable();
    }
  }
  // A child hidden on its own flag is hidden before and after: skipped with
  // its subtree.
  for (std::size_t i = 0; i < children_.size(); ++i) {
    if (children_[i]->active_) children_[i]->SwitchComponents();
  }
}

void Node::Attach(std::unique_ptr<Component> c) {
  c->node_ = this;
  Component* raw = c.get();
  if (raw->steps_) {
    ++steppers_;
    AddSubtreeSteppers(1);
  }
  components_.push_back(std::move(c));
  // An Awake may destroy its own node (a second single instance does).
  const SweepLater later(GetScene());
  raw->Awake();
  if (!raw->destroyed_ && !raw->enabled_ && ActiveInHierarchy()) {
    raw->enabled_ = true;
    raw->OnEnable();
  }
}

void Component::SetStepping(bool on) {
  if (destroyed_ || steps_ == on) return;
  steps_ = on;
  if (!node_) return;  // counted when attached
  const int delta = on ? 1 : -1;
  node_->steppers_ += delta;
  node_->AddSubtreeSteppers(delta);
}

void Node::DestroyComponent(Component* c) {
  if (!c || c->destroyed_) return;
  if (std::exchange(c->enabled_, false)) {
    c->OnDisable();
    if (c->destroyed_) return;  // it destroyed itself from OnDisable
  }
  c->destroyed_ = true;
  if (!c->steps_ && c->node_) {
    c->steps_ = true;
    ++c->node_->steppers_;
    c->node_->AddSubtreeSteppers(1);
  }
  c->OnDestroy();
}

Scene::Scene() : root_(std::make_unique<Node>("")) { root_->scene_ = this; }

Scene::~Scene() = default;

void Scene::Destroy(Node* node) {
  if (!node || node == root_.get()) return;
  doomed_.push_back(node);
  if (!walking_) Sweep();
}

namespace {
template <class F>
void Walk(Node& node, bool shownOnly, const F& f) {
  if (shownOnly && !node.ActiveSelf()) return;
  // Index-based: a call may add components or children.
  for (std::size_t i = 0; i < node.Components().size(); ++i) f(*node.Components()[i]);
  for (std::size_t i = 0; i < node.Children().size(); ++i) Walk(*node.Children()[i], shownOnly, f);
}
}  // namespace

void Scene::UpdateComponents(Node& node) {
  if (node.steppers_ == 0) return;
  auto& cs = node.components_;
  bool anyDestroyed = false;
  for (std::size_t i = 0; i < cs.size(); ++i) {
    Component& c = *cs[i];
    if (!c.destroyed_ && !c.started_) {
      c.started_ = true;
      c.Start();
    }
    if (!c.destroyed_) c.Update();
    anyDestroyed = anyDestroyed || c.destroyed_;
  }
  if (anyDestroyed) {
    cs.erase(std::remove_if(cs.begin(), cs.end(), [](const auto& c) { return c->destroyed_; }),
             cs.end());
    const int steppers = static_cast<int>(std::count_if(cs.begin(), cs.end(), [](const auto& c) { return c->steps_; }));
    node.AddSubtreeSteppers(steppers - node.steppers_);
    node.steppers_ = steppers;
  }
}

void Scene::UpdateNode(Node& node) {
  if (!node.active_ || node.subtreeSteppers_ == 0) return;
  UpdateComponents(node);
  // Most nodes are leaves: their components are reached here without a call
  // of their own. Both sizes are read afresh, as a call may add children.
  for (std::size_t i = 0; i < node.children_.size(); ++i) {
    Node& child = *node.children_[i];
    if (!child.active_ || child.subtreeSteppers_ == 0) continue;
    UpdateComponents(child);
    for (std::size_t j = 0; j < child.children_.size(); ++j) UpdateNode(*child.children_[j]);
  }
}

void Scene::Update() {
  walking_ = true;
  UpdateNode(*root_);
  walking_ = false;
  Sweep();
}

void Scene::BroadcastFocus(bool focus) {
  Walk(*root_, false, [&](Component& c) { if (!c.destroyed_) c.OnApplicationFocus(focus); });
}
void Scene::BroadcastPause(bool pause) {
  Walk(*root_, false, [&](Component& c) { if (!c.destroyed_) c.OnApplicationPause(pause); });
}
void Scene::BroadcastQuit() {
  Walk(*root_, false, [](Component& c) { if (!c.destroyed_) c.OnApplicationQuit(); });
}

void Scene::Sweep() {
  if (doomed_.empty()) return;
  std::vector<Node*> doomed = std::exchange(doomed_, {});
  auto isDoomed = [&](const Node* n) {
    return std::find(doomed.begin(), doomed.end(), n) != doomed.end();
  };
  // Drop nodes that go with a doomed ancestor anyway, while all are alive.
  std::vector<Node*> tops;
  for (Node* n : doomed) {
    bool covered = false;
    for (const Node* a = n->Parent(); a && !covered; a = a->Parent()) covered = isDoomed(a);
    if (!covered && std::find(tops.begin(), tops.end(), n) == tops.end()) tops.push_back(n);
  }
  // Quietly: a node on its way out must not come into sight as it leaves a
  // hidden parent. Its enabled components hear OnDisable as it goes.
  for (Node* n : tops) {
    if (n->Parent()) n->Parent()->DetachQuietly(n);
  }
}

}  // namespace engine
