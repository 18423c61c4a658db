/*
 * Turns a deployment into a pooled unit of the kind its card calls for. createUnit tests the
 * card's type first and its class name last, createBase settles lords and crystals, and make
 * builds, initialises and optionally fixes the direction.
 */
#include "battle/unit/unit_factory.h"

#include "battle/unit/unit_context.h"

#include "battle/unit/unit_data.h"
#include "battle/unit/unit_kinds.h"
#include "battle/unit/unit_registry.h"

namespace tarvo {
namespace {

constexpr int CRYSTAL_UNIT_ID = 1;
constexpr std::string_view TOWER_CLASS = "TowerUnitDirection16";
constexpr std::string_view ROBOT_CLASS = "RobotUnit";

// Without a direction the unit is left as initialize set it up.
template <typename Kind>
Pooled<BattleUnit> make(ObjectPool& pool, UnitContext& engine, const Deployment& deployment,
                        std::optional<Direction> stable_direction = std::nullopt) {
  auto unit = makePooled<Kind>(pool, engine, deployment);
  unit->initialize(false);
  if (stable_direction) unit->setStableDirection(*stable_direction);
  return unit;
}

Pooled<BattleUnit> createBase(ObjectPool& pool, UnitContext& engine, const Deployment& deployment) {
  // Tested before the crystal, so in these modes a crystal card becomes a BuildingUnit too.
  if (engine.mode() == MODE_RESOURCE || engine.mode() == MODE_NEW_RESOURCE) {
    return make<BuildingUnit>(pool, engine, deployment, deployment.direction);
  }
  if (deployment.card->unit_id == CRYSTAL_UNIT_ID) return make<CrystalUnit>(pool, engine, deployment);
  return make<LordUnit>(pool, engine, deployment, deployment.camp == CAMP_PLAYER ? UP_RIGHT : DOWN_LEFT);
}

}  // namespace

Pooled<BattleUnit> createUnit(ObjectPool& pool, UnitContext& engine, const Deployment& deployment) {
  const UnitData& card = *deployment.card;
  if (card.isLaird()) return createBase(pool, engine, deployment);
  if (card.isBuilding()) {
    // With auto_dir 0 the building is fixed to DOWN_LEFT for both camps.
    const bool faces_by_camp = card.info->auto_dir != 0;
    return make<BuildingUnit>(pool, engine, deployment, faces_by_camp ? std::nullopt : std::optional(DOWN_LEFT));
  }
  if (card.isMagic()) return make<MagicUnit>(pool, engine, deployment);
  // Reached only by other types, so a building with this class name is still a BuildingUnit.
  if (card.unit_class == TOWER_CLASS) return make<TowerUnitDirection16>(pool, engine, deployment);
  if (card.unit_class == ROBOT_CLASS) return make<RobotUnit>(pool, engine, deployment);
  return make<BattleUnit>(pool, engine, deployment);
}

// A class name added to createUnit must be added here too.
bool isUnitClass(std::string_view name) { return name == TOWER_CLASS || name == ROBOT_CLASS; }

}  // namespace tarvo
