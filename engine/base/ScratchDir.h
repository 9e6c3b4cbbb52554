#pragma once
// A new, empty folder under the system's temporary folder, removed with
// everything in it when the object goes: the save folder of a test, a
// benchmark, a fuzz run or a driver session that keeps nothing.
#include <filesystem>
#include <string_view>

namespace engine {

class ScratchDir {
 public:
  explicit ScratchDir(std::string_view prefix = "cubeworks");
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace engine
