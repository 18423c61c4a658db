// One card: in the library, in a deck or hand, or behind a deployed unit. It needs no battle, only the tables.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "battle/core/battle_define.h"
#include "battle/core/battle_fwd.h"
#include "battle/unit/progression.h"
#include "battle/unit/property.h"
#include "battle/unit/skill_data.h"
#include "battle/unit/unit_record.h"
#include "config/tables/unit_info_config.h"

namespace tarvo {

struct PveEnemyRow;

// What one battle writes on a card.
struct CardVariables {
  int power_realtime = 0;                 // its present cost
  bool is_derived = false;                // made by a skill, not drawn from the deck
  std::optional<double> specific_damage;  // dealt by its skills in place of their own
  // The robot player's.
  std::optional<double> pri_realtime;
  std::optional<int> random_hp_threshold;
  // Carried over from the last fight of a trial: ten-thousandths of its hit points, and ultimate energy.
  std::optional<double> hp_ratio_realtime;
  std::optional<double> energy_realtime;
  // Its slot in an NPC deck, for a boss fight that reports each slot's health left (the union raid).
  std::optional<int> deck_place;
};

// Which heroes may be drawn at random.
struct HeroFilter {
  std::optional<int> race;
  std::optional<int> mate;
  std::optional<int> power;
  std::optional<int> quality;
  int max_power = 0;  // no limit when 0
};

// The skills of one form of a card, closed ones too.
struct CardSkills : SkillContainer {
  // The ultimate's stand-ins in the arena and in a trial arena. Few cards have them, and copies of a card share them.
  std::shared_ptr<const SkillData> arena_skill_data;
  std::shared_ptr<const SkillData> trial_skill_data;
};

// A plain value: a copy shares nothing but table rows. The builders give null, and log why, when a row is missing.
class UnitData {
 public:
  // With final properties.
  static CardPtr initialize(const ConfigReader& config, const UnitDataParam& param);
  static CardPtr initialize(const ConfigReader& config, const UnitBasicData& entry);
  // From an enemy row, at its own level unless one is given. Only `initializeByPveId` adds the row's hp and attack
  // bonus. The properties grow from the row's stat set, or with `own_stats` from its card's own hero or magic row.
  static CardPtr initialize(const ConfigReader& config, const PveEnemyRow& row, std::optional<int> level = {},
                            bool own_stats = false);
  static CardPtr initializeByPveId(const ConfigReader& config, int enemy_id, std::optional<int> level = {});
  // A hero, lord or magic card.
  static CardPtr initializeByLevel(const ConfigReader& config, int hero_id, const Progression& progression = {});
  // A random visible hero, with one draw. Null, without a draw or a log line, when none matches.
  static CardPtr initializeFromDatabase(const ConfigReader& config, BattleRandom& random, const HeroFilter& filter,
                                        const Progression& progression);
  // A copy with fresh variables.
  static CardPtr initializeByUnitData(const UnitData& other);

  void reset() { variables = {.power_realtime = base_property_.power}; }

  // Its final properties and cost. They change only through `editBaseProperty`, which counts each change, so that a
  // unit knows by the count alone whether what it made of them still holds: write through the reference at once.
  const BaseProperty& baseProperty() const { return base_property_; }
  BaseProperty& editBaseProperty() {
    ++property_changes_.count;
    return base_property_;
  }
  std::uint64_t propertyChanges() const { return property_changes_.count; }

  // For building another card as strong as this one.
  Progression progression() const;

  bool isMagic() const { return unit_type == UNIT_TYPE_MAGIC; }
  bool isLaird() const { return unit_type == UNIT_TYPE_BASE; }
  bool isBuilding() const { return isBuildingType(unit_type); }
  bool isAssassin() const;
  bool assassinBlinks() const;
  int quality() const;
  int subQuality() const;
  double getAttackRange() const;
  PlaceType placeType() const;
  IndicatorType indicatorType() const;
  static int calcStarByLevel(int level) { return level / 6; }

  int id = 0;       // of the hero, lord or magic card, or of the enemy row
  int unit_id = 0;  // of `info`
  int hero_id = 0;  // 0 for an enemy that is no card's unit
  int level = 0;
  int star = 0;
  int exclusive_lv = 0;
  int building_lv = 0;
  int gradation_lv = 0;
  int exp = 0;
  std::vector<Rune> runes;
  // The gradation and level given for all runes at once, by a row that lists no runes.
  std::optional<int> rune_step;
  std::optional<int> rune_lv;

  const UnitInfoRow* info = nullptr;
  const UnitInfoRow* awakened_info = nullptr;  // null unless it can awaken
  std::string_view unit_class;
  std::string_view res_name;
  UnitType unit_type = UNIT_TYPE_NORMAL;
  CardSkills skills;
  CardSkills awakened_skills;

  bool is_from_server = false;
  bool from_enemy_row = false;  // `id` is that row's
  bool visible = false;
  int combat_effectiveness = 0;
  bool no_scale = false;  // a boss that is not enlarged
  double fury_grow = 0;

  int deck_index = 0;    // its identity within its battle deck, from 1; 0 for none
  bool sending = false;  // its deployment is on its way to the fight server
  CardVariables variables;

 private:
  // A copy starts from the count of what it copies; an assignment is one more change of the card assigned to.
  struct ChangeCount {
    ChangeCount() = default;
    ChangeCount(const ChangeCount&) = default;
    ChangeCount& operator=(const ChangeCount&) {
      ++count;
      return *this;
    }
    std::uint64_t count = 0;
  };

  ChangeCount property_changes_;
  BaseProperty base_property_;
};

// The skills that a unit row gives a card of that gradation.
std::vector<SkillData> skillsOfUnit(const ConfigReader& config, const UnitInfoRow& row, int level, int gradation_lv);

}  // namespace tarvo
