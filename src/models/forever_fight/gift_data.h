// A supply gift of the endless waves' activity: a wave target, its reward, and whether it was taken.
#pragma once

#include <optional>

#include "models/bag/bag_item.h"

namespace tarvo {

struct SupplyGiftConfig {
  int id = 0;
  int waves = 0;  // the target
  int drop_id = 0;
};

class ActivityForverFightGiftDataVO {
 public:
  bool initialize(int gift_id, const SupplyGiftConfig& gift, int waves, int claimed) {
    id = gift_id;
    config = gift;
    cur_waves = waves;
    flag = claimed;
    return true;
  }
  void setDropItems(ItemList items) { drop_items = std::move(items); }
  void setOverdue(bool overdue) { is_overdue = overdue; }
  void doGetAward() { flag = 1; }

  int waveTarget() const { return config ? config->waves : 0; }
  // The waves are kept capped at the target, so equality means it is reached.
  bool isDone() const { return config && cur_waves == config->waves; }
  bool isGot() const { return flag == 1; }
  bool isCanGet() const { return isDone() && !isGot(); }
  bool isOverdue() const { return is_overdue; }

  int id = 0;
  std::optional<SupplyGiftConfig> config{};
  int cur_waves = 0;
  int flag = 0;
  bool is_overdue = false;
  ItemList drop_items{};
};

}  // namespace tarvo
