#pragma once

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include "frame/notification.h"

namespace tarvo {

struct BuildingChange {
  bool concerns(int building_id) const { return ids.empty() || std::ranges::count(ids, building_id) > 0; }

  std::vector<int> ids{};  // none: every building was reloaded
};

struct GainedStuff {
  int build_id = 0;
  int item_id = 0;
  int item_num = 0;
  bool operator==(const GainedStuff&) const = default;
};

// By item id: whether enough income is pending to show it.
using IncomeMask = std::map<int, bool>;

struct CollectedIncome {
  int res_type = 0;  // the item id
  int count = 0;
  bool operator==(const CollectedIncome&) const = default;
};

// A hero works inside a building of the tile-map town, or has finished; the building plays its work.
struct HomeWorkAnim {
  bool is_loop = true;
  int building_id = 0;
  int gender = 0;  // of the hero: 1 male, 2 female
  bool operator==(const HomeWorkAnim&) const = default;
};

inline namespace NotificationName {
inline constexpr Notification<BuildingChange> NOTI_BUILDING_INFO_CHANGED{"noti_building_info_changed"};
inline constexpr Notification<int> NOTI_BUILDING_UPGRADE_FINISH{"noti_building_upgrade_finish"};
inline constexpr Notification<> NOTI_BUILDING_QUEUE_CHANGED{"noti_building_queue_changed"};
inline constexpr Notification<GainedStuff> NOTI_BUILDING_GAINSTUFF{"noti_building_gainstuff"};
// With the training type; none after a fetch.
inline constexpr Notification<std::optional<int>> NOTI_BUILDING_TRAIN_CHANGED{"noti_building_train_changed"};
inline constexpr Notification<int> NOTI_BUILDING_TRAIN_UPGRADE{"noti_building_train_upgrade"};

// A building chosen in the tile-map town's list, to be placed.
inline constexpr Notification<int> NOTI_ITEM_SELECTED{"noti_item_selected"};
// While a building of the tile-map town is dragged, its grid shows.
inline constexpr Notification<> NOTI_ITEM_EDITER_SHOW_GRID{"noti_item_editer_show_grid"};
inline constexpr Notification<> NOTI_ITEM_EDITER_HIDE_GRID{"noti_item_editer_hide_grid"};

inline constexpr Notification<IncomeMask> NOTI_HOME_UPDATE_RES{"noti_home_update_res"};
inline constexpr Notification<std::vector<CollectedIncome>> NOTI_HOME_FETCH_ANIM{"noti_home_fetch_anim"};
inline constexpr Notification<HomeWorkAnim> NOTI_HOME_PLAY_ANIM{"noti_home_play_anim"};
inline constexpr Notification<HomeWorkAnim> NOTI_HOME_STOP_ANIM{"noti_home_stop_anim"};
inline constexpr Notification<> NOTI_HOME_STUFF_PRODUCT_DATA_RAEDY{"noti_home_stuff_product_data_raedy"};
}  // namespace NotificationName

}  // namespace tarvo
