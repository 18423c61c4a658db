// A cast from its start to its end: phases, attack frames, charges and highlights.
#include <bit>
#include <cstdint>
#include <limits>

#include "battle/core/battle_trace.h"
#include "battle/skill/skill_highlights.h"
#include "battle/skill/skill_kit.h"
#include "config/tables/anim_atk_frame.h"
#include "config/tables/anim_duration.h"
#include "config/tables/buff_data_config.h"

namespace tarvo {
namespace {

constexpr double SHORTEST_HIGHLIGHT = 0.3;  // seconds

constexpr std::string_view TWO_DIRECTIONS = "[2DIR]";
constexpr std::string_view FACING_DOWN = "[down]";
constexpr std::string_view OWN_DIRECTION = "#";

// The result is a view into the characters of `action`, so it lasts no longer than that string
// does.
std::string_view withoutPrefix(std::string_view action) { return ActionWord::of(action).word; }

// An empty result leaves the direction out of the action. Without a target the camp decides: a
// caster of the player's camp faces UP_RIGHT, one of another camp DOWN_LEFT.
std::optional<Direction> facingFor(ActionWord::Facing facing, const BattleUnit& caster, const BattleUnit* target) {
  switch (facing) {
    case ActionWord::Facing::DOWN:
      return DOWN;
    case ActionWord::Facing::TOWARDS_TARGET: {
      const bool downward = target ? liesDownward(caster, *target) : caster.camp != CAMP_PLAYER;
      return downward ? DOWN_LEFT : UP_RIGHT;
    }
    case ActionWord::Facing::AS_IT_STANDS:
      break;
  }
  return std::nullopt;
}

// An animation table may list an action with its prefix or without.
template <typename Row>
auto findAction(const Row* row, std::string_view action) -> decltype(row->actions.find(action)) {
  // A unit without a row finds nothing, so planPhases() can pass on what the config gave it
  // without a check. The full name is tried before the stripped one: "[down]hit" is looked up as
  // it stands and then as "hit", so an entry with the prefix wins over one without.
  if (!row) return nullptr;
  const auto* entry = row->actions.find(action);
  return entry ? entry : row->actions.find(withoutPrefix(action));
}

Phase makePhase(std::string_view action, const AnimClip& clip, const AttackFrames& frames) {
  Phase phase{.action_word = ActionWord::of(action), .duration = clip.duration.value_or(0), .action_name = action};
  for (const AttackEvent& event : frames.events) {
    // After the events of the same time, as the rows list them.
    phase.event_list.push_back({event.time, event.knockup, event.action_pause, event.action_resume, event.unactive});
    // One step of an insertion sort. The strict comparison stops at an equal time, which keeps the
    // order of the rows: times 0.5, 0.2, 0.5 become 0.2, 0.5, 0.5 with the two at 0.5 in their old
    // order. advanceEvent() walks the list by index and relies on its being sorted.
    for (PhaseEvent* place = &phase.event_list.back();
         place != phase.event_list.begin() && place[-1].time > place->time; --place) {
      std::swap(place[-1], place[0]);
    }
  }
  return phase;
}

// Three sources in falling order: the freeze time of the whole entry, that of its earliest event,
// and the duration of the clip. With events at 0.6 and 0.2 it is the one at 0.2 that counts,
// wherever it stands in the list; if it has no freeze time, the duration is taken and the other
// event is not asked.
double freezeTimeOf(const AttackFrames& frames, double duration) {
  if (frames.freeze_time) return *frames.freeze_time;
  const auto first = std::ranges::min_element(frames.events, {}, &AttackEvent::time);
  return first == frames.events.end() ? duration : first->freeze_time.value_or(duration);
}

std::string_view resNameOf(const BattleUnit* unit) { return unit ? unit->res_name : "none"; }

}  // namespace

// One prefix at most is taken off, so "[down]#hit" is read as the word "#hit" facing down.
ActionWord ActionWord::of(std::string_view action) {
  ActionWord read{.word = action};
  if (action.starts_with(TWO_DIRECTIONS)) {
    read = {.word = action.substr(TWO_DIRECTIONS.size()), .facing = Facing::TOWARDS_TARGET};
  } else if (action.starts_with(FACING_DOWN)) {
    read = {.word = action.substr(FACING_DOWN.size()), .facing = Facing::DOWN};
  } else if (action.starts_with(OWN_DIRECTION)) {
    read.word = action.substr(OWN_DIRECTION.size());
  }
  // Tested on the stripped word, so that "#none" is as quiet as "none".
  read.quiet = read.word.starts_with("none");
  return read;
}

// An action with no clip or no attack frames gives no phase, so a phase's number can differ from
// its action's place in the row: if the second of three actions has no frames, the third becomes
// phase 2.
PhasePlan planPhases(const ConfigReader& config, const CardSkillRow& info, std::string_view res_name) {
  PhasePlan plan;
  const AnimDurationRow* clips = config.read(ANIM_DURATION_CONFIG, res_name);
  const AnimAtkFrameRow* all_frames = config.read(ANIM_ATK_FRAME_CONFIG, res_name);
  plan.phases.reserve(info.actions.size());
  for (const std::string& action : info.actions) {
    const AnimClip* clip = findAction(clips, action);
    if (!clip) continue;
    // Read before the frames are looked up: a looping clip marks the plan even if its action ends
    // up without a phase.
    if (clip->loop) plan.loops = true;
    const AttackFrames* frames = findAction(all_frames, action);
    if (!frames) continue;
    plan.phases.push_back(makePhase(action, *clip, *frames));
    // The first action of the row alone sets the freeze time. If it gave no phase, the plan has
    // none and the skill keeps the value that it already had.
    if (&action == &info.actions.front()) plan.freeze_time = freezeTimeOf(*frames, plan.phases.back().duration);
  }
  return plan;
}

void Skill::rebuildPhaseList() {
  phase_list.clear();
  if (!facts_.acts) return;
  const PhasePlan& plan = engine_.skillFactory().phasesOf(engine_.config(), info(), caster_);
  // The skill needs a copy of its own because setSkillEventUnactive() edits events, and the plan
  // comes from the factory and is not this skill's to change.
  phase_list.assign(plan.phases.begin(), plan.phases.end());  // every skill keeps its list for the battle
  if (plan.loops) action_loop = true;
  if (plan.freeze_time) freeze_time = *plan.freeze_time;
}

// Both numbers count from 1, and one out of range is ignored. advanceEvent() reads the flag when
// the event falls due, so a change during a cast still counts for events that lie ahead. An
// unactive event keeps its place in the list and is stepped over without an attack frame.
void Skill::setSkillEventUnactive(int phase_idx, int event_idx, bool unactive) {
  if (phase_idx < 1 || phase_idx > std::ssize(phase_list)) return;
  auto& event_list = phase_list[phase_idx - 1].event_list;
  if (event_idx >= 1 && event_idx <= std::ssize(event_list)) event_list[event_idx - 1].unactive = unactive;
}

bool Skill::isCurrentSkill() const { return caster_.current_skill == this; }

// The start of a cast.

bool Skill::triggerSkill() {
  // What a cast sets off can trigger skills again, this one included. The depth bounds that
  // recursion, and the refused trigger pays nothing.
  if (trigger_depth_ >= MAX_TRIGGER_DEPTH) return false;
  if (!caster_.isMagic()) {
    if (trigger_once_limit && trigger_times > 0) return false;
    if (!caster_.isAlive() && trigger_type != SKL_TRIGGER_SELF_DIE) return false;
  }
  if (engine_.tracing()) traceTrigger();

  ++trigger_depth_;
  // A magic caster goes through no phases and pays nothing here, so neither the cooldown nor
  // trigger_times changes. It selects its target afresh first, where other casters keep the one
  // they have.
  if (caster_.isMagic()) {
    selectTarget();
    pickRandomTarget();
    castAtOnce();
  } else {
    supersedeCurrentSkill();
    pickRandomTarget();
    payForCast();
    // A caster in the middle of another cast is not taken out of it: this skill lands at once,
    // without phases and without becoming the current skill.
    caster_.isCasting() ? castAtOnce() : beginCast();
  }
  // Every way through the branches above must reach this line. A return between the two would
  // leave the depth raised, and after enough of them the skill could no longer be triggered.
  --trigger_depth_;
  return true;
}

void Skill::traceTrigger() const {
  traceLockStep("camp {} entity_id {} res {} trigger skill {} target {}", static_cast<int>(caster_.camp),
                caster_.entity_id, caster_.res_name, id(), resNameOf(target));
}

void Skill::traceAttackFrame() const {
  traceLockStep("on attack frame skill {} target={} target_list_count={:f}", id(), resNameOf(target),
                static_cast<double>(target_list.size()));
}

// A blink or a charge can leave a cast running on a unit that is free to start another. It must end properly, or it
// would keep what it holds.
void Skill::supersedeCurrentSkill() {
  Skill* running = skillOf(caster_.current_skill);
  if (!running || running == this || caster_.isCasting()) return;
  // finish() does not give back the charge's speed or remove its puppet, so the charge has to be
  // stopped first.
  if (running->charging()) running->stopCharging();
  running->finish();
}

void Skill::payForCast() {
  // With a cooldown of 8, a time factor of 1 and a mark ratio of 0.25, the skill waits 8 * 1.25 =
  // 10 seconds. The mark weighs on the two cooldown triggers and leaves normal attacks alone.
  double seconds = cooldown() * caster_.calcAnimTimeFactor(is_normalattack);
  if (!is_normalattack && (trigger_type == SKL_TRIGGER_CD || trigger_type == SKL_TRIGGER_CD_QTE)) {
    seconds *= 1 + caster_.mark_list.ratio1(Mark::SKILL_CD_INCREASE);
  }
  // Without a cooldown nothing counts down what is left of it (setCooldown brings the count up to date before it
  // changes the cooldown), so a count that already stands at the value, to the bit, needs no setting.
  if (cooldown() > 0 || std::bit_cast<std::uint64_t>(cooldownLeft()) != std::bit_cast<std::uint64_t>(seconds)) {
    setCooldownLeft(seconds);
  }
  // interrupt() reads this counter to learn whether the cast has reached an attack frame, so it
  // must start from zero with each paid cast.
  attack_counter = 0;
  // Forgetting the units struck by the last cast lets them receive the on-attack buffs once more
  // in this one.
  if (notesTheStruck()) ever_attached_.clear();
  ++trigger_times;

  if (row_marks_ & LAST_BREATH) {
    caster_.createBuff(BUFF_LAST_BREATH, 1);
    caster_.setHp(1);
  }
  if (trigger_type == SKL_TRIGGER_HALF_HP || trigger_type == SKL_TRIGGER_QTE) caster_.ever_rage = true;
  if (trigger_type == SKL_TRIGGER_FULLPOWER) caster_.gauges.spendFury();
  const bool spends_energy = trigger_type == SKL_TRIGGER_ENERGY || trigger_type == SKL_TRIGGER_ENERGY_QTE ||
                             trigger_type == SKL_TRIGGER_QTE_REPEAT;
  if (spends_energy && !dont_cleanup_energy) caster_.gauges.spendEnergy();
}

// The whole skill in one step: one attack frame, with no doubling by an aura, and no change to the
// caster's state or current skill.
void Skill::castAtOnce() {
  playLaunchEffect();
  onAttackFrame();
  playAttackEffect();
}

void Skill::beginCast() {
  const bool death_skill = trigger_type == SKL_TRIGGER_SELF_DIE;
  caster_.setState(death_skill ? STATE_DEAD_ATTACK : STATE_ATTACK);
  if (death_skill) caster_.death_skill_triggered = true;
  caster_.motion.stop();
  // The current skill and the casting flag must be set before startPhase(1). With an empty phase
  // list that call runs the cast through to finish(), which does nothing unless the flag is set,
  // and the caster would then be left casting.
  setCurrentSkill(caster_.current_skill, this);
  checkDirection();
  setCasting(true);
  startPhase(1);

  if (no_highlight == 2) showTitle(caster_);
  playAttackEffect();
  attachBuffsAt(BUFF_PERFOM_POINT_ACTION);
  // Asked after startPhase(), which has put the event index of a skill with phases back to 1;
  // needHighlight() refuses a skill that is past its first event.
  if (wantsHighlight()) engine_.highlights().highlightSkill(*this);
  if (is_normalattack) lockOntoTarget();
  triggerSkillExtra();
  if (damage_type != DAMAGE_NONE && damage_type != DAMAGE_TYPE_HEAL) events().fireEvent(EVENT_UNIT_ALL_ATTACK, caster_);
  // The cast may be over by now, either within startPhase() or through an event fired since, and a
  // skill that is no longer casting must not begin a charge.
  if ((row_marks_ & CHARGES) && casting() && caster_.state != STATE_CHARGING) startCharging();
  announceCast();
  if (facts_.acts && caster_.gauges.gainsEnergy()) {
    const double energy = caster_.energy.atk_energy;
    // The reduced gain is a quarter, rounded up: of 10 energy the caster gets ceil(2.5) = 3.
    caster_.addEnergy(facts_.half_energy ? std::ceil(energy / 4) : energy);
  }
  specialEffectAt(SPECIAL_EFFECT_POINT_ON_TRIGGER);
}

// A skill that is no normal attack and has no actions in its row fires neither event.
void Skill::announceCast() {
  if (is_normalattack) {
    events().fireEvent(EVENT_UNIT_ATTACK, caster_);
  } else if (facts_.acts) {
    events().fireEvent(EVENT_ACTIVE_SKILL, caster_);
  }
}

void Skill::lockOntoTarget() {
  if (!target) return;
  if (target->camp != caster_.camp && !target->isBase()) {
    caster_.target_locked = true;
    caster_.target = target;
  }
  // Outside the test above on purpose of effect: a living target that is not charging gives up its
  // granted speed whichever camp it belongs to.
  if (target->isAlive() && target->state != STATE_CHARGING && target->motion.granted()) target->withdrawSpeed();
}

void Skill::checkDirection() {
  if (target && target != &caster_) caster_.checkTargetDirection(target, true);
}

// Phases.

void Skill::startPhase(int phase_idx, std::string_view action) {
  if (phase_list.size() > 1) action_ing = true;
  // Without phases there is no clock to wait for. The attack frame, its possible doubling and the
  // end of the cast all happen within this call, so a caller must expect the skill to be finished
  // when it returns.
  if (phase_list.empty()) {
    playLaunchEffect();
    onAttackFrame();
    if (needReact()) onAttackFrame();
    onPhaseFinished();
    return;
  }
  // A number outside the list leaves the current phase and its clock untouched.
  if (phase_idx < 1 || phase_idx > std::ssize(phase_list)) {
    playLaunchEffect();
    return;
  }

  const Phase& phase = phase_list[phase_idx - 1];
  current_phase_idx = phase_idx;
  current_phase_elapsed = 0;
  next_event_idx = 1;
  lookUpNextEvent();  // while the phase is at hand
  // The word worked out in makePhase() serves as long as the caller names no action of its own; a
  // given action is read here instead.
  const ActionWord read = action.empty() && phase.action_word
                              ? *phase.action_word
                              : ActionWord::of(action.empty() ? phase.action_name : action);
  const std::optional<Direction> direction = facingFor(read.facing, caster_, target);
  // The first phase of a charging skill loops, since the length of the run is not known
  // beforehand: updateCharge() moves on to the next phase when the target is in reach.
  caster_.setAction({.word = read.word,
                     .loop = action_loop || ((row_marks_ & CHARGES) && phase_idx == 1 && caster_.isAlive()),
                     .restart = true,
                     .attack = is_normalattack,
                     .quiet = read.quiet,
                     .force = true,
                     .duration = phase.duration,
                     .direction = direction});
  playLaunchEffect(direction);
}

// Null before the first phase and after the last event of a phase. The pointer leads into
// phase_list, so it must not be kept across a rebuild of the list.
const PhaseEvent* Skill::nextEvent() const {
  if (current_phase_idx < 1 || current_phase_idx > std::ssize(phase_list)) return nullptr;
  const auto& event_list = phase_list[current_phase_idx - 1].event_list;
  return next_event_idx >= 1 && next_event_idx <= std::ssize(event_list) ? &event_list[next_event_idx - 1] : nullptr;
}

void Skill::advancePhase(double dt) {
  // At most one event is played per call. If a long step passes two events, the second waits for
  // the next call.
  current_phase_elapsed += dt;
  if (!resting()) advanceEvent();
}

// The clock has not rested: its event is not the one at hand, or is due.
void Skill::advanceEvent() {
  const NextEventTime& next = next_event_time;
  if (next.phase_idx != current_phase_idx || next.event_idx != next_event_idx) {
    lookUpNextEvent();
    if (resting()) return;
  }
  // The pointer is used unchecked, which relies on resting() being true when the phase has no
  // event left.
  if (!nextEvent()->unactive) playAttackEvent();
  // The index moves after the event has played, because knockUp() asks nextEvent() during the
  // attack frame whether this event knocks up. Moved earlier, it would show the event after it.
  ++next_event_idx;
  lookUpNextEvent();  // while the phase is at hand
}

// A normal attack's stretch is the inverse of the caster's attack speed, which is worked out from its buffs, auras and
// marks; the speed has a ceiling, and rounding keeps the order of quotients and products, so while even the stretch at
// the ceiling lies ahead, so does the stretch at any speed, and the speed is not worked out.
void Skill::lookUpNextEvent() {
  constexpr double NEVER = std::numeric_limits<double>::infinity();
  const double shortest = BattleUnit::getAnimTimeFactor(BattleUnit::MAX_ATTACK_SPEED);
  const PhaseEvent* event = nextEvent();
  const double time = event ? event->time : 0;
  // With a shortest stretch of 0.5, a normal attack's event at 0.4 gets the bound 0.2. Infinity
  // stands for no event to wait for, minus infinity for no shortcut. A negative time gets no
  // shortcut either, because the smallest stretch would give its latest moment instead of its
  // earliest.
  const double ahead_through = !event ? NEVER : is_normalattack && time >= 0 ? time * shortest : -NEVER;
  next_event_time = {.phase_idx = current_phase_idx,
                     .event_idx = next_event_idx,
                     .found = event != nullptr,
                     .time = time,
                     .ahead_through = ahead_through};
}

void Skill::playAttackEvent() {
  // Copied before the frames run, so that the pause and resume flags below are still those of this
  // event whatever the frames do to the index or the list.
  const PhaseEvent event = *nextEvent();
  onAttackFrame();
  if (needReact()) onAttackFrame();
  if (event.action_pause) {
    cueFigure(caster_, FigureCue::PAUSE_ACTION);
  } else if (event.action_resume) {
    cueFigure(caster_, FigureCue::RESUME_ACTION);
  }
}

void Skill::onAttackFrame() {
  if (engine_.tracing()) traceAttackFrame();
  playAttackPointEffect();
  // Counted ahead of the return below, so a frame that finds no target still counts as reached
  // when interrupt() sets the cooldown.
  ++attack_counter;
  // The list is chosen anew once no living target is left, unless the skill forbids it. The caster
  // turns only if the new choice gave it someone alive.
  if (!atk_frame_forbid_reselect_target && !hasLivingTarget()) {
    selectTarget();
    pickRandomTarget();
    if (hasLivingTarget()) checkDirection();
  }
  if (area_origin_ == AreaOrigin::SELF) {
    aimAt(&caster_);
  } else if (hand_target_list.empty()) {
    // With no targets from the hand, a frame without a target ends here. A dead target ends it
    // too, unless the skill works on the dead or its area origin is other than NONE.
    if (!target || (!target->isAlive() && !dead_trigger && area_origin_ == AreaOrigin::NONE)) return;
  }
  addProjectiles();
  playTargetEffects();
  specialEffectAt(SPECIAL_EFFECT_POINT_ON_ATTACK_FRAME);
}

// Whether an aura doubles this attack frame.
bool Skill::needReact() {
  // Two kinds of skill can be doubled, each by its own aura type: a death skill of a caster that
  // is not magic, whose row leaves empty_alive at 0, and a skill triggered by the stage.
  const bool death_whisper = trigger_type == SKL_TRIGGER_SELF_DIE && data().empty_alive == 0 && !caster_.isMagic();
  if (!death_whisper && trigger_type != SKL_TRIGGER_STAGE) return false;
  const AuraType doubling = death_whisper ? AURA_TYPE_DOUBLE_DEATHWHISPER : AURA_TYPE_DOUBLE_BATTLECRY;
  for (const BuffEntry* aura : engine_.auraManager().getBuffList()) {
    if (aura->info().aura_type != doubling || !aura->caster().isAlive()) continue;
    if (!AuraManager::isInGroup(*aura, caster_)) continue;
    if (aura->skill_owner) skillOf(aura->skill_owner)->showTitle(aura->caster());
    if (death_whisper) events().fireEvent(EVENT_DOUBLE_DEATH, aura->caster());
    // The first living aura owner whose group holds the caster settles it, so several such auras
    // still give one extra frame.
    return true;
  }
  return false;
}

// The end of a cast.

void Skill::onPhaseFinished() {
  if (current_phase_idx < std::ssize(phase_list)) return startPhase(current_phase_idx + 1);

  // Tested before the death trigger: a skill with this mark sends its caster back to idle even if
  // death set it off, and endDeathSkill() is passed over.
  if (row_marks_ & LAST_BREATH) {
    caster_.setState(STATE_IDLE);
  } else if (trigger_type == SKL_TRIGGER_SELF_DIE) {
    endDeathSkill();
  }
  if (!is_normalattack && !phase_list.empty()) {
    // The row counts in milliseconds: 1500 gives 1.5 seconds, 0 gives the common value and a
    // negative number gives none at all.
    caster_.global_cd = data().global_cd == 0 ? COMMON_GLOBAL_CD : std::max(0.0, data().global_cd / 1000.0);
  }
  // The cast is closed before the event is fired, so a listener that triggers another skill does
  // not find this one still casting.
  finish();
  events().fireEvent(EVENT_SKILL_END, caster_);
}

void Skill::endDeathSkill() {
  // While another death skill waits for its turn the unit goes idle instead of dying, and
  // dieAction() is left for a later end.
  if (caster_.hasDeathSkillUntriggered()) return caster_.setState(STATE_IDLE);
  caster_.actor_freezed = false;  // or one who died stunned could not start the action whose end removes it
  caster_.dieAction();
}

void Skill::interrupt() {
  // A cast broken off before its first attack frame waits half its cooldown, 3 seconds of 6, in
  // place of what payForCast() set. After a frame the full price stands.
  if (attack_counter == 0) setCooldownLeft(cooldown() * 0.5);
  if (charging()) stopCharging();
  finish();
}

void Skill::finish() {
  // Makes a second call harmless, for instance when a cast has ended by itself and is then
  // interrupted.
  if (!casting()) return;
  setCasting(false);
  action_ing = false;
  if (caster_.current_skill && !isCurrentSkill()) return;  // the caster has gone on to another cast
  setCurrentSkill(caster_.current_skill, nullptr);
  // A skill with phases has put the caster into an action that idle() has to replace. One without
  // has changed the state alone, and a dead caster's state is left as it is.
  if (!phase_list.empty()) {
    caster_.idle();
  } else if (caster_.isAlive()) {
    caster_.setState(STATE_IDLE);
  }
}

// Charges.

void Skill::startCharging() {
  if (!caster_.isAlive()) return;
  setCharging(true);
  charging_direction_ = caster_.direction;
  caster_.setState(STATE_CHARGING);
  caster_.setAgentMaxSpeed(COMMON_CHARGE_SPEED);
  // The handle is kept because stopCharging() needs it to take the effect away again.
  charging_puppet_ = showEffect(info().charge_puppet, caster_);
}

void Skill::updateCharge() {
  target = caster_.target;
  if (caster_.direction != charging_direction_) {
    checkDirection();
    startPhase(1);
  }
  if (!target) return;
  const double reach = max_range + target->radius;
  // Compared as squares, which spares a root. With a range of 100 and a radius of 20 the charge
  // arrives below 120 * 120 = 14400; at exactly 14400 it runs on.
  if (utils::vectorDistanceSq(target->phys_position, caster_.phys_position) >= utils::round(reach * reach)) return;

  stopCharging();
  // Without a phase for the blow the charge itself is the blow: the effect lands on the target
  // directly and no attack frame is played.
  if (current_phase_idx >= std::ssize(phase_list)) {
    takeEffectOn(*target);
    return;
  }
  // The blow is for the unit that the charge reached, which need not be the one that it set out for.
  if (std::ranges::find(target_list, target) == target_list.end()) aimAt(target);
  caster_.setState(STATE_ATTACK);
  startPhase(current_phase_idx + 1);
}

void Skill::stopCharging() {
  setCharging(false);
  caster_.idle();
  // Undoes the charge speed set by startCharging(), with the unit's speed as it is now, which may
  // have changed during the run.
  caster_.setAgentMaxSpeed(caster_.getSpeed());
  removeEffect(charging_puppet_);
}

// Highlights.

bool Skill::needHighlight() const { return !is_normalattack && next_event_idx == 1 && no_highlight <= 0; }

bool Skill::wantsHighlight() const {
  if (skill_type != SKL_TYPE_CARD_SKILL && skill_type != SKL_TYPE_ULT_SKILL) return false;
  // The trial arena also highlights a repeated QTE skill that needHighlight() would turn down.
  if (engine_.isTrialArena()) return needHighlight() || trigger_type == SKL_TRIGGER_QTE_REPEAT;
  return needHighlight() && engine_.mode() != MODE_FIGHT_FOREVER;
}

void Skill::highlightSkill(bool without_freeze) {
  if (!without_freeze) engine_.freeze(freeze_time);
  // Comes after the engine's freeze, so that the caster moves on while the rest of the battle
  // holds still.
  caster_.unfreeze();
  engine_.observer().onSceneFreezeBegin();
  engine_.observer().highlightUnit(caster_, std::max(freeze_time, SHORTEST_HIGHLIGHT));
  in_highlight = true;
}

void Skill::endHighlight() {
  // The flag is cleared before the engine is released, so a further call does nothing until the
  // next highlight.
  if (std::exchange(in_highlight, false)) engine_.unfreeze();
}

}  // namespace tarvo
