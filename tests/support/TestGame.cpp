#include "tests/support/TestGame.h"

#include <atomic>
#include <random>
#include <unistd.h>

namespace test {

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  std::random_device rd;
  path_ = std::filesystem::temp_directory_path() /
          ("cubeworks-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
           std::to_string(rd()));
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::unique_ptr<game::Game> MakeGame(const std::filesystem::path& dir, TestGameOptions options,
                                     engine::VirtualClock** clock) {
  auto vc = std::make_unique<engine::VirtualClock>(options.wallStart);
  if (clock) *clock = vc.get();
  game::GameOptions go;
  go.saveDir = dir;
  go.dataDir = options.dataDir;
  go.clock = std::move(vc);
  go.seed = options.seed;
  go.echoLog = false;
  return std::make_unique<game::Game>(std::move(go));
}

}  // namespace test
