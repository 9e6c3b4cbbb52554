#pragma once
// A new, empty folder under the system's temporary folder, removed with
// everything in it when the object goes: the save folder of a test, a
// benchmark, a fuzz run or a driver session that keeps nothing.
#include <filesystem>
#include <string_view>

namespace engine {

class ScratchDir {
 public:
  // Where the folder goes: the system's temporary folder, or a memory
  // filesystem (/dev/shm) when there is one and TMPDIR does not name a place,
  // for a folder that is written all the time and read by nobody after the
  // run (a bot's save: the disk would only add its writeback waits).
  enum class Place { Temp, Memory };
  explicit ScratchDir(std::string_view prefix = "cubeworks", Place place = Place::Temp);
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace engine
