// CEOs: the hire draw, level-ups paid in diamonds, and the skill sums the
// economy reads.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <set>
#include <string>

#include "engine/base/Random.h"
#include "game/core/LocalSave.h"
#include "game/economy/CurrencyMgr.h"
#include "game/economy/OfflineMgr.h"
#include "game/features/CEOActions.h"
#include "game/features/CEOInfo.h"
#include "game/features/CEOMgr.h"
#include "game/ui/MsgTipWindow.h"
#include "tests/game/economy/EconomyTestSupport.h"

namespace game::econ_test {
namespace {

// Fixture CEOs: 1 (weight 30, cost 10; Profits 0.25, a missing skill 99,
// AwayTime 10), 2 (weight 30; UpgradePrice1 −0.0625), 3 (weight 10;
// AwayProfit 0.5, UpgradePrice1 −0.0625), 4 (weight 0; FloorTime).
class CEOTest : public EconomyTest {
 protected:
  void SetUp() override { Start(); }

  void Start(std::uint64_t seed = 1) {
    g.reset();
    watch.Reset();
    g = test::MakeGame(dir.Path(), {.dataDir = test::Fixture("progression-meta"), .seed = seed}, &clock);
    Launch::Instance();
    g->Frame(0.0);
    ASSERT_TRUE(Launch::Instance().Started());
  }
  // The process dies and starts again on the same saves.
  void Crash() {
    const double wall = clock->WallSeconds();
    g.reset();
    watch.Reset();
    g = test::MakeGame(dir.Path(), {.dataDir = test::Fixture("progression-meta"), .wallStart = wall}, &clock);
    Launch::Instance();
    g->Frame(0.0);
    ASSERT_TRUE(Launch::Instance().Started());
  }

  static CEOMgr& Ceos() { return CEOMgr::Instance(); }
  static CEOInfo& Ceo(std::int32_t index) {
    CEOInfo* info = CEOMgr::Instance().GetInfo(index);
    EXPECT_NE(info, nullptr) << "CEO " << index;
    return *info;
  }
  static CurrencyMgr& Wallet() { return CurrencyMgr::Instance(); }
  static std::uint64_t Upgrades() { return Send::SentCount(SendType::CEOUpgrade); }
};

TEST_F(CEOTest, FirstHireIsFreeAndBringsTheHeadOfTheTable) {
  EXPECT_TRUE(CEOActions::ShowHireBlock());
  EXPECT_EQ(CEOActions::HirePriceText(), "Free");
  EXPECT_TRUE(CEOActions::PanelCEOs().empty());
  ASSERT_EQ(Wallet().Diamond(), 0.0);

  EXPECT_TRUE(CEOActions::OnHireClick());
  EXPECT_EQ(Ceo(1).Lv(), 1);
  EXPECT_EQ(Ceo(2).Lv(), 0);
  EXPECT_EQ(Ceos().HireCount(), 1);
  EXPECT_EQ(Wallet().Diamond(), 0.0);
  EXPECT_EQ(Upgrades(), 1u);
  EXPECT_EQ(LocalSave::GetInt("CEOLv_1"), 1);
  EXPECT_EQ(LocalSave::GetInt("HireCEOCount"), 1);
  EXPECT_EQ(CEOActions::HirePriceText(), "20");
  EXPECT_EQ(CEOActions::HireCost(), 20.0);
  ASSERT_TRUE(CEOActions::Read(1));
  EXPECT_EQ(CEOActions::Read(1)->level, 1);
  EXPECT_EQ(CEOActions::Read(1)->cost, 10.0);
  EXPECT_EQ(CEOActions::Read(9), std::nullopt);
  ASSERT_EQ(CEOActions::PanelCEOs().size(), 1u);
  EXPECT_EQ(CEOActions::PanelCEOs()[0]->GetName(), "Ada Coop");
  EXPECT_FALSE(CEOActions::ShowLock(Ceo(1)));
  EXPECT_TRUE(CEOActions::ShowLock(Ceo(2)));
}

TEST_F(CEOTest, PaidHireNeedsTwentyDiamondsMorePerHire) {
  ASSERT_TRUE(CEOActions::OnHireClick());
  Wallet().SetDiamond(15.0);
  EXPECT_FALSE(CEOActions::OnHireClick());
  EXPECT_EQ(MsgTipWindow::LastShown(), "Not much diamonds");
  EXPECT_EQ(Wallet().Diamond(), 15.0);
  EXPECT_EQ(Ceos().HireCount(), 1);
  EXPECT_EQ(Upgrades(), 1u);

  Wallet().SetDiamond(25.0);
  EXPECT_TRUE(CEOActions::OnHireClick());
  EXPECT_EQ(Wallet().Diamond(), 5.0);
  EXPECT_EQ(Ceos().HireCount(), 2);
  EXPECT_EQ(Ceo(2).Lv() + Ceo(3).Lv(), 1);  // one of the weighted ones
  EXPECT_EQ(Ceo(4).Lv(), 0);
  EXPECT_EQ(Ceos().GetHireCost(0), 40.0);
  EXPECT_EQ(Ceos().GetHireCost(3), 60.0);
  EXPECT_EQ(CEOActions::HirePriceText(), "40");
}

TEST_F(CEOTest, DrawWalksTheCandidatesByWeight) {
  ASSERT_TRUE(CEOActions::OnHireClick());
  // Candidates 2, 3 and 4 weigh 30 + 10 + 0: a draw of 1..30 brings 2,
  // 31..40 brings 3, and 4 can never come.
  std::set<std::int32_t> seen;
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    for (std::int32_t index : {2, 3, 4}) Ceo(index).SetLv(0);
    Ceos().SetHireCount(1);
    Wallet().SetDiamond(20.0);
    g->Rand().Seed(seed);
    engine::Random replay(seed);
    const std::int32_t expected = replay.Inclusive(1, 40) <= 30 ? 2 : 3;

    ASSERT_TRUE(CEOActions::OnHireClick());
    EXPECT_EQ(Ceo(expected).Lv(), 1);
    EXPECT_EQ(Ceo(5 - expected).Lv(), 0);
    EXPECT_EQ(Ceo(4).Lv(), 0);
    seen.insert(expected);
  }
  EXPECT_EQ(seen.size(), 2u) << "the seeds should reach both sides of the boundary";
}

TEST_F(CEOTest, HireThatCanDrawNobodyTakesNothingAndTheBlockGoesOnceAllAreHired) {
  for (std::int32_t index : {1, 2, 3}) Ceo(index).SetLv(1);
  Ceos().SetHireCount(3);
  Wallet().SetDiamond(100.0);
  const std::uint64_t before = Upgrades();

  // Only the weightless CEO is left: no draw can bring it, so no payment.
  ASSERT_TRUE(CEOActions::ShowHireBlock());
  EXPECT_FALSE(CEOActions::OnHireClick());
  EXPECT_EQ(Wallet().Diamond(), 100.0);
  EXPECT_EQ(Ceos().HireCount(), 3);
  EXPECT_EQ(Ceo(4).Lv(), 0);
  EXPECT_EQ(Upgrades(), before);

  Ceo(4).SetLv(1);
  EXPECT_FALSE(Ceos().HasCEOLock());
  EXPECT_FALSE(CEOActions::ShowHireBlock());
  EXPECT_FALSE(CEOActions::OnHireClick());
  EXPECT_EQ(MsgTipWindow::LastShown(), std::nullopt);  // a hidden block says nothing
  EXPECT_EQ(Wallet().Diamond(), 100.0);
}

TEST_F(CEOTest, LevelUpCostsTwoMoreEachLevelAndStopsAtFive) {
  struct Case {
    std::int32_t lv;
    double cost;
    const char* price;
    const char* detail;
    bool button;
  };
  const Case cases[] = {
      {0, 8.0, "8", "8", false},  // locked: no button, the card is covered
      {1, 10.0, "10", "10", true},
      {2, 12.0, "12", "12", true},
      {4, 16.0, "16", "16", true},
      {5, 18.0, "18", "Max", false},
  };
  Wallet().SetDiamond(1000.0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lv);
    Ceo(1).SetLv(c.lv);
    EXPECT_EQ(Ceo(1).GetCost(), c.cost);
    EXPECT_EQ(CEOActions::PriceText(Ceo(1)), c.price);
    EXPECT_EQ(CEOActions::DetailPriceText(Ceo(1)), c.detail);
    EXPECT_EQ(CEOActions::LevelText(Ceo(1)), "Lv " + std::to_string(c.lv));
    EXPECT_EQ(CEOActions::ShowUpgradeButton(Ceo(1)), c.button);
    EXPECT_EQ(Ceo(1).IsMax(), c.lv == 5);
    if (!c.button) {
      // A hidden button cannot be pressed, however rich the player is.
      EXPECT_FALSE(CEOActions::OnUpgradeClick(1));
      EXPECT_EQ(Ceo(1).Lv(), c.lv);
      EXPECT_EQ(Wallet().Diamond(), 1000.0);
    }
  }
  EXPECT_EQ(MsgTipWindow::LastShown(), std::nullopt);
  EXPECT_FALSE(CEOActions::OnUpgradeClick(77));  // no such CEO
}

TEST_F(CEOTest, LevelUpPaysTheDiamondsOrSaysTheyAreMissing) {
  ASSERT_TRUE(CEOActions::OnHireClick());
  Wallet().SetDiamond(9.0);
  EXPECT_FALSE(CEOActions::OnUpgradeClick(1));
  EXPECT_EQ(MsgTipWindow::LastShown(), "Not much diamonds");
  EXPECT_EQ(Ceo(1).Lv(), 1);
  EXPECT_EQ(Wallet().Diamond(), 9.0);

  Wallet().SetDiamond(10.0);
  const std::uint64_t before = Upgrades();
  EXPECT_TRUE(CEOActions::OnUpgradeClick(1));
  EXPECT_EQ(Ceo(1).Lv(), 2);
  EXPECT_EQ(Wallet().Diamond(), 0.0);
  EXPECT_EQ(Upgrades(), before + 1);
  EXPECT_EQ(LocalSave::GetInt("CEOLv_1"), 2);
}

TEST_F(CEOTest, SkillsSumPerKindAndReachTheFloorsAndTheOfflineCap) {
  ASSERT_EQ(Ceo(1).skillList.size(), 2u);  // skill 99 has no row
  FloorInfo& floor = OpenAt(1, 1);
  const double plainGain = floor.gain;
  ASSERT_GT(plainGain, 0.0);

  ASSERT_TRUE(CEOActions::OnHireClick());
  Wallet().SetDiamond(10.0);
  ASSERT_TRUE(CEOActions::OnUpgradeClick(1));  // level 2
  EXPECT_FLOAT_EQ(Ceos().GetTypeAddition(CEOSkillType::Profits), 0.5f);
  EXPECT_FLOAT_EQ(Ceos().GetTypeAddition(CEOSkillType::AwayTime), 20.0f);
  EXPECT_EQ(Ceos().GetTypeAddition(CEOSkillType::FactorTime), 0.0f);  // no skill of that kind
  EXPECT_DOUBLE_EQ(floor.gain, plainGain * 1.5);
  EXPECT_EQ(CEOActions::SkillText(Ceo(1)), "Floor profits +50%\nOffline time +20 min");

  // The away-time skill counts minutes: 20 of them on top of the 300 s cap.
  OfflineMgr& offline = OfflineMgr::Instance();
  offline.SetOfflineDate(static_cast<std::int64_t>(clock->WallSeconds()) - 100000);
  EXPECT_EQ(offline.CountOffTime(), 300 + 20 * 60);

  // Two CEOs with price cuts of the same kind add up; a cut shows its sign.
  Ceo(2).SetLv(2);
  Ceo(3).SetLv(1);
  Ceos().RefreshAddition();
  EXPECT_FLOAT_EQ(Ceos().GetTypeAddition(CEOSkillType::UpgradePrice1), -0.1875f);
  EXPECT_EQ(CEOActions::SkillText(Ceo(2)), "Upgrade prices -12.5%");
  EXPECT_EQ(CEOActions::SkillText(Ceo(3)), "Offline earnings +50%\nUpgrade prices -6.25%");

  // A CEO let go of (level 0 again) no longer adds anything.
  Ceo(1).SetLv(0);
  Ceos().RefreshAddition();
  EXPECT_EQ(Ceos().GetTypeAddition(CEOSkillType::Profits), 0.0f);
  EXPECT_EQ(CEOActions::SkillText(Ceo(1)), "Floor profits +0%\nOffline time +0 min");
}

TEST_F(CEOTest, LevelsHiresAndSkillsSurviveACrash) {
  ASSERT_TRUE(CEOActions::OnHireClick());
  Wallet().SetDiamond(30.0);
  ASSERT_TRUE(CEOActions::OnHireClick());
  ASSERT_TRUE(CEOActions::OnUpgradeClick(1));
  const std::int32_t second = Ceo(2).Lv() == 1 ? 2 : 3;

  Crash();
  EXPECT_EQ(Ceos().HireCount(), 2);
  EXPECT_EQ(Ceo(1).Lv(), 2);
  EXPECT_EQ(Ceo(second).Lv(), 1);
  EXPECT_FLOAT_EQ(Ceos().GetTypeAddition(CEOSkillType::Profits), 0.5f);
  EXPECT_EQ(CEOActions::HirePriceText(), "40");
}

TEST_F(CEOTest, DamagedLevelsAndHiresAreHeldToWhatPlayCanReach) {
  struct Case {
    const char* key;
    std::int32_t saved, held;
    std::int32_t (*read)();
  };
  const Case cases[] = {
      {"CEOLv_1", 2147483647, CEOInfo::kMaxLv, [] { return Ceo(1).Lv(); }},
      {"CEOLv_2", -3, 0, [] { return Ceo(2).Lv(); }},
      {"HireCEOCount", 99, 4, [] { return Ceos().HireCount(); }},  // one hire per CEO
      {"HireCEOCount", -1, 0, [] { return Ceos().HireCount(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.key << " = " << c.saved);
    LocalSave::SetInt(c.key, c.saved);
    Crash();
    EXPECT_EQ(c.read(), c.held);
    EXPECT_EQ(g->Log().Count("Saved " + std::string(c.key) + " = " + std::to_string(c.saved)), 1u);
    EXPECT_TRUE(std::isfinite(Ceo(1).GetCost()));
    LocalSave::DeleteKey(c.key);
  }
}

}  // namespace
}  // namespace game::econ_test
