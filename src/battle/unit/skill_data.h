// One skill of a card: its level, whether it is unlocked, and its table rows. A plain value.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "battle/unit/buff_data.h"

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

  // The row's three buff slots, made afresh from its columns: every card and skill reads them, few need them.
  std::array<BuffData, 3> buffSlots() const;
};

struct SkillEntry {
  int id = 0;
  int level = 0;
  bool opened = true;
};

// An ordered list of skills: a card's by slot (the normal attack, the ultimate, then the rest), or a treasure's.
struct SkillContainer {
  // Replaces the list by one record for each entry. Records whose rows are missing are kept: the unit skips them.
  void initialize(const ConfigReader& config, std::span<const SkillEntry> entries);

  std::vector<SkillData> skill_list;
};

}  // namespace tarvo
