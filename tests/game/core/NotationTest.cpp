// The notations beside the game's letters: each one over the same amounts,
// small amounts and non-finite ones left to the letters, and the player's
// choice reaching every amount text through ToolMgr.
#include "game/core/Notation.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "game/core/SettingsMgr.h"
#include "game/core/ToolMgr.h"
#include "tests/support/TestGame.h"

namespace game {
namespace {

class NotationTest : public ::testing::Test {
 protected:
  // The letter expectations in this fixture depend on these suffixes: "M" stands second, so it
  // marks the second step of a thousand, and 1234567 reads "1.23M".
  void SetUp() override { ToolMgr::Instance().SetUnitTexts({"K", "M", "B", "T"}); }

  // Declared before the Game because members are built in order and destroyed in reverse: the path
  // exists when MakeGame takes it, and the directory outlives the Game.
  test::TempDir dir;
  std::unique_ptr<Game> g = test::MakeGame(dir.Path());
};

constexpr double kMax = std::numeric_limits<double>::max();

// One amount with the text expected in each notation. The whole-number test uses the same struct
// for its own, different texts.
struct Case {
  double num;
  const char* scientific;
  const char* engineering;
  const char* logarithm;
};

TEST_F(NotationTest, EachNotationWritesTheSameAmounts) {
  // Scientific keeps one digit before the point, engineering steps the exponent by three and shows
  // three digits, and logarithm writes log10 with two decimals. So 12345678 is 1.23e7, 12.3e6 and
  // e7.09. The sign stands before the "e" in a logarithm: -5000 has log10(5000) = 3.699, hence
  // "-e3.70".
  const std::vector<Case> cases = {
      {0.0, "0", "0", "0"},
      {999.0, "999", "999", "999"},
      {999.995, "1000", "1000", "1000"},  // below 1000: as the letters write it, even rounded up
      {-999.0, "-999", "-999", "-999"},
      {-5000.0, "-5.00e3", "-5.00e3", "-e3.70"},
      {-1e15, "-1.00e15", "-1.00e15", "-e15.00"},
      {1000.0, "1.00e3", "1.00e3", "e3.00"},
      {123456.0, "1.23e5", "123e3", "e5.09"},
      {12345678.0, "1.23e7", "12.3e6", "e7.09"},
      {99950.0, "1.00e5", "100e3", "e5.00"},  // 9.995 rounds up to the next power
      {1e15, "1.00e15", "1.00e15", "e15.00"},
      {9.995e20, "1.00e21", "1.00e21", "e21.00"},  // also the engineering 999.5e18
      {9.994e20, "9.99e20", "999e18", "e21.00"},
      {1e100, "1.00e100", "10.0e99", "e100.00"},
      {1e300, "1.00e300", "1.00e300", "e300.00"},
      {kMax, "1.80e308", "180e306", "e308.25"},
      {-kMax, "-1.80e308", "-180e306", "-e308.25"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ToolMgr::ACNumIn(NumberNotation::Scientific, c.num), c.scientific) << c.num;
    EXPECT_EQ(ToolMgr::ACNumIn(NumberNotation::Engineering, c.num), c.engineering) << c.num;
    EXPECT_EQ(ToolMgr::ACNumIn(NumberNotation::Logarithm, c.num), c.logarithm) << c.num;
  }
}

TEST_F(NotationTest, NonFiniteAmountsAndTheLettersAreLeftToTheLettersRule) {
  const std::vector<NumberNotation> notations = {NumberNotation::Letters, NumberNotation::Scientific,
                                                 NumberNotation::Engineering, NumberNotation::Logarithm};
  const double kInf = std::numeric_limits<double>::infinity();
  for (NumberNotation n : notations) {
    // NaN and both infinities have no usable exponent, so NotationText must give them up before it
    // computes one.
    for (double num : {kInf, -kInf, std::numeric_limits<double>::quiet_NaN()}) {
      EXPECT_EQ(NotationText(n, num, 1000.0), std::nullopt) << NotationName(n) << " " << num;
      EXPECT_EQ(ToolMgr::ACNumIn(n, num), ToolMgr::ACNumIn(NumberNotation::Letters, num)) << num;
    }
  }
  // A finite amount also gives nullopt under Letters, so nullopt means "write it with letters" and
  // not "failed".
  EXPECT_EQ(NotationText(NumberNotation::Letters, 1e20, 1000.0), std::nullopt);
  EXPECT_EQ(ToolMgr::ACNumIn(NumberNotation::Letters, 1234567.0), "1.23M");
}

TEST_F(NotationTest, WholeNumberTextsFollowTheNotationToo) {
  // The limit of 1000 is tested before rounding: 999.5 rounds to 1000 yet gets no exponent. Past
  // the limit the decimals stay, even in a whole-number text: 1234567 is "1.23e6", not "1e6".
  const std::vector<Case> cases = {
      {999.5, "1000", "1000", "1000"},
      {1234567.0, "1.23e6", "1.23e6", "e6.09"},
      {-2.5e10, "-2.50e10", "-25.0e9", "-e10.40"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ToolMgr::ACNumToRoundIn(NumberNotation::Scientific, c.num), c.scientific) << c.num;
    EXPECT_EQ(ToolMgr::ACNumToRoundIn(NumberNotation::Engineering, c.num), c.engineering) << c.num;
    EXPECT_EQ(ToolMgr::ACNumToRoundIn(NumberNotation::Logarithm, c.num), c.logarithm) << c.num;
  }
}

TEST_F(NotationTest, ThePlayersChoiceReachesEveryAmountText) {
  SettingsMgr& settings = SettingsMgr::Instance();
  // Letters are in force before any choice is made, as these two texts show.
  EXPECT_EQ(ToolMgr::ACNum(1234567.0), "1.23M");
  EXPECT_EQ(ToolMgr::ACNumToRound(1234567.0), "1M");
  settings.SetNotation(NumberNotation::Engineering);
  // ACNum takes no notation, so it has to follow the setting at the time of the call. A text kept
  // from before the switch would still read "1.23M".
  EXPECT_EQ(ToolMgr::ACNum(1234567.0), "1.23e6");
  EXPECT_EQ(ToolMgr::ACNumToRound(12345678.0), "12.3e6");
  settings.SetNotation(NumberNotation::Letters);
  EXPECT_EQ(ToolMgr::ACNum(1234567.0), "1.23M");
}

}  // namespace
}  // namespace game
