// Factories and worlds: start-up, the uncollected coins and their saving,
// the timed bonuses, income sums, the product pool and world navigation.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/base/Log.h"
#include "engine/store/PrefStore.h"
#include "game/boot/Launch.h"
#include "game/core/LocalSave.h"
#include "game/core/Util.h"
#include "game/economy/CurrencyMgr.h"
#include "game/economy/EconomyActions.h"
#include "game/economy/ProductInfo.h"
#include "game/economy/WorldInfo.h"
#include "tests/game/economy/EconomyTestSupport.h"

namespace game::econ_test {
namespace {

class FactoryMgrTest : public EconomyTest {
 protected:
  void SetUp() override { Boot(); }
  static CurrencyMgr& Wallet() { return CurrencyMgr::Instance(); }
  // Every floor of a factory opened at level 1.
  static void Complete(std::int32_t factoryId) {
    for (const auto& [id, floor] : Factory(factoryId).floorDic) OpenAt(id, 1);
  }
};

TEST_F(FactoryMgrTest, FirstStartShowsFactoryOneOfTheOpenFirstWorld) {
  FactoryMgr& factories = Factories();
  EXPECT_EQ(factories.CurFactoryID(), 1);
  EXPECT_EQ(factories.CurWorldID(), 100);
  ASSERT_NE(factories.RefWorld, nullptr);
  EXPECT_EQ(factories.RefWorld->Index, 100);
  EXPECT_EQ(factories.startWorldID, 100);
  EXPECT_EQ(factories.lastWorldID, 101);
  EXPECT_EQ(factories.maxWorldID, 101);
  EXPECT_TRUE(factories.GetWorldInfoFormID(100)->WorldUnlock());
  EXPECT_TRUE(LocalSave::GetBool("100_WorldUnlock"));
  EXPECT_FALSE(factories.GetWorldInfoFormID(101)->WorldUnlock());
  ASSERT_EQ(factories.factoryDic.size(), 3u);
  for (const auto& [id, factory] : factories.factoryDic) EXPECT_EQ(factory->Coin(), 0.0);
  EXPECT_EQ(Factory(1).floorDic.size(), 10u);
  EXPECT_EQ(factories.FactorysPerSecondIncome, 0.0);
}

TEST_F(FactoryMgrTest, SavedIdsAreCheckedAgainstTheWorldTable) {
  struct Case {
    std::int32_t savedWorld, savedFactory, world, factory;
  };
  const Case cases[] = {
      {105, 1, 100, 1},  // beyond the last world: back to the first
      {0, 1, 100, 1},    // none: the first row
      // A world id moved away from the factory on screen is put back to the
      // world that holds it, or that factory would never produce again.
      {101, 2, 100, 2},
      {101, 3, 101, 3},
      // Ids the tables do not have: the first world, the world's first factory.
      {-7, 1, 100, 1},
      {100, -1, 100, 1},
      {100, 99, 100, 1},
      {101, -1, 101, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.savedWorld << "/" << c.savedFactory);
    LocalSave::SetInt(FactoryMgr::CUR_WORLD_ID_KEY, c.savedWorld);
    LocalSave::SetInt(FactoryMgr::CURRENT_FACTORY_ID_KEY, c.savedFactory);
    Kill();
    EXPECT_EQ(Factories().CurWorldID(), c.world);
    EXPECT_EQ(Factories().RefWorld->Index, c.world);
    EXPECT_EQ(LocalSave::GetInt(FactoryMgr::CUR_WORLD_ID_KEY), c.world);
    EXPECT_EQ(Factories().CurFactoryID(), c.factory);
  }
}

TEST_F(FactoryMgrTest, WorldOfAFactoryIsTheFirstWhoseRangeReachesIt) {
  const std::pair<std::int32_t, std::int32_t> cases[] = {{1, 100}, {2, 100}, {3, 101}, {9, 101}, {0, 100}};
  for (const auto& [factory, world] : cases) EXPECT_EQ(Factories().GetWorldID(factory), world) << factory;
}

TEST_F(FactoryMgrTest, UncollectedCoinsAreSavedOnSaveAndEveryFewSecondsOfPlay) {
  // No floor is open, so nothing is earned at start or for the time away.
  Factory(1).SetCoin(20.5);  // whole numbers only: halves to even
  EXPECT_EQ(Factory(1).Coin(), 20.0);
  Factory(2).SetCoin(7.0);
  EXPECT_FALSE(LocalSave::HasKey("Factory_FACTORY_COIN_KEY1"));
  Send::SendMsg(SendType::SaveGame);
  EXPECT_EQ(LocalSave::GetString("Factory_FACTORY_COIN_KEY1"), "20");
  EXPECT_EQ(LocalSave::GetString("Factory_FACTORY_COIN_KEY2"), "7");
  Factory(1).SetCoin(40.0);
  Kill();  // the 20 added since the save are gone
  EXPECT_EQ(Factory(1).Coin(), 20.0);
  EXPECT_EQ(Factory(2).Coin(), 7.0);
  Factory(1).SetCoin(40.0);
  Restart();  // quitting saves
  EXPECT_EQ(Factory(1).Coin(), 40.0);

  // Play saves them too, so a kill costs at most the last few seconds.
  Factory(1).SetCoin(60.0);
  Frames(4, 1.0);
  EXPECT_EQ(LocalSave::GetString("Factory_FACTORY_COIN_KEY1"), "40");
  Frames(1, 1.0);
  EXPECT_EQ(LocalSave::GetString("Factory_FACTORY_COIN_KEY1"), "60");
  Kill();
  EXPECT_EQ(Factory(1).Coin(), 60.0);
}

TEST_F(FactoryMgrTest, ACollectionSavesTheEmptiedFactory) {
  struct Case {
    const char* what;
    void (*collect)();
  };
  const Case cases[] = {
      {"the collect button", [] { EconomyActions::OnCollectClick(); }},
      {"the automatic collection", [] { Send::SendMsg(SendType::OpenAutoCollect); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir fresh;
    BootIn(fresh.Path());
    Factory(1).SetCoin(300.0);
    Send::SendMsg(SendType::SaveGame);
    c.collect();
    ASSERT_EQ(Wallet().Gold(), 300.0);
    Kill();  // at once: no save since the collection
    EXPECT_EQ(Wallet().Gold(), 300.0);
    EXPECT_EQ(Factory(1).Coin(), 0.0);  // not paid a second time
    g.reset();
  }
}

TEST_F(FactoryMgrTest, CollectButtonAnnouncesEvenWithNothingToCollect) {
  auto& collect = watch(SendType::FactoryCoinCollect);
  auto& changes = watch(SendType::FactoryCoinChange);
  auto& gold = watch(SendType::GoldChange);
  EXPECT_FALSE(EconomyActions::OnCollectClick());
  EXPECT_EQ(collect.size(), 1u);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(ArgInt(changes[0], 0), 1);
  EXPECT_TRUE(gold.empty());

  OpenAt(1, 1);
  g->Frame(0.01);
  EXPECT_TRUE(EconomyActions::OnCollectClick());
  EXPECT_EQ(Wallet().Gold(), 20.0);
  EXPECT_EQ(Factory(1).Coin(), 0.0);
}

// What a kill leaves: the store is dropped as a killed process leaves it and
// read back from its file alone.
struct Saved {
  double gold, coin;
  std::string offlineDate;
};
Saved KillAndRead(Game& game, const std::filesystem::path& dir) {
  game.Store().Abandon();
  engine::Logger quiet("read", false);
  const engine::PrefStore file(dir, quiet, 0.0);
  return {Util::DoubleParse(file.GetString("Gold", "0")),
          Util::DoubleParse(file.GetString("Factory_FACTORY_COIN_KEY1", "0")), file.GetString("OfflineDate", "")};
}

// The automatic collection moves coins the factory earned on its own: they
// wait for the commit of the progress instead of one of their own each
// second, and a kill costs at most that period of income.
TEST_F(FactoryMgrTest, AutomaticCollectionsGoWithTheProgressCommitAndAKillLosesAtMostItsPeriod) {
  OpenAt(1, 1);
  Send::SendMsg(SendType::OpenAutoCollect);
  g->Frame(1.0 / 60);
  const std::uint64_t before = g->Store().Commits();
  const double goldBefore = Wallet().Gold();
  constexpr int kSeconds = 12;
  Frames(kSeconds * 60, 1.0 / 60);
  ASSERT_GT(Wallet().Gold(), goldBefore + 10.0);  // collected every second
  EXPECT_LE(g->Store().Commits() - before, static_cast<std::uint64_t>(kSeconds / Launch::kProgressSavePeriod) + 1);

  const double earned = Wallet().Gold() + Factory(1).Coin();
  const double income = Factory(1).FloorsPerSecondIncome;
  ASSERT_GT(income, 0.0);
  const Saved saved = KillAndRead(*g, dir.Path());
  EXPECT_LE(saved.gold + saved.coin, earned);
  EXPECT_GE(saved.gold + saved.coin, earned - income * (Launch::kProgressSavePeriod + 1.0 / 60));
}

// Once the progress has waited kProgressRideAfter seconds it goes with any
// commit that comes; with none, it calls for its own at kProgressSavePeriod.
TEST_F(FactoryMgrTest, ProgressRidesOnTheNextCommitOrCommitsAtItsPeriod) {
  struct Case {
    const char* name;
    double seconds;  // played at 60 frames a second before the kill
    bool diamondsAtTheEnd;  // a change of the last frame, which commits anyway
    bool progressSaved;
  };
  const Case cases[] = {
      {"too early to ride", Launch::kProgressRideAfter - 0.5, true, false},
      {"rides on a commit", Launch::kProgressRideAfter + 0.5, true, true},
      {"no commit to ride on", Launch::kProgressSavePeriod - 0.5, false, false},
      {"its own commit", Launch::kProgressSavePeriod + 0.5, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir saves;
    BootIn(saves.Path());
    OpenAt(1, 1);
    g->Frame(1.0 / 60);
    const std::string startStamp = LocalSave::GetString("OfflineDate", "");
    Frames(static_cast<int>(c.seconds * 60) - 1, 1.0 / 60);
    if (c.diamondsAtTheEnd) Wallet().AddDiamond(1.0);
    g->Frame(1.0 / 60);
    const double coin = Factory(1).Coin();
    ASSERT_GT(coin, 0.0);
    const Saved saved = KillAndRead(*g, saves.Path());
    if (c.progressSaved) {
      EXPECT_EQ(saved.coin, coin);
      EXPECT_NE(saved.offlineDate, startStamp);
    } else {
      EXPECT_EQ(saved.coin, 0.0);
    }
  }
}

TEST_F(FactoryMgrTest, AutoCollectionPaysAtOnceThenEverySecondForTenMinutes) {
  auto& open = watch(SendType::AutoCollectOpen);
  OpenAt(1, 1);
  Factory(1).SetCoin(500.0);
  Factory(2).SetCoin(70.0);
  Factory(3).SetCoin(9.0);  // another world: never collected from here
  Send::SendMsg(SendType::OpenAutoCollect);
  EXPECT_EQ(Wallet().Gold(), 570.0);
  ASSERT_EQ(open.size(), 1u);
  EXPECT_TRUE(ArgBool(open[0], 0));

  g->Frame(0.5);  // produces 20, too early to collect
  EXPECT_EQ(Wallet().Gold(), 570.0);
  g->Frame(0.5);
  EXPECT_EQ(Wallet().Gold(), 590.0);
  EXPECT_EQ(Factories().GetCollectTime(), 599);

  Frames(598, 1.0);
  EXPECT_TRUE(Factories().AutoCollect);
  g->Frame(1.0);  // the first frame with 600 s counted
  EXPECT_FALSE(Factories().AutoCollect);
  ASSERT_EQ(open.size(), 2u);
  EXPECT_FALSE(ArgBool(open[1], 0));
  EXPECT_EQ(Factory(3).Coin(), 9.0);
  const double gold = Wallet().Gold();
  Frames(8, 1.0);
  EXPECT_EQ(Wallet().Gold(), gold);
}

TEST_F(FactoryMgrTest, SpeedBoostTriplesProductionForFiveMinutesAndRestartsWhenOpenedAgain) {
  auto& open = watch(SendType::SpeedBoostOpen);
  OpenAt(1, 1);  // a 4-second period
  g->Frame(0.01);
  Send::SendMsg(SendType::OpenBoost);
  EXPECT_EQ(Factories().GetBoostSpeedMul(), 3.0f);
  g->Frame(1.0);
  EXPECT_EQ(Factory(1).Coin(), 20.0);
  g->Frame(1.4);  // 3 × 2.4 s ≥ 4 s
  EXPECT_EQ(Factory(1).Coin(), 40.0);

  Frames(100, 1.0);
  Send::SendMsg(SendType::OpenBoost);  // no stacking: counts from 0 again
  EXPECT_EQ(Factories().GetBoostTime(), 300);
  Frames(299, 1.0);
  EXPECT_TRUE(Factories().BoostOpen);
  g->Frame(1.0);
  EXPECT_FALSE(Factories().BoostOpen);
  ASSERT_EQ(open.size(), 3u);
  EXPECT_FALSE(ArgBool(open[2], 0));
  EXPECT_EQ(Factories().GetBoostSpeedMul(), 1.0f);
}

TEST_F(FactoryMgrTest, StoredIncomeIsAtNormalSpeedWhateverTheBoostWhenItWasSummed) {
  OpenAt(1, 1);  // 5 coins a second
  OpenAt(2, 1);  // 50
  EXPECT_DOUBLE_EQ(Factory(1).FloorsPerSecondIncome, 55.0);
  EXPECT_DOUBLE_EQ(Factories().FactorysPerSecondIncome, 55.0);
  // A level bought during the speed boost must not leave a tripled income
  // behind for the offline earnings once the boost is over.
  Send::SendMsg(SendType::OpenBoost);
  Wallet().SetGold(1e6);
  ASSERT_TRUE(Floor(1).TryUpgrade());
  EXPECT_DOUBLE_EQ(Floor(1).GetPerSecondIncome(), 3.0 * 34.0 / 2.5);
  EXPECT_DOUBLE_EQ(Factory(1).FloorsPerSecondIncome, 34.0 / 2.5 + 50.0);
  EXPECT_DOUBLE_EQ(Factories().FactorysPerSecondIncome, 34.0 / 2.5 + 50.0);
}

TEST_F(FactoryMgrTest, OfflineTimeCreditsEveryFactoryWithIncome) {
  OpenAt(1, 1);   // 5 a second
  OpenAt(11, 1);  // 10^10 × 20 / 4: factory 2 is not on screen
  Send::SendMsg(SendType::OfflineTimeGain, MakeArgs(std::int64_t{100}));
  // 100 s at a tenth of the income.
  EXPECT_EQ(Factory(1).Coin(), 50.0);
  // 5e10 a second; the share is a single-precision tenth.
  EXPECT_NEAR(Factory(2).Coin(), 5e11, 5e11 * 1e-7);
  EXPECT_EQ(Factory(3).Coin(), 0.0);
  Send::SendMsg(SendType::OfflineTimeGain, MakeArgs(std::int64_t{0}));
  EXPECT_EQ(Factory(1).Coin(), 50.0);
}

struct FakeBody : IProductMonoCtrl {
  bool used = false;
  int judged = 0;
  void SetPhysics(bool) override {}
  void RigiStop() override {}
  bool JudgeCubeNumLess() override {
    ++judged;
    return used;
  }
  void Release() override {}
};

TEST_F(FactoryMgrTest, FreedProductRecordsAreHandedOutAgainBeforeNewOnes) {
  FactoryInfo& factory = Factory(1);
  ProductInfo* a = factory.GetProductInfo();
  a->SetData(&Floor(1));
  ProductInfo* b = factory.GetProductInfo();
  EXPECT_NE(a, b);
  EXPECT_EQ(a->SID, "Product_0");
  EXPECT_EQ(b->SID, "Product_1");
  EXPECT_EQ(factory.GetProductInfo(), b);  // still free
  b->SetData(&Floor(1));
  a->State = ItemState::None;
  EXPECT_EQ(factory.GetProductInfo(), a);  // the first free one in the pool
  a->SetData(&Floor(1));
  EXPECT_EQ(factory.GetProductInfo()->SID, "Product_2");
  EXPECT_EQ(factory.totalProductList.size(), 3u);

  factory.SetSID(2147483646);
  for (const auto& p : factory.totalProductList) p->SetData(&Floor(1));
  EXPECT_EQ(factory.GetProductInfo()->SID, "Product_2147483646");
  EXPECT_EQ(factory.SID(), 0);
}

TEST_F(FactoryMgrTest, AReusedRecordWaitsForItsOwnBody) {
  FloorInfo& floor = OpenAt(1, 1);
  g->Frame(0.01);
  ASSERT_EQ(floor.productInfoList.size(), 1u);
  ProductInfo* first = floor.productInfoList[0];
  FakeBody oldBody;
  first->productMonoCtrl = &oldBody;
  Frames(2, 1.0);  // dropped
  oldBody.used = true;
  g->Frame(0.1);
  EXPECT_EQ(first->State, ItemState::None);
  EXPECT_TRUE(floor.productInfoList.empty());

  // The old body went back to the pool with its cubes used up; the next
  // product on this record must not be finished by it.
  g->Frame(4.0);
  ASSERT_EQ(floor.productInfoList.size(), 1u);
  EXPECT_EQ(floor.productInfoList[0], first);
  Frames(3, 1.0);
  EXPECT_EQ(first->State, ItemState::Physics);
  EXPECT_EQ(first->productMonoCtrl, nullptr);
  const int judged = oldBody.judged;
  g->Frame(0.1);
  EXPECT_EQ(oldBody.judged, judged);
}

TEST_F(FactoryMgrTest, BadgeCountsOnlyWhatTheWalletCanBuyNow) {
  FactoryInfo& factory = Factory(1);
  EXPECT_EQ(factory.GetCanUpgradeCount(), 1);  // floor 1 is free to open
  OpenAt(1, 1);  // its next level costs 240
  EXPECT_EQ(factory.GetCanUpgradeCount(), 0);
  Wallet().SetGold(240.0);
  EXPECT_EQ(factory.GetCanUpgradeCount(), 1);
  Wallet().SetGold(14000.0);  // and floor 2 can be bought
  EXPECT_EQ(factory.GetCanUpgradeCount(), 2);
  OpenAt(1, 25);  // at the top level there is nothing left to buy
  EXPECT_EQ(factory.GetCanUpgradeCount(), 1);
  OpenAt(2, 1);
  Wallet().SetGold(140000.0 + 3000.0);
  Floor(3).TryUnlock(false, false);  // its permit runs: nothing to buy
  EXPECT_EQ(Floor(3).State, FloorState::WaitCutDown);
  EXPECT_EQ(factory.GetCanUpgradeCount(), 1);  // floor 2's next level
}

TEST_F(FactoryMgrTest, NeighbourFactoriesStayInsideTheWorld) {
  FactoryMgr& factories = Factories();
  EXPECT_EQ(factories.GetNextFactoryID(true), 0);  // factory 1 is not open yet
  EXPECT_FALSE(factories.IsShowNextWorld());
  EXPECT_EQ(factories.GetNextFactoryID(false), 0);
  EXPECT_FALSE(factories.IsShowPreWorld());
  OpenAt(1, 1);
  EXPECT_EQ(factories.GetNextFactoryID(true), 2);
  EXPECT_TRUE(factories.IsShowNextWorld());

  factories.SetCurFactoryID(2);
  EXPECT_EQ(factories.GetNextFactoryID(false), 1);
  OpenAt(11, 1);
  EXPECT_EQ(factories.GetNextFactoryID(true), 0);  // factory 3 is in the next world
  EXPECT_TRUE(factories.IsShowPreWorld());
}

TEST_F(FactoryMgrTest, SlidingToAnotherFactoryKeepsTheWorldAndItsProductionAfterARestart) {
  OpenAt(1, 1);
  ASSERT_TRUE(EconomyActions::OnNextClick());
  EXPECT_EQ(Factories().CurFactoryID(), 2);
  EXPECT_EQ(Factories().CurWorldID(), 100);
  OpenAt(11, 1);
  Restart();
  EXPECT_EQ(Factories().CurFactoryID(), 2);
  EXPECT_EQ(Factories().CurWorldID(), 100);
  g->Frame(0.01);
  EXPECT_EQ(Factory(2).Coin(), 2e11);  // factory 2 still produces
  ASSERT_TRUE(EconomyActions::OnPreClick());
  EXPECT_EQ(Factories().CurFactoryID(), 1);
  EXPECT_EQ(Factories().CurWorldID(), 100);
}

TEST_F(FactoryMgrTest, PortalIsOfferedAtTheLastFactoryAndEnteringMovesToTheNextWorld) {
  FactoryMgr& factories = Factories();
  auto& worldChange = watch(SendType::WorldChange);
  Complete(1);
  ASSERT_TRUE(EconomyActions::OnNextClick());
  OpenAt(11, 1);
  EXPECT_FALSE(factories.IsShowNextWorld());
  EXPECT_TRUE(factories.IShowPortalworld());
  EXPECT_EQ(factories.GetPortalID(), 100);

  ASSERT_TRUE(EconomyActions::OnPortalClick());
  EXPECT_TRUE(factories.InPortal);
  EXPECT_FALSE(factories.IShowPortalworld());
  EXPECT_TRUE(factories.IsShowPreWorld());
  EXPECT_FALSE(EconomyActions::OnEnterNextWorldClick());  // factory 2 is not complete
  EXPECT_EQ(factories.GetPointCount(), 2);
  EXPECT_TRUE(factories.IsFactoryInfoComplete(0));
  EXPECT_FALSE(factories.IsFactoryInfoComplete(1));

  // Previous from the portal only leaves the portal.
  ASSERT_TRUE(EconomyActions::OnPreClick());
  EXPECT_FALSE(factories.InPortal);
  EXPECT_EQ(factories.CurFactoryID(), 2);

  Complete(2);
  Factory(1).SetCoin(1000.0);
  Factory(2).SetCoin(2000.0);
  ASSERT_TRUE(EconomyActions::OnPortalClick());
  ASSERT_TRUE(EconomyActions::OnEnterNextWorldClick());
  EXPECT_FALSE(factories.InPortal);
  EXPECT_EQ(factories.CurWorldID(), 101);
  EXPECT_EQ(factories.RefWorld->Index, 101);
  EXPECT_EQ(factories.CurFactoryID(), 3);
  EXPECT_TRUE(factories.GetWorldInfoFormID(101)->WorldUnlock());
  ASSERT_EQ(worldChange.size(), 1u);
  EXPECT_EQ(ArgInt(worldChange[0], 0), 3);
  // The factories left behind cannot be shown again: their coins were paid out.
  EXPECT_EQ(Wallet().Gold(), 3000.0);
  EXPECT_EQ(Factory(1).Coin(), 0.0);
  // There is no world after the last one.
  Complete(3);
  EXPECT_FALSE(factories.IShowPortalworld());
  EXPECT_FALSE(EconomyActions::OnEnterNextWorldClick());
  EXPECT_EQ(factories.CurWorldID(), 101);

  Restart();
  EXPECT_EQ(Factories().CurWorldID(), 101);
  EXPECT_EQ(Factories().CurFactoryID(), 3);
  EXPECT_TRUE(Factories().GetWorldInfoFormID(101)->WorldUnlock());
}

TEST_F(FactoryMgrTest, MissingLookupsLogAndAnswerNone) {
  FactoryMgr& factories = Factories();
  EXPECT_EQ(factories.GetFacotryInfoFromID(42), nullptr);
  EXPECT_EQ(g->Log().Count("FactoryInfo is null: 42"), 1u);
  EXPECT_EQ(factories.GetWorldInfoFormID(7), nullptr);
  EXPECT_EQ(g->Log().Count("worldInfo is null: 7"), 1u);
  EXPECT_EQ(factories.GetMapFromID(9), nullptr);
  EXPECT_EQ(g->Log().Count("error RefMap key:9"), 1u);
  EXPECT_EQ(factories.GetCurrentMap()->MapName, "Factory_1_1");
}

}  // namespace
}  // namespace game::econ_test
