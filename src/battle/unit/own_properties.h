// The part of a hero's properties that is its own, before runes, equipment, training and treasures.
#pragma once

#include "battle/unit/property.h"

namespace tarvo {

class ConfigReader;

// Whole numbers, rounded down as the game server does. Properties without an id stay 0, as do all for an unknown hero.
PropertySet ownProperties(const ConfigReader& config, int hero_id, int level, int star, int gradation);

}  // namespace tarvo
