#include "engine/base/DataDir.h"

#include <system_error>

namespace engine {

std::filesystem::path ExecutablePath() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : exe;
}

std::filesystem::path FindDataDir(const std::filesystem::path& exe, std::span<const std::string_view> candidates) {
  if (candidates.empty()) return {};
  const std::filesystem::path folder = exe.parent_path();
  for (const std::string_view candidate : candidates) {
    const std::filesystem::path dir = (folder / candidate).lexically_normal();
    std::error_code ec;
    if (std::filesystem::is_directory(dir, ec)) return dir;
  }
  return (folder / candidates.front()).lexically_normal();
}

}  // namespace engine
