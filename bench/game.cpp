// The headless game's own costs: start-up to the first frame (tables loaded,
// managers started), and frames of a busy factory (every floor open, every
// boost and the automatic collection running) — the simulator's speed depends on these.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/base/Clock.h"
#include "game/boot/Launch.h"
#include "game/core/Game.h"
#include "game/core/Send.h"
#include "game/economy/FactoryInfo.h"
#include "game/economy/FactoryMgr.h"
#include "game/features/BoostMgr.h"

namespace {

namespace fs = std::filesystem;

class ScratchDir {
 public:
  ScratchDir() {
    std::string pattern = (fs::temp_directory_path() / "cubeworks-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    path_ = pattern;
  }
  ~ScratchDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

std::unique_ptr<game::Game> StartedGame(const fs::path& dir) {
  game::GameOptions options;
  options.saveDir = dir;
  options.dataDir = fs::path(CW_SOURCE_DIR) / "assets";
  options.clock = std::make_unique<engine::VirtualClock>();
  options.seed = 1;
  options.echoLog = false;
  auto g = std::make_unique<game::Game>(std::move(options));
  game::StartGame();
  while (!game::Launch::Instance().Started()) g->Frame(0.0);
  return g;
}

void BM_StartUpToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    ScratchDir dir;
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
  ScratchDir dir;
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
