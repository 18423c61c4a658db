/*
 * Ends, heals and moves units, finds ground for them and works out how strong a summoned card is.
 * Most of these steps keep nothing and act through the unit, its engine's physics and observer, or
 * the config tables. HeldBuff alone has state: the owner and serial of one buff, which give
 * records and release uses to find it again.
 */
#include "battle/skill/skill_helpers.h"

#include "battle/physics/physics_layer.h"
#include "battle/skill/skill_kit.h"
#include "battle/stage/battle_rect.h"
#include "config/tables/hero_data_config.h"
#include "config/tables/magic_summon_config.h"

namespace tarvo {

void dismiss(BattleUnit& unit, std::string_view effect) {
  if (!unit.isAlive()) return;
  unit.setHp(0);
  unit.interruptCurrentSkill(true);
  // Ending a cast may set another off, and that may have killed the unit.
  if (unit.isAlive()) unit.dieAction(effect);
}

void heal(BattleUnit& unit, double amount, BattleUnit* healer, Skill* skill) {
  // A heal takes the same path as a hit, told apart by its type, with the healer in the attacker's
  // place.
  unit.takeDamage({.value = amount, .type = DAMAGE_TYPE_HEAL, .attacker = healer, .skill = skill});
}

bool resistsKnocks(const BattleUnit& unit) {
  // Any one of the three is enough. FIX is what this adds to isUntouchable.
  return unit.buff_effects.hasAny(ControlEffect::BUILDING, ControlEffect::INVULNERABLE, ControlEffect::FIX);
}

void HeldBuff::give(BattleUnit& unit, int buff_id, double seconds) {
  // The old buff goes first, so if no new one comes of createBuff, nothing is held afterwards.
  release();
  const BuffBase* buff = buffOf(unit.createBuff(buff_id, seconds));
  if (!buff) return;
  owner_ = &unit;
  serial_ = buff->serial;
}

void HeldBuff::release() {
  // The owner is cleared before the removal, so a second release, even one set off by removeBuff,
  // finds nothing to do.
  BattleUnit* owner = std::exchange(owner_, nullptr);
  if (!owner) return;
  // The buff may have ended by itself in the meantime. Its serial is then not in the list, and
  // nothing else is removed in its stead.
  const auto held = std::ranges::find(owner->buff_list, serial_, &BuffEntry::serial);
  if (held != owner->buff_list.end()) owner->removeBuff(*held);
}

Vec2 headingTo(const BattleUnit& from, const BattleUnit& to) {
  return utils::vectorNormalize(to.getCenterPosition() - from.getCenterPosition());
}

bool liesDownward(const BattleUnit& from, const BattleUnit& to) {
  // The sign against (2, 1) decides: an offset of (1, -3) gives 2 - 3 = -1 and lies downward,
  // while equal centres give 0 and do not.
  return (to.getCenterPosition() - from.getCenterPosition()).dot(laneDiagonal(false)) < 0;
}

Vec2 nearestGround(const BattleContext& engine, Camp camp, Vec2 point, int limit) {
  return utils::vectorRound(engine.getBattleRect(camp).nearestPosCanPlace(point, limit, PLACE_CASUALY).position);
}

Vec2 groundBehind(const BattleUnit& mover, const BattleUnit& target, double gap) {
  // With a heading of (1, 0), radii of 30 and 20 and a gap of 10, the point is 60 beyond the
  // target's position, before it is moved to the nearest free ground of the mover's camp.
  const Vec2 point = target.position + headingTo(mover, target) * (target.radius + mover.radius + gap);
  return nearestGround(mover.engine(), mover.camp, point);
}

void teleport(BattleUnit& unit, Vec2 point) {
  // All three places change together. An agent left behind would draw the unit back at its next
  // update.
  unit.position = point;
  unit.phys_position = utils::vectorRound(PhysicsLayer::convertToPhysics2D(point));
  unit.engine().physics().setAgentPosition(unit.rvo_index, point);
}

void slide(BattleUnit& unit, Vec2 point, double seconds) {
  // Unlike teleport, this leaves unit.position alone, so code that reads it straight afterwards
  // still gets the old place.
  unit.engine().physics().setAgentPosition(unit.rvo_index, point);
  unit.engine().observer().walkTo(unit, point, seconds);
}

Progression ownProgression(const BattleUnit& unit) {
  const UnitData& card = *unit.data;
  return {.level = card.level,
          .star = card.star,
          .exclusive_lv = card.exclusive_lv,
          .building_lv = card.building_lv,
          .gradation_lv = card.gradation_lv,
          .runes = card.runes,
          .treasures = unit.engine().campLords(unit.camp).treasures};
}

Progression summonTableProgression(const BattleUnit& unit) {
  Progression progression = ownProgression(unit);
  // The row is found by the card's own level. Without one the unit's own progression stands
  // unchanged.
  const MagicSummonRow* row = unit.engine().config().read(MAGIC_SUMMON_CONFIG, progression.level);
  if (!row) return progression;
  progression.star = row->hero_starlv;
  progression.exclusive_lv = row->hero_excusivelv;
  progression.gradation_lv = row->hero_advancelv;
  // The card's runes give way to the row's rune step and level. Level, building level and
  // treasures stay the unit's own.
  progression.runes.clear();
  progression.rune_step = row->rune_steplv;
  progression.rune_lv = row->rune_lv;
  return progression;
}

std::vector<int> visibleHeroes(const ConfigReader& config, const std::function<bool(const UnitInfoRow&)>& test) {
  std::vector<int> ids;
  for (const HeroDataRow& hero : config.rows(HERO_DATA_CONFIG)) {
    // Heroes that are hidden or have no unit row drop out here, so `test` is given only rows that
    // exist. The ids collected are hero ids, not unit ids.
    const UnitInfoRow* unit = hero.visible == 1 ? config.read(UNIT_INFO_CONFIG, hero.unit_id) : nullptr;
    if (unit && unit->type != UNIT_TYPE_MAGIC && test(*unit)) ids.push_back(hero.hero_id);
  }
  return ids;
}

}  // namespace tarvo
