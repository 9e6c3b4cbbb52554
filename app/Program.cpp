#include "app/Program.h"

#include <array>
#include <string_view>

#include "engine/base/DataDir.h"

namespace cubeworks {

std::string ProgramVersion() { return CW_VERSION; }

std::filesystem::path DefaultDataDir() {
  // The installed tree first: a build folder's own programs never sit beside
  // a share/cubeworks, while an installed program's build-tree path names
  // nothing (or, at worst, a stale checkout).
  static constexpr std::array<std::string_view, 2> kCandidates = {CW_DATA_FROM_INSTALLED_BIN, CW_DATA_FROM_BUILT_BIN};
  return engine::FindDataDir(engine::ExecutablePath(), kCandidates);
}

}  // namespace cubeworks
