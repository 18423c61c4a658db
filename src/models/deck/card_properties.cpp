// DeckProxy: which part of a card's properties comes from where.
#include "base/log.h"
#include "battle/unit/own_properties.h"
#include "config/config_reader.h"
#include "config/table_lookups.h"
#include "config/tables/equip_lv_config.h"
#include "models/deck/deck_proxy.h"

namespace tarvo {

PropertySet DeckProxy::listBasePropertyFromLevel(int hero_id, int level, int star, int gradation) const {
  return ownProperties(configReader(), hero_id, level, star, gradation);
}

// Takes the card's base properties and subtracts what its level, star and gradation give by
// themselves. With 130 on the card and 100 of its own, the bonus is 30. Cards that are not owned
// and magic cards get all zeros.
PropertySet DeckProxy::propertyFromBuildingAndStar(int card_id) const {
  PropertySet bonus = PropertySet::zero();
  const CardPtr card = hasDeck(card_id) ? dataCardUnitByID(card_id) : nullptr;
  if (!card || card->isMagic()) return bonus;
  const PropertySet own = listBasePropertyFromLevel(card_id, card->level, card->star, card->gradation_lv);
  for (const PropertyField& field : PROPERTY_FIELD) {
    // Fields without a property id are left at zero.
    if (field.propertyId() != PROP_NONE) bonus[field] = card->baseProperty()[field] - own[field];
  }
  return bonus;
}

PropertySet DeckProxy::additionsByUnitExclusive(int unit_id, int exclusive_lv) const {
  return getEquipProperty(configReader(), unit_id, exclusive_lv);
}

// Goes through two tables: the unit's row names its equipment, and that id together with the level
// forms the key of the level row. Null means that either row is missing, so callers must test it;
// only a missing unit is logged.
const EquipLvRow* DeckProxy::levelEquipConfigByUnitIDAndLv(int unit_id, int exclusive_lv) const {
  const UnitInfoRow* unit = configReader().read(UNIT_INFO_CONFIG, unit_id);
  if (!unit) {
    logWarn("not found unit information config:{}", unit_id);
    return nullptr;
  }
  return configReader().read(EQUIP_LV_CONFIG, equipLvKey(unit->equip_id, exclusive_lv));
}

LairdProperty DeckProxy::getLairdProperty() const { return utils::lairdInfoListToProList(getLairdInfoList()); }

}  // namespace tarvo
