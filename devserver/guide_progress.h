#pragma once

#include <cstdint>

#include "devserver/player.h"

namespace tarvo::devserver {

// How far the player has been guided, as the client has saved it.
struct GuideProgress {
  int main = 0;                // (last main section + 1) + 1000 * last section of the deploy chain
  std::uint32_t optional = 0;  // a bit for each finished section, from 101
  bool skipped = false;        // with it the starter map is at its end

  TARVO_STORED(GuideProgress, main, optional, skipped)
};

}  // namespace tarvo::devserver
