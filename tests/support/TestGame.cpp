#include "tests/support/TestGame.h"

#include "game/boot/Launch.h"

namespace test {

std::unique_ptr<game::Game> MakeGame(const std::filesystem::path& dir, TestGameOptions options,
                                     engine::VirtualClock** clock) {
  return game::Game::Headless({dir, options.dataDir, options.seed, options.wallStart, options.scene}, clock);
}

void StartedGameTest::SetUp() {
  g = MakeGame(dir.Path());
  game::Launch::Instance();
  g->Frame(0.0);
  ASSERT_TRUE(game::Launch::Instance().Started());
}

void StartedGameTest::Frames(int n, double dt) {
  for (int i = 0; i < n; ++i) g->Frame(dt);
}

}  // namespace test
