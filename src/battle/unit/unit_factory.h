// Chooses the kind of unit that a card becomes.
#pragma once

#include <memory>
#include <string_view>

#include "battle/core/pooled.h"
#include "battle/unit/battle_unit.h"

namespace tarvo {

// The unit is initialised and has fired EVENT_UNIT_BORN, but is in no list and has no agent yet: deploy through the
// unit registry, which calls this and gives the pool that it is made in.
Pooled<BattleUnit> createUnit(ObjectPool& pool, UnitContext& engine, const Deployment& deployment);

// Whether a row's unit_class names a kind of unit.
bool isUnitClass(std::string_view name);

}  // namespace tarvo
