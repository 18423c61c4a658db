/*
 * Judges when and where a card is worth playing, and aims the arrow of its ultimate.
 * rightTimeToPlay lets every card but a spell through at once and sends a spell, by its skill id,
 * to a crowd test or a wounded test. The crowd test takes its point from calcSmartMagicPos, then
 * has calcSkillAffectedNum count whom the area covers there. indicatorDirection follows a path of
 * its own, from the player's view to the physics plane and back. No state is kept between calls.
 */
#include "battle/ai/auto_play.h"

#include <algorithm>

#include "battle/ai/staged_heroes.h"
#include "battle/core/angles.h"
#include "battle/core/hit_test.h"
#include "battle/physics/physics_layer.h"
#include "battle/skill/effect_context.h"
#include "battle/skill/skill.h"
#include "battle/stage/battle_rect.h"
#include "battle/stage/vector_math.h"
#include "battle/unit/unit_data.h"
#include "config/tables/card_skill_config.h"
#include "config/tables/skill_data_config.h"

namespace tarvo {
namespace {

constexpr double FULL_ENERGY = 100;

// The skill in a slot, counted from 1, when the card has it and both its rows exist.
const SkillData* skillInSlot(const UnitData& card, size_t slot) {
  const std::vector<SkillData>& skills = card.skills.skill_list;
  return slot <= skills.size() && skills[slot - 1].data && skills[slot - 1].info ? &skills[slot - 1] : nullptr;
}

ptrdiff_t heroCount(const EffectContext& engine, Camp camp) { return std::ranges::distance(aliveHeroes(engine, camp)); }

// Area spells wait until `crowd` has `min_heroes`, of which they cover two.
PlayAdvice playOnCrowd(const EffectContext& engine, const UnitData& card, Camp camp, Camp crowd, int min_heroes) {
  if (heroCount(engine, crowd) < min_heroes) return {};
  const Vec2 point = calcSmartMagicPos(engine, card, camp);
  // Slot 1 is read without a check: only rightTimeToPlay's spell cases lead here, and a missing
  // skill ends in its default case.
  if (calcSkillAffectedNum(engine, *skillInSlot(card, 1)->info, crowd, point) < 2) return {};
  return {true, point};
}

PlayAdvice playOnWounded(const EffectContext& engine, Camp camp) {
  for (const BattleUnit* hero : aliveHeroes(engine, camp)) {
    // Takes the first hero below half, not the worst off. With a limit of 1000, 499 health
    // qualifies and 500 does not.
    if (hero->health.hp() < hero->health.limit() / 2) return {true, hero->getCenterPosition()};
  }
  return {};
}

bool mayBeIndicated(const BattleUnit& unit, const SkillData& skill, Vec2 from) {
  const SkillDataRow& row = *skill.data;
  // Reach ends at the unit's edge, not its middle: a scaled range of 5 and a radius of 1 take in a
  // unit whose middle is 6 away, tested as 36 against 36.
  const double reach = skill.info->target_max_range * PHYS_ATTACK_SCALE + unit.radius;
  const TargetRules rules(row);
  return isUnitMatch(unit, CAMP_BOTH, row.target_type) && !unit.has(ControlEffect::UNTARGETABLE) &&
         rules.acceptsRace(unit.race) && (row.target_mate == 0 || row.target_mate == unit.mate) &&
         utils::vectorDistanceSq(from, unit.phys_position) <= utils::round(reach * reach) &&
         !rules.excludes(unit, nullptr);
}

// `from` is a plane point.
const BattleUnit* indicatedUnit(const EffectContext& engine, const SkillData& skill, Vec2 from) {
  // Higher is better, so health and distance are negated: units with 300 and 120 health score -300
  // and -120, and the weaker wins. Types other than weakest and farthest take the nearest.
  const auto score = [&](const BattleUnit& unit) {
    if (skill.info->indicator_type == INDICATOR_WEAKEST) return -unit.health.hp();
    const double dis_sq = utils::vectorDistanceSq(from, unit.phys_position);
    return skill.info->indicator_type == INDICATOR_FARTHEST ? dis_sq : -dis_sq;
  };
  const BattleUnit* best = nullptr;
  for (const BattleUnit* unit :
       engine.units().getAliveUnits(relativeCamp(skill.data->target_camp, engine.localCamp()))) {
    if (mayBeIndicated(*unit, skill, from) && (!best || score(*unit) > score(*best))) best = unit;
  }
  return best;
}

}  // namespace

bool isManualSkillCharged(const Skill& skill) {
  if (skill.trigger_type == SKL_TRIGGER_CD_QTE) return skill.cooldownLeft() <= 0;
  return (skill.trigger_type == SKL_TRIGGER_ENERGY_QTE || skill.trigger_type == SKL_TRIGGER_QTE_REPEAT) &&
         skill.caster().gauges.energy() >= FULL_ENERGY;
}

PlayAdvice rightTimeToPlay(const EffectContext& engine, const UnitData& card, Camp camp) {
  if (!card.isMagic()) return {true};
  const SkillData* spell = skillInSlot(card, 1);
  switch (spell ? spell->data->id : 0) {
    case SKILL_ARROW_RAIN_MAGIC_ID:
    case SKILL_BLIZZARD_MAGIC_ID:
      return playOnCrowd(engine, card, camp, -camp, 3);
    case SKILL_RAGE_MAGIC_ID:
      return playOnCrowd(engine, card, camp, camp, 3);
    case SKILL_HEAL_MAGIC_ID:
      return playOnWounded(engine, camp);
    case SKILL_STONE_MAGIC_ID:
      // Needs a living hero of the playing camp as well as two on the other side.
      return heroCount(engine, camp) > 0 ? playOnCrowd(engine, card, camp, -camp, 2) : PlayAdvice{};
    case SKILL_CROWD_MAGIC_ID:
      return {true};
    default:
      return {};
  }
}

// Averages the centres within MAGIC_SMART_RANGE of the affected camp's born position, so distant
// units do not pull the point away: (100, 200) and (300, 400) give (200, 300). With nobody in
// range it settles for the first unit in the list, and with no units for the born position.
Vec2 calcSmartMagicPos(const EffectContext& engine, const UnitData& card, Camp camp) {
  const SkillData* spell = skillInSlot(card, 1);
  const Camp affected = relativeCamp(spell ? spell->data->affected_camp : 0, camp);
  const Vec2 born = engine.getBattleRect(affected).calcBornPos();
  const UnitList& units = engine.units().getAliveUnits(affected);
  Vec2 sum;
  int count = 0;
  for (const BattleUnit* unit : units) {
    const Vec2 center = unit->getCenterPosition();
    if (utils::vectorDistanceSq(center, born) > utils::round(MAGIC_SMART_RANGE * MAGIC_SMART_RANGE)) continue;
    sum += center;
    ++count;
  }
  if (count > 0) return sum / count;
  return units.empty() ? born : units.front()->getCenterPosition();
}

int calcSkillAffectedNum(const EffectContext& engine, const CardSkillRow& info, Camp camp, Vec2 point) {
  // Of the shapes that can cover a unit this way only the sector reads the second argument, an angle.
  const double range = info.aoe_arg1 * COMMON_UNIT_SCALE;
  return static_cast<int>(std::ranges::count_if(aliveHeroes(engine, camp), [&](const BattleUnit* hero) {
    return utils::checkHitInShape(point, hero->position, info.aoe_shape, range, info.aoe_arg2, 0, hero->radius);
  }));
}

std::optional<Indicator> indicatorDirection(const EffectContext& engine, Vec2 point, const UnitData& card) {
  const SkillData* ultimate = skillInSlot(card, 2);
  if (!ultimate) return std::nullopt;
  // One flip serves both ways, from the player's view to the battle and back, which holds only
  // while getMirrorPosition undoes itself.
  const auto flip = [&engine](Vec2 p) { return engine.needMirror() ? engine.getMirrorPosition(p) : p; };
  const BattleUnit* target = indicatedUnit(engine, *ultimate, PhysicsLayer::convertToPhysics2D(flip(point)));
  if (!target) return std::nullopt;

  const Vec2 to_target = flip(target->position) - point;
  if (ultimate->info->indicator_type != INDICATOR_TWO_DIR) {
    return Indicator{utils::pointToStdDegree(to_target), utils::vectorLength(to_target)};
  }
  constexpr Vec2 UP_THE_LANE{2, 1};
  const Vec2 own_center{static_cast<double>(card.info->center_x), static_cast<double>(card.info->center_y)};
  // The sign of the dot product tells ahead from behind, measured between the two centres. An
  // offset of (-30, 40) gives -60 + 40 = -20 and turns the arrow back; (10, -10) gives 10 and
  // keeps it forward, as 0 would.
  const bool behind = (to_target + target->center - own_center).dot(UP_THE_LANE) < 0;
  return Indicator{utils::pointToStdDegree(behind ? -UP_THE_LANE : UP_THE_LANE), std::nullopt, behind};
}

}  // namespace tarvo
