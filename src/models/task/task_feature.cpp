/*
 * Ties the town button's dot to TaskProxy's combined flag, read again on NOTI_TASK_REMIND_CHANGE,
 * and sends a quiet daily fetch after login.
 */
#include "models/task/task_feature.h"

#include "models/task/notifications.h"
#include "models/task/task_proxy.h"

namespace tarvo {

FeatureDeclaration taskFeature() {
  return {.red_dots = {{.sprite = "Sprite_task_red",
                        .lit = [] { return retrieveTaskProxy().remindFlag() == RemindFlag::CLAIMABLE; },
                        .changed_by = {changedBy(NOTI_TASK_REMIND_CHANGE)}}},
          .after_login = [] { retrieveTaskProxy().tryFecthDailyTask(); }};
}

}  // namespace tarvo
