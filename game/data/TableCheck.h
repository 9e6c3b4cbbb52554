#pragma once
// The one check of the loaded tables at start. Reading a table logs and skips
// what it cannot read, cell by cell; this asks afterwards whether what was
// read can be played at all (a tower with floors, speeds that run, prices and
// bonuses that cannot turn negative, factories that lie in a world) and names
// the first place where it cannot, so the start stops there instead of
// opening a game that never earns.
#include <cstdint>
#include <optional>
#include <string>

namespace game {

struct TableFault {
  std::string file;    // "refdata/floor.txt"
  std::int32_t row = 0;  // the record's row number as the reader counts it; 0 for the table as a whole
  std::string column;  // "" for the table as a whole
  std::string problem;

  // "refdata/floor.txt, row 4, column GrindRate: -5 is below 0"
  std::string Text() const;
};

// Checks the current Game's tables; the first fault, or none. Every table
// that came out empty is logged, whether the game needs it or not.
std::optional<TableFault> CheckTables();

}  // namespace game
