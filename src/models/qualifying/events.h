// What the fight connection tells the fight scene's overlays, on eventpool().
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/event_pool.h"

namespace tarvo {

// The echo of a latency probe: the client's time in seconds when it was sent.
inline constexpr Event<double> EVENT_RTS_PING{"EVENT_RTS_PING"};
// Longer than any probe: what has no line end by then is dropped.
inline constexpr std::size_t MAX_PING_LINE = 64;

// The probe's echo is lines of seconds, which TCP may join or split: the send times of the whole lines that have come,
// with what is left kept in `unread`. A line that is no number is dropped.
std::vector<double> readPingEchoes(std::string& unread, std::string_view bytes);

}  // namespace tarvo
