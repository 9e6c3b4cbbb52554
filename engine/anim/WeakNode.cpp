#include "engine/anim/WeakNode.h"

namespace engine {

WeakNode::WeakNode(Node* node) : node_(node) {
  if (!node) return;
  auto* token = node->GetComponent<NodeLifeToken>();
  if (!token) token = node->AddComponent<NodeLifeToken>();
  token_ = token->Watch();
}

}  // namespace engine
