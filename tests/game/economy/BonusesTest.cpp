// The bonuses the economy reads: neutral while nobody answers, a source's
// answers while it lives, neutral again once it is gone, and the figures of
// the floors, the coins and the time away follow whatever answers.
#include "game/economy/Bonuses.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "game/economy/OfflineMgr.h"
#include "tests/game/economy/EconomyTestSupport.h"

namespace game::econ_test {
namespace {

// One fake per feature: fixed answers, and a count of the actions asked of it.
struct FakeUpgrades : Bonuses::Upgrades {
  float profit = 0.0f;
  float GetProfit(ProfitType) const override { return profit; }
  ~FakeUpgrades() { Bonuses::Withdraw(this); }
};
struct FakeCEOs : Bonuses::CEOs {
  float addition = 0.0f;
  float GetTypeAddition(CEOSkillType) const override { return addition; }
  ~FakeCEOs() { Bonuses::Withdraw(this); }
};
struct FakeAchievements : Bonuses::Achievements {
  float profit = 0.0f;
  float GetProfit(std::int32_t) const override { return profit; }
  ~FakeAchievements() { Bonuses::Withdraw(this); }
};
struct FakeBoosts : Bonuses::Boosts {
  float mul = 1.0f;
  Bonuses::BoostTimes times;
  int counted = 0, stamped = 0;
  float GetTotalMul() const override { return mul; }
  Bonuses::BoostTimes GetUseTimeDic() const override { return times; }
  void CountTimers() override { ++counted; }
  void QuitGame() override { ++stamped; }
  ~FakeBoosts() { Bonuses::Withdraw(this); }
};

// Every answer the economy can get, in one comparable row.
struct Answers {
  float upgrade, ceo, achieved, boost;
  Bonuses::BoostTimes times;
  friend bool operator==(const Answers&, const Answers&) = default;
};
Answers Read() {
  const Bonuses& b = Bonuses::Instance();
  return {b.UpgradeProfit(ProfitType::ProductPrice), b.CEOAddition(CEOSkillType::Profits),
          b.AchievementProfit(100), b.BoostMul(), b.BoostTimesAtStamp()};
}
const Answers kNeutral{0.0f, 0.0f, 1.0f, 1.0f, {}};

TEST(Bonuses, NeutralUntilASourceAnswersAndAgainOnceItIsGone) {
  test::TempDir dir;
  auto game = test::MakeGame(dir.Path());
  EXPECT_EQ(Read(), kNeutral) << "a game without the features";
  Bonuses::Instance().CountBoostTimers();  // nobody to ask: nothing happens
  Bonuses::Instance().StampBoostTimers();
  {
    FakeUpgrades upgrades;
    FakeCEOs ceos;
    FakeAchievements achievements;
    FakeBoosts boosts;
    upgrades.profit = 0.5f;
    ceos.addition = 0.25f;
    achievements.profit = 3.0f;
    boosts.mul = 6.0f;
    boosts.times = {{2.0f, 40}};
    Bonuses& bonuses = Bonuses::Instance();
    bonuses.Provide(&upgrades);
    bonuses.Provide(&ceos);
    bonuses.Provide(&achievements);
    bonuses.Provide(&boosts);
    EXPECT_EQ(Read(), (Answers{0.5f, 0.25f, 3.0f, 6.0f, {{2.0f, 40}}}));
    bonuses.CountBoostTimers();
    bonuses.StampBoostTimers();
    bonuses.StampBoostTimers();
    EXPECT_EQ(boosts.counted, 1);
    EXPECT_EQ(boosts.stamped, 2);
  }
  EXPECT_EQ(Read(), kNeutral) << "the sources went: nothing reads what they left";
}

TEST(Bonuses, AnOldSourceGoingLeavesTheOneThatReplacedIt) {
  test::TempDir dir;
  auto game = test::MakeGame(dir.Path());
  auto first = std::make_unique<FakeCEOs>();
  FakeCEOs second;
  first->addition = 1.0f;
  second.addition = 2.0f;
  Bonuses::Instance().Provide(first.get());
  Bonuses::Instance().Provide(&second);
  first.reset();
  EXPECT_FLOAT_EQ(Bonuses::Instance().CEOAddition(CEOSkillType::AwayTime), 2.0f);
}

TEST(Bonuses, ASourceMayOutliveItsGame) {
  FakeBoosts boosts;
  boosts.mul = 4.0f;
  test::TempDir dir;
  auto game = test::MakeGame(dir.Path());
  Bonuses::Instance().Provide(&boosts);
  EXPECT_FLOAT_EQ(Bonuses::Instance().BoostMul(), 4.0f);
  game.reset();  // the fake then withdraws with no Game at all
}

// What the economy makes of the answers, on the started fixture tower.
class BonusesEconomyTest : public EconomyTest {
 protected:
  void SetUp() override { Boot(); }
};

TEST_F(BonusesEconomyTest, TheEconomysFiguresFollowTheAnswers) {
  FloorInfo& floor = OpenAt(1, 1);  // 20 coins every 4 s
  const double gain = floor.gain;
  const float unlockTime = floor.GetUnlockTime();

  FakeUpgrades upgrades;
  FakeCEOs ceos;
  FakeAchievements achievements;
  FakeBoosts boosts;
  upgrades.profit = 1.0f;      // ProductPrice x2
  ceos.addition = 0.5f;        // Profits x1.5; FactorTime x1.5; away +30 s
  achievements.profit = 4.0f;  // x4
  boosts.mul = 3.0f;
  Bonuses& bonuses = Bonuses::Instance();
  bonuses.Provide(&upgrades);
  bonuses.Provide(&ceos);
  bonuses.Provide(&achievements);
  bonuses.Provide(&boosts);

  floor.RefreshProfit();
  // Revenue (a low floor) reads the same fake: x2 again.
  EXPECT_DOUBLE_EQ(floor.gain, gain * 2.0 * 2.0 * 1.5 * 4.0);
  EXPECT_FLOAT_EQ(floor.GetUnlockTime(), unlockTime * 1.5f);

  FactoryInfo& factory = *floor.FactoryInfo;
  factory.SetCoin(0.0);
  factory.AddCoin(10.0);
  EXPECT_DOUBLE_EQ(factory.Coin(), 30.0);

  OfflineMgr& offline = OfflineMgr::Instance();
  offline.SetOfflineDate(1);  // long ago: the cap applies
  EXPECT_EQ(offline.CountOffTime(), offline.maxOffTime + 30);
  EXPECT_FLOAT_EQ(offline.GetOffTimeRewardMul(), offline.rewardMul * 1.5f);

  boosts.times = {{2.0f, 10}};
  EXPECT_DOUBLE_EQ(offline.CountBoostReward(1.0, 20), 2.0 * 10 + 10);
}

}  // namespace
}  // namespace game::econ_test
