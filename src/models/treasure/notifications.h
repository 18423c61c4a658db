#pragma once

#include <optional>

#include "frame/notification.h"
#include "models/bag/bag_item.h"

namespace tarvo::inline NotificationName {
inline constexpr Notification<> NOTI_TREASURE_CHANGE{"noti_treasure_change"};
inline constexpr Notification<ItemList> NOTI_TREASURE_DRAW{"noti_treasure_draw"};
// With the number of draws just made; none after a fetch.
inline constexpr Notification<std::optional<int>> NOTI_TREASURE_DRAW_CHANGE{"noti_treasure_draw_change"};
inline constexpr Notification<> NOTI_TREASURE_RESOLVE{"noti_treasure_resolve"};
// With the treasure's id, and the part's.
inline constexpr Notification<int> NOTI_TREASURE_UPGRADE{"noti_treasure_upgrade"};
inline constexpr Notification<int> NOTI_TREASURE_COMPONENT_UPGRADE{"noti_treasure_component_upgrade"};
}  // namespace tarvo::inline NotificationName
