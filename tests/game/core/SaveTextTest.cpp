/*
 * Checks the one-line text that carries a save: a magic word, a format number, a CRC-32 in hex and
 * the rows as JSON. Rows from a played game, joined by extreme values, go through WriteSaveText
 * and ReadSaveText and must come back equal. Bad input is made in two ways: by spoiling a good
 * line, or by wrapping a wrong payload in a correct checksum so that the reader gets as far as the
 * rows. A read gives either rows or an error with a message.
 */
#include "game/core/SaveText.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <bit>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <variant>

#include "game/core/Send.h"
#include "game/economy/CurrencyMgr.h"
#include "game/economy/EconomyActions.h"
#include "tests/support/TestGame.h"

namespace {

using game::SaveTextError;

// Rows equal value for value, floats by their bits (NaN included).
void ExpectSameRows(const engine::PrefRows& got, const engine::PrefRows& want) {
  // Equal sizes plus every wanted key being found means that no extra rows came along. A failed
  // ASSERT leaves only this helper, not the test that called it.
  ASSERT_EQ(got.size(), want.size());
  for (const auto& [key, value] : want) {
    SCOPED_TRACE(key);
    const auto it = got.find(key);
    ASSERT_NE(it, got.end());
    // The type has to match first: reading a float out of a row that came back as another kind
    // would throw.
    ASSERT_EQ(it->second.index(), value.index());
    if (const auto* f = std::get_if<float>(&value)) {
      const float back = std::get<float>(it->second);
      // NaN is unequal even to itself, so such a row asks only for a NaN back. Other floats are
      // compared by bits, which also tells -0.0 from 0.0.
      if (std::isnan(*f))
        EXPECT_TRUE(std::isnan(back));
      else
        EXPECT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(*f));
    } else {
      EXPECT_EQ(it->second, value);
    }
  }
}

// A well-formed line around `payload`, its checksum computed here.
std::string Wrapped(const std::string& payload, const std::string& format = "1") {
  // Eight hex digits and the closing NUL.
  char hex[9];
  // The checksum covers the payload alone, so the format field can be changed without spoiling it.
  // Lower case and leading zeros are part of the form.
  std::snprintf(hex, sizeof hex, "%08lx",
                crc32(0L, reinterpret_cast<const Bytef*>(payload.data()), static_cast<uInt>(payload.size())));
  return "cubeworks-save " + format + " " + hex + " " + payload;
}

class SaveTextRoundTrip : public test::StartedGameTest {};

TEST_F(SaveTextRoundTrip, APlayedSaveComesBackValueForValue) {
  // A game that played a little: its first floor bought, a minute of
  // production, a collection, and everything the managers hold written out.
  game::CurrencyMgr::Instance().SetGold(1e5);
  // The gold set above pays for this floor; without it nothing would be produced in the minute
  // that follows.
  ASSERT_TRUE(game::EconomyActions::OnUnlockClick());
  Frames(3600);
  game::EconomyActions::OnCollectClick();
  Frames(60);
  // Must come before the snapshot: this message makes the managers write what they hold into the
  // store.
  game::Send::SendMsg(game::SendType::SaveGame, {});
  engine::PrefRows rows = g->Store().Snapshot();
  // Guards the test itself: a nearly empty store, or a game that earned nothing, would make the
  // round trip prove little.
  ASSERT_GT(rows.size(), 5u);
  ASSERT_GT(game::CurrencyMgr::Instance().Gold(), 1e5);
  // And every kind of value the store can hold.
  const engine::PrefRows extra = {
      {"int min", std::numeric_limits<std::int32_t>::min()},
      {"int max", std::numeric_limits<std::int32_t>::max()},
      {"tenth", 0.1f},
      {"third", 1.0f / 3.0f},
      {"minus zero", -0.0f},
      {"smallest", std::numeric_limits<float>::denorm_min()},
      {"largest", -FLT_MAX},
      {"infinite", std::numeric_limits<float>::infinity()},
      {"no number", std::numeric_limits<float>::quiet_NaN()},
      {"quotes", std::string("say \"hi\" \\ {0} [1]")},
      {"lines", std::string("one\ntwo\r\n\tthree")},
      {"chinese", std::string("\xe5\xb7\xa5\xe5\x8e\x82\xe7\x8e\x8b")},
      {"nul inside", std::string("a\0b", 3)},
      {"not utf-8", std::string("\xff\xfe\x80 raw")},
      {"", std::string("the empty key")},
  };
  rows.insert(extra.begin(), extra.end());
  const std::optional<std::string> text = game::WriteSaveText(rows);
  ASSERT_TRUE(text);
  EXPECT_EQ(text->find('\n'), std::string::npos) << "one line";
  // Searching backwards from position 0 can match only at the start, so this asks whether the text
  // begins with the magic word and format 1.
  EXPECT_EQ(text->rfind("cubeworks-save 1 ", 0), 0u);
  const game::SaveTextRead read = game::ReadSaveText(*text);
  ASSERT_TRUE(read.rows) << read.message;
  EXPECT_EQ(read.error, SaveTextError::None);
  ExpectSameRows(*read.rows, rows);
}

TEST(SaveText, WhiteSpaceAroundThePastedLineIsDropped) {
  const engine::PrefRows rows = {{"Gold", std::string("12")}, {"Level", std::int32_t{3}}};
  const std::string text = *game::WriteSaveText(rows);
  // The last variant starts with a UTF-8 byte order mark, which has to go along with the white
  // space around it.
  for (const std::string& pasted : {text + "\n", text + "\r\n", "  \t" + text + " \n\n", "\xEF\xBB\xBF" + text + "\n"}) {
    const game::SaveTextRead read = game::ReadSaveText(pasted);
    ASSERT_TRUE(read.rows) << read.message;
    ExpectSameRows(*read.rows, rows);
  }
}

// The byte 0xff does not occur in UTF-8. A value of raw bytes can be given as hex under a type of
// its own, but a key has no type mark, so the whole write is refused.
TEST(SaveText, AKeyThatIsNotTextCannotBeWritten) {
  EXPECT_FALSE(game::WriteSaveText({{std::string("\xff"), std::int32_t{1}}}));
}

TEST(SaveText, EverythingButASaveIsRefusedWithItsReason) {
  const std::string good = *game::WriteSaveText({{"Gold", std::string("12")}, {"Level", std::int32_t{3}}});
  std::string flipped = good;
  // Picks another digit whatever stands there, so the text surely differs. With the Level row
  // last, the third character from the end is its 3, which becomes 4 under an unchanged checksum.
  flipped[flipped.size() - 3] = flipped[flipped.size() - 3] == '3' ? '4' : '3';
  std::string upperSum = good;
  // The magic word takes 14 characters and a space, the format one and a space, so the checksum
  // fills positions 17 to 24 and the rows start at 26. A longer format number would shift all of
  // these.
  for (std::size_t i = 17; i < 25; ++i) upperSum[i] = static_cast<char>(std::toupper(upperSum[i]));
  const std::string payload = good.substr(26);
  struct Case {
    const char* name;
    std::string text;
    SaveTextError error;
  };
  // The first reason that applies wins. Too many spaces are TooLarge and not Empty, so size is
  // checked before trimming. A format number too long for any integer is still newer, not damaged.
  // From "not JSON" on, the checksum is right and only the rows are wrong: 1e39, for one, is
  // beyond the largest float, about 3.4e38.
  const Case cases[] = {
      {"empty", "", SaveTextError::Empty},
      {"only white space", " \r\n\t\n", SaveTextError::Empty},
      {"too large", std::string(game::kMaxSaveTextBytes + 1, ' '), SaveTextError::TooLarge},
      {"other text", "hello there", SaveTextError::NotASave},
      {"the rows alone", payload, SaveTextError::NotASave},
      {"a misspelt magic", "cubeworks-saves" + good.substr(14), SaveTextError::NotASave},
      {"a newer format", Wrapped(payload, "2"), SaveTextError::NewerFormat},
      {"a far newer format", Wrapped(payload, "99999999999999999999999"), SaveTextError::NewerFormat},
      {"an older format", Wrapped(payload, "0"), SaveTextError::OlderFormat},
      {"no format number", Wrapped(payload, "one"), SaveTextError::Damaged},
      {"a changed value", flipped, SaveTextError::Damaged},
      {"cut short", good.substr(0, good.size() - 1), SaveTextError::Damaged},
      {"no rows at all", good.substr(0, 25), SaveTextError::Damaged},
      {"a checksum in capitals", upperSum, SaveTextError::Damaged},
      {"a checksum too short", "cubeworks-save 1 abc " + payload, SaveTextError::Damaged},
      {"two spaces", "cubeworks-save  1" + good.substr(16), SaveTextError::Damaged},
      {"not JSON", Wrapped("[[\"Gold\""), SaveTextError::Unreadable},
      {"not a list", Wrapped("{\"Gold\":1}"), SaveTextError::Unreadable},
      {"a row of two", Wrapped("[[\"Gold\",\"i\"]]"), SaveTextError::Unreadable},
      {"a row that is a number", Wrapped("[1]"), SaveTextError::Unreadable},
      {"a key that is a number", Wrapped("[[1,\"i\",1]]"), SaveTextError::Unreadable},
      {"an unknown type", Wrapped("[[\"Gold\",\"d\",1]]"), SaveTextError::Unreadable},
      {"a fraction for an int", Wrapped("[[\"Gold\",\"i\",1.5]]"), SaveTextError::Unreadable},
      {"an int past 32 bits", Wrapped("[[\"Gold\",\"i\",2147483648]]"), SaveTextError::Unreadable},
      {"an int below 32 bits", Wrapped("[[\"Gold\",\"i\",-2147483649]]"), SaveTextError::Unreadable},
      {"text for a float", Wrapped("[[\"Gold\",\"f\",\"1.5\"]]"), SaveTextError::Unreadable},
      {"a float out of range", Wrapped("[[\"Gold\",\"f\",1e39]]"), SaveTextError::Unreadable},
      {"a number for a text", Wrapped("[[\"Gold\",\"s\",12]]"), SaveTextError::Unreadable},
      {"bad hex", Wrapped("[[\"Gold\",\"x\",\"abc\"]]"), SaveTextError::Unreadable},
      {"hex that is not hex", Wrapped("[[\"Gold\",\"x\",\"zz\"]]"), SaveTextError::Unreadable},
      {"a NUL in a key", Wrapped("[[\"Go\\u0000ld\",\"i\",1]]"), SaveTextError::Unreadable},
      {"a key twice", Wrapped("[[\"Gold\",\"i\",1],[\"Gold\",\"s\",\"1\"]]"), SaveTextError::Unreadable},
      {"bytes that are not UTF-8", Wrapped("[[\"Gold\",\"s\",\"\xff\"]]"), SaveTextError::Unreadable},
  };
  std::map<SaveTextError, std::set<std::string>> messages;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const game::SaveTextRead read = game::ReadSaveText(c.text);
    EXPECT_FALSE(read.rows);
    EXPECT_EQ(read.error, c.error) << read.message;
    EXPECT_FALSE(read.message.empty());
    // Only the opening is kept, so a message may go on with details of its own and still count as
    // the same reason.
    messages[c.error].insert(read.message.substr(0, 24));
  }
  // One message per reason: no two reasons read alike.
  std::set<std::string> openings;
  for (const auto& [error, texts] : messages) openings.insert(texts.begin(), texts.end());
  // Two reasons sharing an opening would make this count too small; one reason with two openings
  // would make it too large.
  EXPECT_EQ(openings.size(), messages.size());
}

TEST(SaveText, TheEdgesOfEachTypeAreAccepted) {
  // Counterparts of the refused values: the last integers that fit 32 bits, the largest float,
  // infinity given as text, a whole number for a float, and an empty string. The hex "00ff"
  // becomes two bytes, the first of them NUL, so the expected string states its length.
  const game::SaveTextRead read = game::ReadSaveText(
      Wrapped("[[\"a\",\"i\",-2147483648],[\"b\",\"i\",2147483647],[\"c\",\"f\",3.4028234663852886e38],"
              "[\"d\",\"f\",\"-inf\"],[\"e\",\"f\",2],[\"f\",\"x\",\"00ff\"],[\"g\",\"s\",\"\"]]"));
  ASSERT_TRUE(read.rows) << read.message;
  ExpectSameRows(*read.rows, {{"a", std::numeric_limits<std::int32_t>::min()},
                              {"b", std::numeric_limits<std::int32_t>::max()},
                              {"c", FLT_MAX},
                              {"d", -std::numeric_limits<float>::infinity()},
                              {"e", 2.0f},
                              {"f", std::string("\0\xff", 2)},
                              {"g", std::string()}});
}

}  // namespace
