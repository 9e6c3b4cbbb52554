#pragma once
// The engine's logger: spdlog underneath, three levels, and a capture sink so
// tests and the headless driver can read back what was logged. The capture
// keeps only the latest lines and the log file rotates, so a game left
// running for days holds and writes a bounded amount.
#include <cstddef>
#include <cstdint>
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

struct LogFileLimits {
  std::size_t bytesPerFile = 4u << 20;  // a file this large is set aside for a new one
  std::size_t oldFiles = 3;             // how many set-aside files are kept (name.1.log, ...)
};

class Logger {
 public:
  // Lines the capture keeps by default: far more than any one session's
  // checks look back over, small enough to cost about a megabyte.
  static constexpr std::size_t kKeptLines = 10000;

  // `echo` also prints every line to standard error; the capture holds the
  // latest `keep` lines (at least one).
  explicit Logger(std::string name, bool echo = true, std::size_t keep = kKeptLines);
  ~Logger();
  Logger(const Logger&) = delete;
  Logger& operator=(const Logger&) = delete;

  void Info(std::string_view text);
  void Warning(std::string_view text);
  void Error(std::string_view text);
  void Write(LogLevel level, std::string_view text);

  // A copy of the latest lines logged (up to the capacity), oldest first.
  std::vector<LogLine> Lines() const;
  // How many lines were logged before the kept ones and are no longer held.
  std::uint64_t Dropped() const;
  // How many kept lines contain `needle`.
  std::size_t Count(std::string_view needle) const;
  // How many lines of `level` were logged in all, dropped ones included.
  std::size_t Count(LogLevel level) const;
  void SetEcho(bool echo);
  // While echoing, only lines of `least` and above reach standard error
  // (everything still reaches the capture and the file).
  void SetEchoLevel(LogLevel least);
  // A muted logger keeps, counts and writes nothing: for runs that log on
  // every input and never read it (the fuzz targets).
  void SetMuted(bool muted);
  // Whether lines are thrown away: callers that build a line from parts ask
  // first, so a muted run pays nothing for the texts.
  bool Muted() const;
  // Also append every line to this file (for the game's own log file). When
  // it grows past its limit it is renamed to name.1.log (the older ones move
  // up by one, the oldest goes) and a new file is begun. False (with an
  // error line) when the file cannot be opened.
  bool AddFile(const std::string& path, LogFileLimits limits = {});

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
