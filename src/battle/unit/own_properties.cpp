/*
 * Takes a hero's base values and growth for its level, scales them by the star row and adds the
 * advancement's flat values. A missing star or advancement row leaves its step out.
 */
#include "battle/unit/own_properties.h"

#include <cmath>

#include "config/config_reader.h"
#include "config/table_lookups.h"
#include "config/tables/hero_advance_config.h"
#include "config/tables/hero_data_config.h"
#include "config/tables/hero_star_config.h"

namespace tarvo {

PropertySet ownProperties(const ConfigReader& config, int hero_id, int level, int star, int gradation) {
  PropertySet properties = PropertySet::zero();
  const HeroDataRow* hero = config.read(HERO_DATA_CONFIG, hero_id);
  if (!hero) return properties;
  const HeroStarRow* star_row = config.read(HERO_STAR_CONFIG, star);
  const HeroAdvanceRow* advance = config.read(HERO_ADVANCE_CONFIG, heroAdvanceKey(hero_id, gradation));

  for (const PropertyField& field : PROPERTY_FIELD) {
    if (field.propertyId() == PROP_NONE) continue;
    // Worked in hundredths and in this order, which decides the rounding.
    double value = hero->base[field.property] + hero->grow[field.property] / 100 * (level - 1);
    // The star's value is in ten-thousandths: 100 at a star value of 500 becomes 10500 hundredths.
    // An advancement of 10 then adds 1000, unscaled by the star, giving 115.
    value *= (10000.0 + (star_row ? star_row->value : 0)) / 100;
    if (advance) value += advance->base[field.property] * 100;
    properties[field] = std::floor(value / 100);
  }
  return properties;
}

}  // namespace tarvo
