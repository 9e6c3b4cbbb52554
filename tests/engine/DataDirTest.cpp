#include "engine/base/DataDir.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/ScratchDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// An installed tree (bin/ beside share/) and a build tree (the program two
// folders below the sources' assets), as the programs look for them.
constexpr std::array<std::string_view, 2> kCandidates = {"../share/game", "../../assets"};

TEST(DataDirTest, FirstCandidateThatIsAFolderWins) {
  struct Case {
    const char* name;
    std::vector<std::string> folders;  // made under the root
    std::vector<std::string> files;
    std::string expected;  // relative to the root
  };
  const Case cases[] = {
      {"installed", {"share/game"}, {}, "share/game"},
      {"built", {"assets"}, {}, "assets"},
      {"both: the installed tree comes first", {"share/game", "assets"}, {}, "share/game"},
      {"a file is no folder", {"assets"}, {"share/game"}, "assets"},
      {"none: where the installed data belongs", {}, {}, "share/game"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir tmp("cw-datadir");
    // The program in root/tree/bin: "../share/game" is root/tree/share/game,
    // "../../assets" is root/assets.
    const fs::path root = tmp.Path();
    fs::create_directories(root / "tree" / "bin");
    const auto place = [&](const std::string& rel) {
      return rel == "assets" ? root / rel : root / "tree" / rel;
    };
    for (const std::string& f : c.folders) fs::create_directories(place(f));
    for (const std::string& f : c.files) {
      fs::create_directories(place(f).parent_path());
      std::ofstream(place(f)) << "not a folder";
    }
    EXPECT_EQ(FindDataDir(root / "tree" / "bin" / "program", kCandidates), place(c.expected));
  }
}

TEST(DataDirTest, ExecutablePathIsThisProgram) {
  const fs::path exe = ExecutablePath();
  ASSERT_FALSE(exe.empty());
  EXPECT_TRUE(exe.is_absolute());
  EXPECT_TRUE(fs::equivalent(exe, "/proc/self/exe"));
}

}  // namespace
}  // namespace engine
