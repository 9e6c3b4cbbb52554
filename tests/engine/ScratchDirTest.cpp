#include "engine/base/ScratchDir.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace engine {
namespace {

// Restores TMPDIR as it was, so the case leaves its process as it found it.
class TmpdirGuard {
 public:
  TmpdirGuard() {
    if (const char* v = ::getenv("TMPDIR")) saved_ = v, had_ = true;
  }
  ~TmpdirGuard() { had_ ? ::setenv("TMPDIR", saved_.c_str(), 1) : ::unsetenv("TMPDIR"); }

 private:
  std::string saved_;
  bool had_ = false;
};

TEST(ScratchDirTest, FolderGoesWhereItsPlaceAndTmpdirSay) {
  TmpdirGuard guard;
  const std::filesystem::path chosen = std::filesystem::temp_directory_path() / "cw-scratch-chosen";
  std::filesystem::create_directories(chosen);
  const bool haveShm = ::access("/dev/shm", W_OK | X_OK) == 0;
  struct Case {
    ScratchDir::Place place;
    bool setTmpdir;
    std::filesystem::path expected;
  };
  const Case cases[] = {
      {ScratchDir::Place::Temp, true, chosen},
      {ScratchDir::Place::Memory, true, chosen},  // a TMPDIR the user set wins
      {ScratchDir::Place::Memory, false, haveShm ? "/dev/shm" : std::filesystem::temp_directory_path()},
  };
  for (const Case& c : cases) {
    c.setTmpdir ? ::setenv("TMPDIR", chosen.c_str(), 1) : ::unsetenv("TMPDIR");
    std::filesystem::path made;
    {
      ScratchDir dir("cw-scratch", c.place);
      made = dir.Path();
      EXPECT_EQ(made.parent_path(), c.expected) << made;
      EXPECT_TRUE(std::filesystem::is_directory(made));
    }
    EXPECT_FALSE(std::filesystem::exists(made)) << "removed with the object";
  }
  std::filesystem::remove(chosen);
}

}  // namespace
}  // namespace engine
