#pragma once

#include "frame/notification.h"
#include "models/bag/bag_item.h"
#include "models/map/big_map_data.h"

namespace tarvo {

inline namespace NotificationName {
// A paging of the battle reports has ended, a report was opened, or a prey reward was claimed.
inline constexpr Notification<> NOTI_BIG_MAP_REPORTS_CHANGED{"noti_big_map_reports_changed"};
// A report's own flags changed (a prey reward was claimed).
inline constexpr Notification<> NOTI_BIG_MAP_REPORT_CHANGED{"noti_big_map_report_changed"};
inline constexpr Notification<> NOTI_BIG_MAP_PREY_AWARD{"noti_big_map_prey_award"};
// What avenging a report would win.
inline constexpr Notification<ItemList> NOTI_BIG_MAP_REVERGE_AWARD{"noti_big_map_reverge_award"};
// With the number of the report that the map's report list is to open.
inline constexpr Notification<int> NOTI_BIG_MAP_OPEN_REPORT{"noti_big_map_open_report"};
// A point's record was replaced at the map's request, by its id.
inline constexpr Notification<int> NOTI_BIG_MAP_MAP_INFO_CHANGED{"noti_big_map_map_info_changed"};
// An area was explored: its number, then its record.
inline constexpr Notification<int> NOTI_BIG_MAP_AREA_ULOCK{"noti_big_map_area_ulock"};
inline constexpr Notification<AreaInfo> NOTI_BIG_MAP_MAP_UPDATE{"noti_big_map_map_update"};
inline constexpr Notification<MapScrollTarget> NOTI_BIG_MAP_AUTO_SCROLL_POINT{"noti_big_map_auto_scroll_point"};
// A line-up was saved: the castle's or a held point's.
inline constexpr Notification<DefenceViewArgs> NOTI_BIG_MAP_DEFENCE_CHANGED{"noti_big_map_defence_changed"};
inline constexpr Notification<> NOTI_BIG_MAP_EVENT_CHANGED{"noti_big_map_event_changed"};
// A point's first-visit chest was claimed, by the point's id.
inline constexpr Notification<int> NOTI_BIG_MAP_CHEST_CHANGED{"noti_big_map_chest_changed"};
// A point cell was tapped, by the point's id.
inline constexpr Notification<int> NOTI_BIG_MAP_SHOW_CASTLE_INFO{"noti_big_map_show_castle_info"};
// The map's panels and report list close.
inline constexpr Notification<> NOTI_BIG_MAP_HIDE_INFO{"noti_big_map_hide_info"};
// A chosen unit of the castle's editor is being dragged: the editor shows which tiles take units, until the drag ends.
inline constexpr Notification<> NOTI_MAP_EDITER_SHOW_GRID{"noti_map_editer_show_grid"};
inline constexpr Notification<> NOTI_MAP_EDITER_HIDE_GRID{"noti_map_editer_hide_grid"};
}  // namespace NotificationName

// The player's next plot challenge is known, or has changed.
inline constexpr Event<> EVENT_DATA_CHALLENGE_CHANGE{"EVENT_DATA_CHALLENGE_CHANGE"};

}  // namespace tarvo
