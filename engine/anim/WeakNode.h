#pragma once
// A node pointer that knows when its node is gone. Tweens, pointer presses
// and pooled lists hold nodes across frames, and a node may be destroyed in
// between (a window closed, a product sold): reading through a WeakNode then
// gives nullptr instead of a dangling pointer.
//
// A node that is reused rather than destroyed (an object pool's instance)
// ends its holders the same way: Retire bumps the node's generation, and a
// WeakNode made before reads nullptr from then on, even once the node is
// handed out again; a WeakNode made after reads the node.
//
// The first WeakNode to a node attaches a small token component to it; the
// token dies with the node's components, which expires every WeakNode to it.
#include <cstdint>
#include <memory>

#include "engine/scene/Node.h"

namespace engine {

class WeakNode {
 public:
  WeakNode() = default;
  explicit WeakNode(Node* node);

  // The node, or nullptr once it was destroyed or retired (or for an empty
  // WeakNode).
  Node* Get() const { return token_.expired() || *generation_ != held_ ? nullptr : node_; }
  bool Expired() const { return Get() == nullptr; }
  explicit operator bool() const { return Get() != nullptr; }
  // Same node, alive or not: lets a holder find its entries for a node.
  bool Refers(const Node* node) const { return node && node_ == node; }

  // Ends every WeakNode made to `node` so far; the node itself lives on.
  static void Retire(Node& node);

 private:
  Node* node_ = nullptr;
  std::weak_ptr<const std::uint32_t> token_;
  // Read only while the token lives, which keeps it.
  const std::uint32_t* generation_ = nullptr;
  std::uint32_t held_ = 0;
};

// The token itself: its lifetime and the node's generation.
class NodeLifeToken final : public Component {
 public:
  std::weak_ptr<const std::uint32_t> Watch() const { return generation_; }
  void Bump() { ++*generation_; }

 private:
  std::shared_ptr<std::uint32_t> generation_ = std::make_shared<std::uint32_t>(0);
};

}  // namespace engine
