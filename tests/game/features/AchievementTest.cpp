// Achievements: products counted per world, the collect that raises the
// world's profit factor, the skip on entering a later world, and the counts
// that reach the store at save points and every few seconds of play.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "game/core/LocalSave.h"
#include "game/features/AchievementActions.h"
#include "game/features/AchievementData.h"
#include "game/features/AchievementInfo.h"
#include "game/features/AchievementMgr.h"
#include "game/services/AdManager.h"
#include "game/services/AdNetwork.h"
#include "game/services/AdsHandler.h"
#include "tests/game/economy/EconomyTestSupport.h"

namespace game::econ_test {
namespace {

// Fixture rows of world 100 (factories 1 and 2, products 101 and 102):
// 1 any product ×10 (profit 2), 2 product 101 ×4 (profit 3), 3 any ×100 at
// difficulty 1.5, 4 any ×100 at difficulty 0.333, 5 product 102 ×3 (profit
// 0.5). World 101 (factory 3): 6 any ×5 (profit 2), 7 any ×1 at difficulty
// 0.5, which asks for nothing.
class AchievementTest : public EconomyTest {
 protected:
  void SetUp() override { Start(); }

  void Start() { Relaunch(false); }
  void Restart() { Relaunch(true); }  // quit handlers run: a save point
  void Crash() { Relaunch(false); }   // none run

  static AchievementMgr& Achievements() { return AchievementMgr::Instance(); }
  static AchievementData& Ach(std::int32_t index) {
    AchievementData* data = AchievementMgr::Instance().GetData(index);
    EXPECT_NE(data, nullptr) << "achievement " << index;
    return *data;
  }
  static void Produce(std::int32_t productID, std::int32_t count = 1, std::int32_t each = 1) {
    for (std::int32_t i = 0; i < count; ++i) {
      Send::SendMsg(SendType::AddAchievement, MakeArgs(AchievementType::Product, productID, each));
    }
  }
  static void SaveKeyIs(std::int32_t index, std::int32_t count) {
    EXPECT_EQ(LocalSave::GetInt("AchievementCurValue_" + std::to_string(index), -1), count) << index;
  }

 private:
  void Relaunch(bool quit) {
    const double wall = g ? clock->WallSeconds() : 1767225600.0;
    if (g && quit) g->Quit();
    g.reset();
    watch.Reset();
    g = test::MakeGame(dir.Path(), {.dataDir = test::Fixture("progression-meta"), .wallStart = wall}, &clock);
    Launch::Instance();
    g->Frame(0.0);
    ASSERT_TRUE(Launch::Instance().Started());
  }
};

TEST_F(AchievementTest, RequiredCountIsConditionTimesDifficultyTruncated) {
  const std::pair<std::int32_t, std::int32_t> cases[] = {{1, 10}, {3, 150}, {4, 33}, {6, 5}, {7, 0}};
  for (const auto& [index, need] : cases) {
    EXPECT_EQ(Ach(index).GetCondition(), need) << index;
    EXPECT_EQ(AchievementActions::Read(index)->condition, need) << index;
  }
  // A goal of nothing is met from the start, and its bar is full, not
  // a division by zero.
  EXPECT_TRUE(Ach(7).CanComplete());
  EXPECT_EQ(AchievementActions::Fill(Ach(7)), 1.0f);
  EXPECT_EQ(AchievementActions::FillText(Ach(7)), "0/0");
  EXPECT_EQ(AchievementActions::Read(99), std::nullopt);
  EXPECT_EQ(AchievementActions::DescText(Ach(3)), "Produce 150 eggs");
  EXPECT_EQ(AchievementActions::DescText(Ach(2)), "Produce 4 eggs in the henhouse");
}

TEST_F(AchievementTest, ProductsCountForTheirKindInTheCurrentWorldUpToTheGoal) {
  auto& ready = watch(SendType::AchievementCanComplete);
  Produce(101, 3);
  Produce(102, 1);
  EXPECT_EQ(Ach(1).CurValue(), 4);  // any product
  EXPECT_EQ(Ach(2).CurValue(), 3);  // product 101 only
  EXPECT_EQ(Ach(5).CurValue(), 1);  // product 102 only
  EXPECT_EQ(Ach(6).CurValue(), 0);  // another world
  EXPECT_TRUE(ready.empty());
  EXPECT_EQ(AchievementActions::FillText(Ach(2)), "3/4");
  EXPECT_FLOAT_EQ(AchievementActions::Fill(Ach(2)), 0.75f);
  EXPECT_TRUE(AchievementActions::ShowCover(Ach(2)));

  Produce(101, 3);
  EXPECT_EQ(Ach(2).CurValue(), 4);  // stops at the goal
  EXPECT_EQ(Ach(1).CurValue(), 7);
  EXPECT_EQ(ready.size(), 1u);  // once, on reaching it
  EXPECT_TRUE(Ach(2).CanComplete());
  EXPECT_FALSE(AchievementActions::ShowCover(Ach(2)));
  EXPECT_EQ(AchievementActions::BadgeCount(), 1);

  // Bigger steps stop past the goal by the last step at most: 1 + 2 meets
  // the 3 of achievement 5 exactly, 7 + 2 + 2 passes the 10 of achievement 1.
  Produce(102, 3, 2);
  EXPECT_EQ(Ach(5).CurValue(), 3);
  EXPECT_EQ(Ach(1).CurValue(), 11);
  EXPECT_EQ(ready.size(), 3u);
  EXPECT_EQ(AchievementActions::BadgeCount(), 3);
}

TEST_F(AchievementTest, FloorsOfTheWorldEarnItsAchievedProfitButNeverLess) {
  FloorInfo& home = OpenAt(1, 1);  // world 100
  FloorInfo& away = OpenAt(21, 1);  // world 101
  const double homeGain = home.gain;
  const double awayGain = away.gain;
  auto& profit = watch(SendType::AchievementProfitChange);
  auto& gains = watch(SendType::RefreshAllFloorGain);
  EXPECT_EQ(Achievements().GetProfit(100), 0.0f);
  EXPECT_EQ(Achievements().GetProfit(555), 0.0f);  // a world without achievements

  // A sum below 1 leaves the floors as they are.
  Produce(102, 3);
  ASSERT_TRUE(AchievementActions::OnCollectClick(5));
  EXPECT_FLOAT_EQ(Achievements().GetProfit(100), 0.5f);
  EXPECT_EQ(profit.size(), 1u);
  EXPECT_EQ(gains.size(), 1u);
  EXPECT_DOUBLE_EQ(home.gain, homeGain);

  Produce(101, 10);
  ASSERT_TRUE(AchievementActions::OnCollectClick(2));
  ASSERT_TRUE(AchievementActions::OnCollectClick(1));
  EXPECT_FLOAT_EQ(Achievements().GetProfit(100), 5.5f);
  EXPECT_EQ(profit.size(), 3u);
  EXPECT_DOUBLE_EQ(home.gain, homeGain * 5.5);
  EXPECT_DOUBLE_EQ(away.gain, awayGain);
  EXPECT_TRUE(AchievementActions::ShowCompleted(Ach(1)));
  EXPECT_FALSE(AchievementActions::ShowCollect(Ach(1)));
  EXPECT_EQ(LocalSave::GetInt("AchievementState_1"), 3);
}

TEST_F(AchievementTest, CollectIsRefusedUnlessTheRowCanComplete) {
  auto& profit = watch(SendType::AchievementProfitChange);
  Produce(101, 9);
  EXPECT_FALSE(AchievementActions::OnCollectClick(1));  // 9 of 10
  EXPECT_EQ(Ach(1).State(), AchievementState::Doing);
  EXPECT_FALSE(AchievementActions::PanelShown());

  // A row of another world is not on the screen, even when its goal is met.
  Ach(6).SetCurValue(5);
  ASSERT_TRUE(Ach(6).CanComplete());
  EXPECT_FALSE(AchievementActions::OnCollectClick(6));
  EXPECT_EQ(Ach(6).State(), AchievementState::Doing);
  EXPECT_FALSE(AchievementActions::OnCollectClick(42));

  Produce(101, 1);
  ASSERT_TRUE(AchievementActions::OnCollectClick(1));
  EXPECT_FALSE(AchievementActions::OnCollectClick(1));  // once only
  EXPECT_EQ(profit.size(), 1u);
  EXPECT_FLOAT_EQ(Achievements().GetProfit(100), 2.0f);
  EXPECT_EQ(Achievements().GetProfit(101), 0.0f);
}

TEST_F(AchievementTest, CompletionPanelNamesTheFactoryKindAndItsOkAsksForAnInterstitial) {
  AdsHandler::UseNetwork(std::make_unique<LocalAdNetwork>(*LocalAdOptions::ForMode("ready")));
  AdManager::Instance().Init();
  Frames(3, 0.5);
  const int shown = AdManager::Instance().InterstitialAdCount();

  EXPECT_FALSE(AchievementActions::OnPanelOkClick());  // no panel yet
  Produce(101, 4);
  ASSERT_TRUE(AchievementActions::OnCollectClick(2));
  EXPECT_TRUE(AchievementActions::PanelShown());
  EXPECT_EQ(AchievementActions::PanelText(), "Reward: FirstFactory profit X3");
  EXPECT_EQ(AchievementActions::RewardText(Ach(5)), "Reward: FirstFactory profit X0.5");

  EXPECT_TRUE(AchievementActions::OnPanelOkClick());
  EXPECT_FALSE(AchievementActions::PanelShown());
  EXPECT_EQ(AdManager::Instance().InterstitialAdCount(), shown + 1);

  // The kind is the factory on screen's.
  Factories().SetCurFactoryID(2);
  EXPECT_EQ(AchievementActions::RewardText(Ach(1)), "Reward: SecondFactory profit X2");
}

TEST_F(AchievementTest, EnteringTheNextWorldSkipsWhatIsLeftOfTheEarlierOne) {
  Produce(101, 10);
  ASSERT_TRUE(AchievementActions::OnCollectClick(1));
  ASSERT_TRUE(Ach(2).CanComplete());
  Factories().EnterNextWorld();
  ASSERT_EQ(Factories().CurWorldID(), 101);

  EXPECT_EQ(Ach(1).State(), AchievementState::Complete);
  for (std::int32_t index : {2, 3, 4, 5}) {
    EXPECT_EQ(Ach(index).State(), AchievementState::Skip) << index;
    EXPECT_EQ(LocalSave::GetInt("AchievementState_" + std::to_string(index)), 2) << index;
  }
  EXPECT_EQ(Ach(6).State(), AchievementState::Doing);
  EXPECT_FALSE(Ach(2).CanComplete());
  EXPECT_FLOAT_EQ(Achievements().GetProfit(100), 2.0f);  // what was won stays

  // Products now count in the new world only.
  Produce(103, 2);
  EXPECT_EQ(Ach(6).CurValue(), 2);
  EXPECT_EQ(Ach(3).CurValue(), 10);
  ASSERT_EQ(Achievements().GetDataList().size(), 2u);
  EXPECT_EQ(Achievements().GetDataList()[0], &Ach(6));
  EXPECT_EQ(AchievementActions::BadgeCount(), 1);  // achievement 7 asks for nothing
  const auto skipped = AchievementActions::Read(2);
  ASSERT_TRUE(skipped);
  EXPECT_EQ(skipped->state, "Skip");
  EXPECT_EQ(skipped->count, 4);
}

TEST_F(AchievementTest, CountsReachTheStoreAtSavePointsAndCompletionsAtOnce) {
  Produce(101, 3);
  SaveKeyIs(1, -1);  // nothing written yet
  g->Focus(false);   // leaving the app is a save point
  SaveKeyIs(1, 3);
  SaveKeyIs(2, 3);
  g->Focus(true);

  Produce(101, 1);  // achievement 2 reaches its goal ...
  ASSERT_TRUE(AchievementActions::OnCollectClick(2));
  Produce(101, 2);  // ... and more is made after the last save point
  Crash();
  EXPECT_EQ(Ach(1).CurValue(), 3);  // the products since the save are gone
  EXPECT_EQ(Ach(2).State(), AchievementState::Complete);  // the completion is not
  EXPECT_FLOAT_EQ(Achievements().GetProfit(100), 3.0f);
  EXPECT_FLOAT_EQ(Floor(1).achieveProfit, 3.0f);  // the floors start from it

  Produce(101, 4);
  Restart();
  EXPECT_EQ(Ach(1).CurValue(), 7);

  // Play is a save point every few seconds: a kill costs at most those.
  Produce(101, 2);
  Frames(4, 1.0);
  SaveKeyIs(1, 7);
  Frames(1, 1.0);
  SaveKeyIs(1, 9);
  Crash();
  EXPECT_EQ(Ach(1).CurValue(), 9);
}

TEST_F(AchievementTest, ProducingFloorsCountTowardsTheirWorld) {
  OpenAt(1, 1);
  g->Frame(0.01);  // the first cycle pays at once
  for (int i = 0; i < 3; ++i) g->Frame(4.0);
  EXPECT_GE(Ach(2).CurValue(), 1);
  EXPECT_EQ(Ach(1).CurValue(), Ach(2).CurValue());
  EXPECT_EQ(Ach(5).CurValue(), 0);
}

TEST_F(AchievementTest, DamagedCountsAreHeldBetweenNothingAndTheGoal) {
  struct Case {
    std::int32_t saved, held;
  };
  const Case cases[] = {{2147483647, 10}, {-8, 0}, {6, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved);
    LocalSave::SetInt("AchievementCurValue_1", c.saved);
    Crash();
    EXPECT_EQ(Ach(1).CurValue(), c.held);
    Produce(101, 3);  // counting on from there never overflows
    EXPECT_EQ(Ach(1).CurValue(), std::min(c.held + 3, 10));
    EXPECT_EQ(Ach(1).CanComplete(), c.held + 3 >= 10);
  }
}

}  // namespace
}  // namespace game::econ_test
