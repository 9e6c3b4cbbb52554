#pragma once
// The engine's logger: spdlog underneath, three levels, and a capture sink so
// tests and the headless driver can read back what was logged.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace spdlog {
class logger;
}

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Logger {
 public:
  // `echo` also prints every line to standard error.
  explicit Logger(std::string name, bool echo = true);
  ~Logger();
  Logger(const Logger&) = delete;
  Logger& operator=(const Logger&) = delete;

  void Info(std::string_view text);
  void Warning(std::string_view text);
  void Error(std::string_view text);
  void Write(LogLevel level, std::string_view text);

  // Everything logged since this logger was made, oldest first.
  const std::vector<LogLine>& Lines() const;
  // How many captured lines contain `needle`.
  std::size_t Count(std::string_view needle) const;
  std::size_t Count(LogLevel level) const;
  void SetEcho(bool echo);
  // Also append every line to this file (for the game's own log file).
  void AddFile(const std::string& path);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
