// One skill of a card: its level, whether it is unlocked, and its table rows. A plain value.
#pragma once

#include <array>

#include "battle/buff/buff_data.h"

namespace tarvo {

class ConfigReader;
struct SkillDataRow;
struct CardSkillRow;

struct SkillData {
  SkillData() = default;
  // A missing row is logged and stays null; no skill can be made from the record then.
  SkillData(const ConfigReader& config, int skill_id, int skill_level, bool is_opened);

  int id = 0;
  int level = 0;
  bool opened = true;
  const SkillDataRow* data = nullptr;
  const CardSkillRow* info = nullptr;
  std::array<BuffData, 3> buff_data_list;
};

}  // namespace tarvo
