// All that a skill class is written with: include this, and the header of any projectile or further table it needs.
#pragma once

#include <array>

#include "battle/buff/aura_manager.h"
#include "battle/buff/buff_base.h"
#include "battle/core/angles.h"
#include "battle/core/battle_events.h"
#include "battle/core/battle_random.h"
#include "battle/core/buff_ids.h"
#include "battle/deck/deck_data.h"
#include "battle/skill/effect_context.h"
#include "battle/skill/skill.h"
#include "battle/skill/skill_factory.h"
#include "battle/skill/skill_helpers.h"
#include "battle/skill/unit_buffer.h"
#include "battle/skill_families.h"
#include "battle/stage/vector_math.h"
#include "battle/unit/battle_unit.h"
#include "battle/unit/unit_data.h"
#include "battle/unit/unit_registry.h"
#include "config/config_reader.h"
#include "config/constants.h"
#include "config/tables/card_skill_config.h"
#include "config/tables/skill_data_config.h"
