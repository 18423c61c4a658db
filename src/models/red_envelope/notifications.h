#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frame/notification.h"
#include "models/bag/bag_item.h"

namespace tarvo {

struct RedEnvelopeGrab {
  int id = 0;
  std::int64_t onlykey = 0;
  bool result = false;  // a share was taken
  ItemList items;
};

struct RedEnvelopeGiven {
  int id = 0;
  int re_type = 0;  // the kind's packet type
  ItemList items;   // the giver's reward
};

// One who took a share of an envelope, and what it was.
struct RedEnvelopeRoleInfo {
  std::int64_t uid = 0;
  std::string name;
  int getkey = 0;
  int item_id = 0;
  int item_num = 0;
  int image = 0;  // the packed head and frame
};

struct RedEnvelopeInfo {
  int id = 0;
  std::int64_t onlykey = 0;
  std::vector<RedEnvelopeRoleInfo> role_infos;
};

}  // namespace tarvo

namespace tarvo::inline NotificationName {
inline constexpr Notification<> NOTI_ACTIVITY_RED_ENVELOPES_CHANGE{"noti_activity_red_envelopes_change"};
inline constexpr Notification<RedEnvelopeGrab> NOTI_ACTIVITY_RED_ENVELOPES_GRAB{"noti_activity_red_envelopes_grab"};
inline constexpr Notification<RedEnvelopeGiven> NOTI_ACTIVITY_RED_ENVELOPES_GIVE_SUCCESS{
    "noti_activity_red_envelopes_give_success"};
// The items won, one entry each.
inline constexpr Notification<ItemList> NOTI_ACTIVITY_RED_ENVELOPES_DRAW{"noti_activity_red_envelopes_draw"};
inline constexpr Notification<> NOTI_ACTIVITY_RED_ENVELOPES_GET_DRAW_AWARD{
    "noti_activity_red_envelopes_get_draw_award"};
inline constexpr Notification<RedEnvelopeInfo> NOTI_ACTIVITY_RED_ENVELOPES_FETCH_INFO{
    "noti_activity_red_envelopes_fetch_info"};
inline constexpr Notification<> NOTI_ACTIVITY_RED_ENVELOPES_DRAW_AWARDS_CHANGE{
    "noti_activity_red_envelopes_draw_awards_change"};
inline constexpr Notification<> NOTI_ACTIVITY_RED_ENVELOPES_FETCH_MOST{"noti_activity_red_envelopes_fetch_most"};
inline constexpr Notification<> NOTI_ACTIVITY_RED_ENVELOPES_BROADCAST_GIVE{
    "noti_activity_red_envelopes_broadcast_give"};
inline constexpr Notification<> NOTI_ACTIVITY_RED_ENVELOPES_BROADCAST_DRAW{
    "noti_activity_red_envelopes_broadcast_draw"};
}  // namespace tarvo::inline NotificationName
