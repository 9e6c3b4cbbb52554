#pragma once
// A span of time as a player reads it at a glance, in its two largest units:
// "45s", "3m 20s", "2h 05m", "3d 4h", "2y 15d". The smaller unit of seconds
// and minutes has two digits, as on a clock. Past a thousand years the years
// alone show, as an amount in the player's notation ("1.5Ky"). Nothing (an
// empty text) for a span that is not a positive, finite number of seconds.
//
// A wait (Rounding::Up) has its last unit shown rounded up, so it is never
// promised shorter than it is; under a second is "1s". Time gone by
// (Rounding::Down) is taken to the nearest second, since time summed from
// frames falls a hair short of the seconds played, and its units are never
// rounded up: 23h 59m 59s is "23h 59m", under half a second "0s".
#include <string>

namespace game {

class DurationText {
 public:
  enum class Rounding { Up, Down };
  static std::string Short(double seconds, Rounding rounding = Rounding::Up);
};

}  // namespace game
