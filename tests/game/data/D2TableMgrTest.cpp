// The table text reader: line numbering, column and row cells, keys, and the
// logged problems it reads past.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/D2TableMgr.h"
#include "tests/support/TestGame.h"

namespace game {
namespace {

// Feeds short tab-separated tables to D2TableMgr and compares both the rows that come back and the
// errors that get logged. Most tests go through Read, which fixes the table name at "t", the
// column line at 2 and the first data line at 3; the last test hands over an asset instead. Errors
// takes its texts from the log of the Game in the fixture, so messages add up over the calls of
// one test and start again with the next test.
class D2TableMgrTest : public ::testing::Test {
 protected:
  // Has to stand before g: members are built in this order and destroyed in reverse, so the folder
  // exists when MakeGame takes its path and outlasts the Game.
  test::TempDir dir;
  std::unique_ptr<Game> g = test::MakeGame(dir.Path());

  static TableRows Read(std::string_view text) { return D2TableMgr::LoadTableByText("t", text, 2, 3); }

  static std::vector<std::string> Keys(const TableRows& rows) {
    std::vector<std::string> keys;
    for (const auto& [key, row] : rows) keys.push_back(key);
    return keys;
  }

  std::vector<std::string> Errors() const {
    std::vector<std::string> out;
    for (const auto& l : g->Log().Lines()) {
      if (l.level == engine::LogLevel::Error) out.push_back(l.text);
    }
    return out;
  }
};

TEST_F(D2TableMgrTest, FirstLineIsCommentSecondNamesColumnsRowsKeepTableOrder) {
  const TableRows rows = Read("free text\tnot a column\nId\t Name \n3\tc\n1\ta\n2\tb\n");
  EXPECT_EQ(Keys(rows), (std::vector<std::string>{"3", "1", "2"}));
  const TableRow* row = rows.Find("1");
  ASSERT_NE(row, nullptr);
  // The column was written as " Name ", so the trimmed name is what cells are filed under.
  EXPECT_EQ(*row, (TableRow{{"Id", "1"}, {"Name", "a"}}));
  EXPECT_TRUE(Errors().empty());
}

TEST_F(D2TableMgrTest, EmptyLinesVanishBlankLinesStillCount) {
  // After the empty lines go: 1 comment, 2 columns, 3 row, 4 blank, 5 row.
  const TableRows rows = Read("\ncomment\n\n\nId\tV\n1\tx\n\n \t \r\n1\ty\n\n");
  EXPECT_EQ(Keys(rows), std::vector<std::string>{"1"});
  EXPECT_EQ(Errors(),
            std::vector<std::string>{"An item with the same key has already been added. t : 键:1 , 行:5"});
}

TEST_F(D2TableMgrTest, CarriageReturnsAreTrimmedFromColumnsAndCells) {
  const TableRows rows = Read("comment\r\nId\tV\r\n1\tx\r\n");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows.At(0).first, "1");
  // The carriage return sticks to the last column name and the last cell, so without trimming
  // these would be "V\r" and "x\r".
  EXPECT_EQ(rows.At(0).second, (TableRow{{"Id", "1"}, {"V", "x"}}));
}

TEST_F(D2TableMgrTest, CellsFollowTheColumns) {
  struct Case {
    const char* text;
    TableRow want;
  };
  const Case cases[] = {
      {"c\nA\tB\tC\n7\t\tabc", {{"A", "7"}, {"B", ""}, {"C", "abc"}}},
      {"c\nA\tB\tC\tD\n7\t\tabc", {{"A", "7"}, {"B", ""}, {"C", "abc"}, {"D", ""}}},
      {"c\nA\tB\n7\t8\t9\t10", {{"A", "7"}, {"B", "8"}}},
      // The white space String.Trim removes includes the Unicode spaces.
      {"c\nA\tB\n1\t\xE3\x80\x80 x y\xC2\xA0\xE2\x80\x83", {{"A", "1"}, {"B", "x y"}}},
      // An empty column name is a column like any other.
      {"c\nA\t\tB\n1\t2\t3", {{"A", "1"}, {"", "2"}, {"B", "3"}}},
      // A column name written twice keeps the later column's cell, even one
      // the line lacks; columns are filed whatever order they are named in.
      {"c\nK\tB\tA\tB\n1\t2\t3\t4", {{"K", "1"}, {"A", "3"}, {"B", "4"}}},
      {"c\nK\tB\tA\tB\n1\t2\t3", {{"K", "1"}, {"A", "3"}, {"B", ""}}},
      {"c\nK\tB\tB\tB\n1\t2\t3\t4", {{"K", "1"}, {"B", "4"}}},
  };
  for (const Case& c : cases) {
    const TableRows rows = Read(c.text);
    ASSERT_EQ(rows.size(), 1u) << c.text;
    EXPECT_EQ(rows.At(0).second, c.want) << c.text;
  }
  // Neither a short line, a long line nor a repeated column name counts as an error.
  EXPECT_TRUE(Errors().empty());
}

TEST_F(D2TableMgrTest, KeyIsTheUntrimmedFirstCellValueIsTrimmed) {
  const TableRows rows = Read("c\nA\tB\n  12\tx\n12\ty\n");
  EXPECT_EQ(Keys(rows), (std::vector<std::string>{"  12", "12"}));
  // Key and value come from the same cell: the key keeps its two spaces while the value loses
  // them.
  EXPECT_EQ(rows.Find("  12")->at("A"), "12");
  EXPECT_TRUE(Errors().empty());  // two different keys, no duplicate
}

TEST_F(D2TableMgrTest, OneCellLineIsEmptyUnderTwoColumnsAndARowUnderOne) {
  const TableRows two = Read("c\nA\tB\n5\n6\tx\n");
  EXPECT_EQ(Keys(two), std::vector<std::string>{"6"});
  EXPECT_EQ(Errors(), std::vector<std::string>{"这是一个空行,表:t , 行:3"});

  const TableRows one = Read("c\nA\n5\n");
  ASSERT_EQ(Keys(one), std::vector<std::string>{"5"});
  EXPECT_EQ(one.Find("5")->at("A"), "5");
  // The log still holds the error of the two-column read, so a count of 1 means the one-column
  // read added none.
  EXPECT_EQ(Errors().size(), 1u);
}

TEST_F(D2TableMgrTest, DuplicateKeyKeepsTheEarlierRowAndNamesTableKeyAndLine) {
  const TableRows rows = Read("c\nId\tV\n1\tfirst\n2\tb\n1\tsecond\n3\tc\n");
  // Row 3 stands after the repeated key, which shows that reading goes on past the error.
  EXPECT_EQ(Keys(rows), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(rows.Find("1")->at("V"), "first");
  EXPECT_EQ(Errors(),
            std::vector<std::string>{"An item with the same key has already been added. t : 键:1 , 行:5"});
}

TEST_F(D2TableMgrTest, MissingColumnLineStopsWithOneError) {
  // Line 2 is blank, so no columns are ever read.
  const TableRows rows = Read("comment\n \t \n1\tx\n2\ty\n");
  EXPECT_TRUE(rows.empty());
  // The two data lines below add no errors of their own.
  EXPECT_EQ(Errors(), std::vector<std::string>{"ParseTable fieldCnt null(fieldLine: 2), name: t"});
}

TEST_F(D2TableMgrTest, TextAssetGivesItsNameAndNoAssetGivesNoRows) {
  EXPECT_TRUE(D2TableMgr::LoadTable(nullptr, 2, 3).empty());
  EXPECT_TRUE(Errors().empty());

  // The name in the asset takes the place that "t" has in the other tests' messages.
  const TextAsset asset{"floor", "c\nA\tB\n1\n"};
  EXPECT_TRUE(D2TableMgr::LoadTable(&asset, 2, 3).empty());
  EXPECT_EQ(Errors(), std::vector<std::string>{"这是一个空行,表:floor , 行:3"});
}

}  // namespace
}  // namespace game
