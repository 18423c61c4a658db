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

// A count's slot among TICK_PARTS. The counts never go below 0, so the slot is taken without the sign's correction.
int tickPart(int count) { return static_cast<int>(static_cast<unsigned>(count) % TICK_PARTS); }

// The defenders of a resource point keep to the places where they were set down. The mode comes first: it is the same
// for every unit of the battle, where the camps take turns, and would have the branch mispredicted.
bool guardsItsPost(const BattleUnit& unit) { return unit.engine().mode() == MODE_RESOURCE && unit.camp == CAMP_ENEMY; }

// Always fails, so that the tree goes on with the target that it has chosen.
struct NeedChangeTarget {
  bool Proc(BattleUnit& unit) const {
    const bool has_target = hasLivingTarget(unit);
    if (has_target && unit.target_locked) return false;
    ++unit.change_target_tick;
    if (has_target && tickPart(unit.change_target_tick) != unit.favourite_tick) return false;
    rescan(unit, has_target);
    return false;
  }

  // Out of line: one think in seven or so scans, and the rest keep to a smaller frame.
  [[gnu::noinline]] static void rescan(BattleUnit& unit, bool has_target) {
    const TargetScan scan = scanForTarget(unit);
    if (scan.candidate && scan.candidate != unit.target) {
      take(unit, *scan.candidate);
      if (scan.may_blink && unit.target && unit.target->isHero()) unit.blinkTo(unit.target);
    } else if (!has_target) {
      BattleUnit* fallback = fallbackTarget(unit);
      fallback ? take(unit, *fallback) : unit.setTarget(nullptr);
    }
  }

  static void take(BattleUnit& unit, BattleUnit& target) {
    unit.pathFinding(target.phys_position);
    unit.setTarget(&target);
    unit.target_locked = false;
  }
};

// What the tree may ask of a skill in the caster's list of polled skills.
enum PollRole : std::uint8_t {
  ATTACKS = 1,         // the normal attack's slot, of a polled trigger
  IGNORES_GLOBAL = 2,  // may answer FindSkillToCast's first pass
  BY_ITSELF = 4,       // may answer its second
};

bool isPolled(TriggerType type) {
  return type == SKL_TRIGGER_CD || type == SKL_TRIGGER_FULLPOWER || type == SKL_TRIGGER_BY_HP;
}

bool ignoresGlobalCooldown(const Skill& skill) {
  return skill.trigger_type == SKL_TRIGGER_BY_HP || skill.trigger_type == SKL_TRIGGER_ENERGY ||
         (skill.trigger_type == SKL_TRIGGER_CD && skill.is_normalattack);
}

bool castsByItself(const Skill& skill) {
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

// Whether castsByItself may ever answer yes for the skill's trigger: the buttons' skills only once charged.
bool mayCastByItself(TriggerType type) {
  switch (type) {
    case SKL_TRIGGER_CD:
    case SKL_TRIGGER_FULLPOWER:
    case SKL_TRIGGER_ENERGY:
    case SKL_TRIGGER_COUNT_DOWN:
    case SKL_TRIGGER_CD_QTE:
    case SKL_TRIGGER_ENERGY_QTE:
    case SKL_TRIGGER_QTE_REPEAT:
      return true;
    default:
      return false;
  }
}

PolledSkill pollOf(Skill& skill, int slot) {
  std::uint8_t roles = 0;
  if (slot == NORMAL_ATTACK_SLOT) {
    roles = isPolled(skill.trigger_type) ? ATTACKS : 0;
  } else {
    roles = (ignoresGlobalCooldown(skill) ? IGNORES_GLOBAL : 0) | (mayCastByItself(skill.trigger_type) ? BY_ITSELF : 0);
  }
  // A lord's button skill is charged only once its cooldown has run out, and it answers the second pass alone.
  const bool quiet = skill.refused_in_cooldown || (skill.trigger_type == SKL_TRIGGER_CD_QTE && roles == BY_ITSELF);
  return {.skill = &skill,
          .cooling_through = skill.coolingThrough(),
          .slot = static_cast<std::uint16_t>(slot),
          .roles = roles,
          .quiet_while_cooling = quiet};
}

bool pollIsStale(BattleUnit& unit) {
  const SkillPoll& poll = unit.skillClock().poll;
  return poll.stale || poll.made_from != unit.skill_list.size();
}

// How long the attack check is sure to refuse the poll's first entry (SkillPoll::attack_through): while its cooldown
// runs, if it is the attack, and for good (a quarter of the clock's turn, renewed when asked again) if it is not.
void noteAttackQuiet(SkillPoll& poll, std::uint32_t now) {
  if (poll.skills.empty() || poll.skills.front().slot != NORMAL_ATTACK_SLOT) {
    poll.attack_through = now + (1u << 30);
  } else {
    const PolledSkill& attack = poll.skills.front();
    poll.attack_through = attack.quiet_while_cooling ? attack.cooling_through : now - 1;
  }
}

// The skills that the tree may ask after, by slot. A slot that is empty or answers none of the tree's questions is left
// out: every question would answer it no, drawing nothing. Kept out of line and cold: a think asks for the poll up to
// three times and finds it fresh nearly always, so that the ask stays a few instructions in the caller.
[[gnu::cold, gnu::noinline]] void makePoll(BattleUnit& unit) {
  SkillPoll& poll = unit.skillClock().poll;
  poll.skills.clear();
  for (std::size_t place = 0; place < unit.skill_list.size(); ++place) {
    SkillSlot* slot = unit.skill_list[place];
    if (!slot) continue;
    const PolledSkill polled = pollOf(skillOf(*slot), static_cast<int>(place) + 1);
    slot->pollAt(polled.roles ? static_cast<std::int16_t>(poll.skills.size()) : -1);
    if (polled.roles) poll.skills.push_back(polled);
  }
  poll.made_from = static_cast<std::uint32_t>(unit.skill_list.size());
  poll.stale = false;
  poll.summed_roles = IGNORES_GLOBAL | BY_ITSELF;
  poll.quiet_while = 0;
  poll.quiet_through = unit.skillClock().rounds - 1;  // to be summed up at the next ask
  noteAttackQuiet(poll, unit.skillClock().rounds);
}

SkillPoll& freshPoll(BattleUnit& unit) {
  if (pollIsStale(unit)) makePoll(unit);
  return unit.skillClock().poll;
}

// Why the cast check is sure to refuse the skill, drawing and aiming nothing: while the gauge that sets it off is not
// full, or while it cools down. Its class keeps the base's check, whose refusals before the aim draw nothing.
enum class Refusal : std::uint8_t { NONE, GAUGE, COOLING };

Refusal quietRefusal(const Skill& skill) {
  if (!skill.refused_in_cooldown) return Refusal::NONE;
  switch (skill.trigger_type) {
    case SKL_TRIGGER_FULLPOWER:
      if (skill.caster().gauges.fury() < 100) return Refusal::GAUGE;
      break;
    case SKL_TRIGGER_ENERGY:
      if (skill.caster().gauges.energy() < 100) return Refusal::GAUGE;
      break;
    default:
      break;
  }
  return skill.coolingDown() ? Refusal::COOLING : Refusal::NONE;
}

bool refusedQuietly(const Skill& skill) { return quietRefusal(skill) != Refusal::NONE; }

// Why the skill of the poll is sure to be refused now, if it is. A bound that has run out while the count still runs (a
// cast holds the count while it plays) is taken afresh, so that the next asks need not read the skill.
Refusal quietReason(PolledSkill& polled, std::uint32_t now) {
  if (polled.quietAt(now)) return Refusal::COOLING;
  const Skill& skill = skillOf(*polled.skill);
  const Refusal refusal = quietRefusal(skill);
  if (refusal == Refusal::COOLING) polled.cooling_through = skill.coolingThrough();
  return refusal;
}

// What a summed-up poll's quiet rests on beside its bound (SkillPoll::quiet_while): states that may end at any time,
// which each ask tests afresh.
enum QuietWhile : std::uint8_t {
  BY_HAND = 1,       // the unit's camp presses its buttons by hand, so that its buttons' skills wait for a press
  ENERGY_SHORT = 2,  // the unit's energy is not full, so that the skills that it sets off are refused
  FURY_SHORT = 4,    // its fury is not full, likewise
};

QuietWhile gaugeShort(const Skill& skill) {
  return skill.trigger_type == SKL_TRIGGER_FULLPOWER ? FURY_SHORT : ENERGY_SHORT;
}

// Whether the unit's camp has its buttons' skills cast automatically, which a ranked fight or one against the robot
// never has.
bool castsButtonsItself(const BattleUnit& unit) { return unit.engine().isAutoSkill(unit.camp); }

// The gauges are compared as quietRefusal compares them.
bool stillQuietWhile(std::uint8_t waits, const BattleUnit& unit) {
  return !((waits & BY_HAND) && castsButtonsItself(unit)) &&
         !((waits & ENERGY_SHORT) && !(unit.gauges.energy() < 100)) &&
         !((waits & FURY_SHORT) && !(unit.gauges.fury() < 100));
}

// A button's skill that only the second pass may ask, which passes it over without a question while the buttons of
// its camp are pressed by hand (castsByItself).
bool waitsForItsButton(const PolledSkill& polled, const Skill& skill) {
  if (polled.roles != BY_ITSELF) return false;
  switch (skill.trigger_type) {
    case SKL_TRIGGER_CD_QTE:
    case SKL_TRIGGER_ENERGY_QTE:
    case SKL_TRIGGER_QTE_REPEAT:
      return skill.camp == skill.caster().camp && !castsButtonsItself(skill.caster());
    default:
      return false;
  }
}

// Whether every skill of the passes is sure to be refused now, summing their cooldowns' bounds up afresh once the last
// sum has run out, beside what else their quiet rests on: a skill that waits for its gauge to fill is quiet while the
// gauge is not full, and a button's skill that waits for a press while its camp's buttons are pressed by hand.
bool castsQuietAt(SkillPoll& poll, std::uint32_t now) {
  std::uint32_t through = now + (1u << 30);
  std::uint8_t waits = 0;
  for (PolledSkill& polled : poll.skills) {
    if (!(polled.roles & poll.summed_roles)) continue;
    switch (polled.quiet_while_cooling ? quietReason(polled, now) : Refusal::NONE) {
      case Refusal::NONE:
        if (!waitsForItsButton(polled, skillOf(*polled.skill))) return false;
        waits |= BY_HAND;
        break;
      case Refusal::GAUGE:
        waits |= gaugeShort(skillOf(*polled.skill));
        break;
      case Refusal::COOLING: {
        const std::uint32_t quiet_through = polled.quietAt(now) ? polled.cooling_through : now - 1;
        if (SkillPoll::before(quiet_through, through)) through = quiet_through;
        break;
      }
    }
  }
  poll.quiet_through = through;
  poll.quiet_while = waits;
  return true;
}

// Cast checks may draw random numbers, so the order in which skills are tried is part of every record. A skill that
// the check would refuse for its cooldown, drawing nothing, is passed over without the check, and one that is sure to
// be cooling still, without reading it.
struct FindSkillToCast {
  bool Proc(BattleUnit& unit) const {
    if (!castsQuiet(unit)) {
      if (castFirst(unit, IGNORES_GLOBAL, ignoresGlobalCooldown)) return true;
      if (unit.global_cd > 0) return false;
      if (!unit.lock_skill) return castFirst(unit, BY_ITSELF, castsByItself);
    } else if (unit.global_cd > 0 || !unit.lock_skill) {
      return false;
    }
    return tryCast(skillOf(*unit.lock_skill));
  }

  static bool castsQuiet(BattleUnit& unit) {
    SkillPoll& poll = freshPoll(unit);
    const std::uint32_t now = unit.skillClock().rounds;
    const bool summed_quiet = poll.quietAt(now) && stillQuietWhile(poll.quiet_while, unit);
    return summed_quiet || castsQuietAt(poll, now);
  }

  static bool tryCast(Skill& skill) {
    if (refusedQuietly(skill)) return false;
    return skill.canCastWithTarget() && skill.triggerSkill();
  }

  static bool castFirst(BattleUnit& unit, PollRole role, bool (*qualifies)(const Skill&)) {
    const std::vector<PolledSkill>& polled = freshPoll(unit).skills;
    const std::uint32_t now = unit.skillClock().rounds;
    for (std::size_t place = 0; place < polled.size(); ++place) {
      const PolledSkill entry = polled[place];
      if (!(entry.roles & role) || entry.quietAt(now)) continue;
      Skill& skill = skillOf(*entry.skill);
      if (qualifies(skill) && tryCast(skill)) return true;
      if (pollIsStale(unit)) return castFromSlot(unit, entry.slot + 1, qualifies);
    }
    return false;
  }

  // By index, once a check has added, removed or restarted skills.
  static bool castFromSlot(BattleUnit& unit, int first, bool (*qualifies)(const Skill&)) {
    for (int slot = first; slot <= std::ssize(unit.skill_list); ++slot) {
      Skill* skill = skillOf(unit.getSkillByIndex(slot));
      if (skill && qualifies(*skill) && tryCast(*skill)) return true;
    }
    return false;
  }
};

struct CanTriggerSkill {
  int slot;

  bool Proc(BattleUnit& unit) const {
    if (unit.lock_skill && !(slot == NORMAL_ATTACK_SLOT && unit.has(ControlEffect::SILENCE))) return false;
    Skill* skill = slot == NORMAL_ATTACK_SLOT ? loudAttack(unit) : skillOf(unit.getSkillByIndex(slot));
    if (!skill || !isPolled(skill->trigger_type)) return false;
    if (slot != NORMAL_ATTACK_SLOT && refusedQuietly(*skill)) return false;
    CastQuery query;
    if (skill->isNormalAttack()) {  // read on the skill's first line, as the two below are
      if (!unit.target) return false;
      if (skill->aimsAtNearestAlone()) query.target = unit.target;
    }
    if (query.target && skill->refusesOutOfReach(*query.target)) return false;
    return static_cast<bool>(skill->canCastWithTarget(query));
  }

  // The polled attack in its slot, unless there is none or the check is sure to refuse it, drawing nothing. A fresh
  // poll's first entry is the slot's skill, which is taken from there: the unit's list lies on a line of its own. While
  // the poll's bound says so, the answer is none without reading the list either.
  static Skill* loudAttack(BattleUnit& unit) {
    SkillPoll& poll = freshPoll(unit);
    const std::uint32_t now = unit.skillClock().rounds;
    if (poll.attackQuietAt(now)) return nullptr;
    if (poll.skills.empty() || poll.skills.front().slot != NORMAL_ATTACK_SLOT) {
      noteAttackQuiet(poll, now);
      return nullptr;
    }
    // The poll's bound is the entry's own (quietReason's first test), which only this check reads of the attack.
    PolledSkill& attack = poll.skills.front();
    Skill& skill = skillOf(*attack.skill);
    const Refusal refusal = quietRefusal(skill);
    if (refusal == Refusal::NONE) return &skill;
    if (refusal == Refusal::COOLING) {
      attack.cooling_through = skill.coolingThrough();
      noteAttackQuiet(poll, now);
    }
    return nullptr;
  }
};

struct TriggerSkill {
  int slot;

  bool Proc(BattleUnit& unit) const {
    Skill* skill = skillOf(unit.getSkillByIndex(slot));
    return skill && skill->triggerSkill();
  }
};

// The path's goal is set or cleared only on the way to the walk, which alone reads it: a unit that stays where it is
// leaves the goal as it was, and so the line of its path, which nothing else of its tick reads.
struct NeedToMove {
  bool Proc(BattleUnit& unit) const {
    if (!unit.canMove()) return false;
    if (hasLivingTarget(unit)) {
      const double distance = unit.engine().physics().getDistance(unit.rvo_index, unit.target->rvo_index);
      const bool out_of_reach = distance > unit.attack_range + unit.target->radius - REACH_MARGIN;
      if (!out_of_reach && unit.state != STATE_CHARGING) return false;
      out_of_reach ? unit.setPathDest() : unit.clearPathDest();
      return true;
    }
    const bool off_post =
        guardsItsPost(unit) && utils::vectorDistanceSq(unit.born_position, unit.phys_position) > AT_POST_SQ;
    if (off_post) unit.setPathDest();
    return off_post;
  }
};

struct WalkTo {
  bool Proc(BattleUnit& unit) const {
    if (tickPart(unit.engine().ticks()) == unit.favourite_tick) {
      unit.pathFinding(unit.target ? unit.target->phys_position : unit.born_position);
    }
    const std::optional<Vec2> goal = goalOf(unit);
    if (goal) unit.walkTowards(*goal);
    return goal.has_value();
  }

  static std::optional<Vec2> goalOf(const BattleUnit& unit) {
    if (unit.pathGoal()) return unit.pathGoal();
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
