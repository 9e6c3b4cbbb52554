// The number texts against a peer implementation of the same .NET "en-US"
// formats (the table's header names it; scripts/netformat/make-fixture makes
// the table where the peer is installed). Every double of the table, random
// ones over the whole range, the extremes and exact ties at the 15th digit,
// must give the peer's text in every format the game uses.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/core/NetFormat.h"
#include "tests/support/TestGame.h"

namespace game::netfmt {
namespace {

struct PeerRow {
  double value = 0.0;
  std::string bits;
  std::vector<std::string> texts;  // general, then each of kCustom
  std::uint64_t roundBits = 0;
};

constexpr const char* kCustom[] = {"0", "000", "0000", "0%", "#0.00"};

std::vector<PeerRow> ReadPeerTable() {
  std::ifstream in(test::Fixture("netformat/peer.tsv"));
  std::vector<PeerRow> rows;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> cells;
    std::stringstream cellsIn(line);
    for (std::string cell; std::getline(cellsIn, cell, '\t');) cells.push_back(cell);
    if (cells.size() != 8) {
      ADD_FAILURE() << "a row of " << cells.size() << " cells: " << line;
      continue;
    }
    PeerRow row;
    row.bits = cells[0];
    row.value = std::bit_cast<double>(std::stoull(cells[0], nullptr, 16));
    row.texts.assign(cells.begin() + 1, cells.begin() + 7);
    row.roundBits = std::stoull(cells[7], nullptr, 16);
    rows.push_back(std::move(row));
  }
  return rows;
}

TEST(NetFormatPeer, EveryFormatGivesThePeersTextForEveryValueOfTheTable) {
  const std::vector<PeerRow> rows = ReadPeerTable();
  ASSERT_GT(rows.size(), 2000u) << "the peer table is missing or cut short";
  int differ = 0;
  for (const PeerRow& row : rows) {
    auto expect = [&](const std::string& ours, const std::string& peer, const char* format) {
      if (ours == peer) return;
      // The first few in full; then only the count, so a regression stays readable.
      if (++differ <= 20) ADD_FAILURE() << row.bits << " (" << General(row.value) << ") " << format << ": ours " << ours
                                        << ", peer " << peer;
    };
    expect(General(row.value), row.texts[0], "general");
    for (std::size_t f = 0; f < std::size(kCustom); ++f) expect(Custom(row.value, kCustom[f]), row.texts[f + 1], kCustom[f]);
    expect(std::to_string(std::bit_cast<std::uint64_t>(RoundHalfEven(row.value))), std::to_string(row.roundBits),
           "Math.Round");
  }
  EXPECT_EQ(differ, 0) << "texts that differ from the peer's";
}

}  // namespace
}  // namespace game::netfmt
