// The save store's costs as the game pays them: a frame's commit of one
// changed counter or coin amount, a write of the value already held or of
// progress that waits for the next commit, the
// checkpoint that comes every kCheckpointEvery commits, and the open at
// start-up.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/ScratchDir.h"
#include "engine/store/PrefStore.h"

namespace {

namespace fs = std::filesystem;

constexpr double kWall = 1767225600.0;


// Alternating values, so that every write really changes the row.
void BM_SetInt(benchmark::State& state) {
  engine::ScratchDir dir("cubeworks-bench");
  engine::Logger log("bench", false);
  engine::PrefStore store(dir.Path(), log, kWall);
  std::int32_t value = 0;
  for (auto _ : state) {
    value ^= 1;
    store.SetInt("CountMinute", value);
    store.Commit();
  }
}
BENCHMARK(BM_SetInt)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_SetStringAmount(benchmark::State& state) {
  engine::ScratchDir dir("cubeworks-bench");
  engine::Logger log("bench", false);
  engine::PrefStore store(dir.Path(), log, kWall);
  const std::string amounts[2] = {"150000000000000000000", "150000000000000000001"};
  std::size_t i = 0;
  for (auto _ : state) {
    store.SetString("Gold", amounts[i++ & 1]);
    store.Commit();
  }
}
BENCHMARK(BM_SetStringAmount)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Most of the game's writes repeat the value already stored: they never
// reach the database.
void BM_SetUnchanged(benchmark::State& state) {
  engine::ScratchDir dir("cubeworks-bench");
  engine::Logger log("bench", false);
  engine::PrefStore store(dir.Path(), log, kWall);
  store.SetString("Gold", "150000000000000000000");
  store.Commit();
  for (auto _ : state) {
    store.SetString("Gold", "150000000000000000000");
    store.Commit();
  }
}
BENCHMARK(BM_SetUnchanged)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A frame whose only change is progress (the automatic collection's coins):
// the write waits in memory for the next commit, and the frame's commit
// writes nothing.
void BM_ProgressWaits(benchmark::State& state) {
  engine::ScratchDir dir("cubeworks-bench");
  engine::Logger log("bench", false);
  engine::PrefStore store(dir.Path(), log, kWall);
  const std::string amounts[2] = {"150000000000000000000", "150000000000000000001"};
  std::size_t i = 0;
  const std::uint64_t before = store.Commits();
  for (auto _ : state) {
    {
      engine::PrefStore::ProgressScope progress(store);
      store.SetString("Gold", amounts[i++ & 1]);
    }
    store.Commit();
  }
  state.counters["commits"] = static_cast<double>(store.Commits() - before);
}
BENCHMARK(BM_ProgressWaits)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The frame that folds the journal in: measured after as many commits of a
// greedy frame's writes (the wallet, a floor level) as come between two
// checkpoints. Only the checkpoint is timed.
void BM_CheckpointAfterACycle(benchmark::State& state) {
  engine::ScratchDir dir("cubeworks-bench");
  engine::Logger log("bench", false);
  engine::PrefStore store(dir.Path(), log, kWall);
  for (int i = 0; i < 500; ++i) store.SetString("Factory_FACTORY_COIN_KEY" + std::to_string(i), "1500000000");
  store.SaveAll();
  std::int64_t n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (std::uint64_t c = 1; c < engine::PrefStore::kCheckpointEvery; ++c, ++n) {
      store.SetString("Gold", std::to_string(n));
      store.SetInt("FLOOR_LEVEL_" + std::to_string(n % 40) + "_1", static_cast<std::int32_t>(n));
      store.Commit();
    }
    store.SetString("Gold", std::to_string(n++));
    state.ResumeTiming();
    store.Commit();  // this commit checkpoints
  }
}
BENCHMARK(BM_CheckpointAfterACycle)->Unit(benchmark::kMicrosecond)->Iterations(200)->Repetitions(3)->ReportAggregatesOnly(true);

// A store the size of a well-played save: about 500 keys of all three kinds.
void BM_Open500Keys(benchmark::State& state) {
  engine::ScratchDir dir("cubeworks-bench");
  engine::Logger log("bench", false);
  {
    engine::PrefStore store(dir.Path(), log, kWall);
    for (int i = 0; i < 500; ++i) {
      const std::string id = std::to_string(i);
      switch (i % 3) {
        case 0: store.SetInt("FLOOR_LEVEL_" + id + "_1", i); break;
        case 1: store.SetFloat("Float_" + id, static_cast<float>(i) * 0.5f); break;
        default: store.SetString("Factory_FACTORY_COIN_KEY" + id, "150000000000000000000"); break;
      }
    }
  }
  for (auto _ : state) {
    engine::PrefStore store(dir.Path(), log, kWall);
    benchmark::DoNotOptimize(store.HasKey("FLOOR_LEVEL_0_1"));
  }
}
BENCHMARK(BM_Open500Keys)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
