// How far a card has been raised, and the properties that come of it.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "battle/unit/property.h"

namespace tarvo {

class ConfigReader;

struct Rune {
  int id = 0;  // 0 in an empty slot
  int gradation = 0;
  int strengthen = 0;

  bool operator==(const Rune&) const = default;
};

struct TreasureComponent {
  int id = 0;
  int level = 0;

  bool operator==(const TreasureComponent&) const = default;
};

struct TreasureInfo {
  int id = 0;
  int level = 0;
  std::vector<TreasureComponent> components;

  bool operator==(const TreasureInfo&) const = default;
};

struct Progression {
  int level = 1;
  int star = 0;
  int exclusive_lv = 0;
  int building_lv = 0;
  double multiplier = 1;  // on every property but hit, speed and crit_damage; 0 counts as 1
  int gradation_lv = 0;
  // Either the runes one by one, or a gradation and a level for all four. Their ids always come from the tables.
  std::vector<Rune> runes;
  std::optional<int> rune_step;
  std::optional<int> rune_lv;
  std::span<const TreasureInfo> treasures;
};

// What a table row gives a card: its values at level 1, and their growth per level in hundredths.
struct PropertySource {
  PropertySet base;
  PropertySet grow = PropertySet::zero();
};

// What a hero's progression adds to its row. Magic cards get none of it.
struct PropertyBonus {
  double star_ratio = 0;
  PropertySet advance = PropertySet::zero();    // flat, before the ratios
  PropertySet equipment = PropertySet::zero();  // ten-thousandths
  PropertySet treasure = PropertySet::zero();   // ten-thousandths
  PropertySet rune = PropertySet::zero();       // flat, last
};

// The four runes of a hero at its gradation; the progression's own list when the tables give the hero none.
std::vector<Rune> heroRunes(const ConfigReader& config, int hero_id, const Progression& progression);
PropertyBonus heroBonus(const ConfigReader& config, int hero_id, int unit_id, const Progression& progression);
PropertySet computeProperties(const PropertySource& source, const PropertyBonus& bonus, int level, double multiplier);

// Flat values.
PropertySet getRuneProperty(const ConfigReader& config, std::span<const Rune> runes);
// Ten-thousandths.
PropertySet getEquipProperty(const ConfigReader& config, int unit_id, int exclusive_lv);
PropertySet getTreasureProperty(const ConfigReader& config, std::span<const TreasureInfo> treasures);

}  // namespace tarvo
