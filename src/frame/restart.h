// How the hot update hands over to the game proper.
#pragma once

#include "base/runtime.h"

namespace tarvo {

struct RestartRequest {};

// Once this frame is over, all process-wide state is built anew over the patched data, and the application
// starts.
inline void requestRestart() { service<RestartRequest>(); }

struct RelaunchRequest {};

// Once this frame is over, the client starts over from the splash, and so looks for patches again.
inline void requestRelaunch() { service<RelaunchRequest>(); }

struct ExitRequest {};

// Once this frame is over, a desktop's window closes and the game ends.
inline void requestExit() { service<ExitRequest>(); }

}  // namespace tarvo
