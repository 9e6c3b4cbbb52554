#pragma once
// Where a program's data lies, found from where the program itself lies, so
// an installed copy, a relocated copy and a build folder each find theirs
// without a path compiled in.
#include <filesystem>
#include <span>
#include <string_view>

namespace engine {

// The running program's own file, links resolved (/proc/self/exe); empty
// where the system does not tell.
std::filesystem::path ExecutablePath();

// The first of `candidates` (each relative to the folder that holds `exe`)
// that is a folder, without "." and ".." steps. When none is, the first
// candidate: the place the data belongs, so a missing install is reported
// there.
std::filesystem::path FindDataDir(const std::filesystem::path& exe, std::span<const std::string_view> candidates);

}  // namespace engine
