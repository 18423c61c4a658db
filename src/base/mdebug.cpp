#include "base/mdebug.h"

#include <execinfo.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <memory>

#include "base/log.h"
#include "base/runtime.h"

namespace tarvo::mdebug {
namespace {

constexpr std::size_t MOST_ECHOED = 1500;

// Moves on whenever a switch is set or the switches of a runtime go, so that an unchanged count and runtime mean
// unchanged switches.
std::atomic<std::uint64_t> switch_changes = 0;

struct Echo {
  Echo() = default;
  Echo(const Echo&) = delete;
  Echo& operator=(const Echo&) = delete;
  // A later runtime at the same address starts with every switch off.
  ~Echo() { switch_changes.fetch_add(1, std::memory_order_relaxed); }

  Switches switches;
  std::string last_str;
  Signal<const std::string&> echoed;
};

// The battle traces too, and it runs without a Runtime and on any thread.
Echo* currentEcho() { return Runtime::onThisThread() ? &service<Echo>() : nullptr; }

void showOnScene(std::string_view text) {
  if (!isOn(&Switches::SHOW_AT_SCENE)) return;
  Echo& echo = service<Echo>();
  if (echo.last_str.size() > MOST_ECHOED) echo.last_str.clear();
  echo.last_str.append("\n").append(text);
  echo.echoed(echo.last_str);
}

std::string callStack() {
  std::array<void*, 12> frames{};
  const int count = backtrace(frames.data(), static_cast<int>(frames.size()));
  const std::unique_ptr<char*[], decltype(&std::free)> names(backtrace_symbols(frames.data(), count), &std::free);
  std::string stack = "stack traceback:";
  for (int i = 1; names && i < count; ++i) stack.append("\n  ").append(names[i]);
  return stack;
}

}  // namespace

bool isOn(bool Switches::*which) {
  const Echo* echo = currentEcho();
  return echo && echo->switches.*which;
}

// Out of line: it is asked for when a mark has moved, and its lookup, inlined into the asker, would have the asker
// read more of the thread's own block on every call, with or without a change.
[[gnu::noinline]] Switches current() {
  const Echo* echo = currentEcho();
  return echo ? echo->switches : Switches{};
}

void set(bool Switches::*which, bool on) {
  service<Echo>().switches.*which = on;
  switch_changes.fetch_add(1, std::memory_order_relaxed);
}

void showAtScene(bool on) { set(&Switches::SHOW_AT_SCENE, on); }

Mark mark() {
  return {.runtime = Runtime::onThisThread() ? &Runtime::current() : nullptr,
          .changes = switch_changes.load(std::memory_order_relaxed)};
}
Signal<const std::string&>& echoed() { return service<Echo>().echoed; }

void echo(std::string_view text) {
  showOnScene(text);
  logMessage(LogLevel::Info, text);
}

void trace(std::string_view text) { echo(text); }

void rtrace(std::string_view text) {
  if (isOn(&Switches::REAL_TIME_DEBUG)) logMessage(LogLevel::Info, text);
}

void battle_trace(std::string_view text) {
  if (isOn(&Switches::do_battle_log)) trace(text);
}

void battle_calculate_trace(std::string_view text) {
  if (isOn(&Switches::do_calculate_log)) trace(text);
}

void dumpTrace(std::string_view text) {
  trace(callStack());
  showOnScene(text);
  logMessage(LogLevel::Error, text);
}

}  // namespace tarvo::mdebug
