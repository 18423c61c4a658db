#pragma once

#include "frame/notification.h"

namespace tarvo {

// The starter map's progress changed: fired with every change that the guide may wait for.
inline constexpr Event<> EVENT_DATA_NEWBIE_MAP_CHANGE{"EVENT_DATA_NEWBIE_MAP_CHANGE"};
// Fired on eventpool() by the guide: a step whose view closed is over; the guide stops, and its layers with it.
inline constexpr Event<int> EVENT_GUIDE_STEP_FINISH{"EVENT_GUIDE_STEP_FINISH"};  // the step's section
inline constexpr Event<> EVENT_GUIDE_FORCE_EXIT{"EVENT_GUIDE_FORCE_EXIT"};

inline namespace NotificationName {
// The point just passed, or 0 when the whole map is to be drawn again.
inline constexpr Notification<int> NOTI_NEWBIEMAP_CHANGE{"noti_newbiemap_change"};
// The seconds to wait before the next question shows.
inline constexpr Notification<double> NOTI_NEWBIEMAP_QUESTION_CHANGE{"noti_newbiemap_question_change"};
}  // namespace NotificationName

}  // namespace tarvo
