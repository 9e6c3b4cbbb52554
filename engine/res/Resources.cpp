#include "engine/res/Resources.h"

#include <fstream>
#include <system_error>

#include "engine/base/Log.h"

namespace engine {

namespace {

// The name as it can be shown in a log line: a NUL would cut it short.
std::string Printable(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  for (char c : name) {
    if (c == '\0')
      out += "\\0";
    else
      out += c;
  }
  return out;
}

// Both separators count, so that "a\..\..\b" cannot climb out either.
bool HasParentStep(std::string_view name) {
  std::size_t start = 0;
  while (start <= name.size()) {
    const std::size_t end = name.find_first_of("/\\", start);
    const std::string_view part = name.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (part == "..") return true;
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return false;
}

bool IsRegularFile(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

Resources::Resources(std::filesystem::path root, Logger& log) : root_(std::move(root)), log_(log) {}

bool Resources::IsSafeName(std::string_view name) const {
  const bool refused = name.find('\0') != std::string_view::npos || name.starts_with('/') ||
                       name.starts_with('\\') || HasParentStep(name);
  if (refused) log_.Error("Refused resource name: " + Printable(name));
  return !refused;
}

std::optional<std::filesystem::path> Resources::Locate(std::string_view name,
                                                       std::initializer_list<std::string_view> extensions) const {
  if (!IsSafeName(name)) return std::nullopt;
  const std::filesystem::path exact = root_ / std::filesystem::path(std::string(name));
  if (IsRegularFile(exact)) return exact;
  for (std::string_view ext : extensions) {
    const std::filesystem::path candidate = root_ / std::filesystem::path(std::string(name) + std::string(ext));
    if (IsRegularFile(candidate)) return candidate;
  }
  return std::nullopt;
}

std::optional<std::string> Resources::ReadText(std::string_view name,
                                               std::initializer_list<std::string_view> extensions) const {
  const auto file = Locate(name, extensions);
  if (!file) return std::nullopt;
  std::ifstream in(*file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text;
  char chunk[16384];
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) text.append(chunk, static_cast<std::size_t>(in.gcount()));
  if (in.bad()) return std::nullopt;
  return text;
}

}  // namespace engine
