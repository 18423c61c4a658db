/*
 * Sends each message either to the innermost LogCapture or to the console on stderr, choosing
 * under the one mutex of a Log that is made on first use. Captures form a stack linked through
 * outer_.
 */
#include "base/log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <algorithm>
#include <mutex>

namespace tarvo {
namespace {

// The log outlives every Runtime: it reports on their construction and destruction too.
struct Log {
  Log() { console.set_pattern("%T.%e %^%-7l%$ %v"); }

  std::mutex mutex;
  // The sink does no locking of its own: log to it only with the mutex held.
  spdlog::logger console{"tarvo", std::make_shared<spdlog::sinks::stderr_color_sink_st>()};
  LogCapture* capture = nullptr;
  int errors = 0;
};

Log& theLog() {
  static Log log;
  return log;
}

spdlog::level::level_enum consoleLevel(LogLevel level) {
  // In the order of LogLevel, whose value is the index.
  constexpr spdlog::level::level_enum LEVELS[] = {spdlog::level::debug, spdlog::level::info, spdlog::level::warn,
                                                  spdlog::level::err};
  return LEVELS[static_cast<int>(level)];
}

}  // namespace

void logMessage(LogLevel level, std::string_view message) {
  Log& log = theLog();
  const std::scoped_lock lock(log.mutex);
  if (log.capture) {
    log.capture->lines_.emplace_back(message);
    if (level == LogLevel::Error) log.capture->errors_.emplace_back(message);
    return;
  }
  if (level == LogLevel::Error) ++log.errors;
  log.console.log(consoleLevel(level), spdlog::string_view_t(message.data(), message.size()));
}

// Limits the console alone: a capture still takes every level.
void setLogLevel(LogLevel lowest_printed) { theLog().console.set_level(consoleLevel(lowest_printed)); }

int loggedErrorCount() {
  const std::scoped_lock lock(theLog().mutex);
  return theLog().errors;
}

LogCapture::LogCapture() {
  const std::scoped_lock lock(theLog().mutex);
  // Captures have to go in the reverse order of their making, since each puts back the one it
  // found.
  outer_ = std::exchange(theLog().capture, this);
}

LogCapture::~LogCapture() {
  const std::scoped_lock lock(theLog().mutex);
  theLog().capture = outer_;
}

bool LogCapture::contains(std::string_view text) const {
  return std::ranges::any_of(lines_, [text](const std::string& line) { return line.find(text) != std::string::npos; });
}

}  // namespace tarvo
