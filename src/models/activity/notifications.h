#pragma once

#include "frame/notification.h"

namespace tarvo::inline NotificationName {
inline constexpr Notification<> NOTI_ACTIVITY_OPENTIME_UPDATE{"noti_activity_opentime_update"};
// With the activity's id.
inline constexpr Notification<int> NOTI_ACTIVITY_CHANGE{"noti_activity_change"};
// The online gift's data or its claim came.
inline constexpr Notification<> NOTI_ACTIVITY_ONLINE_GIFT_CHANGE{"noti_activity_online_gift_change"};
// After a fetch 0; after a claim, the task's id.
inline constexpr Notification<int> NOTI_SEVEN_DAY_CHANGE{"noti_seven_day_change"};
inline constexpr Notification<> NOTI_SEVEN_DAY_REMIND_CHANGE{"noti_seven_day_remind_change"};
// After a fetch nothing; after a purchase, the level's place in the list from 1.
inline constexpr Notification<int> NOTI_ACTIVITY_VIP_GIFT_CHANGE{"noti_activity_vip_gift_change"};
// The cards that pay every day were fetched again or claimed, or the first charge's reward was collected.
inline constexpr Notification<> NOTI_ACTIVITY_STATE_CHANGE{"noti_activity_state_change"};
// The first charge's reward was collected: only its page shows it so.
inline constexpr Notification<> NOTI_ACTIVITY_FIRST_CHARGE_COLLECTED{"noti_activity_first_charge_collected"};
// An activity's data came for its page on the activity screen, with the activity's id; its model holds them.
inline constexpr Notification<int> NOTI_ACTIVITY_SHOW{"noti_activity_show"};
// A page sends the player elsewhere: the activity screen closes at once.
inline constexpr Notification<> NOTI_ACTIVITY_HIDE{"noti_activity_hide"};
inline constexpr Notification<> NOTI_ACTIVITY_CUMU_CHARGE_FETCH_DATA{"noti_activity_cumu_charge_fetch_data"};
inline constexpr Notification<> NOTI_ACTIVITY_CUMU_CHARGE_GOT_AWARD{"noti_activity_cumu_charge_got_award"};
inline constexpr Notification<> NOTI_ACTIVITY_RECHARGE_DAY_FETCH_DATA{"noti_activity_recharge_day_fetch_data"};
inline constexpr Notification<> NOTI_ACTIVITY_RECHARGE_DAY_GOT_AWARD{"noti_activity_recharge_day_got_award"};
inline constexpr Notification<> NOTI_ACTIVITY_RECHARGE_DAY_GOT_CUMU_AWARD{"noti_activity_recharge_day_got_cumu_award"};
inline constexpr Notification<> NOTI_ACTIVITY_RECHARGE_DAY_NEW_CHANGE{"noti_activity_recharge_day_new_change"};
// After a claim, the reward's place in the list from 1, or 0.
inline constexpr Notification<int> NOTI_ACTIVITY_LOGIN_VIP_CHANGE{"noti_activity_login_vip_change"};
inline constexpr Notification<> NOTI_ACTIVITY_CUMU_CONSUME_CHANGE{"noti_activity_cumu_consume_change"};
// A reward of the growth fund was claimed: its id and its kind of the table, 1 by level and 2 by buyers.
struct GrowingFundUpdate {
  int award_id = 0;
  int type_reward = 0;
  bool operator==(const GrowingFundUpdate&) const = default;
};
inline constexpr Notification<GrowingFundUpdate> NOTI_ACTIVITY_GROWING_FUND_UPDATE{"noti_activity_growing_fund_update"};
// After an exchange, the row's id.
inline constexpr Notification<int> NOTI_ACTIVITY_TIME_EXCHANGE_CHANGE{"noti_activity_time_exchange_change"};
inline constexpr Notification<> NOTI_ACTIVITY_DAILYSIGN_FETCH_DATA{"noti_activity_dailysign_fetch_data"};
inline constexpr Notification<> NOTI_ACTIVITY_DAILYSIGN_TODAY_STATE_CHANGE{
    "noti_activity_dailysign_today_state_change"};
inline constexpr Notification<> NOTI_ACTIVITY_DAILYSIGN_TODAY_GOT_AWARD{"noti_activity_dailysign_today_got_award"};
inline constexpr Notification<> NOTI_ACTIVITY_DAILYSIGN_GOT_VIP_MISS_AWARD{
    "noti_activity_dailysign_got_VIP_MISS_award"};
inline constexpr Notification<> NOTI_ACTIVITY_DAILYSIGN_GOT_MULTI_AWARD{"noti_activity_dailysign_got_multi_award"};
// Heard by the sign-in screen and the town's sign-in dot, which redraw; no model sends it, as the days' VIP states
// come with NOTI_ACTIVITY_DAILYSIGN_FETCH_DATA.
inline constexpr Notification<> NOTI_ACTIVITY_DAILYSIGN_VIP_REFRESH{"noti_activity_dailysign_VIP_refresh"};
// The recharge gifts were fetched quietly; a gift was claimed, with its id; a recharge earned a claim.
inline constexpr Notification<> NOTI_ACTIVITY_RSG_FETCH{"noti_activity_rsg_fetch"};
inline constexpr Notification<int> NOTI_ACTIVITY_RSG_CHANGE{"noti_activity_rsg_change"};
inline constexpr Notification<> NOTI_ACTIVITY_RSG_DONE{"noti_activity_rsg_done"};
// A treasure feast tier was received, or draws were added.
inline constexpr Notification<> NOTI_ACTIVITY_TF_CHANGE{"noti_activity_tf_change"};
}  // namespace tarvo::inline NotificationName
