#pragma once

#include "base/runtime.h"

namespace tarvo {

// The start-up switches. The developer settings (DebugProxy) may overwrite the last three.
struct Flags {
  int DEBUG = 2;
  bool UPDATE_ENABLE = true;
  bool GM_ENABLE = false;
  bool NEWBIER_GUIDE_ENABLE = true;
  bool NEWBIER_NEWBIE_MAP_ENABLE = true;
};

inline Flags& flags() { return service<Flags>(); }

}  // namespace tarvo
