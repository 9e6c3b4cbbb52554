// Missions: three slots, scripted rows first and random ones sized from the
// income, progress from MissionValueAdd, and the collect that pays diamonds.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "game/core/LocalSave.h"
#include "game/economy/CurrencyMgr.h"
#include "game/economy/EconomyActions.h"
#include "game/economy/EconomyEnums.h"
#include "game/features/MissionActions.h"
#include "game/features/MissionData.h"
#include "game/features/MissionInfo.h"
#include "game/features/MissionMgr.h"
#include "tests/game/economy/EconomyTestSupport.h"

namespace game::econ_test {
namespace {

// Fixture rows: 1 ReachFloorAny 2 (5 diamonds), 2 ReachFloorAny 15 (8),
// 3 ReachFloor of factory 1, 3 (6), 4 UnlockFactory 2 (20).
class MissionTest : public EconomyTest {
 protected:
  // A new game with seed 7; `saves` writes what the start-up should find.
  void Start(const std::function<void()>& saves = {}) {
    g.reset();
    watch.Reset();
    g = test::MakeGame(dir.Path(), {.dataDir = test::Fixture("progression-meta"), .seed = 7}, &clock);
    if (saves) saves();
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

  static MissionMgr& Missions() { return MissionMgr::Instance(); }
  static MissionInfo& Slot(std::int32_t index) { return *MissionMgr::Instance().GetMissionInfo(index); }
  static MissionState StateOf(std::int32_t missionId) {
    return MissionMgr::Instance().GetMissionData(missionId)->MissionState();
  }
  static void Progress(MissionType type, double value, std::int32_t id = 0) {
    Send::SendMsg(SendType::MissionValueAdd, MakeArgs(type, value, id));
  }
  // Every scripted row handed out and collected already.
  static void AllRowsDone() {
    for (int id = 1; id <= 4; ++id) LocalSave::SetInt("MissionState_" + std::to_string(id), 2);
  }
  static double Diamonds() { return CurrencyMgr::Instance().Diamond(); }
};

TEST_F(MissionTest, NewGameWithoutIncomeTakesRowsUntilAFallBackOnPlayTime) {
  Start();
  ASSERT_EQ(Factories().FactorysPerSecondIncome, 0.0);

  // Slot 0 takes row 1. Row 2 shares its type, so slot 1 falls back on a
  // random mission, and without income that can only be play time. Slot 2
  // finds row 2 blocked and play time taken: it stays empty. Row 3 is never
  // looked at.
  EXPECT_EQ(Slot(0).DataID(), 1);
  EXPECT_EQ(Slot(0).MissionType(), MissionType::ReachFloorAny);
  EXPECT_EQ(Slot(0).TargetValue(), 2.0);
  EXPECT_EQ(Slot(0).Reward(), 5);
  EXPECT_EQ(StateOf(1), MissionState::Doing);
  EXPECT_EQ(LocalSave::GetInt("MissionState_1"), 1);
  EXPECT_EQ(LocalSave::GetInt("MissionDataID_0"), 1);

  engine::Random replay(7);
  const int k = replay.Inclusive(1, 4);  // the only draw: one type to choose from
  EXPECT_EQ(Slot(1).DataID(), 0);
  EXPECT_EQ(Slot(1).MissionType(), MissionType::PlayTime);
  EXPECT_EQ(Slot(1).TargetValue(), k + 4);
  EXPECT_EQ(Slot(1).Reward(), k + 2);
  EXPECT_EQ(LocalSave::GetInt("MissionType_1"), 100);
  EXPECT_EQ(LocalSave::GetString("MissionTarget_1"), std::to_string(k + 4));
  EXPECT_EQ(MissionActions::DescText(Slot(1)), "Play for " + std::to_string(k + 4) + "m");

  EXPECT_EQ(Slot(2).MissionType(), MissionType::Null);
  EXPECT_EQ(Slot(2).TargetValue(), 0.0);
  EXPECT_EQ(MissionActions::Rows().size(), 2u);
  EXPECT_EQ(StateOf(2), MissionState::Idle);
  EXPECT_EQ(StateOf(3), MissionState::Idle);
}

TEST_F(MissionTest, CollectPaysMovesTheRowOnAndFillsTheEmptySlot) {
  Start();
  auto& fly = watch(SendType::ShowFlyCoin);
  auto& complete = watch(SendType::MissionComplete);

  EXPECT_FALSE(MissionActions::OnCollectClick(0));  // 0 of 2 floors: the button is covered
  EXPECT_FALSE(MissionActions::OnCollectClick(2));  // an empty slot has no row
  EXPECT_FALSE(MissionActions::OnCollectClick(5));
  EXPECT_TRUE(MissionActions::ShowLock(Slot(0)));
  EXPECT_TRUE(complete.empty());
  EXPECT_EQ(Diamonds(), 0.0);

  Progress(MissionType::ReachFloorAny, 2.0);
  ASSERT_TRUE(Slot(0).CanComplete());
  EXPECT_FALSE(MissionActions::ShowLock(Slot(0)));
  EXPECT_TRUE(MissionActions::OnCollectClick(0));
  EXPECT_EQ(Diamonds(), 5.0);
  ASSERT_EQ(fly.size(), 1u);
  EXPECT_EQ(ArgEnum<CurrencyType>(fly[0], 0), CurrencyType::Diamond);
  EXPECT_EQ(ArgInt(fly[0], 2), 5);
  ASSERT_EQ(complete.size(), 1u);
  EXPECT_EQ(ArgInt(complete[0], 0), 0);
  EXPECT_EQ(StateOf(1), MissionState::Complete);
  EXPECT_EQ(LocalSave::GetInt("MissionState_1"), 2);

  // Slot 0 takes row 2 (its type is free again); then the empty slot 2
  // takes row 3. Row 2 reads the floor counter: 2 of 15.
  EXPECT_EQ(Slot(0).DataID(), 2);
  EXPECT_EQ(Slot(0).CurValue(), 2.0);
  EXPECT_EQ(Slot(0).TargetValue(), 15.0);
  EXPECT_EQ(Slot(2).DataID(), 3);
  EXPECT_EQ(Slot(2).MissionType(), MissionType::ReachFloor);
  EXPECT_EQ(MissionActions::DescText(Slot(2)), "Open floor 3 in factory 1");
  EXPECT_EQ(MissionActions::DescText(Slot(0)), "Open floor no. 15");
  EXPECT_EQ(MissionActions::RewardText(Slot(2)), "6");
  EXPECT_EQ(StateOf(4), MissionState::Idle);
  EXPECT_EQ(MissionActions::Rows().size(), 3u);

  const auto read = MissionActions::Read(2);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->type, "ReachFloor");
  EXPECT_EQ(read->target, 3.0);
  EXPECT_EQ(read->cur, 0.0);
  EXPECT_EQ(read->reward, 6);
  EXPECT_EQ(read->desc, "Open floor 3 in factory 1");
  EXPECT_EQ(MissionActions::Read(3), std::nullopt);
}

TEST_F(MissionTest, ProgressMadeBeforeTheDrawCountsAndASlidingRowIgnoresPresses) {
  Start();
  // Floor 20 is built while row 2 (15 floors) still waits in the table.
  Progress(MissionType::ReachFloorAny, 20.0);
  ASSERT_TRUE(MissionActions::OnCollectClick(0));
  ASSERT_EQ(Slot(0).DataID(), 2);
  EXPECT_TRUE(Slot(0).CanComplete());
  EXPECT_EQ(MissionActions::Fill(Slot(0)), 1.0f);  // 20 of 15: full, not more

  // The row slides out and the next mission in, half a second each.
  EXPECT_FALSE(MissionActions::OnCollectClick(0));
  g->Frame(0.5);
  EXPECT_TRUE(MissionActions::IsSliding(0));
  EXPECT_FALSE(MissionActions::OnCollectClick(0));
  g->Frame(0.5);
  EXPECT_FALSE(MissionActions::IsSliding(0));
  EXPECT_TRUE(MissionActions::OnCollectClick(0));
  EXPECT_EQ(Diamonds(), 5.0 + 8.0);
  EXPECT_EQ(StateOf(2), MissionState::Complete);
}

TEST_F(MissionTest, CountersKeepTheHighestFloorAndCountFactories) {
  Start();
  struct Step {
    MissionType type;
    double value;
    std::int32_t id;
  };
  const Step steps[] = {
      {MissionType::UnlockFactory, 1.0, 1}, {MissionType::UnlockFactory, 7.0, 2},  // the value is ignored
      {MissionType::ReachFloor, 3.0, 1},    {MissionType::ReachFloor, 2.0, 1},     // never down
      {MissionType::ReachFloor, 1.0, 2},    {MissionType::ReachFloorAny, 12.0, 0},
      {MissionType::ReachFloorAny, 5.0, 0}, {MissionType::ReachFloorAny, 13.5, 0},  // halves to even
      {MissionType::Earn, 50.0, 0},         {MissionType::Spend, 50.0, 0},
      {MissionType::PlayTime, 1.0, 0},
  };
  for (const Step& s : steps) Progress(s.type, s.value, s.id);

  const std::pair<const char*, const char*> saved[] = {
      {"UnlockFactory", "2"}, {"ReachFloor_1", "3"}, {"ReachFloor_2", "1"}, {"ReachFloorAny", "14"}};
  for (const auto& [key, text] : saved) EXPECT_EQ(LocalSave::GetString(key), text) << key;
  // Random missions keep no counter; ids only qualify the floor counters.
  for (const char* key : {"Earn", "Spend", "PlayTime", "UnlockFactory_1", "ReachFloor"}) {
    EXPECT_FALSE(LocalSave::HasKey(key)) << key;
  }
  EXPECT_EQ(Slot(0).CurValue(), 14.0);
  EXPECT_EQ(Send::SentCount(SendType::MissionValueChange), std::size(steps));
}

TEST_F(MissionTest, FloorsBuiltByThePlayerAdvanceTheFloorMissions) {
  Start();
  EconomyActions::OnUnlockClick();  // floor 1 of the first factory is free
  CurrencyMgr::Instance().SetGold(1e9);
  ASSERT_TRUE(EconomyActions::OnUnlockClick());
  ASSERT_EQ(Floor(2).Level(), 1);
  EXPECT_EQ(LocalSave::GetString("ReachFloorAny"), "2");
  EXPECT_EQ(LocalSave::GetString("ReachFloor_1"), "2");
  EXPECT_EQ(LocalSave::GetString("UnlockFactory"), "1");
  EXPECT_TRUE(Slot(0).CanComplete());
  EXPECT_EQ(Missions().CompleteCount, 1);
}

TEST_F(MissionTest, TipAnnouncesOnlyAChangeInMissionsReady) {
  Start();
  const auto tips = [] { return Send::SentCount(SendType::MissionTip); };
  ASSERT_EQ(tips(), 0u);  // nothing ready at the start: nothing to announce
  Progress(MissionType::ReachFloorAny, 1.0);
  EXPECT_EQ(tips(), 0u);
  Progress(MissionType::ReachFloorAny, 20.0);
  EXPECT_EQ(tips(), 1u);
  EXPECT_EQ(MissionActions::ReadyCount(), 1);
  Progress(MissionType::ReachFloorAny, 21.0);
  EXPECT_EQ(tips(), 1u);
  // Collected, and row 2 (15 floors) is ready at once: still one.
  ASSERT_TRUE(MissionActions::OnCollectClick(0));
  EXPECT_EQ(tips(), 1u);
  Progress(MissionType::PlayTime, 100.0);
  EXPECT_EQ(MissionActions::ReadyCount(), 2);
  EXPECT_EQ(tips(), 2u);
}

TEST_F(MissionTest, RandomMissionsAreSizedFromTheIncomeAndNeverShareAType) {
  Start(AllRowsDone);
  ASSERT_EQ(Slot(0).MissionType(), MissionType::PlayTime);
  ASSERT_EQ(MissionActions::Rows().size(), 1u);

  Factories().FactorysPerSecondIncome = 100.0;
  Progress(MissionType::PlayTime, Slot(0).TargetValue());
  g->Rand().Seed(11);
  ASSERT_TRUE(MissionActions::OnCollectClick(0));

  // Slot 0 draws from all three types, then the empty slots 1 and 2 from
  // what is left.
  engine::Random replay(11);
  std::vector<MissionType> left{MissionType::PlayTime, MissionType::Earn, MissionType::Spend};
  for (std::int32_t slot = 0; slot < 3; ++slot) {
    SCOPED_TRACE(slot);
    const auto pick = static_cast<std::size_t>(replay.Exclusive(0, static_cast<int>(left.size())));
    const MissionType type = left[pick];
    left.erase(left.begin() + static_cast<std::ptrdiff_t>(pick));
    const int k = replay.Inclusive(1, 4);
    EXPECT_EQ(Slot(slot).MissionType(), type);
    EXPECT_EQ(Slot(slot).Reward(), k + 2);
    // Play: k + 4 minutes. Earn, spend: (k + 1) × 10 minutes of income.
    EXPECT_EQ(Slot(slot).TargetValue(), type == MissionType::PlayTime ? k + 4 : 100.0 * (k + 1) * 600);
  }
  std::set<MissionType> types;
  for (std::int32_t slot = 0; slot < 3; ++slot) types.insert(Slot(slot).MissionType());
  EXPECT_EQ(types.size(), 3u);
}

TEST_F(MissionTest, EarnAndSpendAskForTenMinutesOfIncomeMorePerStepOfTheDraw) {
  struct Case {
    MissionType type;
    int k;
    double target;
    const char* desc;
  };
  const Case cases[] = {
      {MissionType::Earn, 3, 240000.0, "Earn 240K cash"},
      {MissionType::Earn, 1, 120000.0, "Earn 120K cash"},
      {MissionType::Spend, 4, 300000.0, "Spend 300K cash"},
      {MissionType::Spend, 2, 180000.0, "Spend 180K cash"},
  };
  Start(AllRowsDone);  // slot 0 plays; slots 1 and 2 are empty
  Factories().FactorysPerSecondIncome = 100.0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.desc);
    // With play time held by slot 0, slot 1 chooses between earn and spend:
    // find the seed that gives this type and k.
    std::uint64_t seed = 1;
    for (;; ++seed) {
      engine::Random r(seed);
      const MissionType type = r.Exclusive(0, 2) == 0 ? MissionType::Earn : MissionType::Spend;
      if (type == c.type && r.Inclusive(1, 4) == c.k) break;
    }
    MissionInfo& slot = Slot(1);
    slot.SetTargetValue(0.0);
    slot.SetMissionType(MissionType::Null);
    g->Rand().Seed(seed);
    Missions().SetMissionInfo(slot);
    EXPECT_EQ(slot.MissionType(), c.type);
    EXPECT_EQ(slot.TargetValue(), c.target);
    EXPECT_EQ(slot.Reward(), c.k + 2);
    EXPECT_EQ(slot.CurValue(), 0.0);
    EXPECT_EQ(MissionActions::DescText(slot), c.desc);
  }
}

TEST_F(MissionTest, EarnFollowsEveryCreditAndSpendOnlyPayments) {
  Start(AllRowsDone);
  Factories().FactorysPerSecondIncome = 100.0;
  Progress(MissionType::PlayTime, Slot(0).TargetValue());
  ASSERT_TRUE(MissionActions::OnCollectClick(0));
  MissionInfo* earn = nullptr;
  MissionInfo* spend = nullptr;
  for (std::int32_t i = 0; i < 3; ++i) {
    if (Slot(i).MissionType() == MissionType::Earn) earn = &Slot(i);
    if (Slot(i).MissionType() == MissionType::Spend) spend = &Slot(i);
  }
  ASSERT_TRUE(earn && spend);

  CurrencyMgr& wallet = CurrencyMgr::Instance();
  wallet.AddCoin(1000.4);
  wallet.AddCoin(-300.0);  // a purchase paid as a negative credit
  wallet.SetGold(1e6);
  wallet.MinusCoin(200.0);
  EXPECT_EQ(earn->CurValue(), 700.0);
  EXPECT_EQ(spend->CurValue(), 200.0);
  EXPECT_EQ(LocalSave::GetString("MissionCur_" + std::to_string(earn->MissionIndex)), "700");
  EXPECT_EQ(LocalSave::GetString("MissionCur_" + std::to_string(spend->MissionIndex)), "200");
}

TEST_F(MissionTest, PlayTimeCountsOnlyMinutesWithIncome) {
  Start(AllRowsDone);
  ASSERT_EQ(Slot(0).MissionType(), MissionType::PlayTime);
  for (int i = 0; i < 4; ++i) g->Frame(30.0);  // two minutes without income
  EXPECT_EQ(Slot(0).CurValue(), 0.0);

  OpenAt(1, 1);
  ASSERT_GT(Factories().FactorysPerSecondIncome, 0.0);
  for (int i = 0; i < 4; ++i) g->Frame(30.0);
  EXPECT_EQ(Slot(0).CurValue(), 2.0);
  EXPECT_EQ(LocalSave::GetString("MissionCur_0"), "2");
}

TEST_F(MissionTest, SlotsComeBackFromTheSaves) {
  Start();
  Progress(MissionType::PlayTime, 2.0);
  Progress(MissionType::ReachFloorAny, 1.0);
  const double target = Slot(1).TargetValue();

  Crash();
  EXPECT_EQ(Slot(0).DataID(), 1);
  EXPECT_EQ(Slot(0).CurValue(), 1.0);  // from the global counter
  EXPECT_EQ(Slot(1).MissionType(), MissionType::PlayTime);
  EXPECT_EQ(Slot(1).TargetValue(), target);
  EXPECT_EQ(Slot(1).CurValue(), 2.0);
  EXPECT_EQ(Slot(2).MissionType(), MissionType::Null);
}

TEST_F(MissionTest, EmptySlotDrawsOnlyOnceEverySavedSlotIsBack) {
  Start([] {
    // Slot 0 empty; slot 1 plays; slot 2 holds row 1 (floors anywhere).
    LocalSave::SetInt("MissionType_1", 100);
    LocalSave::SetString("MissionTarget_1", "6");
    LocalSave::SetInt("MissionReward_1", 4);
    LocalSave::SetString("MissionCur_1", "2");
    LocalSave::SetInt("MissionState_1", 1);
    LocalSave::SetInt("MissionDataID_2", 1);
  });
  // Row 2 would be a second floors-anywhere mission and play time is held:
  // slot 0 stays empty, and row 2 stays in the table.
  EXPECT_EQ(Slot(0).MissionType(), MissionType::Null);
  EXPECT_EQ(StateOf(2), MissionState::Idle);
  EXPECT_EQ(Slot(1).MissionType(), MissionType::PlayTime);
  EXPECT_EQ(Slot(1).CurValue(), 2.0);
  EXPECT_EQ(Slot(1).Reward(), 4);
  EXPECT_EQ(Slot(2).DataID(), 1);
  EXPECT_EQ(Slot(2).MissionType(), MissionType::ReachFloorAny);
}

TEST_F(MissionTest, SlotNamingAMissingRowCarriesOnAsARandomMission) {
  Start([] {
    LocalSave::SetInt("MissionDataID_0", 99);
    LocalSave::SetInt("MissionType_0", 200);
    LocalSave::SetString("MissionTarget_0", "500");
    LocalSave::SetInt("MissionReward_0", 3);
    LocalSave::SetString("MissionCur_0", "450");
  });
  EXPECT_EQ(Slot(0).missionData, nullptr);
  EXPECT_EQ(Slot(0).MissionType(), MissionType::Earn);
  EXPECT_EQ(Slot(0).TargetValue(), 500.0);
  CurrencyMgr::Instance().AddCoin(50.0);
  ASSERT_TRUE(MissionActions::OnCollectClick(0));
  EXPECT_EQ(Diamonds(), 3.0);
}

TEST_F(MissionTest, DamagedRandomMissionNumbersAreHeldToWhatPlayCanMake) {
  Start([] {
    LocalSave::SetInt("MissionType_0", 200);
    LocalSave::SetString("MissionTarget_0", "6");
    LocalSave::SetInt("MissionReward_0", -40);
    LocalSave::SetString("MissionCur_0", "Infinity");
    LocalSave::SetInt("MissionType_1", 100);
    LocalSave::SetString("MissionTarget_1", "NaN");
    LocalSave::SetInt("MissionReward_1", 4);
  });
  EXPECT_EQ(Slot(0).TargetValue(), 6.0);
  EXPECT_EQ(Slot(0).CurValue(), 0.0);
  // A reward below nothing would take diamonds.
  EXPECT_EQ(Slot(0).Reward(), 0);
  CurrencyMgr::Instance().AddCoin(10.0);
  ASSERT_TRUE(MissionActions::OnCollectClick(0));
  EXPECT_EQ(Diamonds(), 0.0);
  EXPECT_TRUE(std::isfinite(Slot(1).TargetValue()));
  EXPECT_EQ(g->Log().Count("Saved Mission"), 3u);
}

}  // namespace
}  // namespace game::econ_test
