#pragma once
// Packaged read-only resources, addressed by a relative name under one root
// folder ("refdata/RefFloor"). A name may leave out its file extension; the
// loaders name the extensions they accept. Names are outside input: one with
// "..", an absolute path or a NUL byte is refused with an error log and never
// opened.
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Logger;

class Resources {
 public:
  Resources(std::filesystem::path root, Logger& log);

  const std::filesystem::path& Root() const { return root_; }

  // The file a resource name stands for: the name itself, else the name with
  // the first of `extensions` (".txt") that exists. None when refused or absent.
  std::optional<std::filesystem::path> Locate(std::string_view name,
                                              std::initializer_list<std::string_view> extensions = {}) const;
  // The whole text of a resource, or none.
  std::optional<std::string> ReadText(std::string_view name,
                                      std::initializer_list<std::string_view> extensions = {}) const;

  // Whether a name is safe to open: relative, no "..", no NUL. Logs when not.
  bool IsSafeName(std::string_view name) const;

 private:
  std::filesystem::path root_;
  Logger& log_;
};

}  // namespace engine
