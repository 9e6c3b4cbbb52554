// Analytics events (their names, the events file, the list the driver takes),
// the bundle settings as outside input, and the bundle's start-up.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>
#include <nlohmann/json.hpp>

#include "game/services/AdManager.h"
#include "game/services/QnSDKBundleBehaviour.h"
#include "tests/game/services/AdsTestSupport.h"

namespace game {
namespace {

using adtest::AdsFixture;
using Names = std::vector<std::string>;

class SDKBundleTest : public AdsFixture {
 protected:
  std::vector<nlohmann::json> EventLines() {
    std::vector<nlohmann::json> out;
    std::ifstream in(save.Path() / "events.jsonl", std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
      auto doc = nlohmann::json::parse(line, nullptr, false);
      EXPECT_FALSE(doc.is_discarded()) << line;
      out.push_back(std::move(doc));
    }
    return out;
  }
};

TEST_F(SDKBundleTest, EventNamesOfEachForm) {
  StartGame();
  struct Case {
    std::function<void()> send;
    Names names;
  };
  const Case cases[] = {
      {[] { SDKBundle::TrackCustomEvent("FloorUnlock:Number_0003"); }, {"FloorUnlock:Number_0003"}},
      {[] { SDKBundle::TrackCustomEvent("Shop", std::map<std::string, std::string>{}); }, {"Shop"}},
      {[] { SDKBundle::TrackCustomEvent("Shop", std::map<std::string, std::string>{{"b", "2"}, {"a", "1"}}); },
       {"Shop:a:1", "Shop:b:2"}},
      {[] { SDKBundle::TrackCustomEvent("minutes_thousand", Names{"12"}); }, {"minutes_thousand:12"}},
      {[] { SDKBundle::TrackCustomEvent("x", Names{"1", "2", "3", "4"}); }, {"x:1:2:3:4"}},
      {[] { SDKBundle::TrackCustomEvent("x", Names{}); }, {"x"}},
      {[] { SDKBundle::GameProductionEvent(100, 3); }, {"production:100:3"}},
      {[] { SDKBundle::GameLevelEvent(101, 12); }, {"level:101:12"}},
      {[] { SDKBundle::SocialEvent("ad_Reward_Count_5"); }, {"ad_Reward_Count_5"}},
  };
  for (const Case& c : cases) {
    c.send();
    EXPECT_EQ(Events(), c.names);
  }
  EXPECT_EQ(g->Log().Count("QuillonAnalytics: FloorUnlock:Number_0003"), 1u);
  EXPECT_EQ(g->Log().Count("QuillonAnalytics: Shop:a:1"), 1u);
  EXPECT_EQ(g->Log().Count("Sending event minutes_thousand:12 to LocalEvents"), 1u);
  EXPECT_EQ(g->Log().Count("More than"), 0u);  // four values are still fine
  EXPECT_EQ(g->Log().Count(engine::LogLevel::Error), 0u);

  // Five values: an error with the limit, and the event goes out regardless.
  SDKBundle::TrackCustomEvent("x", Names{"1", "2", "3", "4", "5"});
  EXPECT_EQ(g->Log().Count("Event Error: More than  4 events count, please use other methods!"), 1u);
  EXPECT_EQ(Events(), Names{"x:1:2:3:4:5"});
  EXPECT_TRUE(Events().empty());  // taken means gone
}

TEST_F(SDKBundleTest, EveryEventIsOneJsonLineInTheSaveFolder) {
  StartGame();
  SDKBundle::TrackCustomEvent("ad_Total_Reward_Request");
  clock->MoveWall(2.5);
  SDKBundle::SocialEvent("ad_Interstitial_Count_1");
  // Callers' text may hold quotes, line breaks and bytes that are not UTF-8.
  SDKBundle::TrackCustomEvent(std::string("ad_\"odd\"\nname_\xff_Reward_BtnClick"));

  std::vector<nlohmann::json> lines = EventLines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["kind"], "design");
  EXPECT_EQ(lines[0]["name"], "ad_Total_Reward_Request");
  EXPECT_DOUBLE_EQ(lines[0]["wall"].get<double>(), 1767225600.0);
  EXPECT_EQ(lines[1]["kind"], "social");
  EXPECT_EQ(lines[1]["name"], "ad_Interstitial_Count_1");
  EXPECT_DOUBLE_EQ(lines[1]["wall"].get<double>(), 1767225602.5);
  EXPECT_EQ(lines[2]["name"].get<std::string>().substr(0, 12), "ad_\"odd\"\nnam");
  // The driver's list is kept apart from the file: it has them all, in order.
  EXPECT_EQ(Events().size(), 3u);

  // The next run on the same folder adds to the file.
  StartGame();
  SDKBundle::GameProductionEvent(100, 2);
  lines = EventLines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[3]["name"], "production:100:2");
  EXPECT_EQ(Events(), Names{"production:100:2"});  // each run's list starts empty
}

TEST_F(SDKBundleTest, SettingsAreValidatedFieldByField) {
  StartGame();
  const SDKBundleSettings defaults;
  const AdUnitIds& d = defaults.Units();
  struct Case {
    const char* text;
    float interval;
    const char* reward;
    const char* banner;
    bool error;
  };
  const Case cases[] = {
      {R"({"interstitialIntervalTime": 45.5,
           "adUnits": {"desktop": {"reward": "r1", "interstitial": "i1", "banner": "b1"}, "ios": {"reward": "x"}}})",
       45.5f, "r1", "b1", false},
      {"{}", 30.0f, d.reward.c_str(), d.banner.c_str(), false},
      {R"({"interstitialIntervalTime": 0})", 0.0f, d.reward.c_str(), d.banner.c_str(), false},
      {"not json at all", 30.0f, d.reward.c_str(), d.banner.c_str(), true},
      {"", 30.0f, d.reward.c_str(), d.banner.c_str(), true},
      {"[30]", 30.0f, d.reward.c_str(), d.banner.c_str(), true},
      {R"({"interstitialIntervalTime": "45"})", 30.0f, d.reward.c_str(), d.banner.c_str(), true},
      {R"({"interstitialIntervalTime": -1})", 30.0f, d.reward.c_str(), d.banner.c_str(), true},
      {R"({"interstitialIntervalTime": 1e300})", 30.0f, d.reward.c_str(), d.banner.c_str(), true},
      // One bad field keeps its default; the good ones are taken.
      {R"({"interstitialIntervalTime": 12, "adUnits": {"desktop": {"reward": 5, "banner": "b2"}}})", 12.0f,
       d.reward.c_str(), "b2", true},
      {R"({"adUnits": {"desktop": {"reward": "bad\nid"}}})", 30.0f, d.reward.c_str(), d.banner.c_str(), true},
      {R"({"adUnits": {"desktop": {"reward": ""}}})", 30.0f, d.reward.c_str(), d.banner.c_str(), true},
      {R"({"adUnits": ["desktop"]})", 30.0f, d.reward.c_str(), d.banner.c_str(), true},
      {R"({"adUnits": {"desktop": "r"}})", 30.0f, d.reward.c_str(), d.banner.c_str(), true},
  };
  for (const Case& c : cases) {
    const std::size_t errorsBefore = g->Log().Count(engine::LogLevel::Error);
    const SDKBundleSettings s = SDKBundleSettings::Parse(c.text);
    EXPECT_FLOAT_EQ(s.interstitialIntervalTime, c.interval) << c.text;
    EXPECT_EQ(s.Units().reward, c.reward) << c.text;
    EXPECT_EQ(s.Units().banner, c.banner) << c.text;
    EXPECT_EQ(g->Log().Count(engine::LogLevel::Error) > errorsBefore, c.error) << c.text;
  }
}

TEST_F(SDKBundleTest, MissingMalformedOrHugeFileGivesTheDefaultsWithAnError) {
  struct Case {
    const char* what;
    std::optional<std::string> file;
  };
  const Case cases[] = {
      {"missing", std::nullopt},
      {"malformed", std::string(R"({"interstitialIntervalTime": 45,)")},
      {"huge", std::string(R"({"interstitialIntervalTime": 45, "pad": ")") + std::string(70000, 'x') + "\"}"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(data.Path() / "SDKBundle");
    if (c.file) adtest::WriteFile(data.Path() / "SDKBundle" / "Settings.json", *c.file);
    StartGame(nullptr);
    AdsHandler::UseNetwork(std::make_unique<NullAdNetwork>());
    StartSdkBundle();
    EXPECT_GE(g->Log().Count(engine::LogLevel::Error), 1u) << c.what;
    EXPECT_EQ(g->Log().Count("SDKBundle/Settings"), 1u) << c.what;
    EXPECT_FLOAT_EQ(SDKBundle::GetInterIntervalTime(), SDKBundleSettings::kDefaultInterstitialInterval) << c.what;
    EXPECT_FLOAT_EQ(AdManager::Instance().CurInterTime(), SDKBundleSettings::kDefaultInterstitialInterval)
        << c.what;
    EXPECT_EQ(SDKBundle::GetRewardUnitID(), SDKBundleSettings{}.Units().reward) << c.what;
  }
}

TEST(SDKBundleShippedTest, ShippedSettingsReadWithoutErrors) {
  test::TempDir dir;
  auto g = test::MakeGame(dir.Path());
  SDKBundle::LoadSettings();
  EXPECT_EQ(g->Log().Count(engine::LogLevel::Error), 0u);
  EXPECT_GT(SDKBundle::GetInterIntervalTime(), 0.0f);
  EXPECT_FALSE(SDKBundle::GetRewardUnitID().empty());
  EXPECT_FALSE(SDKBundle::GetInterUnitID().empty());
  EXPECT_FALSE(SDKBundle::GetBannerUnitID().empty());
}

TEST_F(SDKBundleTest, StartUpReadsSettingsStartsAdsAndTheClock) {
  StartGame(R"({"interstitialIntervalTime": 20,
               "adUnits": {"desktop": {"reward": "r9", "interstitial": "i9", "banner": "b9"}}})");
  QnSDKBundleBehaviour& bundle = StartSdkBundle();
  EXPECT_EQ(&StartSdkBundle(), &bundle);
  EXPECT_TRUE(bundle.GetNode()->Persistent());
  EXPECT_TRUE(AdManager::Instance().GetNode()->Persistent());
  EXPECT_FLOAT_EQ(AdManager::Instance().CurInterTime(), 20.0f);
  EXPECT_EQ(SDKBundle::GetRewardUnitID(), "r9");
  EXPECT_EQ(g->Log().Count("【Ads Initialized】"), 1u);
  // The play-time clock's first minute, then the default network's requests.
  EXPECT_EQ(Events(), (Names{"minutes_thousand:0", "minutes:0"}));
  g->Frame(0.5);
  EXPECT_EQ(Events(), (Names{"ad_Total_Interstitial_Request", "ad_Total_Reward_Request"}));
  g->Frame(0.5);
  EXPECT_FALSE(AdManager::Instance().IsRewardADReady());
  g->Frame(0.5);  // the default local network answers 1 s after the request
  EXPECT_TRUE(AdManager::Instance().IsRewardADReady());
  EXPECT_EQ(g->Log().Count(engine::LogLevel::Error), 0u);
  EXPECT_EQ(EventLines().size(), 6u);
}

}  // namespace
}  // namespace game
