// How a head on a screen gets the picture of a player's social account. Both are fired on ui_eventpool().
#pragma once

#include <cstdint>

#include "base/event_pool.h"
#include "base/files.h"

namespace tarvo {

// Asked by a head that shows a social picture; the picture model answers it for a Facebook login.
inline constexpr Event<std::int64_t> EVENT_PICTURE_WANTED{"EVENT_PICTURE_WANTED"};
inline constexpr Event<std::int64_t, Path> EVENT_PICTURE_READY{"EVENT_PICTURE_READY"};

}  // namespace tarvo
