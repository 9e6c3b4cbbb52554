// The statistics keeper and its window: what each announcement of the game
// adds to which total, the frame's time and best income, the totals read
// back from the save (damaged ones dropped), and the window's rows, their
// texts and their refresh once a second.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "game/core/LocalSave.h"
#include "game/core/MissionType.h"
#include "game/core/SaveKeys.h"
#include "game/core/Send.h"
#include "game/core/SettingsMgr.h"
#include "game/core/ToolMgr.h"
#include "game/economy/EconomyEnums.h"
#include "game/features/StatsMgr.h"
#include "game/features/StatsWindow.h"
#include "game/services/AdsHandler.h"
#include "game/ui/WindowMgr.h"
#include "tests/support/TestGame.h"

namespace game {
namespace {

using Deltas = std::map<StatId, double>;

std::array<double, StatsMgr::kCount> Snapshot() {
  std::array<double, StatsMgr::kCount> out{};
  for (const StatRow& row : StatsMgr::Rows()) out[static_cast<std::size_t>(row.id)] = StatsMgr::Instance().Value(row.id);
  return out;
}

class StatsTest : public test::StartedGameTest {};

TEST_F(StatsTest, EachAnnouncementCountsTowardsItsTotalsOnly) {
  struct Case {
    const char* what;
    std::function<void()> send;
    Deltas deltas;
  };
  const std::vector<Case> cases = {
      {"coins earned", [] { Send::SendMsg(SendType::MissionValueAdd, MakeArgs(MissionType::Earn, 50.0, 0)); },
       {{StatId::CoinsEarned, 50.0}, {StatId::CoinsEarnedWorld, 50.0}}},
      {"coins spent", [] { Send::SendMsg(SendType::MissionValueAdd, MakeArgs(MissionType::Spend, 30.0, 0)); },
       {{StatId::CoinsSpent, 30.0}}},
      {"a play minute", [] { Send::SendMsg(SendType::MissionValueAdd, MakeArgs(MissionType::PlayTime, 1.0, 0)); },
       {}},
      {"a level", [] { Send::SendMsg(SendType::TrySetTotalSecondIncome); }, {{StatId::LevelsBought, 1.0}}},
      {"a floor bought (its first level with it)",
       [] {
         Send::SendMsg(SendType::TrySetTotalSecondIncome);
         Send::SendMsg(SendType::UnlockFloorSuccess, MakeArgs(2, FloorState::Unlock));
       },
       {{StatId::FloorsBought, 1.0}}},
      {"a prestige", [] { Send::SendMsg(SendType::FloorPrestigeUpgrade); }, {{StatId::Prestiges, 1.0}}},
      {"time away", [] { Send::SendMsg(SendType::OfflineTimeGain, MakeArgs(std::int64_t{3600})); },
       {{StatId::TimeAway, 3600.0}}},
      {"no time away", [] { Send::SendMsg(SendType::OfflineTimeGain, MakeArgs(std::int64_t{0})); }, {}},
      {"a video that paid", [] { AdsHandler::Instance().OnRVRewardUserEvent.Invoke(); },
       {{StatId::VideosWatched, 1.0}}},
  };
  for (const Case& c : cases) {
    const auto before = Snapshot();
    c.send();
    const auto after = Snapshot();
    for (const StatRow& row : StatsMgr::Rows()) {
      const auto i = static_cast<std::size_t>(row.id);
      const auto it = c.deltas.find(row.id);
      EXPECT_DOUBLE_EQ(after[i] - before[i], it == c.deltas.end() ? 0.0 : it->second) << c.what << ": " << row.name;
    }
  }
}

TEST_F(StatsTest, ANewWorldIsCompletedAndStartsItsOwnEarnings) {
  Send::SendMsg(SendType::MissionValueAdd, MakeArgs(MissionType::Earn, 500.0, 0));
  Send::SendMsg(SendType::WorldChange, MakeArgs(7));
  Send::SendMsg(SendType::MissionValueAdd, MakeArgs(MissionType::Earn, 20.0, 0));
  const StatsMgr& stats = StatsMgr::Instance();
  EXPECT_EQ(stats.Value(StatId::WorldsCompleted), 1.0);
  EXPECT_EQ(stats.Value(StatId::CoinsEarnedWorld), 20.0);
  EXPECT_EQ(stats.Value(StatId::CoinsEarned), 520.0);
}

TEST_F(StatsTest, FramesAddTimePlayedAndKeepTheBestIncome) {
  StatsMgr& stats = StatsMgr::Instance();
  const double time0 = stats.Value(StatId::TimePlayed);
  struct Step {
    double dt, income, time, best;
  };
  const std::vector<Step> steps = {
      {0.5, 10.0, 0.5, 10.0}, {0.25, 4.0, 0.75, 10.0}, {0.0, 30.0, 0.75, 30.0}, {-1.0, 0.0, 0.75, 30.0}};
  for (const Step& s : steps) {
    stats.Tick(s.dt, s.income);
    EXPECT_DOUBLE_EQ(stats.Value(StatId::TimePlayed) - time0, s.time) << s.dt;
    EXPECT_DOUBLE_EQ(stats.Value(StatId::BestIncome), std::max(s.best, 0.0)) << s.income;
  }
  const double before = stats.Value(StatId::TimePlayed);
  Frames(30, 0.1);
  EXPECT_NEAR(stats.Value(StatId::TimePlayed) - before, 3.0, 1e-9);
  // Written with the rest of the play's progress, not on every frame.
  EXPECT_LT(LocalSave::GetDouble(SaveKeys::StatsTimePlayed), stats.Value(StatId::TimePlayed));
  stats.SaveProgress();
  EXPECT_NEAR(LocalSave::GetDouble(SaveKeys::StatsTimePlayed), stats.Value(StatId::TimePlayed), 1e-9);
  EXPECT_NEAR(LocalSave::GetDouble(SaveKeys::StatsBestIncome), stats.Value(StatId::BestIncome), 1e-9);
}

class StatsSaveTest : public ::testing::Test {
 protected:
  test::TempDir dir;
  std::unique_ptr<Game> g = test::MakeGame(dir.Path());
};

TEST_F(StatsSaveTest, SavedTotalsAreReadBackAndDamagedOnesDropped) {
  struct Case {
    const char* text;
    double value;
  };
  const std::vector<Case> cases = {{"12.5", 12.5}, {"1.5E+20", 1.5e20}, {"-3", 0.0}, {"NaN", 0.0},
                                   {"Infinity", 0.0}, {"rubbish", 0.0}};
  ASSERT_GE(StatsMgr::kCount, cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) LocalSave::SetString(StatsMgr::Rows()[i].saveKey, cases[i].text);
  StatsMgr::Instance().Init();
  for (std::size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(StatsMgr::Instance().Value(StatsMgr::Rows()[i].id), cases[i].value) << cases[i].text;
  // What grows is written back under the same key.
  Send::SendMsg(SendType::FloorPrestigeUpgrade);
  EXPECT_EQ(LocalSave::GetDouble(SaveKeys::StatsPrestiges), StatsMgr::Instance().Value(StatId::Prestiges));
  EXPECT_EQ(LocalSave::GetDouble(SaveKeys::StatsPrestiges), 1.0);
}

TEST(StatsWindowText, DurationsShowTheirTwoLargestUnits) {
  test::TempDir dir;
  auto g = test::MakeGame(dir.Path());
  struct Case {
    double seconds;
    const char* text;
  };
  const std::vector<Case> cases = {
      {0.0, "0s"},        {-5.0, "0s"},          {0.4, "0s"},          {4.999999999999988, "5s"},
      {45.4, "45s"},      {60.0, "1m 00s"},      {725.0, "12m 05s"},   {3600.0, "1h 00m"},
      {11100.0, "3h 05m"}, {86399.0, "23h 59m"}, {86400.0, "1d 0h"},   {187200.0, "2d 4h"},
      {400.0 * 86400.0, "1y 35d"},
  };
  for (const Case& c : cases) EXPECT_EQ(StatsWindow::DurationText(c.seconds), c.text) << c.seconds;
}

class StatsWindowTest : public test::StartedGameTest {
 protected:
  static std::string TextAt(std::size_t row, std::string_view control) {
    engine::Node* root = WindowMgr::Instance().GetWindow<StatsWindow>().Root();
    const std::string path = std::string(StatsWindow::listPath) + "/Row" + std::to_string(row) + "/" +
                             std::string(control);
    engine::Node* node = root ? root->Find(path) : nullptr;
    auto* text = node ? node->GetComponent<engine::ui::Text>() : nullptr;
    return text ? text->Value() : "<no text at " + path + ">";
  }
  static std::size_t RowOf(StatId id) { return static_cast<std::size_t>(id); }
};

TEST_F(StatsWindowTest, OpensByNameWithEveryRowAndRefreshesOnceASecond) {
  Send::SendMsg(SendType::MissionValueAdd, MakeArgs(MissionType::Earn, 1234567.0, 0));
  WindowMgr::Instance().OpenWindow("StatsWindow");
  ASSERT_TRUE(WindowMgr::Instance().IsOpen<StatsWindow>());
  for (const StatRow& row : StatsMgr::Rows()) {
    EXPECT_EQ(TextAt(RowOf(row.id), StatsWindow::txtLabel), row.label);
    EXPECT_EQ(TextAt(RowOf(row.id), StatsWindow::txtValue),
              StatsWindow::ValueText(row.kind, StatsMgr::Instance().Value(row.id)))
        << row.name;
  }

  // New totals wait for the next whole second of the window.
  Frames(1, 0.01);
  Send::SendMsg(SendType::FloorPrestigeUpgrade);
  Frames(1, 0.5);
  EXPECT_EQ(TextAt(RowOf(StatId::Prestiges), StatsWindow::txtValue), "0");
  Frames(1, 0.5);
  EXPECT_EQ(TextAt(RowOf(StatId::Prestiges), StatsWindow::txtValue), "1");

  // A new notation shows on the next frame.
  SettingsMgr::Instance().SetNotation(NumberNotation::Scientific);
  Frames(1, 0.01);
  EXPECT_EQ(TextAt(RowOf(StatId::CoinsEarned), StatsWindow::txtValue), "1.23e6");

  EXPECT_TRUE(WindowMgr::Instance().Escape());
  Frames(30, 0.1);
  EXPECT_FALSE(WindowMgr::Instance().IsOpen<StatsWindow>());
}

TEST(StatsWindowText, ValuesFollowTheirKind) {
  test::TempDir dir;
  auto g = test::MakeGame(dir.Path());
  ToolMgr::Instance().SetUnitTexts({"K", "M", "B", "T"});
  struct Case {
    StatKind kind;
    double value;
    const char* text;
  };
  const std::vector<Case> cases = {{StatKind::Amount, 1234567.0, "1.23M"}, {StatKind::Income, 15500.0, "15.5K/s"},
                                   {StatKind::Count, 1234567.0, "1234567"}, {StatKind::Duration, 725.0, "12m 05s"}};
  for (const Case& c : cases) EXPECT_EQ(StatsWindow::ValueText(c.kind, c.value), c.text) << c.text;
}

}  // namespace
}  // namespace game
