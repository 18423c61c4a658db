#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

namespace tarvo {

// An error is something that a sound build with sound data never does: it fails tests and journeys. What the outside
// world does wrong (a server that is down, a peer's bad bytes) is a warning.
enum class LogLevel { Debug, Info, Warn, Error };

void logMessage(LogLevel level, std::string_view message);
void setLogLevel(LogLevel lowest_printed);

template <typename... Args>
void logDebug(fmt::format_string<Args...> format, Args&&... args) {
  logMessage(LogLevel::Debug, fmt::vformat(format, fmt::make_format_args(args...)));
}

template <typename... Args>
void logInfo(fmt::format_string<Args...> format, Args&&... args) {
  logMessage(LogLevel::Info, fmt::vformat(format, fmt::make_format_args(args...)));
}

template <typename... Args>
void logWarn(fmt::format_string<Args...> format, Args&&... args) {
  logMessage(LogLevel::Warn, fmt::vformat(format, fmt::make_format_args(args...)));
}

template <typename... Args>
void logError(fmt::format_string<Args...> format, Args&&... args) {
  logMessage(LogLevel::Error, fmt::vformat(format, fmt::make_format_args(args...)));
}

// How many errors have been logged so far, not counting captured ones.
int loggedErrorCount();

// While it lives, log lines come here in place of the console: for tests that expect an error.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& lines() const { return lines_; }
  const std::vector<std::string>& errors() const { return errors_; }
  bool contains(std::string_view text) const;

 private:
  friend void logMessage(LogLevel, std::string_view);

  std::vector<std::string> lines_;
  std::vector<std::string> errors_;
  LogCapture* outer_;
};

}  // namespace tarvo
