/*
 * Gathers what a hero's progression adds to its properties, and works the final properties out
 * from it. `heroBonus` reads the star, advancement, runes, equipment and treasures into one
 * `PropertyBonus`, which `computeProperties` then applies to a source's base and growth. The table
 * sums start from zero, and a row that is not found adds nothing to them.
 */
#include "battle/unit/progression.h"

#include <algorithm>

#include "battle/stage/vector_math.h"
#include "config/config_reader.h"
#include "config/table_lookups.h"
#include "config/tables/equip_info_config.h"
#include "config/tables/equip_lv_config.h"
#include "config/tables/hero_advance_config.h"
#include "config/tables/hero_star_config.h"
#include "config/tables/rune_lv_config.h"
#include "config/tables/rune_step_config.h"
#include "config/tables/treasure_item_lv_config.h"
#include "config/tables/unit_info_config.h"

namespace tarvo {
namespace {

// A table's slot may be empty, or name no property.
void addTo(PropertySet& sums, int property_id, double value) {
  // Slots that name the same property add up.
  if (const PropertyField* field = findProperty(property_id)) sums[*field] += value;
}

bool takesMultiplier(Property property) {
  return property != PROP_HIT && property != PROP_SPEED && property != PROP_CRIT_DAMAGE;
}

const HeroAdvanceRow* advanceRow(const ConfigReader& config, int hero_id, const Progression& progression) {
  return config.read(HERO_ADVANCE_CONFIG, heroAdvanceKey(hero_id, progression.gradation_lv));
}

}  // namespace

// Runes listed one by one win over the general step and level, which fill every slot of the
// advancement row only when the list is empty. The ids always come from that row, by slot: of five
// runes against four ids the fifth is dropped. Without the row the list goes back as it came.
std::vector<Rune> heroRunes(const ConfigReader& config, int hero_id, const Progression& progression) {
  const HeroAdvanceRow* advance = advanceRow(config, hero_id, progression);
  std::vector<Rune> runes = progression.runes;
  if (!advance) return runes;
  if (runes.empty() && progression.rune_step && progression.rune_lv) {
    // At least 1, since `getRuneProperty` counts upgrades from `strengthen - 1`, which would be
    // negative at 0.
    runes.assign(advance->rune_id.size(),
                 {.gradation = *progression.rune_step, .strengthen = std::max(*progression.rune_lv, 1)});
  }
  runes.resize(std::min(runes.size(), advance->rune_id.size()));
  for (std::size_t slot = 0; slot < runes.size(); ++slot) runes[slot].id = advance->rune_id[slot];
  return runes;
}

PropertyBonus heroBonus(const ConfigReader& config, int hero_id, int unit_id, const Progression& progression) {
  PropertyBonus bonus;
  if (const HeroStarRow* star = config.read(HERO_STAR_CONFIG, progression.star)) {
    bonus.star_ratio = star->value / 10000.0;
  }
  // Without an advancement row the runes count for nothing either, as their ids come from it.
  if (const HeroAdvanceRow* advance = advanceRow(config, hero_id, progression)) {
    bonus.advance = PropertySet::fromRow(advance->base);
    bonus.rune = getRuneProperty(config, heroRunes(config, hero_id, progression));
  }
  bonus.equipment = getEquipProperty(config, unit_id, progression.exclusive_lv);
  bonus.treasure = getTreasureProperty(config, progression.treasures);
  return bonus;
}

PropertySet computeProperties(const PropertySource& source, const PropertyBonus& bonus, int level, double multiplier) {
  PropertySet properties;
  for (const PropertyField& field : PROPERTY_FIELD) {
    double value = source.base[field];
    if (field.grows) {
      // Growth is in hundredths a level: base 100 with growth 500 is 150 at level 11, and 165 with
      // a star ratio of 0.1. An advancement of 35 makes it 200, and equipment of 1000
      // ten-thousandths 220.
      const double grown = (value + source.grow[field] / 100 * (level - 1)) * (1 + bonus.star_ratio);
      const double gear = 1 + bonus.equipment[field] / 10000 + bonus.treasure[field] / 10000;
      value = utils::round((grown + bonus.advance[field]) * gear);
    }
    // Added after the rounding, so neither star nor gear scales the runes. A property that does
    // not grow takes only its base and this.
    value += bonus.rune[field];
    properties[field] = takesMultiplier(field.property) ? value * multiplier : value;
  }
  return properties;
}

PropertySet getRuneProperty(const ConfigReader& config, std::span<const Rune> runes) {
  PropertySet sums = PropertySet::zero();
  for (const Rune& rune : runes) {
    const RuneLvRow* row = rune.id > 0 ? config.read(RUNE_LV_CONFIG, rune.id) : nullptr;
    if (!row) continue;
    const RuneStepRow* step = config.read(RUNE_STEP_CONFIG, runeStepKey(rune.id, rune.gradation));
    for (std::size_t slot = 0; slot < row->prop_type.size(); ++slot) {
      // Strengthening 1 gives the bare base. With base 10 and an upgrade of 25000, strengthening 5
      // gives 10 + 2.5 * 4 = 20, which a step value of 5000 raises to 30.
      double value = row->prop_base[slot] + row->prop_upgrade[slot] / 10000.0 * (rune.strengthen - 1);
      if (step) value *= 1 + step->prop_value[slot] / 10000.0;
      addTo(sums, row->prop_type[slot], value);
    }
  }
  return sums;
}

PropertySet getEquipProperty(const ConfigReader& config, int unit_id, int exclusive_lv) {
  PropertySet sums = PropertySet::zero();
  const UnitInfoRow* unit = config.read(UNIT_INFO_CONFIG, unit_id);
  if (!unit) return sums;
  const EquipInfoRow* equipment = config.read(EQUIP_INFO_CONFIG, unit->equip_id);
  const EquipLvRow* forged = config.read(EQUIP_LV_CONFIG, equipLvKey(unit->equip_id, exclusive_lv));
  // The types come from one row and the values from the other, paired by slot, so both are needed.
  if (!equipment || !forged) return sums;
  for (std::size_t slot = 0; slot < equipment->forge_prop_type.size(); ++slot) {
    addTo(sums, equipment->forge_prop_type[slot], forged->forge_prop_value[slot]);
  }
  return sums;
}

PropertySet getTreasureProperty(const ConfigReader& config, std::span<const TreasureInfo> treasures) {
  PropertySet sums = PropertySet::zero();
  for (const TreasureInfo& treasure : treasures) {
    for (const auto& [id, level] : treasure.components) {
      // The key joins id and level: component 12 at level 3 is row 1203. Levels must stay below
      // 100, or they would run into the next id's keys.
      const TreasureItemLvRow* row = level > 0 ? config.read(TREASURE_ITEM_LV_CONFIG, id * 100 + level) : nullptr;
      if (!row) continue;
      for (std::size_t slot = 0; slot < row->prop_type.size(); ++slot) {
        addTo(sums, row->prop_type[slot], row->prop_value[slot]);
      }
    }
  }
  return sums;
}

}  // namespace tarvo
