// What the fight connection tells the fight scene's overlays, on eventpool().
#pragma once

#include "base/event_pool.h"

namespace tarvo {

// The echo of a latency probe: the client's time in seconds when it was sent.
inline constexpr Event<double> EVENT_RTS_PING{"EVENT_RTS_PING"};
// Longer than any probe: what has no line end by then is dropped.
inline constexpr std::size_t MAX_PING_LINE = 64;

}  // namespace tarvo
