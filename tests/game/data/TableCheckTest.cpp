// The start-up check of the loaded tables: a playable minimum starts, and each
// small broken table stops the start before any manager runs, naming the
// file, row and column at fault.
#include "game/data/TableCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/boot/GameStateMgr.h"
#include "game/boot/Launch.h"
#include "game/core/SettingsMgr.h"
#include "tests/support/TestGame.h"

namespace game {
namespace {

namespace fs = std::filesystem;

struct Case {
  const char* file;   // under tests/fixtures/tablecheck/cases; "" for the minimum as it is
  const char* table;  // the table it stands in for
  const char* fault;  // "" when the start goes on
};

const Case kCases[] = {
    {"", "", ""},
    {"floor-empty.txt", "floor", "refdata/floor.txt: has no rows, and the game cannot run without it"},
    {"floor-header-only.txt", "floor", "refdata/floor.txt: has no rows, and the game cannot run without it"},
    {"floor-zeros.txt", "floor", "refdata/floor.txt, row 3, column FloorID: 0 is not above 0"},
    {"floor-negative.txt", "floor", "refdata/floor.txt, row 3, column FloorID: -5 is not above 0"},
    {"floor-grindrate.txt", "floor", "refdata/floor.txt, row 4, column GrindRate: -5 is below 0"},
    {"floor-factory.txt", "floor",
     "refdata/floor.txt, row 4, column Factory: factory 999 is in no world or has no row in refdata/map.txt"},
    {"product-nan.txt", "product", "refdata/product.txt, row 3, column Speed: is not a finite number"},
    {"product-zero.txt", "product", "refdata/product.txt, row 3, column Speed: 0 is not above 0"},
    {"product-no-level-1.txt", "product", "refdata/product.txt, column Lv: has no row for level 1"},
    {"world-backwards.txt", "world", "refdata/world.txt, row 3, column EndFactory: ends before its StartFactory"},
    {"ceoskill-profits.txt", "ceoskill", "refdata/ceoskill.txt, row 4, column Add: -5 is below 0"},
    {"ceoskill-price.txt", "ceoskill", "refdata/ceoskill.txt, row 3, column Add: -1 is not above -1 and at most 0"},
    {"ceoskill-fine.txt", "ceoskill", ""},
    {"boost-zero.txt", "boost", "refdata/boost.txt, row 3, column Multiple: 0 is not above 0"},
    {"upgrade-profit.txt", "upgrade", "refdata/upgrade.txt, row 3, column Profit: -0.5 is below 0"},
    {"tipnews-empty.txt", "tipnews", ""},
};

class TableCheckTest : public ::testing::TestWithParam<Case> {
 protected:
  // The playable minimum with the case's table laid over it.
  fs::path Assets() {
    const fs::path base = test::Fixture("tablecheck");
    fs::copy(base / "refdata", assets.Path() / "refdata", fs::copy_options::recursive);
    const Case& c = GetParam();
    if (*c.file) {
      fs::copy_file(base / "cases" / c.file, assets.Path() / "refdata" / (std::string(c.table) + ".txt"),
                    fs::copy_options::overwrite_existing);
    }
    return assets.Path();
  }

  test::TempDir dir;
  test::TempDir assets;
};

TEST_P(TableCheckTest, AnUnplayableTableStopsTheStartAndSaysWhere) {
  const Case& c = GetParam();
  auto g = test::MakeGame(dir.Path(), {.dataDir = Assets()});
  Launch::Instance();
  for (int i = 0; i < 10 && !Launch::Instance().Started() && !Launch::Instance().StartFailure(); ++i) {
    g->Frame(1.0 / 60);
  }
  if (!*c.fault) {
    EXPECT_TRUE(Launch::Instance().Started());
    EXPECT_EQ(Launch::Instance().StartFailure(), std::nullopt);
    return;
  }
  const std::string expected = std::string("The game data is broken: ") + c.fault;
  EXPECT_EQ(Launch::Instance().StartFailure(), expected);
  EXPECT_EQ(g->Log().Count(expected), 1u) << "the fault is logged";
  EXPECT_FALSE(Launch::Instance().Started());
  // No manager started: the state never left loading, the settings were never read.
  EXPECT_EQ(GameStateMgr::Instance().curState, GameState::Loading);
  EXPECT_EQ(g->Find<SettingsMgr>(), nullptr);
  // Frames after the stop run nothing and change nothing.
  for (int i = 0; i < 3; ++i) g->Frame(1.0 / 60);
  EXPECT_FALSE(Launch::Instance().Started());
  EXPECT_EQ(g->Find<SettingsMgr>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Tables, TableCheckTest, ::testing::ValuesIn(kCases), [](const auto& param) {
  std::string name = *param.param.file ? param.param.file : "playable-minimum";
  name = name.substr(0, name.find('.'));
  for (char& ch : name) {
    if (ch == '-') ch = '_';
  }
  return name;
});

TEST(TableCheck, EveryEmptyTableIsLoggedByName) {
  test::TempDir dir;
  auto g = test::MakeGame(dir.Path(), {.dataDir = test::Fixture("tablecheck")});
  Launch::Instance();
  for (int i = 0; i < 10 && !Launch::Instance().Started(); ++i) g->Frame(1.0 / 60);
  ASSERT_TRUE(Launch::Instance().Started());
  EXPECT_EQ(g->Log().Count("Table refdata/tipnews.txt has no rows"), 1u);
  EXPECT_EQ(g->Log().Count("Table refdata/ceo.txt has no rows"), 1u);
  EXPECT_EQ(g->Log().Count("Table refdata/floor.txt has no rows"), 0u);
}

}  // namespace
}  // namespace game
