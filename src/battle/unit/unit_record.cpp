/*
 * Turns cards into flat records and back. The identity fields pass through one shared template,
 * while type and properties are added by each conversion. cardFromRecord rebuilds a card from the
 * config tables and then lays the recorded properties over it; asRecorded chains both directions
 * to give a card as it would look after being stored.
 */
#include "battle/unit/unit_record.h"

#include "base/json.h"
#include "base/log.h"
#include "base/numbers.h"
#include "base/strings.h"
#include "battle/unit/unit_data.h"
#include "config/config_reader.h"
#include "config/tables/pve_enemy_config.h"

namespace tarvo {
namespace {

// The fields that a card and both its flat forms name alike.
template <typename To, typename From>
To withIdentityOf(const From& from) {
  // A field added to the card and both flat forms must be added here too, or every conversion
  // drops it.
  To to;
  to.id = from.id;
  to.unit_id = from.unit_id;
  to.level = from.level;
  to.star = from.star;
  to.building_lv = from.building_lv;
  to.exclusive_lv = from.exclusive_lv;
  to.gradation_lv = from.gradation_lv;
  to.exp = from.exp;
  to.deck_index = from.deck_index;
  to.runes = from.runes;
  return to;
}

}  // namespace

UnitBasicData UnitBasicData::initByUnitData(const UnitData& card) {
  auto entry = withIdentityOf<UnitBasicData>(card);
  entry.type = card.unit_type;
  // Tells cardFromRecord to look up `id` in the enemy table.
  entry.from_enemy_row = card.from_enemy_row;
  entry.properties = card.baseProperty();
  return entry;
}

UnitDataParam UnitDataParam::initFromUnitData(const UnitData& card) {
  auto param = withIdentityOf<UnitDataParam>(card);
  param.properties = card.baseProperty();
  return param;
}

UnitDataParam UnitDataParam::fromRecord(const UnitBasicData& entry) {
  auto param = withIdentityOf<UnitDataParam>(entry);
  param.type = entry.type;
  param.properties = entry.properties;
  return param;
}

std::string UnitDataParam::toString() const {
  Json object{{"id", id},     {"unit_id", unit_id},           {"level", level},
              {"star", star}, {"exclusive_lv", exclusive_lv}, {"building_lv", building_lv},
              {"exp", exp},   {"gradation_lv", gradation_lv}, {"visible", visible}};
  if (ce_power != 0) object["ce_power"] = ce_power;
  for (const PropertyField& field : PROPERTY_FIELD) {
    // Base properties are written even at zero, except PROP_HP_GAIN_RATE, which like the rest
    // appears only when it is not zero.
    const bool always_listed = field.base_flag && field.property != PROP_HP_GAIN_RATE;
    if (always_listed || properties[field] != 0) object[std::string(field.key)] = properties[field];
  }
  logDebug("is table: runes");  // the one field of lists, which the flat form leaves out
  return utils::toSserializeStrJson(object);
}

CardPtr cardFromRecord(const ConfigReader& config, const UnitBasicData& entry) {
  if (!config.read(UNIT_INFO_CONFIG, entry.unit_id)) return nullptr;
  // An enemy's row can give it skills, a class and a fury of its own, which the record form does not hold.
  const PveEnemyRow* row = entry.from_enemy_row ? config.read(PVE_ENEMY_CONFIG, entry.id) : nullptr;
  // An entry marked as an enemy's whose row is not found is built like an ordinary record.
  const CardPtr card = row ? UnitData::initialize(config, *row, entry.level) : UnitData::initialize(config, entry);
  if (!card) return nullptr;
  // The cast limits the assignment to the PropertySet part, leaving whatever else the base
  // property holds as initialize made it.
  static_cast<PropertySet&>(card->editBaseProperty()) = entry.properties;
  card->deck_index = entry.deck_index;
  return card;
}

CardPtr asRecorded(const ConfigReader& config, const UnitData& card) {
  UnitBasicData entry = UnitBasicData::initByUnitData(card);
  entry.deck_index = 0;
  for (const PropertyField& field : PROPERTY_FIELD) {
    // Going through text gives each number the precision it has when written out; text that does
    // not parse counts as 0.
    entry.properties[field] = parseNumber<double>(plainNumber(entry.properties[field])).value_or(0);
  }
  const CardPtr copy = cardFromRecord(config, entry);
  // The record has no place for these running values, so they are carried over by hand.
  copy->variables.hp_ratio_realtime = card.variables.hp_ratio_realtime;
  copy->variables.energy_realtime = card.variables.energy_realtime;
  copy->variables.deck_place = card.variables.deck_place;
  return copy;
}

}  // namespace tarvo
