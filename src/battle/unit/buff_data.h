// One of a skill's three buff slots: which buff, at which moment, for how long and with what chance.
#pragma once

#include <cstddef>

#include "config/battle_codes.h"

namespace tarvo {

struct SkillDataRow;

// The time of a buff that never runs out.
inline constexpr double FOREVER = -1;

struct BuffData {
  // `slot` counts from 0.
  static BuffData fromRow(const SkillDataRow& row, std::size_t slot);

  int buff_id = 0;  // 0: an empty slot
  BuffPoint buff_point = {};
  double buff_time = 0;        // seconds
  double buff_time_grow = 0;   // seconds per skill level above 1
  double buff_grow = 0;        // added to each of the buff's values per skill level above 1
  int buff_chance = 0;         // ten-thousandths; 0 or less: always
  bool buff_unactive = false;  // dormant until a passive switches it on
};

}  // namespace tarvo
