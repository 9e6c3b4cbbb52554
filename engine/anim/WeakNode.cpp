#include "engine/anim/WeakNode.h"

namespace engine {

WeakNode::WeakNode(Node* node) : node_(node) {
  if (!node) return;
  auto* token = node->GetComponent<NodeLifeToken>();
  if (!token) token = node->AddComponent<NodeLifeToken>();
  const std::shared_ptr<const std::uint32_t> generation = token->Watch().lock();
  token_ = generation;
  generation_ = generation.get();
  held_ = *generation;
}

void WeakNode::Retire(Node& node) {
  // No token: nobody holds the node through a WeakNode, nothing to end.
  if (auto* token = node.GetComponent<NodeLifeToken>()) token->Bump();
}

}  // namespace engine
