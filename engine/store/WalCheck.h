#pragma once
// Reads a SQLite write-ahead journal the way its recovery does, but tells a
// damaged journal apart from one that merely ends early. SQLite itself stops
// at the first frame that fails its checksum and drops everything after it
// without a word, which would silently roll a whole session back.
#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

struct WalVerdict {
  bool damaged = false;
  std::string why;                  // set when damaged
  std::size_t committedFrames = 0;  // frames up to the last whole transaction
};

// A missing or empty journal is fine. So are frames of an older generation
// (other salts) and a transaction cut off by a kill: a partial frame at the
// end, or whole frames with no commit after them. Damage is a broken header
// over frames, or a frame of the current generation that fails its checksum
// while a commit stands at or after it.
WalVerdict CheckWal(const std::filesystem::path& wal);

}  // namespace engine
