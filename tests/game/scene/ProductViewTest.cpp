/*
 * Checks a product on a running floor from its drop to its completion, and what becomes of its
 * figure when the view is cleared. One fixture rewrites the floor table so the same test runs for
 * several product kinds. The other opens a floor and takes its first product, which the tests then
 * start and clear by hand. Both open the floor and let frames pass before reading its product
 * list.
 */
#include "game/scene/ProductView.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/physics/PhysicsWorld.h"
#include "game/core/ObjectPool.h"
#include "game/core/Send.h"
#include "game/economy/CurrencyMgr.h"
#include "game/economy/ProductInfo.h"
#include "game/scene/FloorView.h"
#include "game/scene/ProductBody.h"
#include "tests/game/scene/BodyTestSupport.h"

namespace game::scene_test {
namespace {

// The first factory's floors make `kind` products, in our own figures.
class ProductKindTest : public BodyTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void PrepareData() override {
    BodyTest::PrepareData();
    const std::filesystem::path table = data.Path() / "refdata" / "floor.txt";
    std::stringstream text;
    text << std::ifstream(table).rdbuf();
    std::string rows = text.str();
    const std::string egg = "\tEgg\t", kind = std::string("\t") + GetParam() + "\t";
    // The search resumes past the inserted text, so the loop also ends when the kind is Egg itself
    // and each replacement matches again.
    for (std::size_t at = rows.find(egg); at != std::string::npos; at = rows.find(egg, at + kind.size()))
      rows.replace(at, egg.size(), kind);
    // The temporary input stream above closed at the end of its own statement, so the file can be
    // truncated and rewritten here.
    std::ofstream(table) << rows;
  }
  void SetUp() override {
    BodyTest::SetUp();
    CurrencyMgr::Instance().SetClick(true);  // no tap to wait for
    Open(Floor(1, 1));
  }
};

// Whatever a floor makes, its products get a body, fall, break into pieces
// and complete.
TEST_P(ProductKindTest, ProductsFallBreakAndComplete) {
  // The count is a running total, so the test compares the growth since this point.
  const std::uint64_t before = Send::SentCount(SendType::ProductMoveComplete);
  Frames(2);
  FloorView* floor = ShownFloor(1);
  ASSERT_NE(floor, nullptr);
  ASSERT_GT(floor->ProductCount(), 0u);
  const ProductView* view = floor->Products()[0];
  const std::string kind = GetParam();
  // Any parameter other than Egg or Milk is expected to be Wool; a new kind in the list below
  // needs its own branch here.
  const ProductType made = kind == "Egg" ? ProductType::Egg : kind == "Milk" ? ProductType::Milk : ProductType::Wool;
  ASSERT_EQ(view->ProductType, made) << kind;
  ASSERT_NE(view->Body(), nullptr);
  EXPECT_EQ(view->ProductInfo->productMonoCtrl, view->productMonoCtrl);
  Frames(600);
  EXPECT_GE(Send::SentCount(SendType::ProductMoveComplete) - before, 2u);
  EXPECT_GT(ObjectPool::Instance().InstanceCount("mini_1"), 0u);
  EXPECT_LE(floor->ProductCount(), 2u);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, ProductKindTest, ::testing::Values("Egg", "Milk", "Wool"));

class ProductDropTest : public BodyTest {
 protected:
  void SetUp() override {
    BodyTest::SetUp();
    CurrencyMgr::Instance().SetClick(true);
    Open(Floor(1, 1));
    Frames(2);
    floor = ShownFloor(1);
    // A fatal failure in SetUp skips the test body, so the tests can use the view unchecked.
    ASSERT_NE(floor, nullptr);
    ASSERT_GT(floor->ProductCount(), 0u);
    view = floor->Products()[0];
  }
  FloorView* floor = nullptr;
  ProductView* view = nullptr;
};

TEST_F(ProductDropTest, DropLetsTheBodyFallAtOneUnitASecond) {
  ProductMonoCtrl* body = view->Body();
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(g->Physics().IsKinematic(body->Rigidbody()));
  view->Start();
  EXPECT_FALSE(g->Physics().IsKinematic(body->Rigidbody()));
  // No frame runs between the start and this check, so gravity has not yet changed the speed and
  // exact equality holds.
  EXPECT_EQ(g->Physics().LinearVelocity(body->Rigidbody()), glm::vec3(0.0f, -1.0f, 0.0f));
  EXPECT_TRUE(BreakCube(body->colliders[0]));
}

// Cleared with cubes broken off, the figure goes back whole and carried.
TEST_F(ProductDropTest, ClearedViewPutsTheFigureBackWhole) {
  // Taken before the clear, because the later checks read the figure itself and not the view.
  ProductMonoCtrl* body = view->Body();
  ASSERT_NE(body, nullptr);
  view->Start();
  ASSERT_TRUE(BreakCube(body->colliders[0]));
  ASSERT_TRUE(BreakCube(body->colliders[1]));
  view->ClearData();
  EXPECT_EQ(body->GetActiveCube(), body->CubeCount());
  EXPECT_TRUE(g->Physics().IsKinematic(body->Rigidbody()));
  EXPECT_FALSE(body->GetNode()->ActiveInHierarchy());
  EXPECT_FALSE(body->UsePhysics);
}

}  // namespace
}  // namespace game::scene_test
