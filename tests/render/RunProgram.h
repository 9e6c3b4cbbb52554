#pragma once
// Runs the game program (`cubeworks`) with arguments, as a player's shell
// would, for the tests that look at what it draws.
#include <filesystem>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "tests/render/PngRead.h"

namespace test {

// What the program printed (both streams); `rc` its exit status.
std::string RunProgram(const std::string& args, int& rc);
// Writes `text` as the file `path` (a script for the program); false when it
// cannot.
bool WriteText(const std::filesystem::path& path, const std::string& text);
// The same for a whole shell command line.
std::string RunShell(const std::string& command, int& rc);

// How a screenshot run is started: which game data, the window's size, and
// any further options (e.g. "--scene on").
struct ShotOptions {
  std::filesystem::path data = std::filesystem::path(CW_SOURCE_DIR) / "assets";
  std::string size = "450x800";
  std::string extra;
};

// One screenshot run: what the program printed, its exit status and the
// picture (RGB), when it could be read.
struct Shot {
  std::string out;
  int rc = -1;
  std::optional<PngPixels> png;

  // The picture's pixel at (x, y), from the top left.
  glm::ivec3 At(int x, int y) const;
  // The run's last two answers, the counts of templates it could not read
  // and of windows it could not make, are both 0.
  bool NothingFailedToLoad() const;
};

// Runs `script` through the driver on a fresh save in `dir` and takes the
// picture at its end. The two log counts NothingFailedToLoad reads are
// asked after the script's own lines.
Shot TakeShot(const std::filesystem::path& dir, const std::string& script, const ShotOptions& options = {});

}  // namespace test
