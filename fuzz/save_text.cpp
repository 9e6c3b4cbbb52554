// Any bytes as a save text pasted for import. Nothing in it may crash, hang
// or read out of bounds; a refusal always says why and gives no rows; rows
// that are accepted, written out again, read back the same, value for value.
//
// The first byte picks how the rest is read: as it is (odd bytes almost
// never pass the checksum, so this tries the header's checks), or, when it
// is odd, as the rows of a line whose header and checksum are made here, so
// that every input reaches the rows' reader.
#include <zlib.h>

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

#include "game/core/SaveText.h"

namespace {

bool SameValue(const engine::PrefValue& a, const engine::PrefValue& b) {
  if (a.index() != b.index()) return false;
  if (const auto* f = std::get_if<float>(&a)) {
    const float g = std::get<float>(b);
    return std::isnan(*f) ? std::isnan(g) : std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(g);
  }
  return a == b;
}

std::string Wrapped(std::string_view payload) {
  char hex[9];
  std::snprintf(hex, sizeof hex, "%08lx", crc32_z(0L, reinterpret_cast<const Bytef*>(payload.data()), payload.size()));
  return std::string(game::kSaveTextMagic) + " 1 " + hex + " " + std::string(payload);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::string text = (data[0] & 1) != 0 ? Wrapped(rest) : std::string(rest);

  const game::SaveTextRead read = game::ReadSaveText(text);
  if (!read.rows) {
    if (read.message.empty() || read.error == game::SaveTextError::None) std::abort();
    return 0;
  }
  if (read.error != game::SaveTextError::None) std::abort();
  // Keys came through JSON, so they are UTF-8 and can be written again.
  const std::optional<std::string> again = game::WriteSaveText(*read.rows);
  if (!again) std::abort();
  const game::SaveTextRead back = game::ReadSaveText(*again);
  if (!back.rows || back.rows->size() != read.rows->size()) std::abort();
  for (auto a = read.rows->begin(), b = back.rows->begin(); a != read.rows->end(); ++a, ++b) {
    if (a->first != b->first || !SameValue(a->second, b->second)) std::abort();
  }
  return 0;
}
