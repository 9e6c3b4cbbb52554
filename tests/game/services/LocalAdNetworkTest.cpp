// The local sponsor-card network on its own, and through the facade in the
// driver's three modes.
#include <gtest/gtest.h>

#include <optional>

#include "game/services/AdManager.h"
#include "tests/game/services/AdsTestSupport.h"

namespace game {
namespace {

// Every report as one line, with the network time it came at.
class Recorder final : public AdNetworkListener {
 public:
  std::vector<std::string> lines;
  double now = 0.0;
  void OnNetworkReady() override { Add("ready"); }
  void OnAdLoaded(AdKind k) override { Add(std::string("loaded ") + AdKindName(k)); }
  void OnAdLoadFailed(AdKind k, const std::string& m) override { Add(std::string("loadfailed ") + AdKindName(k) + " " + m); }
  void OnAdShown(AdKind k) override { Add(std::string("shown ") + AdKindName(k)); }
  void OnAdShowFailed(AdKind k, const std::string& m) override { Add(std::string("showfailed ") + AdKindName(k) + " " + m); }
  void OnRewardEarned() override { Add("reward"); }
  void OnAdClosed(AdKind k) override { Add(std::string("closed ") + AdKindName(k)); }
  std::vector<std::string> Take() { return std::exchange(lines, {}); }

 private:
  void Add(std::string line) { lines.push_back(std::move(line)); }
};

using Lines = std::vector<std::string>;

TEST(LocalAdOptionsTest, DriverModes) {
  struct Case {
    const char* mode;
    bool known;
    double load, show;
    bool never, failShow;
  };
  const Case cases[] = {
      {"ready", true, 0.0, 0.0, false, false},
      {"card", true, 0.0, 3.0, false, false},
      {"never", true, 1.0, 3.0, true, false},
      {"fail", true, 0.0, 3.0, false, true},
      {"READY", false, 0, 0, false, false},
      {"", false, 0, 0, false, false},
      {"ready ", false, 0, 0, false, false},
  };
  for (const Case& c : cases) {
    const std::optional<LocalAdOptions> o = LocalAdOptions::ForMode(c.mode);
    ASSERT_EQ(o.has_value(), c.known) << c.mode;
    if (!o) continue;
    EXPECT_DOUBLE_EQ(o->loadSeconds, c.load) << c.mode;
    EXPECT_DOUBLE_EQ(o->showSeconds, c.show) << c.mode;
    EXPECT_EQ(o->neverLoad, c.never) << c.mode;
    EXPECT_EQ(o->failShow, c.failShow) << c.mode;
    EXPECT_FALSE(o->failLoad) << c.mode;
  }
}

TEST(LocalAdNetworkTest, LoadsAfterASecondAndShowsTheCardForThree) {
  LocalAdNetwork network;
  Recorder r;
  network.Initialize(r);
  EXPECT_TRUE(r.lines.empty());  // never from inside a call
  network.Update(0.5);
  EXPECT_EQ(r.Take(), Lines{"ready"});

  network.Load(AdKind::Reward, "unit-r");
  EXPECT_TRUE(r.lines.empty());
  network.Update(0.75);
  EXPECT_TRUE(r.lines.empty());
  network.Update(0.25);
  EXPECT_EQ(r.Take(), Lines{"loaded Reward"});

  network.Show(AdKind::Reward);
  EXPECT_FALSE(network.IsLoaded(AdKind::Reward));
  ASSERT_TRUE(network.Card().has_value());
  EXPECT_EQ(network.Card()->unitId, "unit-r");
  EXPECT_DOUBLE_EQ(network.Card()->secondsLeft, 3.0);
  network.Update(1.0);
  EXPECT_EQ(r.Take(), Lines{"shown Reward"});
  EXPECT_DOUBLE_EQ(network.Card()->secondsLeft, 2.0);
  network.Update(1.5);
  EXPECT_TRUE(r.lines.empty());
  network.Update(0.5);
  EXPECT_EQ(r.Take(), (Lines{"reward", "closed Reward"}));
  EXPECT_FALSE(network.Card().has_value());

  // Showing again without a new load fails instead of replaying the card.
  network.Show(AdKind::Reward);
  network.Update(0.0);
  EXPECT_EQ(r.Take(), Lines{std::string("showfailed Reward ") + LocalAdNetwork::kNotLoadedMessage});
}

TEST(LocalAdNetworkTest, FailuresOnRequestAndTheNeverMode) {
  LocalAdOptions options;
  options.loadSeconds = 0.0;
  LocalAdNetwork network(options);
  Recorder r;
  network.Initialize(r);
  network.Update(0.1);
  r.Take();

  network.SetFailLoad(true);
  network.Load(AdKind::Inter, "unit-i");
  network.Update(0.1);
  EXPECT_EQ(r.Take(), Lines{std::string("loadfailed Inter ") + LocalAdNetwork::kLoadFailedMessage});
  network.SetFailLoad(false);
  network.Load(AdKind::Inter, "unit-i");
  network.Update(0.1);
  EXPECT_EQ(r.Take(), Lines{"loaded Inter"});
  network.SetFailShow(true);
  network.Show(AdKind::Inter);
  network.Update(0.1);
  EXPECT_EQ(r.Take(), Lines{std::string("showfailed Inter ") + LocalAdNetwork::kShowFailedMessage});
  EXPECT_FALSE(network.Card().has_value());

  LocalAdNetwork never(*LocalAdOptions::ForMode("never"));
  Recorder quiet;
  never.Initialize(quiet);
  never.Load(AdKind::Reward, "unit-r");
  for (int i = 0; i < 100; ++i) never.Update(1.0);
  EXPECT_EQ(quiet.Take(), Lines{"ready"});
  EXPECT_EQ(never.LoadRequests(AdKind::Reward), 1);
}

class LocalModesTest : public adtest::AdsFixture {};

TEST_F(LocalModesTest, ReadyModePaysOnTheNextFrameAndNeverModeNever) {
  StartGame();
  UseLocal(*LocalAdOptions::ForMode("ready"));
  AdManager& ads = AdManager::Instance();
  ads.Init();
  Frames(2, 1.0 / 60);
  ASSERT_TRUE(ads.IsRewardADReady());
  int done = 0;
  ads.ShowRewardAD("Fly", [&done] { ++done; });
  g->Frame(1.0 / 60);
  EXPECT_EQ(ads.RewardAdCount(), 1);
  EXPECT_FALSE(ads.IsPlayingAD());
  Frames(7, 1.0 / 60);  // past the 0.1 s of the payout
  EXPECT_EQ(done, 1);

  StartGame();
  UseLocal(*LocalAdOptions::ForMode("never"));
  AdManager& none = AdManager::Instance();
  none.Init();
  Frames(600, 0.5);
  EXPECT_FALSE(none.IsRewardADReady());
  none.ShowRewardAD("Fly", [&done] { ++done; });
  Frames(10, 0.5);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(none.RewardAdCount(), 1);  // still the one video of the first run
}

}  // namespace
}  // namespace game
