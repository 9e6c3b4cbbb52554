#pragma once
// The written forms of an amount beside the game's letters, for players who
// read big numbers as powers of ten: scientific ("1.23e45"), engineering
// ("12.3e42", the exponent a multiple of three) and the logarithm ("e45.09",
// log10 with two decimals).
//
// What every notation shares with the letters: an amount below the letters'
// threshold (1000 for every screen) and a non-finite one are written as the
// letters write them, so small numbers stay plain and nothing new can go
// wrong with an infinity. A negative amount gets a "-" in front of the same
// form. Digits are rounded as the game's number formats round (the 15-digit
// decimal form, halves away from zero), so 9.995e20 is "1.00e21" and an
// engineering 999.5e18 is "1.00e21" too; the largest double is "1.80e308".
#include <optional>
#include <string>

#include "game/core/SettingsMgr.h"

namespace game {

// `num` in `notation`, or none when the letters rule writes it: the letters
// notation itself, |num| below `threshold`, or a non-finite amount.
std::optional<std::string> NotationText(NumberNotation notation, double num, double threshold);

}  // namespace game
