#include "engine/base/Log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <algorithm>
#include <mutex>

namespace engine {

namespace {

// Keeps every line in memory. The game runs on one thread, so no locking.
class CaptureSink final : public spdlog::sinks::base_sink<spdlog::details::null_mutex> {
 public:
  std::vector<LogLine> lines;

 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override {
    LogLevel level = LogLevel::Info;
    if (msg.level == spdlog::level::warn) level = LogLevel::Warning;
    if (msg.level >= spdlog::level::err) level = LogLevel::Error;
    lines.push_back({level, std::string(msg.payload.data(), msg.payload.size())});
  }
  void flush_() override {}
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
  std::shared_ptr<CaptureSink> capture = std::make_shared<CaptureSink>();
  std::shared_ptr<spdlog::sinks::stderr_color_sink_st> console =
      std::make_shared<spdlog::sinks::stderr_color_sink_st>();
  std::unique_ptr<spdlog::logger> logger;
};

Logger::Logger(std::string name, bool echo) : impl_(std::make_unique<Impl>()) {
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

const std::vector<LogLine>& Logger::Lines() const { return impl_->capture->lines; }

std::size_t Logger::Count(std::string_view needle) const {
  const auto& lines = impl_->capture->lines;
  return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [&](const LogLine& l) {
    return l.text.find(needle) != std::string::npos;
  }));
}

std::size_t Logger::Count(LogLevel level) const {
  const auto& lines = impl_->capture->lines;
  return static_cast<std::size_t>(
      std::count_if(lines.begin(), lines.end(), [&](const LogLine& l) { return l.level == level; }));
}

void Logger::SetEcho(bool echo) {
  impl_->console->set_level(echo ? spdlog::level::trace : spdlog::level::off);
}

void Logger::AddFile(const std::string& path) {
  auto file = std::make_shared<spdlog::sinks::basic_file_sink_st>(path);
  file->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
  impl_->logger->sinks().push_back(std::move(file));
}

}  // namespace engine
