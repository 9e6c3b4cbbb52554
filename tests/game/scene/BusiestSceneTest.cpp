// The busiest scene left running for ten minutes of game time: once warmed
// up, every piece, bill, projectile, label and icon comes from the pool's
// free lists, and nothing that comes and goes piles up.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "tests/support/BusiestScene.h"
#include "engine/anim/TweenRunner.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/core/ObjectPool.h"
#include "game/economy/MiniProMgr.h"

namespace {

TEST(BusiestScene, TenMinutesMakeNothingNewAfterTheFifthAndStayBounded) {
  cw_bench::BusiestScene scene(std::filesystem::path(CW_SOURCE_DIR) / "assets");
  game::Game& g = scene.Game();
  constexpr int kMinute = 60 * 60;
  const auto records = [] {
    std::size_t most = 0;
    for (const auto& [id, factory] : game::FactoryMgr::Instance().factoryDic) {
      most = std::max(most, factory->totalProductList.size());
    }
    return most;
  };
  int tweensEarly = 0;
  for (int i = 0; i < 5 * kMinute; ++i) {
    scene.Frame();
    if (i >= 4 * kMinute) tweensEarly = std::max(tweensEarly, g.Tweens().ActiveCount());
  }
  const std::size_t madeAtFive = game::ObjectPool::Instance().TotalInstances();
  int tweensLate = 0;
  std::size_t mostPieces = 0;
  int mostBodies = 0;
  for (int i = 0; i < 5 * kMinute; ++i) {
    scene.Frame();
    if (i >= 4 * kMinute) tweensLate = std::max(tweensLate, g.Tweens().ActiveCount());
    mostPieces = std::max(mostPieces, game::MiniProMgr::Instance().miniMonoCtrls.size());
    mostBodies = std::max(mostBodies, g.Physics().BodyCount());
  }
  EXPECT_EQ(game::ObjectPool::Instance().TotalInstances(), madeAtFive) << "instances made in minutes 5 to 10";
  EXPECT_GT(mostPieces, 0u) << "the scene was busy breaking products";
  EXPECT_LE(mostPieces, 600u);
  EXPECT_LE(mostBodies, 1000);
  const std::size_t floors = game::FactoryMgr::Instance().GetCurrentFactory()->floorDic.size();
  EXPECT_LE(records(), 2 * floors + 2);
  // The bursts of flying coins make the most of them; the bills falling onto
  // the full pile come and go by the second.
  EXPECT_LE(tweensLate, tweensEarly + 10) << "the tweens of the tenth minute against those of the fifth";
}

}  // namespace
