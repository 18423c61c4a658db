#pragma once

#include <string_view>

#include "base/event_pool.h"

namespace tarvo {

// What a model tells the screens, and the types of its body. It is identified by its address, so a feature declares
// it once, in its notifications.h and in the namespace NotificationName:
//   inline constexpr Notification<int> NOTI_MAGIC_CARD_LEVEL_UP{"noti_magic_card_level_up"};
template <typename... Body>
struct Notification {
  constexpr explicit Notification(std::string_view name) : event(name) {}

  Event<Body...> event;
};

// Inline, so that a name can be written bare; every header that adds names reopens it as inline too.
inline namespace NotificationName {}

}  // namespace tarvo
