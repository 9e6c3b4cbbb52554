#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

using engine::Logger;
using engine::LogLevel;

TEST(Logger, CapturesEveryLineWithItsLevelInOrder) {
  Logger log("test", false);
  log.Info("loaded");
  log.Warning("has instance destory TimeMgr");
  log.Error("save failed");
  log.Write(LogLevel::Warning, "second warning");

  const auto& lines = log.Lines();
  ASSERT_EQ(lines.size(), 4u);
  const std::pair<LogLevel, std::string> expected[] = {{LogLevel::Info, "loaded"},
                                                       {LogLevel::Warning, "has instance destory TimeMgr"},
                                                       {LogLevel::Error, "save failed"},
                                                       {LogLevel::Warning, "second warning"}};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].level, expected[i].first) << i;
    EXPECT_EQ(lines[i].text, expected[i].second) << i;
  }
  EXPECT_EQ(log.Count(LogLevel::Info), 1u);
  EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST(Logger, TextsAreKeptExactlyNeverTreatedAsFormats) {
  // The game logs quoted texts verbatim; braces and percent signs included.
  const std::string texts[] = {"RefDataMgr Init Start!!!", "value {} and {0}", "100% {:>5}",
                               "【RequestRewardAD】", ""};
  Logger log("test", false);
  for (const auto& t : texts) log.Info(t);
  ASSERT_EQ(log.Lines().size(), std::size(texts));
  for (std::size_t i = 0; i < std::size(texts); ++i) EXPECT_EQ(log.Lines()[i].text, texts[i]);
}

TEST(Logger, CountFindsLinesContainingTheNeedle) {
  Logger log("test", false);
  log.Info("has instance destory A");
  log.Warning("has instance destory B");
  log.Info("nothing here");
  EXPECT_EQ(log.Count("has instance destory"), 2u);
  EXPECT_EQ(log.Count("destory B"), 1u);
  EXPECT_EQ(log.Count("Destory"), 0u) << "matching is case-sensitive";
  EXPECT_EQ(log.Count("absent"), 0u);
}

TEST(Logger, AMutedLoggerKeepsAndCountsNothingUntilUnmuted) {
  Logger log("test", false);
  EXPECT_FALSE(log.Muted());
  log.SetMuted(true);
  EXPECT_TRUE(log.Muted());
  log.Error("while muted");
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
  EXPECT_TRUE(log.Lines().empty());
  log.SetMuted(false);
  EXPECT_FALSE(log.Muted());
  log.Error("after");
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_EQ(log.Count("after"), 1u);
}

TEST(Logger, TheCaptureKeepsTheLatestLinesAndCountsWhatItDropped) {
  Logger log("test", false, 3);
  const std::string texts[] = {"a", "b", "a long line that will not fit the slot it reuses", "d", "e"};
  log.Error("first");
  for (const auto& t : texts) log.Info(t);

  const auto lines = log.Lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].text, texts[2]);
  EXPECT_EQ(lines[1].text, "d");
  EXPECT_EQ(lines[2].text, "e");
  EXPECT_EQ(log.Dropped(), 3u);
  EXPECT_EQ(log.Count("a"), 1u) << "only kept lines are searched";
  EXPECT_EQ(log.Count(LogLevel::Info), 5u) << "level counts include the dropped lines";
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);

  Logger byDefault("test", false);
  for (std::size_t i = 0; i < Logger::kKeptLines + 10; ++i) byDefault.Info("line " + std::to_string(i));
  EXPECT_EQ(byDefault.Lines().size(), Logger::kKeptLines);
  EXPECT_EQ(byDefault.Dropped(), 10u);
  EXPECT_EQ(byDefault.Lines().front().text, "line 10");
}

TEST(Logger, TheLogFileRotatesAndKeepsAFewOldFiles) {
  const auto dir = std::filesystem::temp_directory_path() / ("cubeworks-logrotate-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  {
    Logger log("test", false);
    ASSERT_TRUE(log.AddFile((dir / "game.log").string(), {.bytesPerFile = 1000, .oldFiles = 2}));
    for (int i = 0; i < 200; ++i) log.Info("line " + std::to_string(i) + " of the rotation test");
  }
  std::uintmax_t total = 0;
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    EXPECT_LE(entry.file_size(), 1000u) << entry.path();
    total += entry.file_size();
    ++files;
  }
  EXPECT_EQ(files, 3) << "the current file and two old ones";
  EXPECT_TRUE(std::filesystem::exists(dir / "game.1.log"));
  EXPECT_TRUE(std::filesystem::exists(dir / "game.2.log"));
  EXPECT_LE(total, 3000u);
  std::ifstream in(dir / "game.log");
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("line 199 of"), std::string::npos) << "the newest line is in the current file";
  std::filesystem::remove_all(dir);
}

TEST(Logger, AFileThatCannotBeOpenedIsLoggedNotThrown) {
  Logger log("test", false);
  EXPECT_FALSE(log.AddFile("/proc/no-such-dir/cubeworks.log"));
  EXPECT_EQ(log.Count("Cannot write the log file /proc/no-such-dir/cubeworks.log"), 1u);
  log.Info("still logging");
  EXPECT_EQ(log.Lines().back().text, "still logging");
}

TEST(Logger, AFileSinkGetsTheLinesWrittenAfterItWasAdded) {
  const auto path = std::filesystem::temp_directory_path() /
                    ("cubeworks-logtest-" + std::to_string(::getpid()) + ".log");
  std::filesystem::remove(path);
  {
    Logger log("test", false);
    log.Info("before the file");
    log.AddFile(path.string());
    log.Warning("into the file");
  }
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  std::filesystem::remove(path);
  EXPECT_NE(text.str().find("into the file"), std::string::npos);
  EXPECT_EQ(text.str().find("before the file"), std::string::npos);
}

}  // namespace
