// Play-time events: the first run, the minute and day limits, and the day
// count from the saved first date.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/core/LocalSave.h"
#include "game/services/QnSDKTime.h"
#include "tests/game/services/AdsTestSupport.h"

namespace game {
namespace {

using Names = std::vector<std::string>;
constexpr double kNewYear = 1767225600.0;  // 2026-01-01 00:00 UTC
constexpr double kDay = 86400.0;

class QnSDKTimeTest : public adtest::AdsFixture {
 protected:
  QnSDKTime* Clock() { return g->Scene().CreateNode("Bundle")->AddComponent<QnSDKTime>(); }
  void Minute() { Frames(120, 0.5); }
};

TEST_F(QnSDKTimeTest, FirstRunSendsMinuteZeroAndSavesTheDate) {
  StartGame(adtest::kSettings30, kNewYear + 5 * 3600);
  QnSDKTime* time = Clock();
  EXPECT_EQ(Events(), (Names{"minutes_thousand:0", "minutes:0"}));
  EXPECT_EQ(LocalSave::GetInt("QnSDK_COUNT_MINUTE_KEY", -1), 0);
  EXPECT_DOUBLE_EQ(time->FirstDate(), kNewYear);  // the date, time of day cut off
  EXPECT_EQ(time->DayCount(), 0);

  Frames(119, 0.5);
  EXPECT_TRUE(Events().empty());
  g->Frame(0.5);
  EXPECT_EQ(Events(), (Names{"minutes_thousand:1", "minutes:1"}));
  EXPECT_EQ(LocalSave::GetInt("QnSDK_COUNT_MINUTE_KEY"), 1);

  // Three days later the day count is taken from the saved date, and the
  // daily "minutes" event stops.
  StartGame(adtest::kSettings30, kNewYear + 3 * kDay + 60);
  time = Clock();
  EXPECT_TRUE(Events().empty());  // not a first run
  EXPECT_DOUBLE_EQ(time->FirstDate(), kNewYear);
  EXPECT_EQ(time->DayCount(), 3);
  EXPECT_EQ(LocalSave::GetInt("QnSDK_COUNT_DAY_KEY"), 3);
  Minute();
  EXPECT_EQ(Events(), Names{"minutes_thousand:2"});
}

TEST_F(QnSDKTimeTest, MinuteLimits) {
  struct Case {
    int savedMinute;
    int savedDay;
    Names events;  // after one more minute of play
  };
  const Case cases[] = {
      {0, 0, {"minutes_thousand:1", "minutes:1"}},
      {49, 0, {"minutes_thousand:50", "minutes:50"}},
      {50, 0, {"minutes_thousand:51"}},
      {10, 2, {"minutes_thousand:11"}},
      {299, 0, {"minutes_thousand:300"}},
      {300, 0, {}},
  };
  for (const Case& c : cases) {
    StartGame();
    LocalSave::SetInt("QnSDK_COUNT_MINUTE_KEY", c.savedMinute);
    LocalSave::SetInt("QnSDK_COUNT_DAY_KEY", c.savedDay);
    LocalSave::SetDateTime("QnSDK_FIRST_TIME_KEY", kNewYear);
    QnSDKTime* time = Clock();
    Minute();
    EXPECT_EQ(Events(), c.events) << c.savedMinute << " " << c.savedDay;
    EXPECT_EQ(time->MinuteCount(), std::min(c.savedMinute + 1, 300)) << c.savedMinute;
    Minute();
    Minute();
    if (c.savedMinute + 1 >= 300) {
      EXPECT_TRUE(Events().empty()) << "counting stops at 300 minutes";
    }
    EXPECT_EQ(LocalSave::GetInt("QnSDK_COUNT_MINUTE_KEY"), std::min(c.savedMinute + 3, 300));
  }
}

TEST_F(QnSDKTimeTest, DayCountFollowsTheClockUntilItReachesOne) {
  StartGame();
  Clock();
  Events();
  // Play on past midnight: the next minute counts the new day.
  clock->MoveWall(kDay);
  Minute();
  EXPECT_EQ(Events(), (Names{"minutes_thousand:1", "minutes:1"}));  // sent before the recount
  EXPECT_EQ(LocalSave::GetInt("QnSDK_COUNT_DAY_KEY"), 1);
  Minute();
  EXPECT_EQ(Events(), Names{"minutes_thousand:2"});
}

}  // namespace
}  // namespace game
