#pragma once
// What both programs know of themselves: the project's version and where
// their assets lie when no --data names a folder.
#include <filesystem>
#include <string>

namespace cubeworks {

// The version CMake's project() gives, e.g. "0.1.0".
std::string ProgramVersion();

// The assets beside the running program: installed, <bin>/../share/cubeworks;
// in a build folder, the source tree's assets/.
std::filesystem::path DefaultDataDir();

// --data's help: says where the default is found rather than printing the
// path, which is this machine's own (and would end up in the manual pages).
inline constexpr const char* kDataDirHelp =
    "Assets folder (default: ../share/cubeworks beside an installed program, the source tree's assets/ in a build "
    "folder)";

}  // namespace cubeworks
