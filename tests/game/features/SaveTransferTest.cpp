#include "game/features/SaveTransfer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "game/core/SaveText.h"
#include "game/economy/CurrencyMgr.h"
#include "game/ui/MsgTipWindow.h"
#include "tests/support/TestGame.h"

namespace {

namespace fs = std::filesystem;
using game::SaveTransfer;

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class SaveTransferTest : public test::StartedGameTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartedGameTest::SetUp());
    game::CurrencyMgr::Instance().SetGold(1234.0);
    Frames(1);
  }
};

TEST_F(SaveTransferTest, AnExportIsTheWholeSaveOnTheClipboardAndInAFile) {
  const game::TransferResult first = SaveTransfer::Export();
  ASSERT_TRUE(first.ok) << first.message;
  const game::TransferResult second = SaveTransfer::Export();  // the same second
  ASSERT_TRUE(second.ok) << second.message;
  EXPECT_NE(first.file, second.file);
  for (const fs::path& file : {first.file, second.file}) {
    EXPECT_EQ(file.parent_path(), dir.Path() / "exports");
    EXPECT_EQ(file.filename().string().rfind("cubeworks-save-", 0), 0u) << file;
    EXPECT_EQ(file.extension(), ".txt");
  }
  const std::optional<std::string> copied = SaveTransfer::Instance().Clipboard().Text();
  ASSERT_TRUE(copied);
  EXPECT_EQ(Read(second.file), *copied + "\n");
  const game::SaveTextRead read = game::ReadSaveText(*copied);
  ASSERT_TRUE(read.rows) << read.message;
  EXPECT_EQ(*read.rows, g->Store().Snapshot());
  EXPECT_EQ(std::get<std::string>(read.rows->at("Gold")), "1234");
  EXPECT_EQ(game::MsgTipWindow::LastShown(), second.message);
  EXPECT_NE(second.message.find("exports/" + second.file.filename().string()), std::string::npos) << second.message;
}

TEST_F(SaveTransferTest, AnExportThatCannotBeWrittenSaysSo) {
  const fs::path blocked = dir.Path() / "blocked";
  std::ofstream(blocked) << "a file, not a folder";
  const game::TransferResult done = SaveTransfer::Export(blocked / "save.txt");
  EXPECT_FALSE(done.ok);
  EXPECT_NE(done.message.find("could not be written"), std::string::npos) << done.message;
  EXPECT_EQ(game::MsgTipWindow::LastShown(), done.message);
}

TEST_F(SaveTransferTest, ARefusedImportSaysWhyAndChangesNothing) {
  const engine::PrefRows before = g->Store().Snapshot();
  std::ofstream(dir.Path() / "damaged.txt") << "cubeworks-save 1 00000000 []\n";
  struct Case {
    const char* name;
    std::function<game::TransferResult()> import;
    const char* says;
  };
  const Case cases[] = {
      {"other text", [] { return SaveTransfer::ImportText("hello"); }, "not a Cubeworks save"},
      {"a damaged file", [&] { return SaveTransfer::ImportFile(dir.Path() / "damaged.txt"); }, "damaged"},
      {"a missing file", [&] { return SaveTransfer::ImportFile(dir.Path() / "missing.txt"); }, "cannot be read"},
      {"a folder", [&] { return SaveTransfer::ImportFile(dir.Path()); }, "cannot be read"},
      {"an empty clipboard", [] { return SaveTransfer::ImportClipboard(); }, "holds no text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const game::TransferResult done = c.import();
    EXPECT_FALSE(done.ok);
    EXPECT_NE(done.message.find(c.says), std::string::npos) << done.message;
    EXPECT_EQ(game::MsgTipWindow::LastShown(), done.message);
    EXPECT_FALSE(SaveTransfer::Instance().TakeImport());
  }
  Frames(1);
  EXPECT_EQ(g->Store().Snapshot(), before);
}

TEST_F(SaveTransferTest, AnAcceptedImportWaitsForTheRestartAndTouchesNothing) {
  const engine::PrefRows exported = g->Store().Snapshot();
  ASSERT_TRUE(SaveTransfer::Export(dir.Path() / "kept.txt").ok);
  game::CurrencyMgr::Instance().SetGold(5.0);
  Frames(1);
  const engine::PrefRows before = g->Store().Snapshot();
  const game::TransferResult done = SaveTransfer::ImportFile(dir.Path() / "kept.txt");
  ASSERT_TRUE(done.ok) << done.message;
  Frames(1);
  EXPECT_EQ(g->Store().Snapshot(), before);
  const std::optional<engine::PrefRows> waiting = SaveTransfer::Instance().TakeImport();
  ASSERT_TRUE(waiting);
  EXPECT_EQ(waiting->at("Gold"), exported.at("Gold"));
  EXPECT_FALSE(SaveTransfer::Instance().TakeImport()) << "taken once";
}

}  // namespace
