// The headless game's own costs: start-up to the first frame (tables loaded,
// managers started), and frames of a busy factory (every floor open, every
// boost and the automatic collection running) — the simulator's speed depends on these.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/base/Clock.h"
#include "engine/base/ScratchDir.h"
#include "game/boot/Launch.h"
#include "game/core/Game.h"
#include "game/core/Send.h"
#include "game/economy/FactoryInfo.h"
#include "game/economy/FactoryMgr.h"
#include "game/features/BoostMgr.h"

namespace {

namespace fs = std::filesystem;


std::unique_ptr<game::Game> StartedGame(const fs::path& dir) {
  auto g = game::Game::Headless({dir, fs::path(CW_SOURCE_DIR) / "assets"});
  game::StartGame();
  while (!game::Launch::Instance().Started()) g->Frame(0.0);
  return g;
}

void BM_StartUpToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    engine::ScratchDir dir("cubeworks-bench");
    auto g = StartedGame(dir.Path());
    g->Frame(1.0 / 60.0);
    benchmark::DoNotOptimize(g.get());
    state.PauseTiming();
    g.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond);

void BM_BusyFactoryFrame(benchmark::State& state) {
  engine::ScratchDir dir("cubeworks-bench");
  auto g = StartedGame(dir.Path());
  game::FactoryMgr::Instance().GetCurrentFactory()->UnlockAll();
  game::Send::SendMsg(game::SendType::OpenAutoCollect, {});
  // Every boost kind running, each on its own timer.
  for (std::int32_t index = 1; index <= 9; ++index) game::BoostMgr::Instance().AddBoost(index, true, false);
  state.counters["boost mul"] = game::BoostMgr::Instance().GetTotalMul();
  long frames = 0;
  for (auto _ : state) {
    g->Frame(1.0 / 60.0);
    ++frames;
    // The automatic collection runs ten minutes; keep it running.
    if (frames % 30000 == 0) game::Send::SendMsg(game::SendType::OpenAutoCollect, {});
  }
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
  // Game seconds per real second at 60 frames a game second.
  state.counters["x realtime"] = benchmark::Counter(static_cast<double>(frames) / 60.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BusyFactoryFrame)->MinTime(1.0);

}  // namespace
