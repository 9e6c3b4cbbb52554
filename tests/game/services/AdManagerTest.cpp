// The ad facade: not-loaded reports, counters and milestones, interstitial
// spacing, the delayed reward callback and show failures.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/core/LocalSave.h"
#include "game/services/AdManager.h"
#include "tests/game/services/AdsTestSupport.h"

namespace game {
namespace {

using adtest::AdsFixture;
using adtest::ScriptedNetwork;
using Names = std::vector<std::string>;

class AdManagerTest : public AdsFixture {
 protected:
  int done = 0;
  int failed = 0;
  std::function<void()> Done() {
    return [this] { ++done; };
  }
  std::function<void()> Failed() {
    return [this] { ++failed; };
  }
};

TEST_F(AdManagerTest, NotLoadedReportsAreSentOncePerFiveSeconds) {
  StartGame();
  AdsHandler::UseNetwork(std::make_unique<NullAdNetwork>());
  AdManager& ads = AdManager::Instance();
  ads.Init();
  g->Frame(0.5);
  EXPECT_FALSE(ads.IsRewardADReady());

  ads.ShowRewardAD("Skip", Done(), Failed());
  EXPECT_EQ(Events(), (Names{"ad_Skip_Reward_BtnClick", "ad_Total_Reward_Not_Load", "ad_Skip_Reward_Not_Load"}));
  Frames(8, 0.5);  // 4 s later: still held back
  ads.ShowRewardAD("Skip", Done(), Failed());
  EXPECT_EQ(Events(), Names{"ad_Skip_Reward_BtnClick"});
  Frames(2, 0.5);  // 5 s after the first report
  ads.ShowRewardAD("Offline", Done(), Failed());
  EXPECT_EQ(Events(),
            (Names{"ad_Offline_Reward_BtnClick", "ad_Total_Reward_Not_Load", "ad_Offline_Reward_Not_Load"}));

  // The interstitial has its own limiter.
  ads.ShowInterstitialAD();
  ads.ShowInterstitialAD();
  EXPECT_EQ(Events(), Names{"ad_Total_Interstitial_Not_Load"});

  Frames(20, 0.5);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(failed, 0);
  EXPECT_FALSE(ads.IsPlayingAD());
  EXPECT_EQ(ads.InterstitialAdCount(), 0);
}

TEST_F(AdManagerTest, RewardMilestoneAtTheFifthVideoOnlyAndCountersAreSaved) {
  StartGame();
  LocalSave::SetInt("PLAYER_AD_COUNT", 4);
  LocalSave::SetInt("PLAYER_INTERSTITIAL_AD_COUNT", 9);
  UseLocal(*LocalAdOptions::ForMode("ready"));
  AdManager& ads = AdManager::Instance();
  ads.Init();
  EXPECT_EQ(ads.RewardAdCount(), 4);
  EXPECT_EQ(ads.InterstitialAdCount(), 9);
  Frames(2, 0.25);
  ASSERT_TRUE(ads.IsRewardADReady());
  Events();

  // The tenth interstitial is a milestone as well.
  ads.ShowInterstitialAD();
  EXPECT_EQ(ads.InterstitialAdCount(), 10);
  EXPECT_EQ(Events(), Names{"ad_Interstitial_Count_10"});
  Frames(2, 0.25);  // shown, closed and loaded again
  Events();

  ads.ShowRewardAD("Spin", Done());
  g->Frame(0.25);
  EXPECT_EQ(ads.RewardAdCount(), 5);
  // The last loaded video cleared the request spacing, so the next one is
  // asked for as soon as this one closes.
  EXPECT_EQ(Events(), (Names{"ad_Spin_Reward_BtnClick", "ad_Spin_Reward_Showed", "ad_Total_Reward_Showed",
                             "ad_Reward_Count_5", "ad_Spin_Reward_Done", "ad_Total_Reward_Done",
                             "ad_Total_Reward_Request"}));

  g->Frame(0.25);
  ASSERT_TRUE(ads.IsRewardADReady());
  Events();
  ads.ShowRewardAD("Spin", Done());
  g->Frame(0.25);
  EXPECT_EQ(ads.RewardAdCount(), 6);
  const Names sixth = Events();
  EXPECT_EQ(std::count(sixth.begin(), sixth.end(), "ad_Spin_Reward_Done"), 1);
  for (const std::string& name : sixth) EXPECT_EQ(name.find("_Count_"), std::string::npos) << name;
  Frames(2, 0.25);
  EXPECT_EQ(done, 2);
  ads.RemoveAds();
  EXPECT_EQ(g->Log().Count("【Remove Inter AD Success!"), 1u);

  // Everything reads back in the next run.
  StartGame();
  AdsHandler::UseNetwork(std::make_unique<NullAdNetwork>());
  AdManager& again = AdManager::Instance();
  again.Init();
  EXPECT_EQ(again.RewardAdCount(), 6);
  EXPECT_EQ(again.InterstitialAdCount(), 10);
  EXPECT_TRUE(again.IsRemoveAD());
  EXPECT_EQ(LocalSave::GetInt("REMOVE_NO_KEY"), 1);
}

TEST_F(AdManagerTest, OnlyTheFiveMilestoneCountsSendTheSocialEvent) {
  StartGame();
  AdManager& ads = AdManager::Instance();
  for (int count : {0, 1, 2, 4, 5, 6, 10, 11, 15, 20, 21, 25, 100}) {
    ads.LogAdCount("Reward", count);
    const bool milestone = count == 1 || count == 5 || count == 10 || count == 15 || count == 20;
    EXPECT_EQ(Events(), milestone ? Names{"ad_Reward_Count_" + std::to_string(count)} : Names{}) << count;
  }
}

TEST_F(AdManagerTest, InterstitialsAreSpacedByTheSettingsInterval) {
  StartGame();  // 30 s
  LocalAdNetwork* network = UseLocal(*LocalAdOptions::ForMode("ready"));
  AdManager& ads = AdManager::Instance();
  ads.Init();
  EXPECT_FLOAT_EQ(ads.CurInterTime(), 30.0f);
  EXPECT_FALSE(ads.IsReadyInterTime());
  g->Frame(0.5);  // the spacing starts full: ready after the first frame
  EXPECT_TRUE(ads.IsReadyInterTime());
  g->Frame(0.5);
  ASSERT_TRUE(network->IsLoaded(AdKind::Inter));

  ads.ShowInterstitialAD();
  EXPECT_EQ(ads.InterstitialAdCount(), 1);
  EXPECT_TRUE(ads.IsPlayingAD());
  g->Frame(0.5);  // shown and closed
  EXPECT_FALSE(ads.IsPlayingAD());
  EXPECT_FLOAT_EQ(ads.CurInterTime(), 0.0f);

  Frames(20, 0.5);  // 10 s after the last one
  ads.ShowInterstitialAD();
  EXPECT_EQ(g->Log().Count("【Skip Inter! IsRemoveAD_False:InterTime_False"), 1u);
  EXPECT_EQ(ads.InterstitialAdCount(), 1);
  EXPECT_FALSE(ads.IsPlayingAD());

  Frames(42, 0.5);  // 31 s after it
  ASSERT_TRUE(network->IsLoaded(AdKind::Inter));
  ads.ShowInterstitialAD();
  EXPECT_EQ(ads.InterstitialAdCount(), 2);
  EXPECT_TRUE(ads.IsPlayingAD());

  // Removed interstitials are skipped however long the wait.
  g->Frame(0.5);
  ads.RemoveAds();
  Frames(120, 0.5);
  ads.ShowInterstitialAD();
  EXPECT_EQ(g->Log().Count("【Skip Inter! IsRemoveAD_True:InterTime_False"), 1u);
  EXPECT_EQ(ads.InterstitialAdCount(), 2);
}

TEST_F(AdManagerTest, RewardCallbackComesOnceATenthOfASecondAfterTheReward) {
  StartGame();
  ScriptedNetwork* network = UseScripted();
  AdManager& ads = AdManager::Instance();
  ads.Init();
  network->listener->OnNetworkReady();
  network->listener->OnAdLoaded(AdKind::Reward);
  g->Frame(1.0);  // the spacing is ready now
  ASSERT_TRUE(ads.IsReadyInterTime());

  ads.ShowRewardAD("Boost", Done(), Failed());
  EXPECT_EQ(network->shows, std::vector<AdKind>{AdKind::Reward});
  EXPECT_EQ(ads.AdName(), "Boost");
  EXPECT_TRUE(ads.IsPlayingAD());
  EXPECT_FALSE(ads.IsRewardADReady());  // used up by the showing

  const double dt = 1.0 / 32;
  g->Frame(dt);
  network->listener->OnRewardEarned();
  // A second report of the same reward counts, but pays nothing more.
  network->listener->OnRewardEarned();
  EXPECT_TRUE(ads.AdName().empty());
  network->listener->OnAdClosed(AdKind::Reward);
  EXPECT_FALSE(ads.IsPlayingAD());
  Frames(3, dt);  // 0.094 s
  EXPECT_EQ(done, 0);
  EXPECT_TRUE(ads.IsReadyInterTime());
  g->Frame(dt);  // 0.125 s
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(ads.IsReadyInterTime());  // the spacing restarts with the payout
  Frames(32, dt);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(ads.RewardAdCount(), 2);
}

TEST_F(AdManagerTest, ShowFailureCallsOnlyTheFailedCallback) {
  StartGame();
  LocalAdNetwork* network = UseLocal(*LocalAdOptions::ForMode("fail"));
  AdManager& ads = AdManager::Instance();
  ads.Init();
  Frames(2, 0.25);
  ASSERT_TRUE(ads.IsRewardADReady());
  Events();

  ads.ShowRewardAD("Offline", Done(), Failed());
  EXPECT_TRUE(ads.IsPlayingAD());
  g->Frame(0.25);
  EXPECT_EQ(failed, 1);
  EXPECT_FALSE(ads.IsPlayingAD());
  EXPECT_EQ(Events(),
            (Names{"ad_Offline_Reward_BtnClick", "ad_Offline_Reward_Showed", "ad_Offline_Reward_FailedShow",
                   std::string("ad_Total_Reward_FailedShow:") + LocalAdNetwork::kShowFailedMessage,
                   "ad_Total_Reward_Request"}));  // a fresh video at once
  Frames(8, 0.25);
  EXPECT_EQ(network->LoadRequests(AdKind::Reward), 2);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(ads.RewardAdCount(), 0);
}

TEST_F(AdManagerTest, RewardReportedAfterAFailedShowPaysNothing) {
  StartGame();
  ScriptedNetwork* network = UseScripted();
  AdManager& ads = AdManager::Instance();
  ads.Init();
  network->listener->OnNetworkReady();
  network->listener->OnAdLoaded(AdKind::Reward);
  ads.ShowRewardAD("Fly", Done(), Failed());
  network->listener->OnAdShowFailed(AdKind::Reward, "broken");
  network->listener->OnAdShowFailed(AdKind::Reward, "broken");
  network->listener->OnRewardEarned();
  Frames(10, 0.1);
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(done, 0);
}

}  // namespace
}  // namespace game
