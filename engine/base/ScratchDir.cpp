#include "engine/base/ScratchDir.h"

#include <stdlib.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

namespace engine {

namespace {

std::filesystem::path BaseFolder(ScratchDir::Place place) {
  const char* tmpdir = ::getenv("TMPDIR");
  const bool chosen = tmpdir && *tmpdir;
  if (place == ScratchDir::Place::Memory && !chosen && ::access("/dev/shm", W_OK | X_OK) == 0) return "/dev/shm";
  return std::filesystem::temp_directory_path();
}

}  // namespace

ScratchDir::ScratchDir(std::string_view prefix, Place place) {
  std::string pattern = (BaseFolder(place) / (std::string(prefix) + "-XXXXXX")).string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder from " + pattern);
  path_ = pattern;
}

ScratchDir::~ScratchDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace engine
