#pragma once
// A started game with the production scene on, on the shipped tables and
// bare tower templates of our own (tests/fixtures/tower: the children the
// views look for, at known places), from a fresh save.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/base/Clock.h"
#include "game/boot/Launch.h"
#include "game/core/Game.h"
#include "game/economy/CurrencyMgr.h"
#include "game/economy/FactoryInfo.h"
#include "game/economy/FactoryMgr.h"
#include "game/economy/FloorInfo.h"
#include "game/scene/FactoryViewMgr.h"
#include "tests/support/TestGame.h"

namespace game::scene_test {

class TowerTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  void SetUp() override {
    namespace fs = std::filesystem;
    fs::copy(fs::path(CW_SOURCE_DIR) / "assets", data.Path(), fs::copy_options::recursive);
    fs::copy(test::Fixture("tower"), data.Path(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    PrepareData();
    g = test::MakeGame(dir.Path(), {.dataDir = data.Path(), .scene = true}, &clock);
    Launch::Instance();
    g->Frame(0.0);
    ASSERT_TRUE(Launch::Instance().Started());
  }

  // A fixture's own changes to the data folder, before the game reads it.
  virtual void PrepareData() {}

  void Frames(int n, double dt = kFrame) {
    for (int i = 0; i < n; ++i) g->Frame(dt);
  }
  static FactoryViewMgr& Mgr() { return FactoryViewMgr::Instance(); }
  static FactoryInfo& Factory(std::int32_t id) {
    FactoryInfo* factory = FactoryMgr::Instance().GetFacotryInfoFromID(id);
    EXPECT_NE(factory, nullptr) << id;
    return *factory;
  }
  static FloorInfo& Floor(std::int32_t factory, std::int32_t floorId) {
    FloorInfo* floor = Factory(factory).GetFloorInfoFromID(floorId);
    EXPECT_NE(floor, nullptr) << floorId;
    return *floor;
  }
  // The player buys the floor (the wallet is filled first); a floor of the
  // factory on screen announces its opening, as the lock overlay's button
  // does.
  static void Open(FloorInfo& floor) {
    CurrencyMgr::Instance().AddCoin(floor.GetUnlockCost());
    ASSERT_TRUE(floor.TryUnlock(true, false));
  }
  static FloorView* ShownFloor(std::int32_t floorId) {
    FactoryView* view = Mgr().CurrentView();
    return view ? view->GetFloorViewWithID(floorId) : nullptr;
  }

  test::TempDir data;
  test::TempDir dir;
  engine::VirtualClock* clock = nullptr;
  std::unique_ptr<Game> g;
};

}  // namespace game::scene_test
