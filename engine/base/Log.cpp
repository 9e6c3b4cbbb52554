#include "engine/base/Log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <array>
#include <mutex>
#include <vector>

namespace engine {

namespace {

// Keeps the latest lines in memory, a ring of fixed capacity, and counts
// every line by level. A slot's text is overwritten in place, so once the
// ring is full a line costs no allocation unless it is longer than the one it
// replaces. The game runs on one thread, so no locking.
class CaptureSink final : public spdlog::sinks::base_sink<spdlog::details::null_mutex> {
 public:
  explicit CaptureSink(std::size_t keep) : keep_(keep > 0 ? keep : 1) {}

  std::vector<LogLine> Lines() const {
    std::vector<LogLine> out;
    out.reserve(ring_.size());
    for (std::size_t i = 0; i < ring_.size(); ++i) out.push_back(ring_[(next_ + i) % ring_.size()]);
    return out;
  }
  template <class F>
  void ForEach(F&& f) const {
    for (const LogLine& line : ring_) f(line);
  }
  std::uint64_t dropped = 0;
  std::array<std::size_t, 3> perLevel{};

 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override {
    LogLevel level = LogLevel::Info;
    if (msg.level == spdlog::level::warn) level = LogLevel::Warning;
    if (msg.level >= spdlog::level::err) level = LogLevel::Error;
    ++perLevel[static_cast<std::size_t>(level)];
    const std::string_view text(msg.payload.data(), msg.payload.size());
    if (ring_.size() < keep_) {
      ring_.push_back({level, std::string(text)});
      return;
    }
    LogLine& slot = ring_[next_];
    slot.level = level;
    slot.text.assign(text);
    next_ = (next_ + 1) % keep_;
    ++dropped;
  }
  void flush_() override {}

 private:
  std::size_t keep_;
  std::vector<LogLine> ring_;
  std::size_t next_ = 0;  // the oldest line once the ring is full
};

spdlog::level::level_enum ToSpd(LogLevel level) {
  switch (level) {
    case LogLevel::Warning: return spdlog::level::warn;
    case LogLevel::Error: return spdlog::level::err;
    case LogLevel::Info: break;
  }
  return spdlog::level::info;
}

}  // namespace

struct Logger::Impl {
  explicit Impl(std::size_t keep) : capture(std::make_shared<CaptureSink>(keep)) {}
  std::shared_ptr<CaptureSink> capture;
  std::shared_ptr<spdlog::sinks::stderr_color_sink_st> console =
      std::make_shared<spdlog::sinks::stderr_color_sink_st>();
  std::unique_ptr<spdlog::logger> logger;
};

Logger::Logger(std::string name, bool echo, std::size_t keep) : impl_(std::make_unique<Impl>(keep)) {
  impl_->console->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
  impl_->logger = std::make_unique<spdlog::logger>(
      std::move(name), spdlog::sinks_init_list{impl_->capture, impl_->console});
  impl_->logger->set_level(spdlog::level::info);
  SetEcho(echo);
}

Logger::~Logger() = default;

void Logger::Write(LogLevel level, std::string_view text) {
  impl_->logger->log(ToSpd(level), spdlog::string_view_t(text.data(), text.size()));
}

void Logger::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Logger::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Logger::Error(std::string_view text) { Write(LogLevel::Error, text); }

std::vector<LogLine> Logger::Lines() const { return impl_->capture->Lines(); }

std::uint64_t Logger::Dropped() const { return impl_->capture->dropped; }

std::size_t Logger::Count(std::string_view needle) const {
  std::size_t n = 0;
  impl_->capture->ForEach([&](const LogLine& l) { n += l.text.find(needle) != std::string::npos ? 1 : 0; });
  return n;
}

std::size_t Logger::Count(LogLevel level) const { return impl_->capture->perLevel[static_cast<std::size_t>(level)]; }

void Logger::SetEcho(bool echo) {
  impl_->console->set_level(echo ? spdlog::level::trace : spdlog::level::off);
}

void Logger::SetEchoLevel(LogLevel least) { impl_->console->set_level(ToSpd(least)); }

void Logger::SetMuted(bool muted) { impl_->logger->set_level(muted ? spdlog::level::off : spdlog::level::info); }

bool Logger::Muted() const { return impl_->logger->level() == spdlog::level::off; }

bool Logger::AddFile(const std::string& path, LogFileLimits limits) {
  try {
    auto file =
        std::make_shared<spdlog::sinks::rotating_file_sink_st>(path, limits.bytesPerFile, limits.oldFiles);
    file->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
    impl_->logger->sinks().push_back(std::move(file));
    return true;
  } catch (const spdlog::spdlog_ex& e) {
    // An unwritable log file costs the file, never the game.
    Error(std::string("Cannot write the log file ") + path + ": " + e.what());
    return false;
  }
}

}  // namespace engine
