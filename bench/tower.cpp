// A frame of the production scene with the tower on screen: ten open floors
// of the first factory, their drop-ins over, the model producing. The tower's
// views walk every floor each frame, so this is what a tall tower costs on
// top of the model's frame (bench_game's BM_BusyFactoryFrame).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/base/ScratchDir.h"
#include "game/boot/Launch.h"
#include "game/core/Game.h"
#include "game/economy/FactoryInfo.h"
#include "game/economy/FactoryMgr.h"
#include "game/economy/FloorInfo.h"
#include "game/scene/FactoryViewMgr.h"

namespace {

namespace fs = std::filesystem;

// The shipped assets; scene templates they do not have yet come from the
// bare tower of the tests.
fs::path DataDir(const fs::path& into) {
  const fs::path source(CW_SOURCE_DIR);
  fs::copy(source / "assets", into, fs::copy_options::recursive);
  fs::copy(source / "tests/fixtures/tower", into, fs::copy_options::recursive | fs::copy_options::skip_existing);
  return into;
}

// Argument 0: every floor runs; 1: every floor paused (the camera is far
// away), the frame's walk over the tower with nothing to move.
void BM_TowerFrame(benchmark::State& state) {
  engine::ScratchDir data("cubeworks-bench-data");
  engine::ScratchDir dir("cubeworks-bench");
  game::HeadlessOptions options{dir.Path(), DataDir(data.Path())};
  options.scene = true;
  auto g = game::Game::Headless(options);
  game::StartGame();
  while (!game::Launch::Instance().Started()) g->Frame(0.0);
  game::FactoryInfo* factory = game::FactoryMgr::Instance().GetCurrentFactory();
  factory->UnlockAll();
  for (int i = 0; i < 30; ++i) g->Frame(1.0 / 60.0);
  const bool paused = state.range(0) != 0;
  for (const auto& [id, floor] : factory->floorDic) floor->StopFloor(!paused);
  const game::FactoryView* view = game::FactoryViewMgr::Instance().CurrentView();
  state.counters["floors"] = static_cast<double>(view ? view->FloorViews().size() : 0);
  for (auto _ : state) g->Frame(1.0 / 60.0);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TowerFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace
