#include "base/mdebug.h"

#include <execinfo.h>

#include <array>
#include <cstdlib>
#include <memory>

#include "base/log.h"
#include "base/runtime.h"

namespace tarvo::mdebug {
namespace {

constexpr std::size_t MOST_ECHOED = 1500;

struct Echo {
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

Switches current() {
  const Echo* echo = currentEcho();
  return echo ? echo->switches : Switches{};
}

Switches& switches() { return service<Echo>().switches; }
void showAtScene(bool on) { switches().SHOW_AT_SCENE = on; }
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
