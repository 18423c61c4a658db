#pragma once

#include <cstdint>

#include "frame/notification.h"

namespace tarvo::inline NotificationName {
// Either public channel, the mute list or the bar list changed.
inline constexpr Notification<> NOTI_CHAT_MSG_CHANGE{"noti_chat_msg_change"};
// A line said by the player has come back from the server: the input may be emptied.
inline constexpr Notification<> NOTI_CHAT_MSG_SEND_SUCCEED{"noti_chat_msg_send_succeed"};
// The player waits for a duel of that type; the wait ended.
inline constexpr Notification<int> NOTI_CHAT_MSG_SOLO_START_INVATE{"noti_chat_msg_solo_start_invate"};
inline constexpr Notification<> NOTI_CHAT_MSG_SOLO_STOP_INVATE{"noti_chat_msg_solo_stop_invate"};
// The friend who invited the player to a duel withdrew: the invitation closes.
inline constexpr Notification<> NOTI_SOLO_CANCEL{"noti_solo_cancel"};
// The friend list, the applications or the badge's number changed.
inline constexpr Notification<> NOTI_FRIEND_INFO_CHANGE{"noti_friend_info_change"};
// That friend's conversation or unread count changed.
inline constexpr Notification<std::int64_t> NOTI_FRIEND_CHAT_CHANGE{"noti_friend_chat_change"};
}  // namespace tarvo::inline NotificationName
