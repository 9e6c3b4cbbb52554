// Tolerant parsing of saved numbers and the small text forms.
#include "game/core/Util.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/TestGame.h"

namespace game {
namespace {

class UtilTest : public ::testing::Test {
 protected:
  test::TempDir dir;
  std::unique_ptr<Game> g = test::MakeGame(dir.Path());

  std::vector<engine::LogLine> Errors() const {
    std::vector<engine::LogLine> out;
    for (const engine::LogLine& line : g->Log().Lines()) {
      if (line.level == engine::LogLevel::Error) out.push_back(line);
    }
    return out;
  }
};

TEST_F(UtilTest, TryDoubleParseAcceptsCultureTextsSilently) {
  double value = -1.0;
  EXPECT_TRUE(Util::TryDoubleParse("1,234.5", value));
  EXPECT_EQ(value, 1234.5);
  EXPECT_TRUE(Util::TryDoubleParse(" 1.5E+20 ", value));
  EXPECT_EQ(value, 1.5e20);
  EXPECT_EQ(g->Log().Lines().size(), 0u);
}

TEST_F(UtilTest, ParseFailuresLogOneLineAndGiveZero) {
  struct FailCase {
    const char* text;
    bool single;
    const char* log;
  };
  const std::vector<FailCase> cases = {
      {"", false, " Error:Input string was not in a correct format."},
      {"abc", false, "abc Error:Input string was not in a correct format."},
      {"1.2.3", false, "1.2.3 Error:Input string was not in a correct format."},
      {"1e400", false, "1e400 Error:Value was either too large or too small for a Double."},
      {"", true, " Error:Input string was not in a correct format."},
      {"3.5e38", true, "3.5e38 Error:Value was either too large or too small for a Single."},
      {"1e400", true, "1e400 Error:Value was either too large or too small for a Single."},
  };
  for (const FailCase& c : cases) {
    const std::size_t before = Errors().size();
    if (c.single) {
      float value = 5.0f;
      EXPECT_FALSE(Util::TryFloatParse(c.text, value)) << c.text;
      EXPECT_EQ(value, 0.0f) << c.text;
    } else {
      double value = 5.0;
      EXPECT_FALSE(Util::TryDoubleParse(c.text, value)) << c.text;
      EXPECT_EQ(value, 0.0) << c.text;
    }
    const std::vector<engine::LogLine> errors = Errors();
    ASSERT_EQ(errors.size(), before + 1) << c.text;
    EXPECT_EQ(errors.back().text, c.log);
  }
}

TEST_F(UtilTest, FloatParseKeepsTheFloatRange) {
  float value = 0.0f;
  EXPECT_TRUE(Util::TryFloatParse("3.4e38", value));
  EXPECT_EQ(value, 3.4e38f);
  EXPECT_EQ(Util::FloatParse(" 0.1 "), 0.1f);
  EXPECT_EQ(Util::FloatParse("-2.5"), -2.5f);
  EXPECT_EQ(g->Log().Count(engine::LogLevel::Error), 0u);
}

TEST_F(UtilTest, ParseShortcutsGiveZeroOnFailure) {
  EXPECT_EQ(Util::DoubleParse("2.5"), 2.5);
  EXPECT_EQ(Util::DoubleParse("x"), 0.0);
  EXPECT_EQ(Util::FloatParse("y"), 0.0f);
  EXPECT_EQ(g->Log().Count(engine::LogLevel::Error), 2u);
}

TEST_F(UtilTest, TextForms) {
  EXPECT_EQ(Util::DateText(2024, 5, 7), "2024-5-7");
  EXPECT_EQ(Util::DateText(2024, 12, 31), "2024-12-31");
  EXPECT_EQ(Util::FormatText("{0} of {1}", {"3", "5"}), "3 of 5");
  EXPECT_EQ(Util::FloatText(1.1f), "1.1");
  EXPECT_EQ(Util::FloatText(12345678.0f), "1.234568E+07");
}

}  // namespace
}  // namespace game
