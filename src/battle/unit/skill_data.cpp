/*
 * Builds skill records from the config tables: a skill id leads to its data row, whose info_id
 * leads to the info row. Records point at those rows and do not own them, so they must not outlive
 * the tables.
 */
#include "battle/unit/skill_data.h"

#include "base/log.h"
#include "config/config_reader.h"
#include "config/tables/card_skill_config.h"
#include "config/tables/skill_data_config.h"

namespace tarvo {

BuffData BuffData::fromRow(const SkillDataRow& row, std::size_t slot) {
  // The slot is not checked: buffSlots passes 0 to 2. Times become seconds, so 1500 gives 1.5.
  return {.buff_id = row.buff_id[slot],
          .buff_point = row.buff_point[slot],
          .buff_time = row.buff_time[slot] / 1000.0,
          .buff_time_grow = row.buff_time_grow[slot] / 1000.0,
          .buff_grow = row.buff_grow[slot],
          .buff_chance = row.buff_chance[slot],
          .buff_unactive = row.buff_unactive[slot] == 1};
}

SkillData::SkillData(const ConfigReader& config, int skill_id, int skill_level, bool is_opened)
    : id(skill_id), level(skill_level), opened(is_opened), data(config.read(SKILL_DATA_CONFIG, skill_id)) {
  if (!data) {
    logError("[skill_data.xls] can't find skill id {}.", id);
    // The info row is reached through the data row, so without that both pointers stay null.
    return;
  }
  info = config.read(SKILL_INFO_CONFIG, data->info_id);
  if (!info) logError("[card_skill.xls] can't find skill id {}.", data->info_id);
}

std::array<BuffData, 3> SkillData::buffSlots() const {
  // Without a row, all three slots are default BuffData.
  if (!data) return {};
  return {BuffData::fromRow(*data, 0), BuffData::fromRow(*data, 1), BuffData::fromRow(*data, 2)};
}

void SkillContainer::initialize(const ConfigReader& config, std::span<const SkillEntry> entries) {
  // Pointers to earlier records end here.
  skill_list.clear();
  skill_list.reserve(entries.size());  // a card keeps its list for the whole battle
  for (const SkillEntry& entry : entries) skill_list.emplace_back(config, entry.id, entry.level, entry.opened);
}

}  // namespace tarvo
