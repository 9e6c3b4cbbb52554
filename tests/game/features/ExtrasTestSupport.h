#pragma once
// A started game on the small shop, wheel and tip tables of the
// progression-extras fixture, with a recorder of bus messages and a choice
// of advertisement network.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/boot/Launch.h"
#include "game/core/LocalSave.h"
#include "game/core/SaveKeys.h"
#include "game/core/Send.h"
#include "game/economy/FactoryMgr.h"
#include "game/services/AdManager.h"
#include "game/services/AdNetwork.h"
#include "game/services/AdsHandler.h"
#include "game/ui/WindowMgr.h"
#include "tests/support/TestGame.h"
#include "tests/support/Watch.h"

namespace game::extras_test {

using Watch = test::Watch;

struct BootOptions {
  std::uint64_t seed = 7;
  // The feature mark saved before start-up; -1 leaves the save without one.
  std::int32_t featuresMark = -1;
  // Tables that replace the fixture's, by file name ("tipgift.txt").
  std::map<std::string, std::string> tables{};
};

class ExtrasTest : public ::testing::Test {
 protected:
  void Boot(BootOptions options = {}) { BootIn(dir.Path(), std::move(options)); }

  // Starts a game on `saveDir` (which must outlive it) and runs start-up.
  void BootIn(const std::filesystem::path& saveDir, BootOptions options = {}) {
    g.reset();
    watch.Reset();
    options_ = options;
    saveDir_ = saveDir;
    g = test::MakeGame(saveDir, {.dataDir = DataDir(options.tables), .seed = options.seed}, &clock);
    if (options.featuresMark >= 0) LocalSave::SetInt(SaveKeys::FeaturesOpenID, options.featuresMark);
    Launch::Instance();
    g->Frame(0.0);
    ASSERT_TRUE(Launch::Instance().Started());
  }

  // The app quits and starts again on the same saves and tables.
  void Restart() {
    g->Quit();
    BootOptions again = options_;
    again.featuresMark = -1;
    BootIn(saveDir_, again);
  }

  // Rewarded videos that load at once and pay on the next frame, or none.
  void AdsReady() {
    AdsHandler::UseNetwork(std::make_unique<LocalAdNetwork>(*LocalAdOptions::ForMode("ready")));
    AdManager::Instance().Init();
    Frames(3, 0.5);
    ASSERT_TRUE(AdManager::Instance().IsRewardADReady());
  }
  void AdsNever() {
    AdsHandler::UseNetwork(std::make_unique<NullAdNetwork>());
    AdManager::Instance().Init();
  }

  void Frames(int n, double dt) {
    for (int i = 0; i < n; ++i) g->Frame(dt);
  }
  // Frames of `dt` until `seconds` have passed.
  void Run(double seconds, double dt = 0.5) { Frames(static_cast<int>(seconds / dt + 0.5), dt); }

  static void SetIncome(double perSecond) { FactoryMgr::Instance().FactorysPerSecondIncome = perSecond; }
  std::size_t LogCount(std::string_view text) const { return g->Log().Count(text); }

  // Declared before the game, so each outlives it.
  std::vector<std::unique_ptr<test::TempDir>> dataCopies_;
  Watch watch;
  test::TempDir dir;
  engine::VirtualClock* clock = nullptr;
  std::unique_ptr<Game> g;

 private:
  // The fixture's folder, or a copy of it with some tables replaced.
  std::filesystem::path DataDir(const std::map<std::string, std::string>& tables) {
    const std::filesystem::path fixture = test::Fixture("progression-extras");
    if (tables.empty()) return fixture;
    dataCopies_.push_back(std::make_unique<test::TempDir>());
    const std::filesystem::path copy = dataCopies_.back()->Path();
    std::filesystem::copy(fixture, copy, std::filesystem::copy_options::recursive);
    for (const auto& [name, text] : tables) std::ofstream(copy / "refdata" / name, std::ios::trunc) << text;
    return copy;
  }

  BootOptions options_;
  std::filesystem::path saveDir_;
};

}  // namespace game::extras_test
