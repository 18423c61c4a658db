// The lock-step trace, for comparing two clients' runs line by line. It costs nothing while its switch is off.
#pragma once

#include <fmt/format.h>

#include "base/mdebug.h"

namespace tarvo {

template <typename... Args>
void traceLockStep(fmt::format_string<Args...> format, Args&&... args) {
  if (mdebug::isOn(&mdebug::Switches::REAL_TIME_DEBUG))
    mdebug::rtrace(fmt::format(format, std::forward<Args>(args)...));
}

}  // namespace tarvo
