#pragma once
// Runs the game program (`cubeworks`) with arguments, as a player's shell
// would, for the tests that look at what it draws.
#include <filesystem>
#include <string>

namespace test {

// What the program printed (both streams); `rc` its exit status.
std::string RunProgram(const std::string& args, int& rc);
// Writes `text` as the file `path` (a script for the program); false when it
// cannot.
bool WriteText(const std::filesystem::path& path, const std::string& text);
// The same for a whole shell command line.
std::string RunShell(const std::string& command, int& rc);

}  // namespace test
