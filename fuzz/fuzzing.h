// What every fuzz target shares.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "base/log.h"
#include "base/runtime.h"

namespace tarvo::fuzz {

// One runtime for the whole run, printing only errors. Hostile bytes may cause a warning at most: an error logged is a
// finding like a crash.
class Guard {
 public:
  Guard() { setLogLevel(LogLevel::Error); }

  void check() {
    if (loggedErrorCount() == errors_) return;
    std::fputs("an error was logged\n", stderr);
    std::abort();
  }

 private:
  Runtime runtime_;
  int errors_ = loggedErrorCount();
};

inline std::string_view text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace tarvo::fuzz
