// The parts that a battle view hands out, whole, for a screen that reads them: units, skills, shots, decks, sides,
// statistics and the field. A screen holds them read-only; see match/battle_view.h.
#pragma once

#include "battle/ai/auto_play.h"
#include "battle/deck/deck_data.h"
#include "battle/match/battle_params.h"
#include "battle/match/battle_view.h"
#include "battle/match/carried_state.h"
#include "battle/physics/astar_proxy.h"
#include "battle/physics/physics_layer.h"
#include "battle/projectile/laser.h"
#include "battle/projectile/skill_shot.h"
#include "battle/skill/skill.h"
#include "battle/stage/battle_rect.h"
#include "battle/unit/battle_statistics.h"
#include "battle/unit/battle_unit.h"
