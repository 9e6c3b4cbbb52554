#pragma once
// A span of time as a player reads it at a glance, in its two largest units:
// "45s", "3m 20s", "2h 05m", "3d 4h", "2y 15d". The smaller unit of seconds
// and minutes has two digits, as on a clock. The last unit shown is rounded
// up, so a wait is never promised shorter than it is; under a second is
// "1s". Past a thousand years the years alone show, as an amount in the
// player's notation ("1.5Ky"). Nothing (an empty text) for a span that is
// not a positive, finite number of seconds.
#include <string>

namespace game {

class DurationText {
 public:
  static std::string Short(double seconds);
};

}  // namespace game
