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
