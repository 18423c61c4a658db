// What models and dialogs tell the fight scene.
#pragma once

#include "frame/notification.h"

namespace tarvo {

// Ids 1 to 4 are faces; 101 and up are phrases.
struct FacialExpresion {
  int id = 0;
  bool is_mine = false;
};

inline namespace NotificationName {
inline constexpr Notification<> NOTI_BATTLE_PAUSE{"noti_battle_pause"};
inline constexpr Notification<> NOTI_BATTLE_RESUME{"noti_battle_resume"};
inline constexpr Notification<> NOTI_CLOSE_FIGHT_PAUSE{"noti_close_fight_pause"};
inline constexpr Notification<FacialExpresion> NOTI_FACIAL_EXPRESION{"noti_facial_expresion"};
inline constexpr Notification<> NOTI_MASTER_ARENA_RESULT_CHANGED{"noti_master_arena_result_changed"};
}  // namespace NotificationName

}  // namespace tarvo
