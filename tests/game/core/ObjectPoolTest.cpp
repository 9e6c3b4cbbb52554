// The object pool: templates loaded once, instances reused and never handed
// out twice, parents and places as Get and Recycle promise.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "engine/scene/Effects.h"
#include "game/boot/Launch.h"
#include "game/core/LocalAssetMgr.h"
#include "game/core/ObjectPool.h"
#include "tests/support/TestGame.h"

namespace game {
namespace {

// Compares each axis within 0.0001, since moving a node between parents recomputes its place in
// floats. A NaN on any axis compares false, so it fails the check.
bool Near(const glm::vec3& a, const glm::vec3& b) { return glm::all(glm::lessThan(glm::abs(a - b), glm::vec3(1e-4f))); }

class ObjectPoolTest : public ::testing::Test {
 protected:
  // Runs after the members below are set up, so the Game exists when Init makes the pool's node in
  // its scene.
  ObjectPoolTest() { pool.Init(); }

  // Counts template files read, which is how the tests tell a template that was kept from one
  // loaded again.
  std::size_t FilesRead() { return LocalAssetMgr::Instance().Templates().FilesRead(); }
  // Gives a parent with a position of its own, so that a child's local and world positions differ
  // and a mix-up of the two shows.
  engine::Node* Holder(const std::string& name, glm::vec3 at) {
    engine::Node* n = g->Scene().CreateNode(name);
    n->SetLocalPosition(at);
    return n;
  }

  // The order matters: the directory serves the Game, and the pool is looked up once that Game is
  // there.
  test::TempDir dir;
  std::unique_ptr<Game> g = test::MakeGame(dir.Path(), {.dataDir = test::Fixture("pool")});
  ObjectPool& pool = ObjectPool::Instance();
};

TEST_F(ObjectPoolTest, InitMakesThePoolObjectAtTheTopOfTheScene) {
  ASSERT_NE(pool.PoolTrans(), nullptr);
  EXPECT_EQ(pool.PoolTrans()->Name(), "Pool");
  EXPECT_EQ(pool.PoolTrans()->Parent(), &g->Scene().Root());
  EXPECT_EQ(pool.GetTrans(), pool.PoolTrans());
  // A repeated Init must find the existing node and not add a second one beside it.
  pool.Init();
  // Beside the Game's own nodes (interface root, main camera), one pool.
  const auto& top = g->Scene().Root().Children();
  EXPECT_EQ(std::count_if(top.begin(), top.end(), [](const auto& n) { return n->Name() == "Pool"; }), 1)
      << "a second Init keeps the one pool";
}

TEST_F(ObjectPoolTest, TwoRequestsLoadTheTemplateOnceAndNameBothInstancesAsClones) {
  engine::Node* parent = Holder("Shelf", {5, 0, 0});
  // The last argument asks for a reset of the local place. With false a fresh instance keeps the
  // template's (0, 1, 0); with true it would go to zero, as a later test shows.
  engine::Node* a = pool.Get("Coin", parent, false);
  engine::Node* b = pool.Get("Coin", parent, false);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  EXPECT_EQ(FilesRead(), 1u);
  EXPECT_TRUE(pool.HasTemplate("Coin"));
  for (engine::Node* n : {a, b}) {
    EXPECT_EQ(n->Name(), "Coin(Clone)");
    EXPECT_EQ(n->Parent(), parent);
    EXPECT_TRUE(n->ActiveSelf());
    EXPECT_TRUE(Near(n->LocalPosition(), {0, 1, 0})) << "a new instance is placed as the template says";
    EXPECT_NE(n->Find("Shine"), nullptr);
    EXPECT_NE(n->GetComponent<engine::TextLabel3D>(), nullptr) << "each instance has components of its own";
  }
  EXPECT_NE(a->GetComponent<engine::TextLabel3D>(), b->GetComponent<engine::TextLabel3D>());
}

TEST_F(ObjectPoolTest, ARecycledInstanceComesBackUnderTheNewParentWhereItWas) {
  engine::Node* first = Holder("First", {10, 0, 0});
  engine::Node* second = Holder("Second", {0, 0, -4});
  engine::Node* coin = pool.Get("Coin", first, false);
  coin->SetLocalPosition({1, 2, 3});
  // Parent at (10, 0, 0) plus local (1, 2, 3) gives world (11, 2, 3). Under the second parent at
  // (0, 0, -4) the same spot is local (11, 2, 7).
  const glm::vec3 world = coin->Position();

  EXPECT_EQ(pool.Recycle(coin, true), coin);
  EXPECT_FALSE(coin->ActiveSelf());
  EXPECT_EQ(coin->Parent(), pool.PoolTrans());
  EXPECT_TRUE(Near(coin->Position(), world)) << "filed under the pool where it stood";

  engine::Node* again = pool.Get("Coin", second, false);
  EXPECT_EQ(again, coin);
  EXPECT_EQ(again->Parent(), second);
  EXPECT_TRUE(again->ActiveSelf());
  EXPECT_TRUE(Near(again->Position(), world)) << "kept its world position under the new parent";
  EXPECT_TRUE(Near(again->LocalPosition(), world - glm::vec3(0, 0, -4)));

  // With false the node stays where it is in the tree but still counts as free, so the next Get
  // finds it under its old parent and has to move it.
  pool.Recycle(again, false);
  EXPECT_EQ(again->Parent(), second) << "recycled without resetting the parent";
  // With true the kept world position is given up: local position and rotation become zero, which
  // puts the coin right on its new parent.
  engine::Node* reset = pool.Get("Coin", first, true);
  EXPECT_EQ(reset, coin);
  EXPECT_EQ(reset->Parent(), first);
  EXPECT_TRUE(Near(reset->LocalPosition(), {0, 0, 0}));
  EXPECT_TRUE(Near(reset->LocalEulerAngles(), {0, 0, 0}));
  EXPECT_EQ(FilesRead(), 1u);
}

// A second entry in the free list would give one node to two callers, each believing it their own.
// Recycle has to notice that the node is already free.
TEST_F(ObjectPoolTest, AnInstanceRecycledTwiceIsHandedOutOnce) {
  engine::Node* coin = pool.Get("Coin", false);
  pool.Recycle(coin, true);
  pool.Recycle(coin, true);
  // Free instances are counted under the instance's name, "Coin(Clone)", while InstanceCount takes
  // the template's name, "Coin".
  EXPECT_EQ(pool.FreeCount("Coin(Clone)"), 1u);

  engine::Node* a = pool.Get("Coin", false);
  engine::Node* b = pool.Get("Coin", false);
  EXPECT_EQ(a, coin);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(b, coin);
  EXPECT_EQ(pool.FreeCount("Coin(Clone)"), 0u);
}

TEST_F(ObjectPoolTest, AHolderFromAnInstancesLastLifeReadsNothingOnceItIsHandedOutAgain) {
  engine::Node* coin = pool.Get("Coin", false);
  const engine::WeakNode first(coin);
  pool.Recycle(coin, true);
  // The life ends at Recycle, not at the next Get, so a holder cannot reach a coin that lies in
  // the pool.
  EXPECT_EQ(first.Get(), nullptr) << "recycled: its holders are done with it";

  engine::Node* again = pool.Get("Coin", false);
  ASSERT_EQ(again, coin) << "the same node, in a new life";
  const engine::WeakNode second(again);
  // The address is the same as before, so comparing pointers would wrongly revive this holder. A
  // WeakNode is bound to one life of the node.
  EXPECT_EQ(first.Get(), nullptr);
  EXPECT_TRUE(first.Expired());
  EXPECT_TRUE(first.Refers(coin)) << "it still knows which node it held";
  EXPECT_EQ(second.Get(), coin);

  pool.Recycle(again, false);
  pool.Recycle(again, false);  // already free: the new life is not ended twice
  EXPECT_EQ(second.Get(), nullptr);
  const engine::WeakNode third(pool.Get("Coin", false));
  EXPECT_EQ(third.Get(), coin);
  g->Scene().Destroy(coin);
  EXPECT_EQ(third.Get(), nullptr) << "and a destroyed node reads nothing as before";
}

// Each case makes a Game of its own. In a shared pool the template kept as "FxFly" from the first
// case would answer the later ones, and their paths would go untested.
TEST(ObjectPoolPath, ThePathPicksTheFolderUnderPrefab) {
  struct Case {
    // No path and an empty path both mean the Prefab folder itself, so they give the same "Plain"
    // template.
    std::optional<std::string_view> path;
    const char* child;  // tells the two FxFly templates apart
  };
  const Case cases[] = {{"Particle", "Sparks"}, {std::nullopt, "Plain"}, {"", "Plain"}};
  for (const Case& c : cases) {
    test::TempDir d;
    auto game = test::MakeGame(d.Path(), {.dataDir = test::Fixture("pool")});
    ObjectPool::Instance().Init();
    engine::Node* fx = ObjectPool::Instance().GetGO(c.path, "FxFly", nullptr, true);
    const std::string label = c.path ? "path \"" + std::string(*c.path) + "\"" : "no path";
    ASSERT_NE(fx, nullptr) << label;
    EXPECT_EQ(fx->Name(), "FxFly(Clone)") << label;
    EXPECT_NE(fx->Find(c.child), nullptr) << label;
    EXPECT_EQ(fx->Parent(), &game->Scene().Root()) << "no parent: the top of the scene";
  }
}

TEST_F(ObjectPoolTest, TemplatesAreKeptByNameWhateverTheirPath) {
  // Once "FxFly" came from Particle/, every request for "FxFly" makes that one.
  pool.Get("Particle", "FxFly", false);
  engine::Node* plain = pool.Get("FxFly", false);
  EXPECT_NE(plain->Find("Sparks"), nullptr);
  // One file for two different paths: the second request was answered from the kept template.
  EXPECT_EQ(FilesRead(), 1u);
}

TEST_F(ObjectPoolTest, ANumberNamesItsTemplateInDecimal) {
  engine::Node* piece = pool.Get(101, false);
  ASSERT_NE(piece, nullptr);
  EXPECT_EQ(piece->Name(), "101(Clone)");
  EXPECT_NE(piece->Find("Body"), nullptr);
}

// A failure is not remembered. Each request tries the load again and logs again, hence two lines
// for two calls, and HasTemplate stays false.
TEST_F(ObjectPoolTest, AMissingTemplateGivesNoObjectAndIsTriedAgainNextTime) {
  EXPECT_EQ(pool.Get("Nope", false), nullptr);
  EXPECT_EQ(pool.Get("Nope", false), nullptr);
  EXPECT_EQ(g->Log().Count("Failed Load_UIPrefab from Prefab/Nope"), 2u);
  EXPECT_FALSE(pool.HasTemplate("Nope"));
  EXPECT_EQ(pool.Get("Broken", false), nullptr);
  EXPECT_EQ(g->Log().Count("Failed Load_UIPrefab from Prefab/Broken"), 1u);
}

TEST_F(ObjectPoolTest, TheInstanceCountGrowsOnlyWhenNoFreeInstanceIsThere) {
  engine::Node* a = pool.Get("Coin", false);
  pool.Get("Coin", false);
  EXPECT_EQ(pool.InstanceCount("Coin"), 2u);
  // Two coins exist and one is freed; the next Get takes that one, so the count stays at 2. The
  // Get after it finds nothing free and raises it to 3.
  pool.Recycle(a, true);
  pool.Get("Coin", false);
  EXPECT_EQ(pool.InstanceCount("Coin"), 2u) << "the recycled coin came back";
  pool.Get("Coin", false);
  EXPECT_EQ(pool.InstanceCount("Coin"), 3u);
  EXPECT_EQ(pool.Get("Nope", false), nullptr);
  EXPECT_EQ(pool.InstanceCount("Nope"), 0u) << "a template that cannot load makes nothing";
}

// Destroying a node that waits in the pool leaves a stale free entry. FreeCount must not count it
// and Get must skip it, or a caller would receive a dead node.
TEST_F(ObjectPoolTest, AFreeInstanceDestroyedMeanwhileIsPassedOver) {
  engine::Node* coin = pool.Get("Coin", false);
  pool.Recycle(coin, true);
  g->Scene().Destroy(coin);
  EXPECT_EQ(pool.FreeCount("Coin(Clone)"), 0u);
  engine::Node* fresh = pool.Get("Coin", false);
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->Parent(), &g->Scene().Root());
  EXPECT_TRUE(fresh->ActiveSelf());
}

// Does without the fixture, whose constructor calls Init itself and would hide a start-up that
// makes no pool.
TEST(ObjectPoolStartUp, TheStartUpMakesThePool) {
  test::TempDir dir;
  auto g = test::MakeGame(dir.Path());
  Launch::Instance();
  // Start-up may take several frames. The limit of five turns one that does not finish into a
  // failed check instead of an endless loop.
  for (int i = 0; i < 5 && !Launch::Instance().Started(); ++i) g->Frame(1.0 / 60);
  ASSERT_TRUE(Launch::Instance().Started());
  engine::Node* pool = ObjectPool::Instance().PoolTrans();
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->Name(), "Pool");
  EXPECT_EQ(g->Scene().Root().Find("Pool"), pool);
}

}  // namespace
}  // namespace game
