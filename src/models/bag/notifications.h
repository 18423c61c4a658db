/*
 * Carries changes of bag counts to listeners as signed differences, which can be compared by
 * value.
 */
#pragma once

#include <vector>

#include "frame/notification.h"

namespace tarvo {

struct BagItemChange {
  int item_id = 0;
  int item_num = 0;  // gained, or lost when negative
  bool operator==(const BagItemChange&) const = default;
};

inline namespace NotificationName {
inline constexpr Notification<std::vector<BagItemChange>> NOTI_BAG_ITEM_CHANGE{"noti_bag_item_change"};
}

}  // namespace tarvo
