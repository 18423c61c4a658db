// The two flat forms of a card with final properties: as battle records store it, and as the server sends it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "battle/core/battle_define.h"
#include "battle/core/battle_fwd.h"
#include "battle/unit/progression.h"
#include "battle/unit/property.h"

namespace tarvo {

class ConfigReader;
class UnitData;

// The record form. A card rebuilt from it has exactly the properties it had when it was written.
struct UnitBasicData {
  int id = 0;
  int unit_id = 0;
  int level = 1;
  int star = 1;
  int building_lv = 0;
  int exclusive_lv = 1;
  int gradation_lv = 0;
  int exp = 1;
  UnitType type = UNIT_TYPE_NORMAL;
  int deck_index = 0;  // 0 for a card from no deck
  bool from_enemy_row = false;
  PropertySet properties;
  std::vector<Rune> runes;

  static UnitBasicData initByUnitData(const UnitData& card);
  bool operator==(const UnitBasicData&) const = default;
};

// The parameter form, which the server's card records are parsed into. Upgrade screens keep one as the card "before".
struct UnitDataParam {
  int id = 0;
  int unit_id = 0;
  int level = 0;
  int star = 0;
  int exclusive_lv = 0;
  int building_lv = 0;
  int exp = 0;
  int gradation_lv = 0;
  bool visible = false;
  int ce_power = 0;
  std::optional<UnitType> type;  // in place of the unit row's
  int deck_index = 0;
  PropertySet properties = PropertySet::zero();
  std::vector<Rune> runes;

  static UnitDataParam initFromUnitData(const UnitData& card);
  static UnitDataParam fromRecord(const UnitBasicData& entry);
  // A JSON object of the plain fields, for logs.
  std::string toString() const;
};

// The card as a replay would rebuild it, with its variables kept. Every card that enters a battle from outside passes
// through this, so that the battle and its replay start from the same bits.
CardPtr asRecorded(const ConfigReader& config, const UnitData& card);
// Null for an entry whose unit the tables do not know.
CardPtr cardFromRecord(const ConfigReader& config, const UnitBasicData& entry);

}  // namespace tarvo
