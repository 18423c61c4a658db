// A treasure and its parts, with all that follows from their levels. Both are values; level 0 is not activated.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/tables/treasure_info_config.h"
#include "config/tables/treasure_item_lv_config.h"
#include "config/tables/treasure_lv_config.h"

namespace tarvo {

struct ItemInfoRow;
struct SkillDataRow;

// A part's bonus is always a ratio, in ten-thousandths, never a base value.
struct TreasureProperty {
  int pro_type = 0;
  std::string pro_name{};
  int pro_value = 0;
  bool is_base_pro = false;
};
using TreasureProperties = std::map<int, TreasureProperty>;  // by type

// A property of one level beside what another level gives of the same type.
struct TreasurePropertyChange {
  TreasureProperty after;
  int before = 0;  // 0 when that level has none of the type
};

class TreasureComponentData {
 public:
  // Nothing for an item that the table lacks.
  static std::optional<TreasureComponentData> create(int item_id, int level = 0);

  int id() const { return id_; }
  const ItemInfoRow& config() const { return *config_; }
  int level() const { return level_; }
  void setLevel(int level) { level_ = level; }
  bool isActive() const { return level_ > 0; }
  int quality() const;
  int subQuality() const { return level_; }

  // Null at level 0 and above the top level.
  const TreasureItemLvRow* levelConfigByLevel(int level) const;
  const TreasureItemLvRow* levelConfigByCurrentLevel() const { return levelConfigByLevel(level_); }
  const TreasureItemLvRow* levelConfigByNextLevel() const { return levelConfigByLevel(level_ + 1); }

  // Adds to the sum. A level without a row adds the types of level 1, at 0.
  TreasureProperties getPropertyByLevel(int level, TreasureProperties sum = {}) const;
  TreasureProperties getCurrentLevelProperty(TreasureProperties sum = {}) const;
  // In the row's order, and none without a row.
  std::vector<TreasureProperty> listPropertyByLevel(std::optional<int> level = {}) const;
  // The properties of `to` in its order, each paired by type with that of `from`: the levels of a part need not list
  // their types alike.
  std::vector<TreasurePropertyChange> listPropertyChange(int from, int to) const;
  int numberCombatEffectiveness() const;

 private:
  TreasureComponentData(const ItemInfoRow& item, int level);

  int id_;
  const ItemInfoRow* config_;
  int level_;
};

struct TreasureSkill {
  int id = 0;
  bool opened = false;
  const SkillDataRow* data = nullptr;  // null for a skill that the table lacks
};

struct TreasureSkillInfo {
  int skill_id = 0;
  std::string label{};  // "Lv.5"
  std::string des{};
  int open_lv = 0;
  bool open = false;
};

// How the numbers of a main skill's description are written. The formats have one %s.
struct SkillDescriptionStyle {
  std::optional<int> level{};  // by default the present one
  std::string_view value_format = "%s";
  bool with_next = false;  // each number is followed by that of the level after the present one
  std::string_view next_format = "%s";
};

class TreasureData {
 public:
  using PartLevels = std::map<int, int>;  // by part id; a part that is left out is at 0

  // Nothing for a treasure that the table lacks.
  static std::optional<TreasureData> create(int treasure_id, int level = 0, const PartLevels& part_levels = {});

  int id() const { return config_->treasure_id; }
  const TreasureInfoRow& config() const { return *config_; }
  int level() const { return level_; }
  void setLevel(int level) { level_ = level; }
  bool isActive() const { return level_ > 0; }
  int quality() const { return config_->quality > 0 ? config_->quality : 1; }
  int subQuality() const { return level_; }
  std::string getFullName() const;

  const TreasureLvRow* levelConfigByLevel(int level) const;
  const TreasureLvRow* levelConfigByCurrentLevel() const { return levelConfigByLevel(level_); }
  const TreasureLvRow* levelConfigByNextLevel() const { return levelConfigByLevel(level_ + 1); }

  const std::vector<TreasureComponentData>& listComponents() const { return components_; }
  const TreasureComponentData* dataComponentByID(int part_id) const;
  TreasureComponentData* dataComponentByID(int part_id);
  void updateComponentInfo(const PartLevels& part_levels);
  // Every part is above the treasure's level.
  bool isCanUpgradeByComponents() const;
  std::vector<TreasureProperty> listComponentProperty() const;

  // The main skill, which is always open, and then the extra ones.
  std::vector<TreasureSkill> skills() const;
  std::optional<TreasureSkill> dataMainSkill() const;
  std::string getMainSkillDescription(const SkillDescriptionStyle& style = {}) const;
  // The extra skills.
  std::vector<TreasureSkillInfo> listSkillInfo(std::optional<int> level = {}) const;
  std::vector<int> listSkillsByOpenLevel(int level) const;

  // Its own; and with that of its parts.
  int numberCombatEffectiveness(std::optional<int> level = {}) const;
  int numberAllCombatEffectiveness() const;

 private:
  explicit TreasureData(const TreasureInfoRow& row);
  int firstLevelWithSkills(int count) const;

  const TreasureInfoRow* config_;
  int level_ = 0;
  int max_level_ = 0;
  std::vector<TreasureComponentData> components_;
};

}  // namespace tarvo
