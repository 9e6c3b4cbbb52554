// The rating prompt: it opens when the very first floor reaches level 15,
// and only while that floor is the only one; a yes asks for a rating.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "game/economy/CurrencyMgr.h"
#include "game/economy/EconomyActions.h"
#include "game/economy/FactoryInfo.h"
#include "game/economy/FloorInfo.h"
#include "game/features/RateActions.h"
#include "game/features/RateMgr.h"
#include "game/features/RateWindow.h"
#include "tests/game/features/ExtrasTestSupport.h"

namespace game::extras_test {
namespace {

class RateTest : public ExtrasTest {
 protected:
  void SetUp() override { Boot(); }
  static FloorInfo& Floor(std::int32_t id) {
    return *FactoryMgr::Instance().GetFacotryInfoFromID(1)->GetFloorInfoFromID(id);
  }
  static void OpenAt(std::int32_t id, std::int32_t level, std::int32_t prestige = 0) {
    FloorInfo& floor = Floor(id);
    floor.SetPrestigeLv(prestige);
    floor.SetLevel(level);
    floor.State = level > 0 ? FloorState::Unlock : FloorState::Lock;
    floor.RefreshData();
  }
  static bool Asking() { return WindowMgr::Instance().IsOpen<RateWindow>(); }
};

TEST_F(RateTest, AsksOnceWhenTheFirstFloorReachesLevelFifteen) {
  OpenAt(1, 13);
  CurrencyMgr::Instance().SetGold(1e12);
  ASSERT_TRUE(EconomyActions::OnUpgradeClick(1));
  EXPECT_EQ(Floor(1).Level(), 14);
  EXPECT_FALSE(Asking());
  ASSERT_TRUE(EconomyActions::OnUpgradeClick(1));
  EXPECT_TRUE(Asking());
  EXPECT_TRUE(RateActions::OnAnswer(false));
  EXPECT_FALSE(Asking());
  ASSERT_TRUE(EconomyActions::OnUpgradeClick(1));
  EXPECT_EQ(Floor(1).Level(), 16);
  EXPECT_FALSE(Asking());
  // Nothing was asked of the platform.
  EXPECT_EQ(RateMgr::Instance().RequestCount(), 0);
  EXPECT_EQ(LogCount(RateMgr::kRequestLog), 0u);
}

TEST_F(RateTest, OnlyTheFirstFloorWhileItIsAloneAndNotPrestiged) {
  struct Case {
    const char* what;
    std::function<void()> setUp;
    std::int32_t floor;
    bool asks;
  };
  const Case cases[] = {
      {"first floor alone", [] { OpenAt(1, 14); }, 1, true},
      {"second floor bought",
       [] {
         OpenAt(1, 14);
         OpenAt(2, 1);
       },
       1, false},
      {"first floor prestiged", [] { OpenAt(1, 14, 1); }, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir fresh;
    BootIn(fresh.Path());
    c.setUp();
    CurrencyMgr::Instance().SetGold(1e12);
    ASSERT_TRUE(EconomyActions::OnUpgradeClick(c.floor));
    ASSERT_EQ(Floor(c.floor).Level(), 15);
    EXPECT_EQ(Asking(), c.asks);
    g.reset();
  }
}

TEST_F(RateTest, TriggerNamesOneFloorAndOneLevel) {
  auto send = [](std::int32_t floor, std::int32_t level) { Send::SendMsg(SendType::ShowRate, MakeArgs(floor, level)); };
  send(2, 15);
  send(11, 15);
  send(1, 14);
  send(1, 16);
  EXPECT_FALSE(Asking());
  send(1, 15);
  EXPECT_TRUE(Asking());
}

TEST_F(RateTest, YesAsksForARatingAndNoDoesNot) {
  EXPECT_FALSE(RateActions::OnAnswer(true));  // nothing to answer
  EXPECT_EQ(RateMgr::Instance().RequestCount(), 0);

  RateMgr::Instance().ShowRateWindow(1, 15);
  ASSERT_TRUE(Asking());
  EXPECT_TRUE(RateActions::OnAnswer(true));
  EXPECT_FALSE(Asking());
  EXPECT_EQ(RateMgr::Instance().RequestCount(), 1);
  EXPECT_EQ(LogCount(RateMgr::kRequestLog), 1u);
  EXPECT_EQ(RateMgr::Instance().TakeNotice(), std::string(RateMgr::kNotice));
  EXPECT_FALSE(RateMgr::Instance().Notice().has_value());  // shown once

  RateMgr::Instance().ShowRateWindow(1, 15);
  EXPECT_TRUE(RateActions::OnAnswer(false));
  EXPECT_FALSE(Asking());
  EXPECT_EQ(RateMgr::Instance().RequestCount(), 1);
  EXPECT_FALSE(RateMgr::Instance().Notice().has_value());
}

TEST_F(RateTest, NothingIsRememberedAcrossLaunches) {
  RateMgr::Instance().ShowRateWindow(1, 15);
  ASSERT_TRUE(RateActions::OnAnswer(true));
  Restart();
  EXPECT_EQ(RateMgr::Instance().RequestCount(), 0);
  EXPECT_FALSE(Asking());
  RateMgr::Instance().ShowRateWindow(1, 15);
  EXPECT_TRUE(Asking());
}

}  // namespace
}  // namespace game::extras_test
