// The feature managers answer the economy's bonus questions from the moment
// they are made: each state change below reaches the economy's reading.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/economy/Bonuses.h"
#include "game/features/AchievementInfo.h"
#include "game/features/AchievementMgr.h"
#include "game/features/BoostMgr.h"
#include "game/features/CEOMgr.h"
#include "game/features/UpgradeInfo.h"
#include "game/features/UpgradeMgr.h"
#include "tests/game/economy/EconomyTestSupport.h"

namespace game::econ_test {
namespace {

class BonusSourcesTest : public EconomyTest {};

TEST_F(BonusSourcesTest, EachFeatureAnswersWhatItHolds) {
  // Each row pairs one change of state with two ways of reading it. The lambdas capture nothing
  // and ask for the managers when called, so they reach the game booted for their own row.
  struct Case {
    const char* what;
    const char* fixture;
    std::function<void()> change;
    // The economy's reading and the manager's own answer.
    std::function<float()> read, own;
    // The value the reading has to move away from: 0 for the upgrade and the CEO skill, 1 for the
    // achievement and the boost.
    float neutral;
  };
  const std::vector<Case> cases{
      {"a research upgrade", "../progression-upgrade",
       [] {
         // The first ProductPrice upgrade found gains one level and ends the lambda, so the
         // failure after the loop is reached only when the list holds none.
         for (UpgradeInfo* info : UpgradeMgr::Instance().GetTypeList(UpgradeType::Common)) {
           if (info->refUpgrade->ProfitType == ProfitType::ProductPrice) return info->SetLv(info->Lv() + 1);
         }
         FAIL() << "the fixture has no ProductPrice upgrade";
       },
       [] { return Bonuses::Instance().UpgradeProfit(ProfitType::ProductPrice); },
       [] { return UpgradeMgr::Instance().GetProfit(ProfitType::ProductPrice); }, 0.0f},
      {"a CEO skill", "../progression-meta",
       [] { CEOMgr::Instance().additionDic[CEOSkillType::AwayProfit] += 0.75f; },
       [] { return Bonuses::Instance().CEOAddition(CEOSkillType::AwayProfit); },
       [] { return CEOMgr::Instance().GetTypeAddition(CEOSkillType::AwayProfit); }, 0.0f},
      {"a collected achievement", "../progression-meta",
       [] { AchievementMgr::Instance().GetInfo(100)->TotalProfit = 2.5f; },
       [] { return Bonuses::Instance().AchievementProfit(100); },
       [] { return AchievementMgr::Instance().GetProfit(100); }, 1.0f},
      {"a running boost", "../progression-upgrade", [] { ASSERT_TRUE(BoostMgr::Instance().AddBoost(1, true, true)); },
       [] { return Bonuses::Instance().BoostMul(); }, [] { return BoostMgr::Instance().GetTotalMul(); }, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Boot(c.fixture);
    c.change();
    // Both checks are needed: two answers that agree could both still be neutral, and a changed
    // reading could still differ from what the manager says.
    EXPECT_NE(c.read(), c.neutral) << "the change reaches the economy";
    EXPECT_FLOAT_EQ(c.read(), c.own());
  }
}

TEST_F(BonusSourcesTest, TheBoostTimersTheOfflineCreditReadsAreTheBoostManagers) {
  Boot("../progression-upgrade");
  BoostMgr& boosts = BoostMgr::Instance();
  ASSERT_TRUE(boosts.AddBoost(1, true, true));
  // Two seconds pass before the stamp, so the stamped time is what is left of the boost, about 298
  // of its 300 seconds, and not its full length.
  Frames(2, 1.0);
  Bonuses::Instance().StampBoostTimers();
  const Bonuses::BoostTimes times = Bonuses::Instance().BoostTimesAtStamp();
  // Two empty sets of times would compare equal, so the stamp must hold something before the
  // comparison means anything.
  ASSERT_FALSE(times.empty());
  EXPECT_EQ(times, boosts.GetUseTimeDic());
}

}  // namespace
}  // namespace game::econ_test
