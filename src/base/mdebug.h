#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/signal.h"

// Traces for developers: printed to the console and, with the echo on, piled up in a corner of the running scene.
namespace tarvo::mdebug {

struct Switches {
  bool SHOW_AT_SCENE = false;
  bool REAL_TIME_DEBUG = false;
  bool do_battle_log = false;
  bool do_calculate_log = false;
};

// Safe on any thread: every switch is off where there is no Runtime.
bool isOn(bool Switches::*which);
// All the switches as they stand, for one who reads several at once; as safe as `isOn`.
Switches current();
void set(bool Switches::*which, bool on);
void showAtScene(bool on);

// What `current` stands on, for one who reads it often: while the mark that it gives on a thread stays the same,
// so does `current` there. A switch set anywhere, another runtime or the end of one gives a new mark.
struct Mark {
  const void* runtime = nullptr;
  std::uint64_t changes = 0;
  bool operator==(const Mark&) const = default;
};
Mark mark();

// Fires with the whole accumulated text after each echo; the label on the running scene listens.
Signal<const std::string&>& echoed();

void echo(std::string_view text);
void trace(std::string_view text);
void rtrace(std::string_view text);
void battle_trace(std::string_view text);
void battle_calculate_trace(std::string_view text);

// Reports an unexpected internal state as an error, after the call stack. Safe on any thread.
void dumpTrace(std::string_view text);

}  // namespace tarvo::mdebug
