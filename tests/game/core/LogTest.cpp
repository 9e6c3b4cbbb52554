#include "game/core/Log.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/TestGame.h"

namespace {

// A value that counts how often it is written out, to tell whether a line was
// put together at all.
struct Counted {
  int* writes;
};

}  // namespace

template <>
struct fmt::formatter<Counted> : fmt::formatter<int> {
  auto format(const Counted& value, fmt::format_context& ctx) const {
    ++*value.writes;
    return fmt::formatter<int>::format(7, ctx);
  }
};

namespace {

using engine::LogLevel;

TEST(GameLog, ALineWithValuesIsPutTogetherOnlyWhenTheLogKeepsIt) {
  test::TempDir dir;
  auto g = test::MakeGame(dir.Path());
  struct Level {
    LogLevel level;
    std::function<void(Counted)> log;
  };
  const std::vector<Level> levels = {
      {LogLevel::Info, [](Counted c) { game::Log::Info("第{}行 {}", c, "info"); }},
      {LogLevel::Warning, [](Counted c) { game::Log::Warning("第{}行 {}", c, "warning"); }},
      {LogLevel::Error, [](Counted c) { game::Log::Error("第{}行 {}", c, "error"); }},
  };
  for (const Level& level : levels) {
    for (const bool muted : {true, false}) {
      SCOPED_TRACE(testing::Message() << "level " << static_cast<int>(level.level) << (muted ? " muted" : ""));
      g->Log().SetMuted(muted);
      EXPECT_EQ(game::Log::Muted(), muted);
      int writes = 0;
      const std::size_t before = g->Log().Count(level.level);
      level.log(Counted{&writes});
      EXPECT_EQ(writes, muted ? 0 : 1);
      EXPECT_EQ(g->Log().Count(level.level), before + (muted ? 0 : 1));
    }
  }
  // The kept lines read exactly as the format says.
  for (const char* text : {"第7行 info", "第7行 warning", "第7行 error"}) EXPECT_EQ(g->Log().Count(text), 1u) << text;
}

}  // namespace
