#pragma once

#include <string>

#include "frame/notification.h"
#include "models/bag/bag_item.h"

namespace tarvo {

struct TrialRewardPreview {
  int trial_id = 0;
  ItemList items;   // gold first, trial coins last
  int unknown = 0;  // the other items, which stay hidden
  std::string name;
};

inline namespace NotificationName {
inline constexpr Notification<> NOTI_TRIAL_INFO_CHANGE{"noti_trial_info_change"};
inline constexpr Notification<> NOTI_TRIAL_TIMES_CHANGE{"noti_trial_times_change"};
inline constexpr Notification<TrialRewardPreview> NOTI_TRIAL_FETCH_REWARD{"noti_trial_fetch_reward"};
inline constexpr Notification<int> NOTI_TRIAL_RECEIVE_REWARD{"noti_trial_receive_reward"};  // the trial
inline constexpr Notification<> NOTI_TRIAL_RESET{"noti_trial_reset"};
inline constexpr Notification<> NOTI_TRIAL_DECK_CHANGE{"noti_trial_deck_change"};
inline constexpr Notification<int> NOTI_TRIAL_CHANGE_AREA{"noti_trial_change_area"};  // the area
}  // namespace NotificationName

}  // namespace tarvo
