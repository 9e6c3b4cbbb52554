#include "game/boot/ImportRestart.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "game/boot/Launch.h"
#include "game/core/SaveText.h"
#include "game/economy/CurrencyMgr.h"
#include "game/economy/EconomyActions.h"
#include "game/economy/FactoryInfo.h"
#include "game/economy/FactoryMgr.h"
#include "game/ui/MsgTipWindow.h"
#include "tests/support/TestGame.h"

namespace {

namespace fs = std::filesystem;
using game::SaveTransfer;

// The programs' restart, as the window and the driver run it: each game
// made on the same save folder, started through its start-up sequence.
class ImportRestartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game_ = Make();
    ASSERT_TRUE(Start(*game_));
  }
  std::unique_ptr<game::Game> Make() {
    ++made_;
    return test::MakeGame(dir_.Path(), {.wallStart = wall_});
  }
  bool Start(game::Game& g) {
    if (onStart_) onStart_(g);
    game::StartGame();
    for (int i = 0; i < 100 && !game::Launch::Instance().Started(); ++i) g.Frame(0.0);
    return game::Launch::Instance().Started();
  }
  std::optional<game::TransferResult> Restart() {
    return game::RestartOnImport(game_, [this] { return Make(); }, [this](game::Game& g) { return Start(g); });
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) game_->Frame(1.0 / 60.0);
  }
  double FactoryCoin() { return game::FactoryMgr::Instance().GetCurrentFactory()->Coin(); }

  test::TempDir dir_;
  double wall_ = 1767225600.0;
  int made_ = 0;
  std::function<void(game::Game&)> onStart_;
  std::unique_ptr<game::Game> game_;
};

TEST_F(ImportRestartTest, WithNoImportWaitingNothingRestarts) {
  game::Game* before = game_.get();
  EXPECT_FALSE(Restart());
  EXPECT_EQ(game_.get(), before);
  EXPECT_EQ(made_, 1);
}

// The factory's uncollected coins are written by the quit handlers: had the
// import gone into the running game, its quit would have written them back.
TEST_F(ImportRestartTest, TheNextGameRunsTheImportedSaveWhateverTheOldOneWroteAtQuit) {
  game::CurrencyMgr::Instance().SetGold(1e5);
  ASSERT_TRUE(game::EconomyActions::OnUnlockClick());  // the first floor, which produces
  game::CurrencyMgr::Instance().SetGold(1234.0);
  Frames(600);
  ASSERT_TRUE(SaveTransfer::Export(dir_.Path() / "then.txt").ok);
  const double exportedCoin = FactoryCoin();
  ASSERT_GT(exportedCoin, 0.0);
  const engine::PrefRows exported = *game::ReadSaveText(SaveTransfer::Instance().Clipboard().Text().value()).rows;
  game::CurrencyMgr::Instance().SetGold(999.0);
  Frames(600);
  ASSERT_GT(FactoryCoin(), exportedCoin);
  ASSERT_TRUE(SaveTransfer::ImportFile(dir_.Path() / "then.txt").ok);

  std::optional<engine::PrefRows> seenAtStart;
  onStart_ = [&](game::Game& g) { seenAtStart = g.Store().Snapshot(); };
  const std::optional<game::TransferResult> loaded = Restart();
  ASSERT_TRUE(loaded);
  ASSERT_TRUE(loaded->ok) << loaded->message;
  EXPECT_EQ(made_, 2);
  EXPECT_EQ(seenAtStart, exported) << "the save the new game reads first is the imported one, whole";
  EXPECT_EQ(game::CurrencyMgr::Instance().Gold(), 1234.0);
  // The toast waits for the start-up sequence, which closes what it finds open.
  EXPECT_EQ(game::MsgTipWindow::LastShown(), loaded->message);
  EXPECT_NE(loaded->message.find("backup/save-before-import-"), std::string::npos) << loaded->message;

  // The backup holds the save as the old game left it, quit writes and all.
  game_.reset();
  test::TempDir other;
  fs::copy_file(loaded->file, other.Path() / "save.db");
  engine::Logger quiet("backup", false);
  engine::PrefStore backup(other.Path(), quiet, wall_);
  EXPECT_EQ(backup.GetString("Gold", ""), "999");
}

TEST_F(ImportRestartTest, WithoutABackupTheSaveStaysAsItWas) {
  game::CurrencyMgr::Instance().SetGold(1234.0);
  ASSERT_TRUE(SaveTransfer::Export(dir_.Path() / "then.txt").ok);
  game::CurrencyMgr::Instance().SetGold(999.0);
  ASSERT_TRUE(SaveTransfer::ImportFile(dir_.Path() / "then.txt").ok);
  fs::remove_all(dir_.Path() / "backup");
  std::ofstream(dir_.Path() / "backup") << "a file where the backup folder was";
  const std::optional<game::TransferResult> loaded = Restart();
  ASSERT_TRUE(loaded);
  EXPECT_FALSE(loaded->ok);
  EXPECT_NE(loaded->message.find("could not be backed up"), std::string::npos) << loaded->message;
  EXPECT_EQ(game::CurrencyMgr::Instance().Gold(), 999.0);
  EXPECT_EQ(game::MsgTipWindow::LastShown(), loaded->message);
}

}  // namespace
