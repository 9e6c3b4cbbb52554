#pragma once
// One run of the whole game with no window: the real start-up sequence and
// tick, the real save store in a folder, and a virtual clock. `Restart` quits
// as a player would and starts again on the same save; `Crash` drops the game
// with no handler at all, as a killed process would.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/Clipboard.h"
#include "engine/base/Clock.h"
#include "game/core/Game.h"
#include "game/features/SaveTransfer.h"

namespace sim {

enum class AdsMode { Ready, Card, Never, Fail };

struct SimOptions {
  std::filesystem::path saveDir;
  std::filesystem::path dataDir;
  std::uint64_t seed = 1;
  double wallStart = 1767225600.0;
  AdsMode ads = AdsMode::Ready;
  bool scene = false;        // script mode's --scene on
  game::ScreenSize screen;   // --size
};

class SimGame {
 public:
  explicit SimGame(SimOptions options);
  ~SimGame();

  game::Game& Game() { return *game_; }
  // Why the game could not start (its tables cannot be played), or none.
  std::optional<std::string> StartFailure() const;
  engine::VirtualClock& Clock() { return *clock_; }

  // Frames of `dt` seconds; game time and the wall clock move by dt each.
  void Tick(double dt, long frames = 1);
  void Restart();
  void Crash();
  // The restart an accepted save import asks for (game/boot/ImportRestart.h):
  // the load's result, or none when no import waits.
  std::optional<game::TransferResult> LoadAcceptedImport();
  // The driver's clipboard: one for the whole run, as a desktop's outlives
  // the game.
  engine::MemoryClipboard& Clipboard() { return *clipboard_; }

 private:
  void Start();
  std::unique_ptr<game::Game> Make();
  bool Begin();

  SimOptions options_;
  std::unique_ptr<game::Game> game_;
  engine::VirtualClock* clock_ = nullptr;
  double wall_ = 0.0;  // the wall clock carried over a restart
  std::shared_ptr<engine::MemoryClipboard> clipboard_ = std::make_shared<engine::MemoryClipboard>();
};

}  // namespace sim
