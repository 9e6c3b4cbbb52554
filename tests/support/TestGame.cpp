#include "tests/support/TestGame.h"

namespace test {

std::unique_ptr<game::Game> MakeGame(const std::filesystem::path& dir, TestGameOptions options,
                                     engine::VirtualClock** clock) {
  return game::Game::Headless({dir, options.dataDir, options.seed, options.wallStart, options.scene}, clock);
}

}  // namespace test
