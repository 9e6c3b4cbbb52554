#include "engine/res/Resources.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "tests/support/TestGame.h"

namespace {

namespace fs = std::filesystem;

void WriteBytes(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// assets/ under a temporary folder, with a file just outside it that a
// hostile name would like to reach.
class ResourcesTest : public ::testing::Test {
 protected:
  ResourcesTest() {
    WriteBytes(Root() / "refdata/RefFloor.txt", "floor table");
    WriteBytes(Root() / "ui/Win_Main.json", "{}");
    WriteBytes(Root() / "plain", "no extension");
    WriteBytes(Root() / "plain.txt", "with extension");
    WriteBytes(Root() / "notes..txt", "dots inside a name");
    WriteBytes(tmp_.Path() / "secret.txt", "outside the root");
    fs::create_directories(Root() / "refdata/RefWorld");  // a folder, not a resource
    WriteBytes(Root() / "refdata/RefWorld.txt", "world table");
  }
  fs::path Root() const { return tmp_.Path() / "assets"; }

  test::TempDir tmp_;
  engine::Logger log_{"test", false};
  engine::Resources res_{Root(), log_};
};

TEST_F(ResourcesTest, UnsafeNamesAreRefusedLoggedAndNeverOpened) {
  struct Case {
    std::string name;
    std::string logged;
  };
  const std::string outside = (tmp_.Path() / "secret.txt").string();
  const std::vector<Case> cases = {
      {"../secret.txt", "../secret.txt"},
      {"refdata/../../secret.txt", "refdata/../../secret.txt"},
      {"refdata/..", "refdata/.."},
      {"..", ".."},
      {"ui\\..\\..\\secret.txt", "ui\\..\\..\\secret.txt"},
      {outside, outside},
      {"\\secret.txt", "\\secret.txt"},
      {std::string("refdata/RefFloor.txt\0.png", 25), "refdata/RefFloor.txt\\0.png"},
      {std::string("refdata/RefFloor\0", 17), "refdata/RefFloor\\0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.logged);
    const auto before = log_.Lines().size();
    EXPECT_FALSE(res_.IsSafeName(c.name));
    EXPECT_EQ(res_.Locate(c.name, {".txt"}), std::nullopt);
    EXPECT_EQ(res_.ReadText(c.name, {".txt"}), std::nullopt);
    ASSERT_EQ(log_.Lines().size(), before + 3);
    EXPECT_EQ(log_.Lines().back().level, engine::LogLevel::Error);
    EXPECT_EQ(log_.Lines().back().text, "Refused resource name: " + c.logged);
  }
}

TEST_F(ResourcesTest, DotsInsideANameAreFine) {
  EXPECT_TRUE(res_.IsSafeName("notes..txt"));
  EXPECT_EQ(res_.ReadText("notes..txt"), "dots inside a name");
  EXPECT_EQ(res_.ReadText("./refdata/RefFloor", {".txt"}), "floor table");
  EXPECT_EQ(log_.Lines().size(), 0u);
}

TEST_F(ResourcesTest, LocateTriesTheNameThenEachExtensionInOrder) {
  struct Case {
    const char* name;
    std::vector<std::string_view> extensions;
    std::optional<std::string> found;  // relative to the root
  };
  const std::vector<Case> cases = {
      {"plain", {".txt"}, "plain"},                           // the name itself wins
      {"refdata/RefFloor", {".json", ".txt"}, "refdata/RefFloor.txt"},
      {"refdata/RefWorld", {".txt"}, "refdata/RefWorld.txt"},  // a folder is not a file
      {"ui/Win_Main", {".txt", ".json"}, "ui/Win_Main.json"},
      {"ui/Win_Main", {}, std::nullopt},
      {"plain", {}, "plain"},
      {"missing", {".txt", ".json"}, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<fs::path> got;
    // The loaders pass their extensions as a braced list.
    if (c.extensions.size() == 2)
      got = res_.Locate(c.name, {c.extensions[0], c.extensions[1]});
    else if (c.extensions.size() == 1)
      got = res_.Locate(c.name, {c.extensions[0]});
    else
      got = res_.Locate(c.name);
    if (c.found)
      EXPECT_EQ(got, Root() / *c.found);
    else
      EXPECT_EQ(got, std::nullopt);
  }
  EXPECT_EQ(res_.Locate("plain.txt"), Root() / "plain.txt");
  EXPECT_EQ(log_.Lines().size(), 0u);
}

TEST_F(ResourcesTest, ReadTextKeepsEveryByte) {
  const char raw[] = "line\r\nnul\0here\xff\xfe end";
  const std::string bytes(raw, sizeof raw - 1);
  WriteBytes(Root() / "Sound/blob.bin", bytes);
  EXPECT_EQ(res_.ReadText("Sound/blob", {".bin"}), bytes);
  EXPECT_EQ(res_.ReadText("Sound/none", {".bin"}), std::nullopt);
}

}  // namespace
