// The headless game's own costs: start-up to the first frame (tables loaded,
// managers started), frames of a busy factory (every floor open, every boost
// and the automatic collection running), a spell away from the game and the
// return to it, the greedy bot's choice of what to buy, a bus message with
// arguments and the text of a large amount — the simulator's speed depends
// on these.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/ScratchDir.h"
#include "game/boot/Launch.h"
#include "game/core/Game.h"
#include "game/core/NetFormat.h"
#include "game/core/Send.h"
#include "game/economy/FactoryInfo.h"
#include "game/economy/FactoryMgr.h"
#include "game/economy/FloorInfo.h"
#include "game/features/BoostMgr.h"
#include "game/features/Payback.h"
#include "game/features/UpgradeInfo.h"
#include "game/features/UpgradeMgr.h"
#include "game/features/UpgradeWindow.h"
#include "game/scene/PaybackLabels.h"
#include "game/ui/WindowMgr.h"

namespace {

namespace fs = std::filesystem;


std::unique_ptr<game::Game> StartedGame(const fs::path& dir, engine::VirtualClock** clock = nullptr,
                                        bool scene = false) {
  game::HeadlessOptions options{dir, fs::path(CW_SOURCE_DIR) / "assets"};
  options.scene = scene;
  auto g = game::Game::Headless(options, clock);
  game::StartGame();
  while (!game::Launch::Instance().Started()) g->Frame(0.0);
  return g;
}

// The middle of the first world, the first three
// factories open at level 20, the upgrades half bought.
void MidWorld() {
  for (std::int32_t id = 1; id <= 3; ++id) {
    game::FactoryInfo* factory = game::FactoryMgr::Instance().GetFacotryInfoFromID(id);
    if (!factory) std::abort();
    factory->UnlockAll();
    for (const auto& [floorId, floor] : factory->floorDic) floor->SetLevel(20);
  }
  for (game::UpgradeInfo* info : game::UpgradeMgr::Instance().GetTypeList(game::UpgradeType::Common)) {
    info->SetLv(info->refUpgrade->Max / 2);
  }
  game::Send::SendMsg(game::SendType::ResearchRefresh);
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

// Model-only (the bots' frame); with the argument 1, the same with the scene
// switched on: what the scene's services (the physics step, so far over an
// empty world) add to a frame before any view exists.
void BM_BusyFactoryFrame(benchmark::State& state) {
  engine::ScratchDir dir("cubeworks-bench");
  auto g = StartedGame(dir.Path(), nullptr, state.range(0) != 0);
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
BENCHMARK(BM_BusyFactoryFrame)->Arg(0)->Arg(1)->MinTime(1.0);

// What the driver's `away 300` does: focus lost (the game saves), five
// minutes of wall clock, focus back (the offline earnings are counted and
// the offline window opens), on a factory with every floor earning.
void BM_AwayAndResume(benchmark::State& state) {
  engine::ScratchDir dir("cubeworks-bench");
  engine::VirtualClock* clock = nullptr;
  auto g = StartedGame(dir.Path(), &clock);
  game::FactoryMgr::Instance().GetCurrentFactory()->UnlockAll();
  g->Frame(1.0 / 60.0);
  for (auto _ : state) {
    g->Focus(false);
    clock->MoveWall(300.0);
    g->Focus(true);
  }
}
BENCHMARK(BM_AwayAndResume)->Unit(benchmark::kMicrosecond);

// One act's choice for the greedy bot: every coin purchase open to the
// player, priced and ordered, in the middle of the first world (the first
// three factories with every floor open at level 20, and the upgrades of the
// world part bought).
void BM_GreedyChoice(benchmark::State& state) {
  engine::ScratchDir dir("cubeworks-bench");
  auto g = StartedGame(dir.Path());
  MidWorld();
  std::size_t offered = 0;
  for (auto _ : state) {
    const std::vector<game::Purchase> list = game::Payback::Candidates(game::Payback::Order::Return);
    offered = list.size();
    benchmark::DoNotOptimize(list.data());
  }
  state.counters["offered"] = static_cast<double>(offered);
}
BENCHMARK(BM_GreedyChoice)->Unit(benchmark::kMicrosecond);

// A product counted for the achievements, the game's most frequent message
// with arguments (three of them, one listener that reads them all).
class Counter {
 public:
  void On(const game::MsgArgs& args) {
    sum_ += static_cast<std::int64_t>(game::ArgEnum<game::AchievementType>(args, 0)) + game::ArgInt(args, 1) +
            game::ArgInt(args, 2);
  }
  std::int64_t Sum() const { return sum_; }

 private:
  std::int64_t sum_ = 0;
};

void BM_SendWithArguments(benchmark::State& state) {
  engine::ScratchDir dir("cubeworks-bench");
  auto g = game::Game::Headless({dir.Path(), fs::path(CW_SOURCE_DIR) / "assets"});
  Counter counter;
  const auto callback = game::BroadcastCallBack::Of(&counter, &Counter::On);
  game::Send::RegisterMsg(game::SendType::AddAchievement, callback);
  for (auto _ : state) {
    game::Send::SendMsg(game::SendType::AddAchievement,
                        game::MakeArgs(game::AchievementType::Product, std::int32_t{101}, std::int32_t{1}));
  }
  benchmark::DoNotOptimize(counter.Sum());
  game::Send::UnregisterMsg(game::SendType::AddAchievement, callback);
}
BENCHMARK(BM_SendWithArguments);

// The wallet's text as it is saved after every collection, late in a day of
// play (amounts of 30 to 150 digits).
void BM_FormatLargeAmount(benchmark::State& state) {
  std::int64_t i = 0;
  for (auto _ : state) {
    const double value = 7.458009624e+33 * (1.0 + 1e-4 * static_cast<double>(i++ % 1000));
    benchmark::DoNotOptimize(game::netfmt::Custom(value, "0"));
  }
}
BENCHMARK(BM_FormatLargeAmount);

// The tower's lines (ten level buttons, none to unlock) and the tag among
// those on screen, worked out and drawn once: at most four times a second
// after a change.
void BM_PaybackTowerRefresh(benchmark::State& state) {
  engine::ScratchDir dir("cubeworks-bench");
  auto g = StartedGame(dir.Path(), nullptr, true);
  MidWorld();
  game::Send::SendMsg(game::SendType::UnlockAllView);
  for (int i = 0; i < 30; ++i) g->Frame(1.0 / 60.0);
  for (auto _ : state) game::PaybackLabels::Instance().Refresh();
  benchmark::DoNotOptimize(game::PaybackLabels::Instance().Best());
}
BENCHMARK(BM_PaybackTowerRefresh)->Unit(benchmark::kMicrosecond);

// The upgrade window's coin rows: each upgrade's added income asked of every
// open floor of the world.
void BM_PaybackUpgradeRows(benchmark::State& state) {
  engine::ScratchDir dir("cubeworks-bench");
  auto g = StartedGame(dir.Path());
  MidWorld();
  auto& window = game::WindowMgr::Instance().OpenWindow<game::UpgradeWindow>();
  for (auto _ : state) window.RefreshPayback();
  benchmark::DoNotOptimize(window.BestBuy());
}
BENCHMARK(BM_PaybackUpgradeRows)->Unit(benchmark::kMicrosecond);

}  // namespace
