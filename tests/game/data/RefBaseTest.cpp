// The typed cell readers every record uses, and the errors they log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/RefBase.h"
#include "tests/support/TestGame.h"

namespace game {
namespace {

class RefBaseTest : public ::testing::Test {
 protected:
  test::TempDir dir;
  std::unique_ptr<Game> g = test::MakeGame(dir.Path());
  TableRow row;
  RefBase record;

  // Reads through a record standing on row 7 whose only cell is `text`.
  void Cell(std::string text) {
    row = TableRow{{"V", std::move(text)}};
    record.LoadByLine(row, 7);
  }

  std::vector<std::string> Errors() const {
    std::vector<std::string> out;
    for (const auto& l : g->Log().Lines()) {
      if (l.level == engine::LogLevel::Error) out.push_back(l.text);
    }
    return out;
  }
};

TEST_F(RefBaseTest, GetIntReadsDecimalIntegersOnlyAndSilently) {
  struct Case {
    const char* cell;
    std::int32_t want;
  };
  for (Case c : {Case{"42", 42}, Case{"-7", -7}, Case{"+5", 5}, Case{"05", 5}, Case{" 8 ", 8},
                 Case{"2147483647", 2147483647}, Case{"3.5", 0}, Case{"1,000", 0}, Case{"1e3", 0},
                 Case{"2147483648", 0}, Case{"abc", 0}, Case{"", 0}}) {
    Cell(c.cell);
    EXPECT_EQ(record.GetInt("V"), c.want) << '"' << c.cell << '"';
  }
  EXPECT_TRUE(Errors().empty());
}

TEST_F(RefBaseTest, GetFloatReadsEnUsNumbersAndSilentlyGivesZeroOtherwise) {
  struct Case {
    const char* cell;
    float want;
  };
  for (Case c : {Case{"1,000.5", 1000.5f}, Case{"2.5", 2.5f}, Case{"-0.25", -0.25f}, Case{"1e3", 1000.0f},
                 Case{"3", 3.0f}, Case{"1,5", 15.0f}, Case{"2,5.1", 25.1f}, Case{"abc", 0.0f},
                 Case{"1.2.3", 0.0f}, Case{"1e39", 0.0f}, Case{"", 0.0f}}) {
    Cell(c.cell);
    EXPECT_FLOAT_EQ(record.GetFloat("V"), c.want) << '"' << c.cell << '"';
  }
  EXPECT_TRUE(Errors().empty());
}

TEST_F(RefBaseTest, GetBoolReadsTrueAndFalseInAnyCaseAndLogsAnythingElse) {
  struct Case {
    const char* cell;
    bool want;
    bool error;
  };
  for (Case c : {Case{"True", true, false}, Case{"true", true, false}, Case{"TRUE", true, false},
                 Case{"False", false, false}, Case{"fAlSe", false, false}, Case{"", false, false},
                 Case{"1", false, true}, Case{"yes", false, true}}) {
    Cell(c.cell);
    const std::size_t before = Errors().size();
    EXPECT_EQ(record.GetBool("V"), c.want) << c.cell;
    EXPECT_EQ(Errors().size() - before, c.error ? 1u : 0u) << c.cell;
  }
  EXPECT_EQ(Errors().front(), "表\"RefBase\"：第7行第V列数据填写错误: 1");
}

TEST_F(RefBaseTest, GetStringGivesTheCell) {
  Cell("中文 text");
  EXPECT_EQ(record.GetString("V"), "中文 text");
  EXPECT_TRUE(Errors().empty());
}

TEST_F(RefBaseTest, GetEnumMatchesNamesIgnoringCaseAndNumbers) {
  struct Case {
    const char* cell;
    ProfitType want;
  };
  for (Case c : {Case{"Revenue", ProfitType::Revenue}, Case{"revenue", ProfitType::Revenue},
                 Case{"FREECASH", ProfitType::FreeCash}, Case{"3", ProfitType::Revenue},
                 Case{"", ProfitType::ConveyorSpeed}}) {
    Cell(c.cell);
    EXPECT_EQ(record.GetEnum<ProfitType>("V"), c.want) << c.cell;
  }
  // An empty cell is the 0 value even where 0 has no name.
  Cell("");
  EXPECT_EQ(static_cast<int>(record.GetEnum<FactoryType>("V")), 0);
  EXPECT_TRUE(Errors().empty());
}

TEST_F(RefBaseTest, GetEnumOfAnUnknownNameGivesZeroAndNamesColumnTypeAndText) {
  Cell("Speed");
  EXPECT_EQ(record.GetEnum<ProfitType>("V"), ProfitType::ConveyorSpeed);
  Cell("Eg");
  EXPECT_EQ(static_cast<int>(record.GetEnum<ProductType>("V")), 0);
  EXPECT_EQ(Errors(), (std::vector<std::string>{
                          "字段名V:填写错误 ProfitType枚举不存在Speed这个值, 将返回一个默认值",
                          "字段名V:填写错误 ProductType枚举不存在Eg这个值, 将返回一个默认值"}));
}

TEST_F(RefBaseTest, MissingColumnGivesDefaultsWithOneCellErrorPerRead) {
  Cell("9");
  EXPECT_EQ(record.GetInt("Nope"), 0);
  EXPECT_EQ(record.GetFloat("Nope"), 0.0f);
  EXPECT_FALSE(record.GetBool("Nope"));
  EXPECT_EQ(record.GetString("Nope"), "");
  const std::string cellError = "表\"RefBase\"：第7行第Nope列数据填写错误: ";
  EXPECT_EQ(Errors(), std::vector<std::string>(4, cellError));

  EXPECT_EQ(record.GetEnum<RewardType>("Nope"), RewardType::Coin);
  const std::vector<std::string> errors = Errors();
  ASSERT_EQ(errors.size(), 6u);
  EXPECT_EQ(errors[4], cellError);
  EXPECT_EQ(errors[5], "字段名Nope:填写错误 RewardType枚举不存在这个值, 将返回一个默认值");
}

TEST_F(RefBaseTest, AfterClearDataNoCellIsReadable) {
  Cell("9");
  EXPECT_EQ(record.GetInt("V"), 9);
  record.ClearData();
  EXPECT_EQ(record.GetInt("V"), 0);
  EXPECT_EQ(Errors(), std::vector<std::string>{"表\"RefBase\"：第7行第V列数据填写错误: "});
  EXPECT_EQ(record.line, 7);
  EXPECT_EQ(record.GetFirstKeyName(), "refbase");
}

}  // namespace
}  // namespace game
