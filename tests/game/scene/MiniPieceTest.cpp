#include "game/scene/MiniPiece.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "game/core/ObjectPool.h"
#include "game/core/PhysicsLayers.h"
#include "game/core/Send.h"
#include "tests/game/scene/BodyTestSupport.h"

namespace game::scene_test {
namespace {

// A frame length that adds up exactly, so a leg's frames can be counted.
constexpr double kExactFrame = 1.0 / 64.0;

class MiniPieceTest : public BodyTest {
 protected:
  void SetUp() override {
    BodyTest::SetUp();
    // The floor's collection point at the origin, its way out beside it;
    // the factory's line starts `kDrop` below the floor's `Final`.
    floorAnchors[FloorPosCdt::EndHigh] = Anchor({0.0f, 0.0f, 0.0f});
    floorAnchors[FloorPosCdt::FinalPre] = Anchor({1.0f, 0.0f, 0.0f});
    floorAnchors[FloorPosCdt::Final] = Anchor({2.0f, 0.0f, 0.0f});
    for (FactoryPosCdt at : {FactoryPosCdt::Start, FactoryPosCdt::Mid, FactoryPosCdt::Pyhsics, FactoryPosCdt::Rec})
      factoryAnchors[at] = Anchor({3.0f, 0.0f, 0.0f});
  }
  // The factory's line this far below the floor's way out.
  void LineBelow(float drop) {
    for (auto& [at, node] : factoryAnchors) node->SetPosition({3.0f, -drop, 0.0f});
  }
  // A piece as a breaking cube makes it, at `at`.
  MiniMonoCtrl& Piece(const glm::vec3& at) {
    ObjectPool& pool = ObjectPool::Instance();
    engine::Node* node = pool.Get("Mini", "mini_1", pool.PoolTrans(), false);
    EXPECT_NE(node, nullptr);
    node->SetPosition(at);
    MiniMonoCtrl& piece = MiniMonoCtrl::On(*node);
    piece.OnStart(&floorAnchors, &factoryAnchors);
    piece.UsePyhsics(true);
    piece.miniCdt = MiniCdt::Absorb;
    return piece;
  }
  static std::size_t Listed() { return MiniProMgr::Instance().miniMonoCtrls.size(); }
  static bool IsListed(const MiniMonoCtrl& piece) {
    const auto& list = MiniProMgr::Instance().miniMonoCtrls;
    return std::find(list.begin(), list.end(), &piece) != list.end();
  }
  // Frames of kExactFrame until the piece leaves the list (at most `limit`).
  int FramesToArrive(const MiniMonoCtrl& piece, int limit = 2000) {
    for (int n = 1; n <= limit; ++n) {
      g->Frame(kExactFrame);
      if (!IsListed(piece)) return n;
    }
    return -1;
  }
};

TEST_F(MiniPieceTest, DescentLastsThreeQuartersOfASecondPerFloor) {
  struct Case {
    float drop;
    float toStartTime;
  };
  for (const Case c : {Case{8.5f, 1.5f}, Case{4.25f, 0.75f}, Case{0.0f, 0.0f}, Case{-4.25f, -0.75f}}) {
    LineBelow(c.drop);
    EXPECT_FLOAT_EQ(Piece({0.0f, 5.0f, 0.0f}).toStartTime, c.toStartTime) << c.drop;
  }
}

TEST_F(MiniPieceTest, OnlyOnePieceAtTheGateInAFrameIsAdmitted) {
  MiniMonoCtrl& first = Piece({0.0f, -1.0f, 0.0f});
  MiniMonoCtrl& second = Piece({0.5f, -1.0f, 0.0f});
  ASSERT_EQ(Listed(), 2u);
  const std::uint64_t before = Send::SentCount(SendType::FactoryAddMoney);
  g->Frame(kFrame);
  EXPECT_EQ(first.miniCdt, MiniCdt::FinalPre);
  EXPECT_FALSE(first.usePhyscis);
  EXPECT_TRUE(first.Rigidbody().IsNull());
  EXPECT_EQ(second.miniCdt, MiniCdt::None);
  EXPECT_FALSE(second.GetNode()->ActiveSelf());  // dropped: back in the pool
  EXPECT_EQ(Listed(), 1u);
  EXPECT_EQ(Send::SentCount(SendType::FactoryAddMoney), before);
}

// 0.5 + 0.5 + the descent + 0.25 + 0.25 + 0.5 seconds after the gate.
TEST_F(MiniPieceTest, AnAdmittedPieceArrivesAfterTwoSecondsAndThreeQuartersPerFloor) {
  for (const float floors : {1.0f, 2.0f, 3.0f}) {
    LineBelow(4.25f * floors);
    MiniMonoCtrl& piece = Piece({0.0f, -0.5f, 0.0f});
    const int frames = FramesToArrive(piece);
    // The first frame is the one at the gate.
    EXPECT_DOUBLE_EQ((frames - 1) * kExactFrame, 2.0 + 0.75 * floors) << floors << " floors";
    EXPECT_EQ(piece.miniCdt, MiniCdt::None);
    EXPECT_FALSE(piece.GetNode()->ActiveSelf());
    g->Frame(0.1);  // the gate opens again
  }
}

TEST_F(MiniPieceTest, EveryFifthArrivalAddsABill) {
  LineBelow(4.25f);
  const std::uint64_t before = Send::SentCount(SendType::FactoryAddMoney);
  std::vector<std::uint64_t> bills;
  for (int i = 0; i < 6; ++i) {
    MiniMonoCtrl& piece = Piece({0.0f, -0.5f, 0.0f});
    ASSERT_GT(FramesToArrive(piece), 0) << i;
    bills.push_back(Send::SentCount(SendType::FactoryAddMoney) - before);
    g->Frame(0.1);
  }
  EXPECT_EQ(bills, (std::vector<std::uint64_t>{0, 0, 0, 0, 1, 1}));
  EXPECT_EQ(MiniProMgr::Instance().recmini, 1);
}

// A floor whose way out lies no higher than the factory's line: the descent
// leg has no length and must not divide by it.
TEST_F(MiniPieceTest, NoDescentPutsNoNaNIntoTheScene) {
  for (const float drop : {0.0f, -2.0f}) {
    LineBelow(drop);
    MiniMonoCtrl& piece = Piece({0.0f, -0.5f, 0.0f});
    for (int n = 0; n < 400 && IsListed(piece); ++n) {
      g->Frame(kExactFrame);
      const glm::vec3 p = piece.GetNode()->Position();
      ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << drop << " frame " << n;
    }
    EXPECT_FALSE(IsListed(piece)) << drop;
    g->Frame(0.1);
  }
}

// A piece resting on a ledge above its collection point never reaches the
// gate: it is let go after ten seconds instead of waiting, physical, for the
// next factory change.
TEST_F(MiniPieceTest, APieceStuckAboveItsCollectionPointIsLetGo) {
  engine::Node* ledge = Anchor({0.0f, 1.0f, 0.0f});
  engine::ColliderDef def;
  def.node = ledge;
  def.shape = engine::ShapeType::Box;
  def.halfExtents = {2.0f, 0.1f, 2.0f};
  ASSERT_FALSE(g->Physics().CreateCollider(def).IsNull());
  MiniMonoCtrl& piece = Piece({0.0f, 1.3f, 0.0f});
  const std::uint64_t before = Send::SentCount(SendType::FactoryAddMoney);
  Frames(590);  // 9.83 s
  EXPECT_TRUE(IsListed(piece));
  EXPECT_EQ(piece.miniCdt, MiniCdt::Absorb);
  EXPECT_GT(piece.GetNode()->Position().y, 1.0f);  // on the ledge
  Frames(15);
  EXPECT_FALSE(IsListed(piece));
  EXPECT_FALSE(piece.GetNode()->ActiveSelf());
  EXPECT_EQ(MiniProMgr::Instance().recmini, 0);
  EXPECT_EQ(Send::SentCount(SendType::FactoryAddMoney), before);
}

// The pull towards the collection point is renewed each frame, not left on:
// a piece held at one distance gains the same speed every step.
TEST_F(MiniPieceTest, PullLastsOneStepAtATime) {
  g->Physics().SetGravity(glm::vec3(0.0f));
  MiniMonoCtrl& piece = Piece({0.0f, 10.0f, 0.0f});
  const double step = g->Physics().FixedStep();
  g->Frame(step);  // the first pull, for the next step
  std::vector<float> kicks;
  for (int i = 0; i < 3; ++i) {
    g->Physics().SetLinearVelocity(piece.Rigidbody(), glm::vec3(0.0f));
    g->Physics().Teleport(piece.Rigidbody(), {0.0f, 10.0f, 0.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    g->Frame(step);
    kicks.push_back(g->Physics().LinearVelocity(piece.Rigidbody()).y);
  }
  // 10 units away, mass 1: 10 x one step's length each time.
  ASSERT_NEAR(kicks[0], -10.0f * static_cast<float>(step), 1e-4f);
  EXPECT_NEAR(kicks[1], kicks[0], 1e-3f);  // a force left on would double it
  EXPECT_NEAR(kicks[2], kicks[0], 1e-3f);
}

TEST_F(MiniPieceTest, PhysicsOnGivesABodyAndTheColliderOffTakesIt) {
  MiniMonoCtrl& piece = Piece({0.0f, 5.0f, 0.0f});
  engine::PhysicsWorld& world = g->Physics();
  ASSERT_FALSE(piece.Rigidbody().IsNull());
  const std::vector<engine::ColliderId> colliders = world.Colliders(piece.Rigidbody());
  ASSERT_EQ(colliders.size(), 1u);
  EXPECT_TRUE(world.IsEnabled(colliders[0]));
  EXPECT_EQ(world.Layer(colliders[0]), world.FindLayer(PhysicsLayers::Mini));
  const int bodies = world.BodyCount();
  piece.UsePyhsics(false);
  EXPECT_TRUE(piece.Rigidbody().IsNull());
  EXPECT_EQ(world.BodyCount(), bodies - 1);
  EXPECT_TRUE(world.IsValid(colliders[0]));  // kept for the next life
  EXPECT_FALSE(world.IsEnabled(colliders[0]));
  piece.UsePyhsics(true);
  EXPECT_EQ(world.Colliders(piece.Rigidbody()), colliders);
}

}  // namespace
}  // namespace game::scene_test
