#pragma once
// A node pointer that knows when its node is gone. Tweens, pointer presses
// and pooled lists hold nodes across frames, and a node may be destroyed in
// between (a window closed, a product sold): reading through a WeakNode then
// gives nullptr instead of a dangling pointer.
//
// The first WeakNode to a node attaches a small token component to it; the
// token dies with the node's components, which expires every WeakNode to it.
#include <memory>

#include "engine/scene/Node.h"

namespace engine {

class WeakNode {
 public:
  WeakNode() = default;
  explicit WeakNode(Node* node);

  // The node, or nullptr once it was destroyed (or for an empty WeakNode).
  Node* Get() const { return token_.expired() ? nullptr : node_; }
  bool Expired() const { return token_.expired(); }
  explicit operator bool() const { return Get() != nullptr; }
  // Same node, alive or not: lets a holder find its entries for a node.
  bool Refers(const Node* node) const { return node && node_ == node; }

 private:
  Node* node_ = nullptr;
  std::weak_ptr<const void> token_;
};

// The token itself; carries nothing but its lifetime.
class NodeLifeToken final : public Component {
 public:
  std::weak_ptr<const void> Watch() const { return alive_; }

 private:
  std::shared_ptr<const char> alive_ = std::make_shared<const char>('\0');
};

}  // namespace engine
