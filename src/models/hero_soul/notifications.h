#pragma once

#include <optional>

#include "frame/notification.h"

namespace tarvo::inline NotificationName {
// After a fetch none; after a sweep or a reset, the hero's id.
inline constexpr Notification<std::optional<int>> NOTI_HERO_SOUL_CHANGE{"noti_hero_soul_change"};
// Soul items were bought.
inline constexpr Notification<> NOTI_HERO_SOUL_TIMES_CHANGE{"noti_hero_soul_times_change"};
}  // namespace tarvo::inline NotificationName
