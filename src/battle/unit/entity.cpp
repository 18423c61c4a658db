/*
 * Gives entities their id, tile lookup, collision test and freezing. Freezing keeps two flags, one
 * for the model and one for the drawn actor, and the observer hears only of changes to the
 * actor's.
 */
#include "battle/unit/entity.h"

#include <fmt/format.h>

#include "base/mdebug.h"
#include "battle/core/battle_observer.h"
#include "battle/stage/tile_coords.h"
#include "battle/stage/vector_math.h"
#include "battle/unit/unit_context.h"

namespace tarvo {

Entity::Entity(UnitContext& engine, Camp camp, std::string_view debug_name, std::optional<int> id)
    : entity_id(id ? *id : engine.nextEntityId()), camp(camp), org_camp(camp), engine_(engine) {
  if (!debug_name.empty() && engine.tracing()) {
    mdebug::rtrace(fmt::format("entity {} gets id {}", debug_name, entity_id));
  }
}

TilePos Entity::tilePosition() const { return utils::coordScreenToTile(position, engine_.tileMap()); }

bool Entity::checkCollideWith(const Entity& other) const {
  // Radii 10 and 6 reach 13, so a squared distance of up to 169 collides.
  const double reach = radius + other.radius / 2;
  return utils::vectorDistanceSq(phys_position, other.phys_position) <= utils::round(reach * reach);
}

void Entity::freeze() {
  frozen_model = true;
  // Runs on every call, even when already frozen, so overrides must bear repeats.
  onModelFrozen(true);
  if (frozen_actor) return;
  frozen_actor = true;
  engine_.observer().onEntityFrozen(*this, true);
}

void Entity::unfreeze() {
  frozen_model = false;
  onModelFrozen(false);
  unfreezeActor();
}

// Leaves `frozen_model` as it is: the figure moves again while the engine still skips the update.
void Entity::unfreezeActor() {
  if (!frozen_actor) return;
  frozen_actor = false;
  engine_.observer().onEntityFrozen(*this, false);
}

}  // namespace tarvo
