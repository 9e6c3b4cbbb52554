#pragma once
// The whole save as one line of text, for the player to keep or carry to
// another computer (a file, the clipboard, a message):
//
//   cubeworks-save 1 <checksum> <rows>
//
// "cubeworks-save", the format number (1), the CRC-32 of <rows> as eight
// lowercase hex digits, each part after a single space. <rows> is compact
// one-line JSON: an array of [key, type, value] rows in key order, each key
// once. The types are the save store's:
//   "i"  a 32-bit integer: a JSON integer
//   "f"  a float: a JSON number written with as many digits as it takes to
//        read back bit for bit (-0.0 included), or "inf", "-inf", "nan"
//   "s"  a text: a JSON string (UTF-8, any character escaped as JSON does)
//   "x"  a text that is not UTF-8: its bytes as lowercase hex digit pairs
// For example
//   cubeworks-save 1 ee546b94 [["Gold","s","1.5E+20"],["OpenMusic","i",1]]
//
// Reading checks everything before it answers rows: white space around the
// line (a clipboard's line break) is dropped, the rest must be exactly this.
// The parser only reads text; the store is the caller's.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/store/PrefStore.h"

namespace game {

inline constexpr std::string_view kSaveTextMagic = "cubeworks-save";
inline constexpr std::int64_t kSaveTextFormat = 1;
// Far above any save the game writes (a few kilobytes), low enough that a
// pasted file of something else is refused before it is read.
inline constexpr std::size_t kMaxSaveTextBytes = 16u << 20;

enum class SaveTextError {
  None,
  Empty,       // nothing but white space
  TooLarge,    // over kMaxSaveTextBytes
  NotASave,    // does not begin with kSaveTextMagic
  NewerFormat,  // a format number above ours
  OlderFormat,  // a format number below ours
  Damaged,     // the header is broken or the checksum does not match
  Unreadable,  // the checksum matches, but the rows are not rows of a save
};

struct SaveTextRead {
  std::optional<engine::PrefRows> rows;  // only when every check passed
  SaveTextError error = SaveTextError::None;
  std::string message;  // for the player, when refused
};

// The text of `rows`; none when a key is not UTF-8 (the game's keys all are).
std::optional<std::string> WriteSaveText(const engine::PrefRows& rows);
SaveTextRead ReadSaveText(std::string_view text);

}  // namespace game
