// cubeworks: the game. Until the game window lands it runs the game headless
// at 60 frames a second until interrupted, saving through the quit handlers.
#include <CLI/CLI.hpp>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "game/boot/GameStateMgr.h"
#include "game/boot/Launch.h"
#include "game/core/Game.h"

namespace {

volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }

std::filesystem::path DefaultSaveDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "cubeworks";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "cubeworks";
  return std::filesystem::current_path() / "cubeworks-save";
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Cubeworks: an idle factory-tower game"};
  app.set_version_flag("--version", std::string("cubeworks ") + CW_VERSION);
  std::string saveDir = DefaultSaveDir().string();
  std::string dataDir = CW_DEFAULT_DATA_DIR;
  long frames = -1;
  app.add_option("--save", saveDir, "Save folder")->capture_default_str();
  app.add_option("--data", dataDir, "Assets folder")->capture_default_str();
  app.add_option("--frames", frames, "Stop after this many frames (default: run until interrupted)");
  CLI11_PARSE(app, argc, argv);

  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  game::GameOptions options;
  options.saveDir = saveDir;
  options.dataDir = dataDir;
  game::Game game(std::move(options));
  game.Log().AddFile((std::filesystem::path(saveDir) / "cubeworks.log").string());
  game::StartGame();

  using clock = std::chrono::steady_clock;
  const auto frameTime = std::chrono::microseconds(16667);
  auto last = clock::now();
  bool announced = false;
  for (long n = 0; !g_stop && (frames < 0 || n < frames); ++n) {
    const auto now = clock::now();
    game.Frame(std::chrono::duration<double>(now - last).count());
    last = now;
    if (!announced && game::Launch::Instance().Started()) {
      std::printf("Cubeworks is running (state %s, save folder %s). Press Ctrl+C to quit.\n",
                  std::string(game::GameStateName(game::GameStateMgr::Instance().curState)).c_str(),
                  saveDir.c_str());
      std::fflush(stdout);
      announced = true;
    }
    std::this_thread::sleep_until(now + frameTime);
  }
  game.Quit();
  return 0;
}
