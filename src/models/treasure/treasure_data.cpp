/*
 * Builds treasures and their parts from the configuration tables and works out their bonuses,
 * skills, descriptions and combat values. TreasureData::create() finds the treasure's row, makes
 * its parts at level 0, notes the top level and only then sets the levels given. Apart from that
 * top level nothing derived is stored: each answer reads the level's row again, so setLevel()
 * needs no refresh afterwards. A level without a row comes back as null, which callers turn into 0
 * or an empty result.
 */
#include "models/treasure/treasure_data.h"

#include <algorithm>
#include <utility>

#include "base/format.h"
#include "base/log.h"
#include "base/lookup.h"
#include "base/strings.h"
#include "battle/unit/property.h"
#include "config/config_reader.h"
#include "config/economy_lookups.h"
#include "config/tables/item_info_config.h"
#include "config/tables/skill_data_config.h"

namespace tarvo {
namespace {

constexpr std::string_view VALUE_MARK = "#d";

// One value for each mark in the description, in the same order: "120|2" gives 120 for the first
// and 2 for the second.
std::vector<std::string> valuesOf(const TreasureLvRow* row) { return split(row ? row->value : "", '|'); }

std::string formatValue(std::string_view format, const std::vector<std::string>& values, std::size_t index) {
  return formatText(format, index < values.size() ? values[index] : "0");
}

}  // namespace

std::optional<TreasureComponentData> TreasureComponentData::create(int item_id, int level) {
  if (const ItemInfoRow* item = configReader().read(ITEM_INFO_CONFIG, item_id))
    return TreasureComponentData(*item, level);
  logWarn("not found treasure component item_info_config:{}", item_id);
  return std::nullopt;
}

// Keeps a pointer to the table's row, so the row must outlive the part and its copies.
TreasureComponentData::TreasureComponentData(const ItemInfoRow& item, int level)
    : id_(item.item_id), config_(&item), level_(level) {}

int TreasureComponentData::quality() const { return config_->item_quality > 0 ? config_->item_quality : 1; }

const TreasureItemLvRow* TreasureComponentData::levelConfigByLevel(int level) const {
  const TreasureItemLvRow* row = configReader().read(TREASURE_ITEM_LV_CONFIG, treasureLvKey(id_, level));
  // The key folds id and level into one number, so the row found is checked against both: one that
  // belongs to another part or level counts as none.
  return row && row->item_id == id_ && row->item_lv == level ? row : nullptr;
}

TreasureProperties TreasureComponentData::getPropertyByLevel(int level, TreasureProperties sum) const {
  const bool has_row = levelConfigByLevel(level) != nullptr;
  // Without a row the list of level 1 supplies the types only. If level 1 gives 50 of type 3,
  // level 0 adds type 3 at 0 to an empty sum and leaves an existing 20 at 20.
  for (const TreasureProperty& property : listPropertyByLevel(has_row ? level : 1)) {
    TreasureProperty& entry =
        sum.try_emplace(property.pro_type, TreasureProperty{property.pro_type, property.pro_name}).first->second;
    if (has_row) entry.pro_value += property.pro_value;
  }
  return sum;
}

TreasureProperties TreasureComponentData::getCurrentLevelProperty(TreasureProperties sum) const {
  return getPropertyByLevel(level_, std::move(sum));
}

std::vector<TreasureProperty> TreasureComponentData::listPropertyByLevel(std::optional<int> level) const {
  std::vector<TreasureProperty> properties;
  const TreasureItemLvRow* row = levelConfigByLevel(level.value_or(level_));
  for (std::size_t slot = 0; row && slot < row->prop_type.size(); ++slot) {
    const int type = row->prop_type[slot];
    const int value = row->prop_value[slot];
    // An unfilled slot is passed over. Types 3, 0, 5, 3 with values 10, 0, 20, 5 give 15 of type 3
    // and then 20 of type 5.
    if (type <= 0 || value <= 0) continue;
    // A type given twice is one line of their sum.
    const auto same = std::ranges::find(properties, type, &TreasureProperty::pro_type);
    if (same != properties.end()) {
      same->pro_value += value;
    } else {
      properties.push_back({type, getPropertyCnNameByID(type), value});
    }
  }
  return properties;
}

// A type that only `from` has is dropped. With 10 of type 3 and 5 of type 4 before, and 8 of type
// 4 and 2 of type 6 after, the result is type 4 from 5 to 8 and type 6 from 0 to 2.
std::vector<TreasurePropertyChange> TreasureComponentData::listPropertyChange(int from, int to) const {
  const std::vector<TreasureProperty> before = listPropertyByLevel(from);
  std::vector<TreasurePropertyChange> changes;
  for (TreasureProperty& property : listPropertyByLevel(to)) {
    const auto same = std::ranges::find(before, property.pro_type, &TreasureProperty::pro_type);
    changes.push_back({std::move(property), same == before.end() ? 0 : same->pro_value});
  }
  return changes;
}

int TreasureComponentData::numberCombatEffectiveness() const {
  const TreasureItemLvRow* row = levelConfigByCurrentLevel();
  return row ? row->fight_point : 0;
}

std::optional<TreasureData> TreasureData::create(int treasure_id, int level, const PartLevels& part_levels) {
  const TreasureInfoRow* row = configReader().read(TREASURE_INFO_CONFIG, treasure_id);
  if (!row) {
    logWarn("not found Treasure config:{}", treasure_id);
    return std::nullopt;
  }
  TreasureData treasure(*row);
  treasure.setLevel(level);
  treasure.updateComponentInfo(part_levels);
  return treasure;
}

TreasureData::TreasureData(const TreasureInfoRow& row) : config_(&row) {
  for (const int part_id : row.treasure_item_id) {
    if (part_id <= 0) continue;
    // A part that the item table lacks is left out with a logged warning, and the treasure is
    // still made.
    if (const auto part = TreasureComponentData::create(part_id)) components_.push_back(*part);
  }
  for (const TreasureLvRow& level : configReader().rows(TREASURE_LV_CONFIG)) {
    if (level.treasure_id == id()) max_level_ = std::max(max_level_, level.treasure_lv);
  }
}

std::string TreasureData::getFullName() const {
  return isActive() ? fmt::format("{}+{}", config_->name, level_) : config_->name;
}

const TreasureLvRow* TreasureData::levelConfigByLevel(int level) const {
  const TreasureLvRow* row = configReader().read(TREASURE_LV_CONFIG, treasureLvKey(id(), level));
  return row && row->treasure_id == id() && row->treasure_lv == level ? row : nullptr;
}

const TreasureComponentData* TreasureData::dataComponentByID(int part_id) const {
  const auto part = std::ranges::find(components_, part_id, &TreasureComponentData::id);
  return part == components_.end() ? nullptr : &*part;
}

TreasureComponentData* TreasureData::dataComponentByID(int part_id) {
  // Without as_const this overload would call itself without end. The cast is allowed because the
  // parts belong to an object that is not const here.
  return const_cast<TreasureComponentData*>(std::as_const(*this).dataComponentByID(part_id));
}

void TreasureData::updateComponentInfo(const PartLevels& part_levels) {
  for (TreasureComponentData& part : components_) part.setLevel(lookupOr(part_levels, part.id(), 0));
}

bool TreasureData::isCanUpgradeByComponents() const {
  // At level 2 each part must have reached 3. A treasure without parts passes, since all_of holds
  // for an empty list.
  return std::ranges::all_of(components_, [this](const TreasureComponentData& part) { return part.level() > level_; });
}

std::vector<TreasureProperty> TreasureData::listComponentProperty() const {
  TreasureProperties sum;
  // Parts at level 0 join in and bring their types at 0, so a bonus still to be gained is listed
  // too. The map puts the result in order of type.
  for (const TreasureComponentData& part : components_) sum = part.getCurrentLevelProperty(std::move(sum));
  std::vector<TreasureProperty> properties;
  for (auto& [type, property] : sum) properties.push_back(std::move(property));
  return properties;
}

std::vector<TreasureSkill> TreasureData::skills() const {
  const TreasureLvRow* row = levelConfigByCurrentLevel();
  const int open_count = row ? row->skill_num : 0;
  std::vector<TreasureSkill> list;
  // The numbered skills count from 1 among the filled columns only, after the main skill, which is always open.
  for (int column = 0; column <= std::ssize(config_->skill); ++column) {
    const int skill_id = column == 0 ? config_->skill_ult : config_->skill[column - 1];
    if (skill_id <= 0) continue;
    // The place in the list is the skill's number, so skill_ult must be filled to hold place 0.
    // With main skill 100, columns 0, 201, 202 and skill_num 1, skill 201 is number 1 and open,
    // 202 is number 2 and closed.
    const auto number = static_cast<int>(list.size());
    list.push_back({skill_id, column == 0 || number <= open_count, configReader().read(SKILL_DATA_CONFIG, skill_id)});
  }
  return list;
}

std::optional<TreasureSkill> TreasureData::dataMainSkill() const {
  const std::vector<TreasureSkill> list = skills();
  return list.empty() ? std::nullopt : std::optional(list.front());
}

std::string TreasureData::getMainSkillDescription(const SkillDescriptionStyle& style) const {
  const std::optional<TreasureSkill> skill = dataMainSkill();
  const auto values = valuesOf(levelConfigByLevel(style.level.value_or(level_)));
  const auto next_values = valuesOf(style.with_next ? levelConfigByNextLevel() : nullptr);
  if (!skill || !skill->data || (values.empty() && next_values.empty())) return {};

  const std::vector<std::string> pieces = split(skill->data->description, VALUE_MARK);
  std::string text;
  for (std::size_t index = 0; index < pieces.size(); ++index) {
    text += pieces[index];
    // Marks stand between pieces, so none follows the last. "Deals #d% for #d turns" with values
    // 120|2, next values 150|3 and the next format " (%s)" becomes "Deals 120 (150)% for 2 (3)
    // turns".
    if (index + 1 == pieces.size()) break;
    text += formatValue(style.value_format, values, index);
    if (!next_values.empty()) text += formatValue(style.next_format, next_values, index);
  }
  return text;
}

// One above the top level when no level opens that many.
int TreasureData::firstLevelWithSkills(int count) const {
  // If skill_num is 1 from level 5 and 2 from level 8, a count of 2 gives 8; with a top level of
  // 10, a count of 3 gives 11.
  for (int level = 1; level <= max_level_; ++level) {
    const TreasureLvRow* row = levelConfigByLevel(level);
    if (row && row->skill_num >= count) return level;
  }
  return max_level_ + 1;
}

std::vector<TreasureSkillInfo> TreasureData::listSkillInfo(std::optional<int> level) const {
  const std::vector<TreasureSkill> list = skills();
  std::vector<TreasureSkillInfo> infos;
  // Starts at 1 to pass over the main skill. Whether a skill is open is judged by the level asked
  // about, while `opened` in skills() goes by the present level.
  for (int number = 1; number < std::ssize(list); ++number) {
    const TreasureSkill& skill = list[number];
    const int open_lv = firstLevelWithSkills(number);
    infos.push_back({.skill_id = skill.id,
                     .label = fmt::format("Lv.{}", open_lv),
                     .des = skill.data ? skill.data->description : "",
                     .open_lv = open_lv,
                     .open = open_lv <= level.value_or(level_)});
  }
  return infos;
}

std::vector<int> TreasureData::listSkillsByOpenLevel(int level) const {
  std::vector<int> ids;
  for (const TreasureSkillInfo& info : listSkillInfo()) {
    if (info.open_lv == level) ids.push_back(info.skill_id);
  }
  return ids;
}

int TreasureData::numberCombatEffectiveness(std::optional<int> level) const {
  const TreasureLvRow* row = levelConfigByLevel(level.value_or(level_));
  return row ? row->fight_point : 0;
}

int TreasureData::numberAllCombatEffectiveness() const {
  int sum = numberCombatEffectiveness();
  // Parts count even while the treasure itself is at level 0.
  for (const TreasureComponentData& part : components_) sum += part.numberCombatEffectiveness();
  return sum;
}

}  // namespace tarvo
