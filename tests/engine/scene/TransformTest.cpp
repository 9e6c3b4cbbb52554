#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/Node.h"

namespace {

using engine::Node;

constexpr float kEps = 1e-4f;

::testing::AssertionResult Near(const glm::vec3& a, const glm::vec3& b, float eps = kEps) {
  if (glm::all(glm::lessThanEqual(glm::abs(a - b), glm::vec3(eps)))) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y
                                       << ", " << b.z << ")";
}

// Same rotation: q and -q turn alike.
::testing::AssertionResult SameRotation(const glm::quat& a, const glm::quat& b) {
  const float d = std::abs(glm::dot(glm::normalize(a), glm::normalize(b)));
  if (d > 1.0f - 1e-5f) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "|dot| = " << d;
}

float Wrap(float deg) {
  float w = std::fmod(deg, 360.0f);
  return w < 0.0f ? w + 360.0f : w;
}

TEST(Euler, AnglesApplyZThenXThenY) {
  struct Case {
    glm::vec3 euler;
    glm::vec3 in;
    glm::vec3 out;
  };
  const glm::vec3 right(1, 0, 0), up(0, 1, 0), forward(0, 0, 1);
  const Case cases[] = {
      {{0, 90, 0}, forward, right},  // a turn to the right
      {{90, 0, 0}, forward, -up},    // looking down
      {{0, 0, 90}, right, up},
      // Orders that differ: X then Y keeps looking down, Y first would not.
      {{90, 90, 0}, right, -forward},
      {{90, 90, 0}, forward, -up},
      // Z before X: right is first rolled up, then pitched forward.
      {{90, 0, 90}, right, forward},
      {{0, 90, 90}, right, up},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "euler " << c.euler.x << " " << c.euler.y << " " << c.euler.z);
    Node n("n");
    n.SetLocalEulerAngles(c.euler);
    EXPECT_TRUE(Near(n.LocalRotation() * c.in, c.out));
    EXPECT_TRUE(Near(n.TransformDirection(c.in), c.out));
  }
}

TEST(Euler, RoundTripsGiveTheSameAnglesInZeroTo360) {
  struct Case {
    glm::vec3 euler;
    bool gimbal;  // pitch of +-90: only the rotation is the same, yaw takes the roll
  };
  const Case cases[] = {
      {{0, 0, 0}, false},        {{10, 20, 30}, false},       {{45, -30, 270}, false},
      {{-10, 400, -725}, false}, {{300, 359, 1}, false},      {{89.5f, 30, 20}, false},
      {{-89.5f, 120, 200}, false}, {{89.9f, 10, 50}, false}, {{90, 30, 0}, true},
      {{270, 30, 40}, true},     {{-90, 0, 75}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "euler " << c.euler.x << " " << c.euler.y << " " << c.euler.z);
    Node n("n");
    n.SetLocalEulerAngles(c.euler);
    const glm::vec3 back = n.LocalEulerAngles();
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f);
      EXPECT_LT(back[i], 360.0f);
    }
    EXPECT_TRUE(SameRotation(engine::QuatFromEuler(back), n.LocalRotation()));
    if (!c.gimbal) {
      EXPECT_TRUE(Near(back, glm::vec3(Wrap(c.euler.x), Wrap(c.euler.y), Wrap(c.euler.z)), 2e-3f));
    }
  }
}

// root: at (1, 2, 3), turned 90 about Y, scale 2; child at (1, 0, 0) scaled
// (1, 3, 1); leaf at (0, 1, 0).
struct Chain {
  Node root{"root"};
  Node* child;
  Node* leaf;
  Chain() {
    root.SetLocalPosition({1, 2, 3});
    root.SetLocalEulerAngles({0, 90, 0});
    root.SetLocalScale(glm::vec3(2));
    child = root.AddChild("child");
    child->SetLocalPosition({1, 0, 0});
    child->SetLocalScale({1, 3, 1});
    leaf = child->AddChild("leaf");
    leaf->SetLocalPosition({0, 1, 0});
  }
};

TEST(Transform, NestedParentsComposeRotationScaleAndPosition) {
  Chain c;
  // child: (1,0,0) scaled by 2 is (2,0,0), turned about Y is (0,0,-2).
  EXPECT_TRUE(Near(c.child->Position(), {1, 2, 1}));
  // leaf: (0,1,0) -> child's scale (0,3,0) -> +(1,0,0) -> root's scale
  // (2,6,0) -> turned (0,6,-2) -> +(1,2,3).
  EXPECT_TRUE(Near(c.leaf->Position(), {1, 8, 1}));
  EXPECT_TRUE(Near(c.leaf->EulerAngles(), {0, 90, 0}));
  EXPECT_TRUE(Near(c.leaf->LossyScale(), {2, 6, 2}));

  const glm::vec3 p(0.5f, -2.0f, 4.0f);
  EXPECT_TRUE(Near(c.leaf->InverseTransformPoint(c.leaf->TransformPoint(p)), p));
  EXPECT_TRUE(Near(c.leaf->TransformPoint({0, 0, 0}), c.leaf->Position()));

  c.leaf->SetPosition({5, 5, 5});
  EXPECT_TRUE(Near(c.leaf->Position(), {5, 5, 5}));
  c.leaf->SetEulerAngles({0, 0, 30});
  EXPECT_TRUE(Near(c.leaf->EulerAngles(), {0, 0, 30}));
  EXPECT_TRUE(Near(c.leaf->LocalEulerAngles(), {0, 270, 30}));
  EXPECT_TRUE(Near(c.leaf->Position(), {5, 5, 5})) << "turning does not move";
}

TEST(Transform, LossyScaleOfATurnedChildFollowsItsOwnAxes) {
  Node root("root");
  root.SetLocalScale({2, 1, 1});
  Node* child = root.AddChild("child");
  child->SetLocalEulerAngles({0, 0, 90});
  // The child's x axis lies along the parent's y axis, which is not stretched.
  EXPECT_TRUE(Near(child->LossyScale(), {1, 2, 1}));
  child->SetLocalScale({3, 1, 1});
  EXPECT_TRUE(Near(child->LossyScale(), {3, 2, 1}));
}

TEST(Transform, SetParentKeepsTheWorldTransformOrTheLocalOne) {
  for (bool stays : {true, false}) {
    SCOPED_TRACE(stays ? "world stays" : "local stays");
    Node root("root");
    Node* a = root.AddChild("a");
    a->SetLocalPosition({3, 0, 0});
    a->SetLocalEulerAngles({0, 45, 0});
    a->SetLocalScale(glm::vec3(2));
    Node* b = root.AddChild("b");
    b->SetLocalPosition({0, -4, 1});
    b->SetLocalEulerAngles({30, 0, 10});
    b->SetLocalScale(glm::vec3(0.5f));
    Node* n = a->AddChild("n");
    n->SetLocalPosition({1, 2, 3});
    n->SetLocalEulerAngles({10, 20, 30});
    n->SetLocalScale({1, 2, 3});

    const glm::vec3 worldPos = n->Position();
    const glm::quat worldRot = n->Rotation();
    const glm::vec3 worldScale = n->LossyScale();
    const glm::vec3 localPos = n->LocalPosition();
    n->SetParent(b, stays);
    ASSERT_EQ(n->Parent(), b);
    if (stays) {
      EXPECT_TRUE(Near(n->Position(), worldPos));
      EXPECT_TRUE(SameRotation(n->Rotation(), worldRot));
      EXPECT_TRUE(Near(n->LossyScale(), worldScale));
    } else {
      EXPECT_TRUE(Near(n->LocalPosition(), localPos));
      EXPECT_TRUE(Near(n->Position(), b->TransformPoint(localPos)));
    }
  }
}

TEST(Transform, SetParentRefusesCyclesAndNullMeansTheTop) {
  Node root("root");
  Node* a = root.AddChild("a");
  a->SetLocalPosition({0, 5, 0});
  Node* b = a->AddChild("b");
  b->SetLocalPosition({1, 0, 0});
  a->SetParent(b);
  EXPECT_EQ(a->Parent(), &root) << "a node cannot go under its own subtree";
  a->SetParent(a);
  EXPECT_EQ(a->Parent(), &root);

  b->SetParent(nullptr);
  EXPECT_EQ(b->Parent(), &root);
  EXPECT_TRUE(Near(b->Position(), {1, 5, 0}));
  EXPECT_TRUE(Near(b->LocalPosition(), {1, 5, 0}));
}

TEST(Transform, ADetachedNodeIsPlacedByItsLocalValuesAlone) {
  Node root("root");
  root.SetLocalPosition({10, 0, 0});
  Node* n = root.AddChild("n");
  n->SetLocalPosition({1, 0, 0});
  ASSERT_TRUE(Near(n->Position(), {11, 0, 0}));  // cached now
  std::unique_ptr<Node> alone = root.Detach(n);
  EXPECT_EQ(alone->Parent(), nullptr);
  EXPECT_TRUE(Near(alone->Position(), {1, 0, 0}));
  root.Adopt(std::move(alone));
  EXPECT_TRUE(Near(n->Position(), {11, 0, 0}));
}

std::string Order(const Node& parent) {
  std::string out;
  for (const auto& c : parent.Children()) out += c->Name();
  return out;
}

TEST(Transform, SiblingIndexMovesOneNodeAndKeepsTheOthersInOrder) {
  struct Case {
    const char* who;
    int index;  // -1: SetAsLastSibling, -2: SetAsFirstSibling
    const char* order;
  };
  const Case cases[] = {
      {"B", 3, "ACDB"}, {"B", 0, "BACD"}, {"D", 1, "ADBC"}, {"A", 2, "BCAD"},
      {"C", 99, "ABDC"}, {"C", -5, "CABD"}, {"A", -1, "BCDA"}, {"D", -2, "DABC"}, {"B", 1, "ABCD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.who << " to " << c.index);
    Node root("root");
    for (const char* name : {"A", "B", "C", "D"}) root.AddChild(name);
    Node* n = root.Find(c.who);
    if (c.index == -1)
      n->SetAsLastSibling();
    else if (c.index == -2)
      n->SetAsFirstSibling();
    else
      n->SetSiblingIndex(c.index);
    EXPECT_EQ(Order(root), c.order);
    EXPECT_EQ(root.Children()[static_cast<std::size_t>(n->SiblingIndex())].get(), n);
  }
  Node root("root");
  Node* other = root.AddChild("X");
  for (const char* name : {"A", "B"}) root.AddChild(name);
  other->AddChild("Y")->SetParent(&root);
  EXPECT_EQ(Order(root), "XABY") << "a re-parented node comes last";
}

// A parent with three leaves, every world matrix read once (cached).
struct Family {
  Node root{"root"};
  Node* parent;
  Node* leaves[3];
  Family() {
    parent = root.AddChild("parent");
    for (int i = 0; i < 3; ++i) {
      leaves[i] = parent->AddChild("leaf" + std::to_string(i));
      leaves[i]->SetLocalPosition({static_cast<float>(i), 0, 0});
      (void)leaves[i]->Position();
    }
  }
  std::uint64_t Rebuilds() const {
    std::uint64_t n = root.WorldRebuildCount() + parent->WorldRebuildCount();
    for (const Node* l : leaves) n += l->WorldRebuildCount();
    return n;
  }
};

TEST(TransformCache, MovingAParentMovesItsChildrenOnTheNextRead) {
  Family f;
  const std::uint64_t version = f.leaves[1]->TransformVersion();
  f.parent->SetLocalPosition({0, 7, 0});
  EXPECT_NE(f.leaves[1]->TransformVersion(), version);
  EXPECT_TRUE(Near(f.leaves[1]->Position(), {1, 7, 0}));
  f.parent->SetLocalEulerAngles({0, 0, 90});
  f.parent->SetLocalScale(glm::vec3(3));
  EXPECT_TRUE(Near(f.leaves[2]->Position(), {0, 13, 0}));
}

TEST(TransformCache, MovingALeafRebuildsThatLeafAloneAndOnlyOnce) {
  Family f;
  const std::uint64_t before = f.Rebuilds();
  const std::uint64_t siblingVersion = f.leaves[0]->TransformVersion();
  f.leaves[1]->SetLocalPosition({5, 5, 5});
  f.leaves[1]->SetLocalPosition({6, 6, 6});
  for (const Node* l : f.leaves) (void)l->Position();
  (void)f.leaves[1]->LocalToWorld();
  EXPECT_EQ(f.Rebuilds(), before + 1);
  EXPECT_EQ(f.leaves[0]->TransformVersion(), siblingVersion);

  // Moving the parent rebuilds it and its three leaves, once each, however
  // often it moves before the reads.
  f.parent->SetLocalPosition({1, 0, 0});
  f.parent->SetLocalPosition({2, 0, 0});
  for (const Node* l : f.leaves) (void)l->Position();
  EXPECT_EQ(f.Rebuilds(), before + 1 + 4);
}

// Random moves and reads on a small tree, each read checked against a world
// matrix made from scratch: the cache may never serve a stale value.
glm::mat4 FromScratch(const Node& n) {
  const glm::mat4 local = glm::translate(glm::mat4(1.0f), n.LocalPosition()) * glm::mat4_cast(n.LocalRotation()) *
                          glm::scale(glm::mat4(1.0f), n.LocalScale());
  return n.Parent() ? FromScratch(*n.Parent()) * local : local;
}

TEST(TransformCache, NoReadIsStaleAfterAnyMixOfMovesReadsAndReparents) {
  Node root("root");
  std::vector<Node*> nodes{&root};
  std::mt19937 gen(7);
  auto pick = [&] { return nodes[std::uniform_int_distribution<std::size_t>(0, nodes.size() - 1)(gen)]; };
  std::uniform_real_distribution<float> value(-2.0f, 2.0f);
  for (int i = 0; i < 12; ++i) nodes.push_back(pick()->AddChild("n" + std::to_string(i)));
  for (int step = 0; step < 2000; ++step) {
    Node* n = pick();
    switch (std::uniform_int_distribution<int>(0, 4)(gen)) {
      case 0: n->SetLocalPosition({value(gen), value(gen), value(gen)}); break;
      case 1: n->SetLocalEulerAngles({value(gen) * 90, value(gen) * 90, value(gen) * 90}); break;
      case 2: n->SetLocalScale(glm::vec3(1.5f + value(gen) * 0.5f)); break;
      case 3: n->SetParent(pick(), value(gen) > 0.0f); break;
      default: {
        const glm::mat4 expected = FromScratch(*n);
        const glm::mat4& got = n->LocalToWorld();
        for (int col = 0; col < 4; ++col) {
          ASSERT_TRUE(Near(glm::vec3(got[col]), glm::vec3(expected[col]), 1e-2f * (1.0f + glm::length(expected[col]))))
              << "step " << step << " node " << n->Name() << " column " << col;
        }
      }
    }
  }
}

}  // namespace
