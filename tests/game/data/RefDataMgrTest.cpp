// The start-up load of the tables: which assets, in which order, what a
// missing or faulty table leaves behind, and that start-up always goes on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/boot/GameStateMgr.h"
#include "game/boot/Launch.h"
#include "game/core/CoDelegator.h"
#include "game/core/ToolMgr.h"
#include "game/data/RefDataMgr.h"
#include "game/data/RefRecords.h"
#include "tests/support/TestGame.h"

namespace game {
namespace {

const std::vector<std::string> kLoadOrder = {"floor",    "product", "units",   "world",       "map",     "ceo",
                                             "ceoskill", "boost",   "shop",    "mission",     "spin",    "upgrade",
                                             "achievement", "tipgift", "tipguide", "tipnews"};

std::vector<std::string> Matching(const engine::Logger& log, std::string_view needle) {
  std::vector<std::string> out;
  for (const auto& l : log.Lines()) {
    if (l.text.find(needle) != std::string::npos) out.push_back(l.text);
  }
  return out;
}

std::vector<std::size_t> TableSizes() {
  return {RefFloor::cacheMap().size(),    RefProduct::cacheMap().size(),     RefUnits::cacheMap().size(),
          RefWorld::cacheMap().size(),    RefMap::cacheMap().size(),         RefCEO::cacheMap().size(),
          RefCEOSkill::cacheMap().size(), RefBoost::cacheMap().size(),       RefShop::cacheMap().size(),
          RefMission::cacheMap().size(),  RefSpin::cacheMap().size(),        RefUpgrade::cacheMap().size(),
          RefAchievement::cacheMap().size(), RefTipGift::cacheMap().size(), RefTipGuide::cacheMap().size(),
          RefTipNews::cacheMap().size(),  RefLanguage::cacheMap().size()};
}

// Every table is tried even when they are all missing; only then does the
// start stop, since a game with no floors cannot be played.
TEST(RefDataMgrStartUp, WithNoTablesEveryLoadFailsAndTheStartStops) {
  test::TempDir dir;
  test::TempDir emptyAssets;
  auto g = test::MakeGame(dir.Path(), {.dataDir = emptyAssets.Path()});
  Launch::Instance();
  for (int i = 0; i < 5 && !Launch::Instance().Started(); ++i) g->Frame(1.0 / 60);

  EXPECT_FALSE(Launch::Instance().Started());
  EXPECT_EQ(Launch::Instance().StartFailure(),
            "The game data is broken: refdata/floor.txt: has no rows, and the game cannot run without it");
  EXPECT_EQ(GameStateMgr::Instance().curState, GameState::Loading);
  std::vector<std::string> want;
  for (const std::string& name : kLoadOrder) want.push_back("Failed Load_RefData from refdata/" + name);
  EXPECT_EQ(Matching(g->Log(), "Failed Load_RefData from"), want);
  EXPECT_EQ(TableSizes(), std::vector<std::size_t>(17, 0));
  EXPECT_TRUE(ToolMgr::Instance().UnitTexts().empty());
  EXPECT_EQ(RefDataMgr::Instance().pendings, 0);
}

class RefDataMgrTest : public ::testing::Test {
 protected:
  test::TempDir dir;
  std::unique_ptr<Game> g = test::MakeGame(dir.Path(), {.dataDir = test::Fixture("tables")});
};

TEST_F(RefDataMgrTest, InitLoadsTheTablesInOrderBetweenStartAndEnd) {
  CoDelegator::Instance().Coroutine(RefDataMgr::Instance().Init());
  std::vector<std::string> want = {"RefDataMgr Init Start!!!"};
  for (const std::string& name : kLoadOrder) want.push_back(name);
  want.push_back("RefDataMgr Init End!!!");
  std::vector<std::string> got;
  for (const auto& l : g->Log().Lines()) {
    if (l.text.starts_with("RefDataMgr Init")) got.push_back(l.text);
    if (l.text.starts_with("LoadTable:<")) got.push_back(l.text.substr(11, l.text.find('>') - 11));
  }
  EXPECT_EQ(got, want);
  EXPECT_EQ(g->Log().Count("LoadTable:<floor> end !!! cnt:2"), 1u);
  EXPECT_EQ(g->Log().Count("LoadTable:<ceo> end !!! cnt:0"), 1u);
  EXPECT_EQ(Matching(g->Log(), "Failed Load_RefData from").size(), 12u);
  EXPECT_EQ(Matching(g->Log(), "start ...").size(), 0u);  // only LoadGeneric announces itself
}

TEST_F(RefDataMgrTest, FaultyTablesKeepTheirGoodRows) {
  CoDelegator::Instance().Coroutine(RefDataMgr::Instance().Init());

  // floor: key 2 twice, the first one stays; the blank line counts.
  ASSERT_EQ(RefFloor::cacheMap().size(), 2u);
  EXPECT_EQ(RefFloor::GetRef(2)->Factory, 1);
  EXPECT_EQ(RefFloor::GetRef(1)->UnlockTime, 0.0f);
  EXPECT_EQ(RefFloor::GetRef(2)->UnlockTime, 3.0f);
  EXPECT_EQ(g->Log().Count("An item with the same key has already been added. floor : 键:2 , 行:6"), 1u);

  // product: "5" and "05" are one record, the later row's, where 5 stood.
  ASSERT_EQ(RefProduct::cacheMap().size(), 2u);
  EXPECT_EQ(RefProduct::cacheMap().KeyAt(0), 5);
  EXPECT_FLOAT_EQ(RefProduct::GetRef(5)->Speed, 3.0f);

  // world: no MapName column, so every name is empty with one error a row.
  ASSERT_EQ(RefWorld::cacheMap().size(), 2u);
  EXPECT_EQ(RefWorld::GetRef(1)->WorldName, "");
  EXPECT_EQ(g->Log().Count("第3行第MapName列数据填写错误"), 1u);
  EXPECT_EQ(g->Log().Count("第4行第MapName列数据填写错误"), 1u);

  EXPECT_EQ(RefFloor::GetRef(3), nullptr);
  EXPECT_EQ(g->Log().Count("error RefFloor key:3"), 1u);
}

TEST_F(RefDataMgrTest, UnitsBecomeTheBigNumberTextsInKeyOrder) {
  CoDelegator::Instance().Coroutine(RefDataMgr::Instance().Init());
  EXPECT_EQ(ToolMgr::Instance().UnitTexts(), (std::vector<std::string>{"K", "M", "B"}));
  EXPECT_EQ(ToolMgr::GetUnit(1), "K");
}

TEST_F(RefDataMgrTest, EachLoadWaitsWhileRequestsArePending) {
  RefDataMgr& mgr = RefDataMgr::Instance();
  mgr.pendings = 1;  // a request still out: the first load may not end yet
  const engine::RoutineHandle init = CoDelegator::Instance().Coroutine(mgr.Init());
  EXPECT_EQ(RefFloor::cacheMap().size(), 2u);
  EXPECT_TRUE(RefProduct::cacheMap().empty());
  g->Frame(1.0 / 60);
  g->Frame(1.0 / 60);
  EXPECT_TRUE(RefProduct::cacheMap().empty());
  EXPECT_TRUE(g->Routines().IsRunning(init));

  mgr.pendings = 0;
  for (int i = 0; i < 3; ++i) g->Frame(1.0 / 60);
  EXPECT_FALSE(g->Routines().IsRunning(init));
  EXPECT_EQ(RefProduct::cacheMap().size(), 2u);
  EXPECT_EQ(g->Log().Count("RefDataMgr Init End!!!"), 1u);
}

TEST_F(RefDataMgrTest, LoadGenericAnnouncesAndFilesAtOnce) {
  RefDataMgr& mgr = RefDataMgr::Instance();
  mgr.LoadGeneric(RefUnits::cacheMap());
  EXPECT_EQ(mgr.pendings, 0);
  EXPECT_EQ(RefUnits::cacheMap().size(), 3u);
  EXPECT_EQ(Matching(g->Log(), "LoadTable:<units>"),
            (std::vector<std::string>{"LoadTable:<units> start ...", "LoadTable:<units> end !!! cnt:3"}));

  mgr.LoadGeneric(RefSpin::cacheMap());
  EXPECT_EQ(mgr.pendings, 0);
  EXPECT_EQ(g->Log().Count("Failed Load_RefData from refdata/spin"), 1u);
  EXPECT_EQ(g->Log().Count("LoadTable:<spin> end !!! cnt:0"), 1u);
}

}  // namespace
}  // namespace game
