#pragma once
// The scene graph: named nodes in a tree, each with typed components. A node
// owns its children and its components. Per-frame calls reach the components
// of every node shown in the hierarchy, in tree order.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class Node;
class Scene;

// Euler angles in degrees, applied Z, then X, then Y, to and from a rotation.
// Angles read back lie in [0, 360).
glm::quat QuatFromEuler(const glm::vec3& degrees);
glm::vec3 EulerFromQuat(const glm::quat& rotation);

class Component {
 public:
  virtual ~Component() = default;
  Node* GetNode() const { return node_; }

  // Lifecycle, in this order:
  // - Awake when attached;
  // - OnEnable right after Awake when the node is active in the hierarchy,
  //   and again whenever it becomes so (SetActive on it or on an ancestor, a
  //   move out from under a hidden parent);
  // - Start before the first Update, Update once per frame while shown;
  // - OnDisable whenever the node stops being active in the hierarchy (the
  //   same causes the other way), and just before OnDestroy when an enabled
  //   component goes, alone or with its node;
  // - OnDestroy last.
  // OnEnable and OnDisable alternate, starting with OnEnable. A switch visits
  // only the nodes whose hierarchy activity changes: a subtree hidden on its
  // own stays out of it. Within the switch, nodes go top-down and a node's
  // components in the order they were added. A node destroyed takes its
  // components top-down too: each node's OnDisable calls, then its
  // OnDestroy calls, then its children's.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDestroy() {}
  // True from OnEnable to OnDisable: while the node is active in the
  // hierarchy (not to be confused with a component's own switch, such as
  // Camera::Enabled).
  bool NodeShown() const { return enabled_; }
  virtual void OnApplicationFocus(bool /*focus*/) {}
  virtual void OnApplicationPause(bool /*pause*/) {}
  virtual void OnApplicationQuit() {}

 protected:
  // A component whose type has a Start or an Update is stepped every frame
  // while shown. One with nothing to do for a while (an effect that is not
  // playing) switches that off, so the walk passes its subtree by, and on
  // again when it has work. A component not stepping gets its Start at its
  // first stepped frame.
  void SetStepping(bool on);
  bool Stepping() const { return steps_; }

 private:
  friend class Node;
  friend class Scene;
  Node* node_ = nullptr;
  bool started_ = false;
  bool destroyed_ = false;
  bool enabled_ = false;  // OnEnable delivered, OnDisable not yet
  // Whether the frame's walk has anything to call: its type has a Start or an
  // Update of its own. Most interface parts have neither, and a window's tree
  // holds hundreds of them.
  bool steps_ = true;
};

class Node {
 public:
  explicit Node(std::string name) : name_(std::move(name)) {}
  ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  Node* Parent() const { return parent_; }
  // The scene whose tree holds this node; nullptr for a tree of its own
  // (a detached node, a template instance not placed yet).
  Scene* GetScene() const;
  const std::vector<std::unique_ptr<Node>>& Children() const { return children_; }
  Node* AddChild(std::string name);
  // Moves `child` (with its subtree) under this node, at the end.
  void Adopt(std::unique_ptr<Node> child);
  // Takes `child` out of this node; it becomes a root whose world transform is
  // its local one.
  std::unique_ptr<Node> Detach(Node* child);
  // "a/b/c": each part names a direct child of the one before.
  Node* Find(std::string_view path) const;

  // Transform. Local values are relative to the parent; world values are
  // derived and cached, recomputed only when an ancestor or the node moved.
  // Euler angles are in degrees, applied Z, then X, then Y (as in the engines
  // our content is authored for).
  const glm::vec3& LocalPosition() const { return localPosition_; }
  void SetLocalPosition(const glm::vec3& p);
  const glm::quat& LocalRotation() const { return localRotation_; }
  void SetLocalRotation(const glm::quat& q);
  glm::vec3 LocalEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);
  const glm::vec3& LocalScale() const { return localScale_; }
  void SetLocalScale(const glm::vec3& s);

  glm::vec3 Position() const;
  void SetPosition(const glm::vec3& p);
  glm::quat Rotation() const;
  void SetRotation(const glm::quat& q);
  glm::vec3 EulerAngles() const;
  void SetEulerAngles(const glm::vec3& degrees);
  glm::vec3 LossyScale() const;
  const glm::mat4& LocalToWorld() const;
  glm::mat4 WorldToLocal() const;
  glm::vec3 TransformPoint(const glm::vec3& p) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
  glm::vec3 TransformDirection(const glm::vec3& d) const;
  // Bumps whenever this node's world transform may have changed, so users
  // (physics, renderer) push transforms only when they moved.
  std::uint64_t TransformVersion() const;
  // How many times this node's world matrix was rebuilt: lets tests and
  // benchmarks check that reads hit the cache.
  std::uint64_t WorldRebuildCount() const { return rebuilds_; }

  // Re-parents, keeping the world transform when `worldPositionStays`, and
  // puts the node last among its new siblings (nothing happens when `parent`
  // already is the parent, or lies inside this node's subtree). nullptr means
  // the top of the tree (the scene's root). A node without a parent is owned
  // by whoever detached it, so it cannot be re-parented this way: use Adopt.
  void SetParent(Node* parent, bool worldPositionStays = true);
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

  bool ActiveSelf() const { return active_; }
  bool ActiveInHierarchy() const;
  // Shows or hides the node and its subtree; components below whose
  // hierarchy activity changes get OnEnable or OnDisable.
  void SetActive(bool active);

  // Marks the node to stay when the scene is changed.
  void SetPersistent(bool persistent) { persistent_ = persistent; }
  bool Persistent() const { return persistent_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    using Step = void (Component::*)();
    c->steps_ = !std::is_same_v<decltype(&T::Update), Step> || !std::is_same_v<decltype(&T::Start), Step>;
    Attach(std::move(c));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
    }
    return nullptr;
  }
  template <class T>
  T* FindComponentInTree() const {
    if (auto* t = GetComponent<T>()) return t;
    for (const auto& child : children_) {
      if (auto* t = child->FindComponentInTree<T>()) return t;
    }
    return nullptr;
  }
  // Removes the component at the end of the frame's calls (never mid-call).
  void DestroyComponent(Component* c);
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

 private:
  friend class Scene;
  friend class Component;
  void Attach(std::unique_ptr<Component> c);
  // Adopt and Detach without the activity switch: SetParent moves a node
  // in two halves and switches once for the whole move.
  void AdoptQuietly(std::unique_ptr<Node> child);
  std::unique_ptr<Node> DetachQuietly(Node* child);
  // This node's hierarchy activity has just changed: brings its components
  // and those of its shown subtree in line with it.
  void SwitchActivity();
  void SwitchComponents();

  void MarkDirty();

  std::string name_;
  Node* parent_ = nullptr;
  Scene* scene_ = nullptr;  // set on a scene's root only
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  mutable glm::mat4 world_{1.0f};
  mutable bool worldDirty_ = true;
  mutable std::uint64_t version_ = 1;
  mutable std::uint64_t rebuilds_ = 0;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool active_ = true;
  bool persistent_ = false;
  // Components the frame's walk calls (counted when attached, recounted when
  // the destroyed are swept; a destroyed one counts until then, so the walk
  // comes by to sweep it).
  int steppers_ = 0;
  // The same, summed over the subtree, so the walk passes over a whole
  // window whose parts have nothing to step.
  int subtreeSteppers_ = 0;
  void AddSubtreeSteppers(int delta) {
    for (Node* n = this; n && delta; n = n->parent_) n->subtreeSteppers_ += delta;
  }
};

// The roots of the scene and the per-frame walk over their components.
class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Node& Root() { return *root_; }
  Node* CreateNode(std::string name) { return root_->AddChild(std::move(name)); }
  // Destroys the node at the end of the current walk (or now, outside one).
  void Destroy(Node* node);

  template <class T>
  T* FindComponent() const { return root_->FindComponentInTree<T>(); }

  // Start for components not started yet, then Update, over shown nodes.
  void Update();
  void BroadcastFocus(bool focus);
  void BroadcastPause(bool pause);
  void BroadcastQuit();

 private:
  void UpdateNode(Node& node);
  void UpdateComponents(Node& node);
  void Sweep();
  friend class Node;
  friend class SweepLater;
  std::unique_ptr<Node> root_;
  std::vector<Node*> doomed_;
  bool walking_ = false;
};

}  // namespace engine
