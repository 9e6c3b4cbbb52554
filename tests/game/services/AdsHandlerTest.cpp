// Request pacing of the ad adapter: the 1 s spacing, the back-off after
// failed loads and its reset, one pending load per kind, and a fresh load
// after every showing.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/services/AdsHandler.h"
#include "game/services/WaitLogEvent.h"
#include "game/services/WaitRequest.h"
#include "tests/game/services/AdsTestSupport.h"

namespace game {
namespace {

using adtest::AdsFixture;
using Names = std::vector<std::string>;

TEST(WaitRequestTest, FailuresBackOffDoublingAndASuccessResets) {
  WaitRequest wait;
  EXPECT_TRUE(wait.IsReadyRequest());
  // What each failure in a row adds.
  const float added[] = {0.0f, 1.0f, 2.0f, 4.0f, 8.0f, 16.0f};
  for (float expected : added) {
    const float before = wait.WaitTime();
    wait.AddFailTime();
    EXPECT_FLOAT_EQ(wait.WaitTime() - before, expected);
  }
  EXPECT_EQ(wait.Count(), 6);
  wait.RemoveFailTime();
  EXPECT_TRUE(wait.IsReadyRequest());
  wait.AddFailTime();
  EXPECT_FLOAT_EQ(wait.WaitTime(), 0.0f);

  wait.AddDelayTime();
  wait.Update(0.75f);
  EXPECT_FALSE(wait.IsReadyRequest());
  wait.Update(0.25f);
  EXPECT_TRUE(wait.IsReadyRequest());
  wait.Update(5.0f);  // never counts below zero once ready
  EXPECT_FLOAT_EQ(wait.WaitTime(), 0.0f);
}

TEST(WaitLogEventTest, HoldsBackForFiveSeconds) {
  WaitLogEvent wait;
  EXPECT_TRUE(wait.IsReadyLogEvent());
  wait.AddDelayTime();
  wait.Update(4.5f);
  EXPECT_FALSE(wait.IsReadyLogEvent());
  wait.Update(0.5f);
  EXPECT_TRUE(wait.IsReadyLogEvent());
}

class AdsHandlerTest : public AdsFixture {
 protected:
  static constexpr double kDt = 0.25;

  // Frames until `network` has taken `more` further reward requests; the
  // game times at which they came.
  std::vector<double> RewardRequestTimes(LocalAdNetwork& network, int more) {
    std::vector<double> times;
    const int target = network.LoadRequests(AdKind::Reward) + more;
    for (int frame = 0; frame < 400 && network.LoadRequests(AdKind::Reward) < target; ++frame) {
      const int before = network.LoadRequests(AdKind::Reward);
      g->Frame(kDt);
      if (network.LoadRequests(AdKind::Reward) > before) times.push_back(clock->Time());
    }
    return times;
  }
  static std::vector<double> Gaps(const std::vector<double>& times) {
    std::vector<double> gaps;
    for (std::size_t i = 1; i < times.size(); ++i) gaps.push_back(times[i] - times[i - 1]);
    return gaps;
  }
};

TEST_F(AdsHandlerTest, StartsTheNetworkThenRequestsBothVideoKinds) {
  StartGame();
  LocalAdNetwork* network = UseLocal({});
  AdsHandler& handler = AdsHandler::Instance();
  handler.Init();
  EXPECT_TRUE(handler.IsInitSuccess());
  EXPECT_EQ(g->Log().Count("【Ads Initialized】"), 1u);
  EXPECT_EQ(network->LoadRequests(AdKind::Reward), 0);  // the network is not ready yet

  g->Frame(kDt);
  EXPECT_EQ(g->Log().Count("【 MobileAds Initialize"), 1u);
  EXPECT_EQ(g->Log().Count("【RequestInterAD"), 1u);
  EXPECT_EQ(g->Log().Count("【RequestRewardAD】"), 1u);
  EXPECT_EQ(network->LoadRequests(AdKind::Banner), 0);
  EXPECT_EQ(Events(), (Names{"ad_Total_Interstitial_Request", "ad_Total_Reward_Request"}));

  Frames(4, kDt);  // the local network answers after 1 s
  EXPECT_TRUE(handler.IsRewardReady());
  EXPECT_TRUE(handler.IsInterReady());
  EXPECT_EQ(Events(), (Names{"ad_Total_Interstitial_Loaded", "ad_Total_Reward_Loaded"}));

  // A second choice of network after the start is refused.
  AdsHandler::UseNetwork(std::make_unique<NullAdNetwork>());
  EXPECT_EQ(handler.Network(), network);
  EXPECT_EQ(g->Log().Count("the ad network stays"), 1u);
}

TEST_F(AdsHandlerTest, FailedLoadsBackOffAndASuccessResetsTheCount) {
  StartGame();
  LocalAdOptions options;
  options.loadSeconds = 0.0;
  options.failLoad = true;
  LocalAdNetwork* network = UseLocal(options);
  AdsHandler& handler = AdsHandler::Instance();
  handler.Init();

  // 1 s spacing plus 0, 1, 2 and 4 s for the first four failures in a row.
  const std::vector<double> times = RewardRequestTimes(*network, 5);
  ASSERT_EQ(times.size(), 5u);
  EXPECT_EQ(Gaps(times), (std::vector<double>{1.0, 2.0, 3.0, 5.0}));
  EXPECT_EQ(handler.Wait(RequestType::Reward).Count(), 4);
  const Names failures = Events();
  EXPECT_EQ(std::count(failures.begin(), failures.end(),
                       std::string("ad_Total_Reward_LoadFailed:") + LocalAdNetwork::kLoadFailedMessage),
            4);

  // The fifth request succeeds: the count and the wait are cleared.
  network->SetFailLoad(false);
  g->Frame(kDt);
  EXPECT_TRUE(handler.IsRewardReady());
  EXPECT_EQ(handler.Wait(RequestType::Reward).Count(), 0);
  EXPECT_TRUE(handler.Wait(RequestType::Reward).IsReadyRequest());

  // The next failure adds nothing again, the one after it 1 s.
  network->SetFailLoad(true);
  const double start = clock->Time();
  const int requests = network->LoadRequests(AdKind::Reward);
  handler.LoadRewardAD();
  EXPECT_EQ(network->LoadRequests(AdKind::Reward), requests + 1);  // nothing to wait for
  const std::vector<double> after = RewardRequestTimes(*network, 2);
  ASSERT_EQ(after.size(), 2u);
  EXPECT_DOUBLE_EQ(after[0] - start, 1.0);
  EXPECT_DOUBLE_EQ(after[1] - after[0], 2.0);
}

TEST_F(AdsHandlerTest, ALoadRequestedWhileOneIsPendingDoesNothing) {
  StartGame();
  LocalAdOptions options;
  options.loadSeconds = 5.0;  // answered long after the spacing (a success clears it)
  LocalAdNetwork* network = UseLocal(options);
  AdsHandler& handler = AdsHandler::Instance();
  handler.Init();
  g->Frame(kDt);
  ASSERT_EQ(network->LoadRequests(AdKind::Reward), 1);
  const double first = clock->Time();

  handler.LoadRewardAD();
  EXPECT_TRUE(handler.IsLoadPending(RequestType::Reward));
  g->Frame(kDt);
  handler.LoadRewardAD();
  handler.LoadRewardAD();
  const std::vector<double> times = RewardRequestTimes(*network, 1);
  ASSERT_EQ(times.size(), 1u);
  EXPECT_DOUBLE_EQ(times[0] - first, 1.0);  // the pending one, when the wait ran out
  EXPECT_FALSE(handler.IsLoadPending(RequestType::Reward));
  Frames(20, kDt);
  EXPECT_EQ(network->LoadRequests(AdKind::Reward), 2);
  EXPECT_EQ(network->LoadRequests(AdKind::Inter), 1);
}

TEST_F(AdsHandlerTest, EveryShowingIsFollowedByANewLoad) {
  StartGame();
  LocalAdOptions options;
  options.loadSeconds = 0.0;
  options.showSeconds = 2.0;
  LocalAdNetwork* network = UseLocal(options);
  AdsHandler& handler = AdsHandler::Instance();
  int closes = 0;
  handler.OnInterClosedEvent.Add([&closes] { ++closes; });
  handler.Init();
  Frames(2, kDt);
  ASSERT_TRUE(handler.IsInterReady());
  Events();

  handler.ShowInterstitialAD();
  EXPECT_FALSE(handler.IsInterReady());
  g->Frame(kDt);
  ASSERT_TRUE(network->Card().has_value());
  EXPECT_EQ(network->Card()->kind, AdKind::Inter);
  EXPECT_EQ(network->Card()->unitId, "unit-i");
  EXPECT_EQ(Events(), Names{"ad_Total_Interstitial_Showed"});
  EXPECT_EQ(g->Log().Count("ad impression Interstitial"), 1u);
  Frames(8, kDt);
  EXPECT_FALSE(network->Card().has_value());
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(network->LoadRequests(AdKind::Inter), 2);
  g->Frame(kDt);
  EXPECT_TRUE(handler.IsInterReady());

  // Showing a kind that is not loaded starts its load instead.
  handler.ShowBanner();
  EXPECT_EQ(network->LoadRequests(AdKind::Banner), 1);
  EXPECT_FALSE(network->BannerShown());
  g->Frame(kDt);  // loaded, and shown since it is still wanted
  EXPECT_TRUE(handler.IsBannerLoad());
  EXPECT_TRUE(network->BannerShown());
  handler.HideBanner();
  EXPECT_FALSE(network->BannerShown());
}

}  // namespace
}  // namespace game
