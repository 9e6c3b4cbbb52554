#include "game/core/LocalSave.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "game/core/SaveKeys.h"
#include "tests/support/TestGame.h"

namespace {

using game::LocalSave;
namespace SaveKeys = game::SaveKeys;

class LocalSaveTest : public ::testing::Test {
 protected:
  engine::Logger& Log() { return game_->Log(); }
  // Ends this run and starts the next one on the same save folder.
  void Restart() {
    game_.reset();
    game_ = test::MakeGame(dir_.Path());
  }

  test::TempDir dir_;
  std::unique_ptr<game::Game> game_ = test::MakeGame(dir_.Path());
};

TEST_F(LocalSaveTest, BooleansAreTrueOnlyForExactlyOne) {
  struct Case {
    const char* name;
    std::optional<std::int32_t> stored;  // none: key absent
    bool withFalseDefault;
    bool withTrueDefault;
  };
  const std::vector<Case> cases = {
      {"one", 1, true, true},   {"zero", 0, false, false},      {"two", 2, false, false},
      {"minus one", -1, false, false}, {"absent", std::nullopt, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.stored) LocalSave::SetInt(c.name, *c.stored);
    EXPECT_EQ(LocalSave::GetBool(c.name, false), c.withFalseDefault);
    EXPECT_EQ(LocalSave::GetBool(c.name, true), c.withTrueDefault);
  }
  LocalSave::SetBool("OpenMusic", false);
  LocalSave::SetBool("CLICK", true);
  EXPECT_EQ(LocalSave::GetInt("OpenMusic", -1), 0);
  EXPECT_EQ(LocalSave::GetInt("CLICK", -1), 1);
  EXPECT_FALSE(LocalSave::GetBool("OpenMusic", true));
}

TEST_F(LocalSaveTest, AmountsAreStoredInTheirFormatAndReadBackUnchanged) {
  struct Case {
    double value;
    const char* whole;
    double wholeReadsBack;
    const char* general;
  };
  const std::vector<Case> cases = {
      {1.5e20, "150000000000000000000", 1.5e20, "1.5E+20"},
      {2.5, "3", 3.0, "2.5"},  // the whole form rounds halves away from zero
      {-2.5, "-3", -3.0, "-2.5"},
      {0.0, "0", 0.0, "0"},
      {123456789012.75, "123456789013", 123456789013.0, "123456789012.75"},
      {1e15, "1000000000000000", 1e15, "1E+15"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.general);
    LocalSave::SetDoubleWhole("Gold", c.value);
    EXPECT_EQ(LocalSave::GetString("Gold"), c.whole);
    EXPECT_EQ(LocalSave::GetDouble("Gold"), c.wholeReadsBack);
    LocalSave::SetDoubleGeneral("Diamond", c.value);
    EXPECT_EQ(LocalSave::GetString("Diamond"), c.general);
    EXPECT_EQ(LocalSave::GetDouble("Diamond"), c.value);
  }
  EXPECT_EQ(Log().Count(engine::LogLevel::Error), 0u);
}

TEST_F(LocalSaveTest, UnreadableAmountsReadAsZeroWithAnErrorLog) {
  LocalSave::SetString("Gold", "12abc");
  LocalSave::SetString("Diamond", "1,234.5");
  EXPECT_EQ(LocalSave::GetDouble("Gold"), 0.0);
  EXPECT_EQ(Log().Count("12abc Error:"), 1u);
  EXPECT_EQ(LocalSave::GetDouble("Diamond"), 1234.5);

  // An absent key reads its default text, which may itself be unreadable.
  EXPECT_EQ(LocalSave::GetDouble("BASEUPLVx_1", ""), 0.0);
  EXPECT_EQ(Log().Count(" Error:"), 2u);
  EXPECT_EQ(LocalSave::GetDouble("Absent"), 0.0);
  EXPECT_EQ(LocalSave::GetDouble("Absent", "7.5"), 7.5);
  EXPECT_EQ(Log().Count(engine::LogLevel::Error), 2u);
}

TEST_F(LocalSaveTest, SixtyFourBitIntegersAreDecimalText) {
  const std::int64_t big = std::numeric_limits<std::int64_t>::max();
  const std::int64_t low = std::numeric_limits<std::int64_t>::min();
  LocalSave::SetInt64("OfflineDate", big);
  LocalSave::SetInt64("BoostTotalTime_Boost_x2", low);
  EXPECT_EQ(LocalSave::GetString("OfflineDate"), "9223372036854775807");
  EXPECT_EQ(LocalSave::GetString("BoostTotalTime_Boost_x2"), "-9223372036854775808");
  EXPECT_EQ(LocalSave::GetInt64("OfflineDate", 5), big);
  EXPECT_EQ(LocalSave::GetInt64("BoostTotalTime_Boost_x2", 5), low);

  EXPECT_EQ(LocalSave::GetInt64("Absent", 5), 0);  // the default text is "0"
  for (const char* bad : {"", "12x", "9223372036854775808", "1.5"}) {
    SCOPED_TRACE(bad);
    LocalSave::SetString("Bad", bad);
    EXPECT_EQ(LocalSave::GetInt64("Bad", 5), 5);
  }
}

TEST_F(LocalSaveTest, WritesReachTheNextRunAndDeleteAllErasesThem) {
  LocalSave::SetInt(SaveKeys::CountMinute, 12);
  LocalSave::SetFloat("Volume", 0.3f);
  LocalSave::SetString(SaveKeys::JoinABTName, "Null");
  LocalSave::SetBool(SaveKeys::OpenVirate, false);
  Restart();
  EXPECT_EQ(LocalSave::GetInt(SaveKeys::CountMinute, 0), 12);
  EXPECT_EQ(LocalSave::GetFloat("Volume", 0.0f), 0.3f);
  EXPECT_EQ(LocalSave::GetString(SaveKeys::JoinABTName, ""), "Null");
  EXPECT_FALSE(LocalSave::GetBool(SaveKeys::OpenVirate, true));

  LocalSave::DeleteAll();
  EXPECT_FALSE(LocalSave::HasKey(SaveKeys::CountMinute));
  Restart();
  EXPECT_FALSE(LocalSave::HasKey(SaveKeys::JoinABTName));
  EXPECT_TRUE(LocalSave::GetBool(SaveKeys::OpenVirate, true));
}

TEST_F(LocalSaveTest, FloorsOfDifferentFactoriesNeverShareAKey) {
  LocalSave::SetInt(SaveKeys::FloorLevel(12, 1), 5);
  LocalSave::SetInt(SaveKeys::FloorLevel(12, 2), 7);
  LocalSave::SetInt(SaveKeys::FloorLevel(1, 21), 9);  // digits alone would read 1_21 as 12_1
  EXPECT_EQ(LocalSave::GetInt(SaveKeys::FloorLevel(12, 1)), 5);
  EXPECT_EQ(LocalSave::GetInt(SaveKeys::FloorLevel(12, 2)), 7);
  EXPECT_EQ(LocalSave::GetInt(SaveKeys::FloorLevel(1, 21)), 9);
  EXPECT_EQ(LocalSave::GetInt(SaveKeys::FloorPrestigeLevel(12, 2)), 0);
}

// Existing saves hold these exact texts; a changed letter loses progress.
TEST_F(LocalSaveTest, BuiltKeysHaveTheTextsSavesHold) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {SaveKeys::FloorLevel(12, 2), "FLOOR_LEVEL_12_2"},
      {SaveKeys::FloorPrestigeLevel(3, 1), "FLOOR_PRESTIGE_LEVEL_3_1"},
      {SaveKeys::FloorUnlockTime(0, 10), "FLOOR_UNLOCK_TIME_0_10"},
      {SaveKeys::FactoryCoin(3), "Factory_FACTORY_COIN_KEY3"},
      {SaveKeys::WorldUnlock(101), "101_WorldUnlock"},
      {SaveKeys::UpgradeLv(7), "7_UpgradeLv"},
      {SaveKeys::BoostBackpack(4), "BoostBackpack_4"},
      {SaveKeys::BoostTotalTime("Boost_x2"), "BoostTotalTime_Boost_x2"},
      {SaveKeys::BoostLastTime("Boost_x1000"), "BoostLastTime_Boost_x1000"},
      {SaveKeys::CEOLv(2), "CEOLv_2"},
      {SaveKeys::MissionState(1001), "MissionState_1001"},
      {SaveKeys::MissionDataID(0), "MissionDataID_0"},
      {SaveKeys::MissionType(1), "MissionType_1"},
      {SaveKeys::MissionTarget(2), "MissionTarget_2"},
      {SaveKeys::MissionReward(2), "MissionReward_2"},
      {SaveKeys::MissionCur(2), "MissionCur_2"},
      {SaveKeys::MissionCur("Earn", 3), "MissionCur_Earn_3"},
      {SaveKeys::MissionCounter("ReachFloor", 3), "ReachFloor_3"},
      {SaveKeys::MissionCounter("UnlockFactory", 0), "UnlockFactory"},
      {SaveKeys::AchievementCurValue(5), "AchievementCurValue_5"},
      {SaveKeys::AchievementState(5), "AchievementState_5"},
      {SaveKeys::UnLockItemId(12), "UnLockItemId12"},
      {SaveKeys::NewItemId(12), "NewItemId12"},
      {SaveKeys::TipNews(3), "TIP_NEWS_KEY_3"},
      {SaveKeys::ShowTipNews(3), "SHOW_TIP_NEWS_KEY_3"},
      {SaveKeys::TipGuide(4), "TIP_GUIDE_KEY_4"},
      {SaveKeys::ShowTipGuide(4), "SHOW_TIP_GUIDE_KEY_4"},
      {SaveKeys::ConfigCurKey("DefaultValues.tip_enable"), "DefaultValues.tip_enable_CurKey"},
      {SaveKeys::BaseDataNum("Stock", 2), "BASEDATANUMStock_2"},
      {SaveKeys::BaseDataMax("Stock", 2), "BASEDATANUMStock_Max_2"},
      {SaveKeys::BaseUpLv("Lift", -1), "BASEUPLVLift_-1"},
      {SaveKeys::BaseBool("Guide"), "BASEBOOLGuide"},
      {SaveKeys::UnlockData("Area", 0), "UNLOCKDATAArea_0"},
  };
  for (const auto& [built, expected] : cases) EXPECT_EQ(built, expected);
}

TEST_F(LocalSaveTest, ListsAreWrappedJsonAndBadTextReadsEmpty) {
  LocalSave::SetList<int>("Ids", {3, 1, 2});
  EXPECT_EQ(LocalSave::GetString("Ids"), R"({"target":[3,1,2]})");
  EXPECT_EQ(LocalSave::GetList<int>("Ids"), (std::vector<int>{3, 1, 2}));

  const std::vector<std::string> names = {"a \"quoted\" name", "", "\xc3\xa9t\xc3\xa9"};
  LocalSave::SetList("Names", names);
  EXPECT_EQ(LocalSave::GetList<std::string>("Names"), names);

  for (const char* bad : {"", "not json", "[1,2]", R"({"other":[1]})", R"({"target":5})",
                          R"({"target":["x"]})"}) {
    SCOPED_TRACE(bad);
    LocalSave::SetString("Bad", bad);
    EXPECT_TRUE(LocalSave::GetList<int>("Bad").empty());
  }
  EXPECT_TRUE(LocalSave::GetList<double>("Absent").empty());
}

TEST_F(LocalSaveTest, DateTimeReadsBackTheSecond) {
  const double moment = 1767225600.0 + 15 * 3600 + 4 * 60 + 5.75;  // mid-afternoon, no clock change near
  LocalSave::SetDateTime(SaveKeys::QnSdkFirstTime, moment);
  EXPECT_EQ(LocalSave::GetDateTime(SaveKeys::QnSdkFirstTime), 1767225600.0 + 15 * 3600 + 4 * 60 + 5);
  EXPECT_EQ(LocalSave::GetDateTime("Absent"), std::nullopt);
  for (const char* bad : {"", "2/30/2026 1:00:00 PM", "1/2/2026 13:00:00 PM", "1/2/2026 1:00:00", "soon"}) {
    SCOPED_TRACE(bad);
    LocalSave::SetString("Bad", bad);
    EXPECT_EQ(LocalSave::GetDateTime("Bad"), std::nullopt);
  }
}

}  // namespace
