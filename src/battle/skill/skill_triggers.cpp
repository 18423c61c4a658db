// The battle events that set skills off.
#include "battle/skill/skill_kit.h"

namespace tarvo {
namespace {

// An instant cast's effect on each target, as the row describes it: kept, so that no cast builds it again.
constexpr Delivery AS_THE_ROW_SAYS{};

bool isDeathTrigger(TriggerType trigger) {
  switch (trigger) {
    case SKL_TRIGGER_SELF_DIE:
    case SKL_TRIGGER_FRIEND_DIE:
    case SKL_TRIGGER_FRIEND_HERO_DIE:
    case SKL_TRIGGER_ENEMY_DIE:
    case SKL_TRIGGER_ENEMY_HERO_DIE:
    case SKL_TRIGGER_SUMMON_DIE:
    case SKL_TRIGGER_MASTER_DIE:
    case SKL_TRIGGER_HERO_DIE:
    case SKL_TRIGGER_SUMMON_FRIEND_DIE:
      return true;
    default:
      return false;
  }
}

// The event of a trigger kind whose data is one unit; null for the other kinds.
const Event<BattleUnit&>* unitEventOf(TriggerType trigger) {
  switch (trigger) {
    case SKL_TRIGGER_STAGE:
    case SKL_TRIGGER_FRIEND_STAGE:
    case SKL_TRIGGER_PLAYER_STAGE:
      return &EVENT_UNIT_ADD;
    case SKL_TRIGGER_UNIT_BORN:
    case SKL_TRIGGER_PLAY_CARD:
      return &EVENT_UNIT_BORN;
    case SKL_TRIGGER_ON_STAGE:
      return &EVENT_UNIT_RELIVE;
    case SKL_TRIGGER_ATTACK:
      return &EVENT_UNIT_ATTACK;
    case SKL_TRIGGER_ALL_ATTACK:
      return &EVENT_UNIT_ALL_ATTACK;
    case SKL_TRIGGER_ACTIVE_SKILL:
    case SKL_TRIGGER_ENEMY_ACTIVE_SKILL:
      return &EVENT_ACTIVE_SKILL;
    case SKL_TRIGGER_ATK_CRIT:
      return &EVENT_ATK_CRIT;
    case SKL_TRIGGER_HALF_HP:
    case SKL_TRIGGER_QTE:
      return &EVENT_UNIT_HALF_HP;
    case SKL_TRIGGER_DOUBLE_DEATH:
      return &EVENT_DOUBLE_DEATH;
    default:
      return isDeathTrigger(trigger) ? &EVENT_UNIT_DEAD : nullptr;
  }
}

// The kinds of unit event that match only when the unit is the caster (`matchesTrigger`'s last case).
bool matchesOnlyTheCaster(TriggerType trigger) {
  switch (trigger) {
    case SKL_TRIGGER_STAGE:
    case SKL_TRIGGER_ON_STAGE:
    case SKL_TRIGGER_ATTACK:
    case SKL_TRIGGER_ALL_ATTACK:
    case SKL_TRIGGER_ACTIVE_SKILL:
    case SKL_TRIGGER_ATK_CRIT:
    case SKL_TRIGGER_HALF_HP:
    case SKL_TRIGGER_QTE:
    case SKL_TRIGGER_DOUBLE_DEATH:
      return true;
    default:
      return false;
  }
}

TriggerSource hitSource(const HurtEvent& hit, BattleUnit* other_party) {
  return {.unit = other_party,
          .attacker = hit.attacker,
          .victim = &hit.victim,
          .value = hit.value,
          .is_skill = hit.is_skill,
          .hurt_type = hit.hurt_type};
}

}  // namespace

void Skill::initTriggerEvent() {
  using enum EventSubject::Role;
  dead_trigger = isDeathTrigger(trigger_type);
  if (trigger_type == SKL_TRIGGER_QTE && !engine_.isAutoSkill(camp)) return;
  // Every unit's attack, hurt or heal is an event, and most triggers match only the caster's own: those are filed
  // under the caster, and the events about other units pass them by.
  const bool every = readsEveryEvent();
  if (const auto* event = unitEventOf(trigger_type)) {
    const auto on_unit = [this](BattleUnit& unit) { readygo({.unit = &unit, .killer = unit.killer}); };
    every || !matchesOnlyTheCaster(trigger_type) ? listen(*event, on_unit) : listenAbout(*event, UNIT, on_unit);
  }

  const auto on_hurt = [this](const HurtEvent& hit) { readygo(hitSource(hit, hit.attacker)); };
  const auto on_hurting = [this](const HurtEvent& hit) { readygo(hitSource(hit, &hit.victim)); };
  switch (trigger_type) {
    case SKL_TRIGGER_ON_STAGE:
      return listenAbout(EVENT_STAGE_OUT, UNIT, [this] { stageOut(); });
    case SKL_TRIGGER_DRAW_CARD:
      return listen(EVENT_DRAW_CARD, [this](DeckData& deck) { readygo({.camp = deck.camp()}); });
    case SKL_TRIGGER_HURT:
      return every ? listen(EVENT_UNIT_HURT, on_hurt) : listenAbout(EVENT_UNIT_HURT, VICTIM, on_hurt);
    case SKL_TRIGGER_UNIT_WILL_HURT:
      return every ? listen(EVENT_UNIT_WILL_HURT, on_hurt) : listenAbout(EVENT_UNIT_WILL_HURT, VICTIM, on_hurt);
    case SKL_TRIGGER_UNIT_HURT_BY_SKILL:
      return every ? listen(EVENT_UNIT_WILL_HURT, on_hurting) : listenAbout(EVENT_UNIT_WILL_HURT, ATTACKER, on_hurting);
    case SKL_TRIGGER_KILL_ENEMY_HERO:
    case SKL_TRIGGER_ENEMY_KILLED_BY_FRIEND:
      return listen(EVENT_KILL_UNIT, [this](const KillEvent& kill) {
        readygo({.unit = kill.killer, .victim = &kill.victim, .killer = kill.killer});
      });
    case SKL_TRIGGER_FRIEND_HEAL: {
      // Only a hero of the caster's camp matches: the trigger hears the heals in its camp, and follows it (followCamp).
      // That is the whole of the match, so that a class that keeps the base's readygo answers it at once: friends'
      // heals set off hundreds of thousands of passive casts in a crowd.
      const auto on_heal = [this, every](const HealEvent& healed) {
        const TriggerSource source{.unit = &healed.source, .attacker = healed.healer, .value = healed.value};
        if (every) return readygo(source);
        if (!healed.source.isHero() || healed.source.camp != caster_.camp) return;
        if (!plain_readygo_) return readygo(source);
        if (caster_.isAlive()) answerMatch(source);
      };
      if (every) return listen(EVENT_UNIT_HEAL, on_heal);
      heals_filed_by_camp_ = true;
      events().registerEventAbout(EVENT_UNIT_HEAL, EventSubject::ofCamp(caster_.camp), handlers_, on_heal);
      return;
    }
    default:
      return;
  }
}

void Skill::followCamp(Camp new_camp) {
  camp = new_camp;
  if (heals_filed_by_camp_) events().refileUnderCamp(EVENT_UNIT_HEAL, handlers_, new_camp);
}

void Skill::readygo(const TriggerSource& source) {
  // The tree casts these whenever they are ready: an event that a class hands on never does.
  if (trigger_type == SKL_TRIGGER_CD || trigger_type == SKL_TRIGGER_FULLPOWER) return;
  if (!caster_.isAlive() && trigger_type != SKL_TRIGGER_SELF_DIE) return;
  if (matchesTrigger(source)) answerMatch(source);
}

void Skill::answerMatch(const TriggerSource& source) {
  trigger_source = source;
  if (!instant_ || !castInstantly()) castOrQueue();
}

// The lean path of an instant skill: what canCastWithTarget, triggerSkill and then castAtOnce or beginCast do for a
// skill of that kind, in the same order. The cast check can only refuse it for the reasons tested first, and those go
// down the full path, which refuses or queues it as it would have.
bool Skill::castInstantly() {
  using enum ControlEffect;
  if (!opened || coolingDown() || caster_.isMagic() || trigger_depth_ >= MAX_TRIGGER_DEPTH) return false;
  if (caster_.has(STUN) || caster_.has(STONE) || caster_.has(SILENCE) || caster_.has(DISARM)) return false;
  if (caster_.state == STATE_CHARGING || (caster_.motion.parked() && caster_.current_skill != this)) return false;
  if (damage_type != DAMAGE_TYPE_HEAL && caster_.has(UNTARGETABLE)) return false;

  // Clearing a list of cards is a call even when, as for an instant skill, it is empty.
  if (!hand_target_list.empty()) hand_target_list.clear();
  // The caster alone, as the last instant cast left it unless something has aimed the skill since.
  if (target != &caster_ || target_list.size() != 1 || target_list.front() != &caster_) aimAt(&caster_);
  if (engine_.tracing()) traceTrigger();
  ++trigger_depth_;
  // A caster in mid-cast keeps its skill, as supersedeCurrentSkill would find at once.
  if (!caster_.isCasting()) supersedeCurrentSkill();
  payForCast();
  caster_.isCasting() ? strikeInstantly() : beginInstantCast();
  --trigger_depth_;
  return true;
}

// A cast without phases: its attack frame and its end at once.
void Skill::beginInstantCast() {
  caster_.setState(STATE_ATTACK);
  caster_.motion.stop();
  setCurrentSkill(caster_.current_skill, this);
  setCasting(true);
  strikeInstantly();
  finish();
  events().fireEvent(EVENT_SKILL_END, caster_);
  if (damage_type != DAMAGE_NONE && damage_type != DAMAGE_TYPE_HEAL) events().fireEvent(EVENT_UNIT_ALL_ATTACK, caster_);
  specialEffectAt(SPECIAL_EFFECT_POINT_ON_TRIGGER);
}

// The attack frame, which takes effect on the targets at once.
void Skill::strikeInstantly() {
  if (engine_.tracing()) traceAttackFrame();
  ++attack_counter;
  if (!atk_frame_forbid_reselect_target && !hasLivingTarget()) {
    selectTarget();
    pickRandomTarget();
    if (hasLivingTarget()) checkDirection();
  }
  if (!target && hand_target_list.empty()) return;
  if (target) {
    forEachOfCopy(target_list, [this](BattleUnit& unit) { takeEffectOn(unit, AS_THE_ROW_SAYS); });
    specialEffectAt(SPECIAL_EFFECT_POINT_ON_TAKE_EFFECT_AT);
  }
  specialEffectAt(SPECIAL_EFFECT_POINT_ON_ATTACK_FRAME);
}

void Skill::castOrQueue() {
  const CastCheck check = canCastWithTarget();
  if (check) {
    triggerSkill();
  } else if (check.casterBusy()) {
    selectTarget();
    caster_.addSkillToQueue(this);
  }
}

bool Skill::matchesTrigger(const TriggerSource& source) const {
  if (dead_trigger) return matchesDeath(*source.unit);
  switch (trigger_type) {
    case SKL_TRIGGER_FRIEND_STAGE:
    case SKL_TRIGGER_PLAYER_STAGE:
    case SKL_TRIGGER_UNIT_BORN:
    case SKL_TRIGGER_PLAY_CARD:
      return matchesArrival(*source.unit);
    case SKL_TRIGGER_DRAW_CARD:
      return source.camp == caster_.camp;
    case SKL_TRIGGER_HURT:
    case SKL_TRIGGER_UNIT_WILL_HURT:
      return source.victim == &caster_;
    case SKL_TRIGGER_UNIT_HURT_BY_SKILL:
      return source.attacker == &caster_ && source.is_skill && source.hurt_type != DAMAGE_TYPE_HEAL && source.value > 0;
    case SKL_TRIGGER_KILL_ENEMY_HERO:
      return source.killer == &caster_ && source.victim->isHero();
    case SKL_TRIGGER_ENEMY_KILLED_BY_FRIEND:
      return source.killer && source.killer->camp == caster_.camp && source.killer->isHero() && source.victim->isHero();
    case SKL_TRIGGER_ENEMY_ACTIVE_SKILL:
      return source.unit->camp != caster_.camp;
    case SKL_TRIGGER_FRIEND_HEAL:
      return source.unit->camp == caster_.camp && source.unit->isHero();
    default:  // the kinds of matchesOnlyTheCaster among them: their listener lets go of other units' events
      return source.unit == &caster_;
  }
}

bool Skill::matchesDeath(const BattleUnit& dead) const {
  const bool is_friend = dead.camp == caster_.camp;
  const bool counts = !dead.isMagic() && (data().trigger_race == 0 || data().trigger_race == dead.race);
  switch (trigger_type) {
    case SKL_TRIGGER_FRIEND_DIE:
      return is_friend && counts;
    case SKL_TRIGGER_FRIEND_HERO_DIE:
      return is_friend && counts && dead.isHero();
    case SKL_TRIGGER_ENEMY_DIE:
      return !is_friend && counts;
    case SKL_TRIGGER_ENEMY_HERO_DIE:
      return !is_friend && counts && dead.isHero();
    case SKL_TRIGGER_SUMMON_DIE:
      return is_friend && dead.master == &caster_;
    case SKL_TRIGGER_MASTER_DIE:
      return is_friend && &dead == caster_.master;
    case SKL_TRIGGER_HERO_DIE:
      return dead.isHero() && !dead.isBoss();
    case SKL_TRIGGER_SUMMON_FRIEND_DIE:
      return is_friend && dead.unit_type == UNIT_TYPE_LITTLE;
    default:
      return &dead == &caster_;
  }
}

bool Skill::matchesArrival(const BattleUnit& unit) const {
  if (unit.camp != caster_.camp) return false;
  const bool of_race = data().trigger_race == 0 || data().trigger_race == unit.race;
  if (trigger_type == SKL_TRIGGER_PLAYER_STAGE) return of_race;
  if (&unit == &caster_) return false;
  if (trigger_type == SKL_TRIGGER_FRIEND_STAGE) return of_race && unit.isHero() && targetFilter(unit);
  if (unit.isMagic()) return trigger_type == SKL_TRIGGER_PLAY_CARD;
  return !unit.is_summoned && unit.born_times == 1;
}

}  // namespace tarvo
