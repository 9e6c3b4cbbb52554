#pragma once
// A started game on a small fixture tower, and a recorder of bus messages.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/boot/Launch.h"
#include "game/core/Send.h"
#include "game/economy/FactoryInfo.h"
#include "game/economy/FactoryMgr.h"
#include "game/economy/FloorInfo.h"
#include "tests/support/TestGame.h"
#include "tests/support/Watch.h"

namespace game::econ_test {

using Watch = test::Watch;

class EconomyTest : public ::testing::Test {
 protected:
  // A fresh game on the fixture tables, started (tables loaded, managers up,
  // main state) by its first frame.
  void Boot(const std::string& fixture = "tower") { BootIn(dir.Path(), fixture); }
  // The same on another save folder, which must outlive the game.
  void BootIn(const std::filesystem::path& saveDir, const std::string& fixture = "tower") {
    fixture_ = fixture;
    saveDir_ = saveDir;
    g.reset();
    watch.Reset();
    g = test::MakeGame(saveDir_, {.dataDir = test::Fixture("economy/" + fixture)}, &clock);
    Launch::Instance();
    g->Frame(0.0);
    ASSERT_TRUE(Launch::Instance().Started());
  }

  // The app quits (its quit handlers save) and starts again on the same saves.
  void Restart() {
    g->Quit();
    Relaunch();
  }
  // The process dies without any quit handler, then starts again.
  void Kill() { Relaunch(); }

  void Frames(int n, double dt) {
    for (int i = 0; i < n; ++i) g->Frame(dt);
  }

  static FactoryMgr& Factories() { return FactoryMgr::Instance(); }
  static FactoryInfo& Factory(std::int32_t id) {
    FactoryInfo* factory = FactoryMgr::Instance().GetFacotryInfoFromID(id);
    EXPECT_NE(factory, nullptr) << "factory " << id;
    return *factory;
  }
  // A floor of any factory.
  static FloorInfo& Floor(std::int32_t floorId) {
    for (const auto& [id, factory] : FactoryMgr::Instance().factoryDic) {
      if (FloorInfo* floor = factory->GetFloorInfoFromID(floorId)) return *floor;
    }
    ADD_FAILURE() << "no floor " << floorId;
    std::abort();
  }
  // A floor opened at `level` (prestige `prestige`) without any payment.
  static FloorInfo& OpenAt(std::int32_t floorId, std::int32_t level, std::int32_t prestige = 0) {
    FloorInfo& floor = Floor(floorId);
    floor.SetPrestigeLv(prestige);
    floor.SetLevel(level);
    floor.State = level > 0 ? FloorState::Unlock : FloorState::Lock;
    floor.RefreshData();
    floor.FactoryInfo->RefreshSecondIncome();
    FactoryMgr::Instance().RefreshTotalPerSecondIncome();
    return floor;
  }

  Watch watch;  // before the game: it must outlive the bus it listens on
  test::TempDir dir;
  engine::VirtualClock* clock = nullptr;
  std::unique_ptr<Game> g;

 private:
  void Relaunch() {
    const double wall = clock->WallSeconds();
    g.reset();
    watch.Reset();
    g = test::MakeGame(saveDir_, {.dataDir = test::Fixture("economy/" + fixture_), .wallStart = wall}, &clock);
    Launch::Instance();
    g->Frame(0.0);
    ASSERT_TRUE(Launch::Instance().Started());
  }

  std::string fixture_ = "tower";
  std::filesystem::path saveDir_;
};

}  // namespace game::econ_test
