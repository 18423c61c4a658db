#pragma once

#include <optional>

#include "frame/notification.h"
#include "models/hero_battle/routes.h"

namespace tarvo::inline NotificationName {
// After a fetch none; after a chest's claim, the chapter's id.
inline constexpr Notification<std::optional<int>> NOTI_HERO_BATTLE_CHAPTER_CHANGE{"noti_hero_battle_chapter_change"};
// A level's attacks or resets changed: its id.
inline constexpr Notification<int> NOTI_HERO_BATTLE_TIMES_CHANGE{"noti_hero_battle_times_change"};
// A sweep's runs came; the level dialog adds the item being gathered and opens the sweep screen with them.
inline constexpr Notification<HeroBattleSweepArgs> NOTI_HERO_BATTLE_SWEEP{"noti_hero_battle_sweep"};
}  // namespace tarvo::inline NotificationName
