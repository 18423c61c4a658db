#pragma once

#include <cstdint>

#include "frame/notification.h"

namespace tarvo {

// A build was made: its kind, and whether it counted double.
struct UnionBuildDone {
  int do_type = 0;
  bool is_crit = false;
};

inline namespace NotificationName {
// The union list has a further page.
inline constexpr Notification<> NOTI_UNION_LIST_CHANGE{"noti_union_list_change"};
// The own union, or the list of unions for a player in none, was answered.
inline constexpr Notification<> NOTI_UNION_INFO_CHANGE{"noti_union_info_change"};
inline constexpr Notification<> NOTI_UNION_SEARCH{"noti_union_search"};
// A union has been founded: the creation and join screens close.
inline constexpr Notification<> NOTI_UNION_CREATE{"noti_union_create"};
// The player was taken in at once.
inline constexpr Notification<> NOTI_UNION_JOIN{"noti_union_join"};
// An application to the union of this id was filed.
inline constexpr Notification<std::int64_t> NOTI_UNION_APPLY{"noti_union_apply"};
// The player left: the hub closes.
inline constexpr Notification<> NOTI_UNION_QUIT{"noti_union_quit"};
inline constexpr Notification<> NOTI_UNION_APPLY_CHANGE{"noti_union_apply_change"};
inline constexpr Notification<> NOTI_UNION_CONTRIBUTION_CHANGE{"noti_union_contribution_change"};
inline constexpr Notification<UnionBuildDone> NOTI_UNION_BUILD_VALUE_CHANGE{"noti_union_build_value_change"};
inline constexpr Notification<> NOTI_UNION_BUILD_INFO_CHANGE{"noti_union_build_info_change"};
inline constexpr Notification<> NOTI_UNION_BUILD_TIMES_CHANGE{"noti_union_build_times_change"};
inline constexpr Notification<> NOTI_UNION_LEVEL_CHANGE{"noti_union_level_change"};
inline constexpr Notification<> NOTI_UNION_DAILY_GIFT_CHANGE{"noti_union_daily_gift_change"};
inline constexpr Notification<> NOTI_UNION_STORAGE_CHANGE{"noti_union_storage_change"};
inline constexpr Notification<> NOTI_UNION_SPOILS_CHANGE{"noti_union_spoils_change"};
// The names of the latest builders are in.
inline constexpr Notification<> NOTI_UNION_BUILD_RECORD_CHANGE{"noti_union_build_record_change"};
inline constexpr Notification<> NOTI_UNION_CHEST_CHANGE{"noti_union_chest_change"};
inline constexpr Notification<> NOTI_UNION_CHEST_GIFT_CHANGE{"noti_union_chest_gift_change"};
inline constexpr Notification<> NOTI_UNION_CHEST_LEVEL_CHANGE{"noti_union_chest_level_change"};
inline constexpr Notification<> NOTI_UNION_CHEST_RED_CHANGE{"noti_union_chest_red_change"};
// The player challenges the union to a duel from its hub, which gives way to the union's chat.
inline constexpr Notification<> NOTI_UNINT_SOLO_REQ{"noti_unint_solo_req"};
}  // namespace NotificationName

}  // namespace tarvo
