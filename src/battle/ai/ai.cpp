#include "battle/ai/ai.h"

#include "battle/ai/auto_play.h"
#include "battle/ai/behavior_tree.h"
#include "battle/ai/target_scan.h"
#include "battle/physics/physics_layer.h"
#include "battle/skill/skill.h"
#include "battle/stage/battle_rect.h"
#include "battle/stage/vector_math.h"
#include "battle/unit/battle_unit.h"
#include "battle/unit/unit_context.h"
#include "config/tables/card_skill_config.h"
#include "config/tables/skill_data_config.h"

namespace tarvo {
namespace {

using bt::SelectorNode;
using bt::SequenceNode;

constexpr int NORMAL_ATTACK_SLOT = 1;
// Units walk this much into their reach, so that a nudge does not put the target out of it again.
constexpr double REACH_MARGIN = 10;
constexpr double AT_POST_SQ = 100 * 100;

bool hasLivingTarget(const BattleUnit& unit) { return unit.target && unit.target->isAlive(); }

// The defenders of a resource point keep to the places where they were set down.
bool guardsItsPost(const BattleUnit& unit) { return unit.camp == CAMP_ENEMY && unit.engine().mode() == MODE_RESOURCE; }

// Always fails, so that the tree goes on with the target that it has chosen.
struct NeedChangeTarget {
  bool Proc(BattleUnit& unit) const {
    const bool has_target = hasLivingTarget(unit);
    if (has_target && unit.target_locked) return false;
    ++unit.change_target_tick;
    if (has_target && unit.change_target_tick % TICK_PARTS != unit.favourite_tick) return false;

    const TargetScan scan = scanForTarget(unit);
    if (scan.candidate && scan.candidate != unit.target) {
      take(unit, *scan.candidate);
      if (scan.may_blink && unit.target && unit.target->isHero()) unit.blinkTo(unit.target);
    } else if (!has_target) {
      BattleUnit* fallback = fallbackTarget(unit);
      fallback ? take(unit, *fallback) : unit.setTarget(nullptr);
    }
    return false;
  }

  static void take(BattleUnit& unit, BattleUnit& target) {
    unit.pathFinding(target.phys_position);
    unit.setTarget(&target);
    unit.target_locked = false;
  }
};

// Cast checks may draw random numbers, so the order in which skills are tried is part of every record. A skill that
// the check would refuse for its cooldown, drawing nothing, is passed over without the check.
struct FindSkillToCast {
  bool Proc(BattleUnit& unit) const {
    if (castFirst(unit, ignoresGlobalCooldown)) return true;
    if (unit.global_cd > 0) return false;
    return unit.lock_skill ? tryCast(skillOf(*unit.lock_skill)) : castFirst(unit, castsByItself);
  }

  static bool tryCast(Skill& skill) {
    if (skill.refused_in_cooldown && skill.coolingDown()) return false;
    return skill.canCastWithTarget() && skill.triggerSkill();
  }

  // By index: a cast may add or remove skills.
  static bool castFirst(BattleUnit& unit, bool (*qualifies)(const Skill&)) {
    for (int slot = NORMAL_ATTACK_SLOT + 1; slot <= std::ssize(unit.skill_list); ++slot) {
      Skill* skill = skillOf(unit.getSkillByIndex(slot));
      if (skill && qualifies(*skill) && tryCast(*skill)) return true;
    }
    return false;
  }

  static bool ignoresGlobalCooldown(const Skill& skill) {
    return skill.trigger_type == SKL_TRIGGER_BY_HP || skill.trigger_type == SKL_TRIGGER_ENERGY ||
           (skill.trigger_type == SKL_TRIGGER_CD && skill.is_normalattack);
  }

  static bool castsByItself(const Skill& skill) {
    switch (skill.trigger_type) {
      case SKL_TRIGGER_CD:
      case SKL_TRIGGER_FULLPOWER:
      case SKL_TRIGGER_ENERGY:
      case SKL_TRIGGER_COUNT_DOWN:
        return true;
      default:
        return isManualSkillCharged(skill) && skill.caster().engine().isAutoSkill(skill.camp);
    }
  }
};

struct CanTriggerSkill {
  int slot;

  bool Proc(BattleUnit& unit) const {
    if (unit.lock_skill && !(slot == NORMAL_ATTACK_SLOT && unit.has(ControlEffect::SILENCE))) return false;
    Skill* skill = skillOf(unit.getSkillByIndex(slot));
    if (!skill || !isPolled(skill->trigger_type)) return false;
    if (skill->refused_in_cooldown && skill->coolingDown()) return false;
    CastQuery query;
    if (skill->is_normalattack) {
      if (!unit.target) return false;
      if (skill->data().target_number <= 1 && skill->data().target_strategy == NEAREST_SEL) query.target = unit.target;
    }
    return static_cast<bool>(skill->canCastWithTarget(query));
  }

  static bool isPolled(TriggerType type) {
    return type == SKL_TRIGGER_CD || type == SKL_TRIGGER_FULLPOWER || type == SKL_TRIGGER_BY_HP;
  }
};

struct TriggerSkill {
  int slot;

  bool Proc(BattleUnit& unit) const {
    Skill* skill = skillOf(unit.getSkillByIndex(slot));
    return skill && skill->triggerSkill();
  }
};

struct NeedToMove {
  bool Proc(BattleUnit& unit) const {
    if (!unit.canMove()) return false;
    if (hasLivingTarget(unit)) {
      const double distance = unit.engine().physics().getDistance(unit.rvo_index, unit.target->rvo_index);
      const bool out_of_reach = distance > unit.attack_range + unit.target->radius - REACH_MARGIN;
      return followPathIf(unit, out_of_reach) || unit.state == STATE_CHARGING;
    }
    return guardsItsPost(unit) &&
           followPathIf(unit, utils::vectorDistanceSq(unit.born_position, unit.phys_position) > AT_POST_SQ);
  }

  static bool followPathIf(BattleUnit& unit, bool far) {
    far ? unit.setPathDest() : unit.clearPathDest();
    return far;
  }
};

struct WalkTo {
  bool Proc(BattleUnit& unit) const {
    if (unit.engine().ticks() % TICK_PARTS == unit.favourite_tick) {
      unit.pathFinding(unit.target ? unit.target->phys_position : unit.born_position);
    }
    const std::optional<Vec2> goal = goalOf(unit);
    if (goal) unit.walkTowards(*goal);
    return goal.has_value();
  }

  static std::optional<Vec2> goalOf(const BattleUnit& unit) {
    if (unit.motion.pathGoal()) return unit.motion.pathGoal();
    if (hasLivingTarget(unit)) return unit.target->phys_position;
    if (guardsItsPost(unit)) return unit.born_position;
    return std::nullopt;
  }
};

struct PlayIdle {
  bool Proc(BattleUnit& unit) const {
    if (guardsItsPost(unit)) {
      const BattleRect& rect = unit.engine().getBattleRect(unit.camp);
      unit.std_degree = rect.born_degree;
      unit.direction = rect.born_dir;
    }
    if (unit.state != STATE_HURT) unit.idle();
    return true;
  }
};

constexpr SelectorNode FIGHT_BEHAVIOR{
    NeedChangeTarget{},
    FindSkillToCast{},
    SequenceNode{CanTriggerSkill{NORMAL_ATTACK_SLOT}, TriggerSkill{NORMAL_ATTACK_SLOT}},
    SequenceNode{NeedToMove{}, WalkTo{}},
    PlayIdle{},
};

class BehaviourTree final : public UnitMind {
 public:
  void think(BattleUnit& unit) const override { AI(unit).think(); }
};

}  // namespace

void AI::think() const { FIGHT_BEHAVIOR.Proc(owner_); }

const UnitMind& behaviourTree() {
  static const BehaviourTree tree;  // has no state
  return tree;
}

}  // namespace tarvo
