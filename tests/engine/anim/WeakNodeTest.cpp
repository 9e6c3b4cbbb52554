// WeakNode: a holder reads nothing once its node is destroyed or retired
// (reused for something else), and a holder made after reads the node.
#include <gtest/gtest.h>

#include "engine/anim/WeakNode.h"

namespace {

using engine::Node;
using engine::WeakNode;

TEST(WeakNode, RetiringEndsTheHoldersMadeBeforeOnly) {
  engine::Scene scene;
  Node* n = scene.CreateNode("n");
  const WeakNode before(n);
  WeakNode::Retire(*n);
  const WeakNode after(n);
  EXPECT_EQ(before.Get(), nullptr);
  EXPECT_TRUE(before.Expired());
  EXPECT_FALSE(before);
  EXPECT_EQ(after.Get(), n);
  WeakNode::Retire(*n);
  EXPECT_EQ(after.Get(), nullptr) << "each retirement ends a life";
  const WeakNode last(n);
  EXPECT_EQ(last.Get(), n);

  scene.Destroy(n);
  EXPECT_EQ(last.Get(), nullptr) << "a destroyed node reads nothing either";
  EXPECT_EQ(WeakNode().Get(), nullptr);
}

TEST(WeakNode, RetiringANodeNobodyHoldsAddsNothingToIt) {
  engine::Scene scene;
  Node* n = scene.CreateNode("n");
  WeakNode::Retire(*n);
  EXPECT_TRUE(n->Components().empty());
}

}  // namespace
