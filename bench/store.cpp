// The save store's costs as the game pays them: one write-through of a
// counter, one of a coin amount, and the open at start-up.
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
  }
}
BENCHMARK(BM_SetInt)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_SetStringAmount(benchmark::State& state) {
  engine::ScratchDir dir("cubeworks-bench");
  engine::Logger log("bench", false);
  engine::PrefStore store(dir.Path(), log, kWall);
  const std::string amounts[2] = {"150000000000000000000", "150000000000000000001"};
  std::size_t i = 0;
  for (auto _ : state) store.SetString("Gold", amounts[i++ & 1]);
}
BENCHMARK(BM_SetStringAmount)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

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
