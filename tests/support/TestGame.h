#pragma once
// A fresh Game for one test: its own temporary save folder (removed after),
// a virtual clock, a fixed seed and the shipped assets.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/base/ScratchDir.h"
#include "game/core/Game.h"
#include "tests/support/Watch.h"

namespace test {

using TempDir = engine::ScratchDir;

struct TestGameOptions {
  std::filesystem::path dataDir = std::filesystem::path(CW_SOURCE_DIR) / "assets";
  double wallStart = 1767225600.0;
  std::uint64_t seed = 1;
  bool scene = false;  // the production scene (physics steps, the camera moves)
};

// Builds a Game on `dir` with a VirtualClock. The returned clock pointer stays
// valid while the Game lives.
std::unique_ptr<game::Game> MakeGame(const std::filesystem::path& dir, TestGameOptions options = {},
                                     engine::VirtualClock** clock = nullptr);

// A game on the shipped tables and templates, launched through its first
// frame into the main state, as a player first sees it. Fixtures that need
// more set-up call StartedGameTest::SetUp() first (under
// ASSERT_NO_FATAL_FAILURE, so a failed start stops them there).
class StartedGameTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  void SetUp() override;
  void Frames(int n, double dt = kFrame);

  TempDir dir;
  Watch watch;  // before the game: it must outlive the bus it listens on
  std::unique_ptr<game::Game> g;
};

inline std::filesystem::path Fixture(const std::string& name) {
  return std::filesystem::path(CW_FIXTURES_DIR) / name;
}

}  // namespace test
