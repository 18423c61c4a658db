// A unit's skills, and the energy and fury that feed them. Skills may add or remove skills from inside any hook, so the
// list is always walked by place.
#include <algorithm>
#include <bit>
#include <cstdint>

#include "battle/core/battle_events.h"
#include "battle/core/battle_observer.h"
#include "battle/core/stack_list.h"
#include "battle/unit/battle_unit.h"
#include "battle/unit/camp_lords.h"
#include "battle/unit/skill_slot.h"
#include "battle/unit/unit_context.h"
#include "battle/unit/unit_data.h"
#include "battle/unit/unit_makers.h"
#include "config/config_reader.h"
#include "config/tables/card_skill_config.h"
#include "config/tables/hero_data_config.h"
#include "config/tables/skill_data_config.h"

namespace tarvo {
namespace {

// The trial arena is asked about first because its battles can run in MODE_ARENA too, as
// replacementUltimate assumes; the other way round they would get the a_ columns.
EnergyRules energyRules(const UnitInfoRow& row, const UnitContext& engine) {
  if (engine.isTrialArena()) {
    return {row.b_beg_energy, row.b_atk_energy, row.b_hurt_energy, row.b_friend_die_energy, row.b_kill_energy};
  }
  if (engine.mode() == MODE_ARENA) {
    return {row.a_beg_energy, row.a_atk_energy, row.a_hurt_energy, row.a_friend_die_energy, row.a_kill_energy};
  }
  return {row.beg_energy, row.atk_energy, row.hurt_energy, row.friend_die_energy, row.kill_energy};
}

const SkillData* replacementUltimate(const CardSkills& skills, const UnitContext& engine) {
  if (engine.mode() != MODE_ARENA) return nullptr;
  const auto& replacement = engine.isTrialArena() ? skills.trial_skill_data : skills.arena_skill_data;
  return replacement.get();
}

// The first place from `from` on whose skill may be awake, or past every place.
std::size_t nextMaybeAwake(const SkillClock& clock, std::size_t from) {
  // A shift by the mask's width or more is undefined, so a place past the mask counts as having
  // nothing ahead. With bits 2 and 4 set and `from` 3, the shifted mask is 0b10, its lowest bit is
  // 1, and the answer is place 4.
  const std::uint64_t ahead = from < SkillClock::PLACES ? clock.maybe_awake >> from : 0;
  return ahead == 0 ? SkillSlot::LISTED_NOWHERE : from + static_cast<std::size_t>(std::countr_zero(ahead));
}

}  // namespace

SkillSlot::SkillSlot(BattleUnit& caster, const SkillData& skill_data, const SlotRows& rows,
                     std::pmr::memory_resource& room)
    : SkillSlotCore(caster, skill_data.opened, rows.normal_attack, rows.damage_type),
      SkillSlotAim(room),
      org_max_range(rows.max_range),
      skill_data_(skill_data) {
  clock_ = &caster.skillClock();
  // Keeps the next updateSkills from returning early, so that the new slot gets looked at.
  clock_->stirred = true;
  cd_round_ = roundsCounted();
}

// updateSkills counts the round before it walks the list, so a slot that the walk has not reached
// is still one round behind. At round 10 with next_skill_ at 2, a clocked slot at place 1 has
// reached 10 and the one at place 2 only 9.
std::uint32_t SkillSlot::roundsReachedInTick() const {
  return clock_->rounds - (clocked_ && caster_.skillTickReached(*this) ? 0 : 1);
}

// n subtractions of the step leave at least left - n * step * (1 + 2^-52) - n * left * 2^-53, which stays above 0 for
// every n up to the rounds below, given the margin of a billionth and at most 2^20 rounds.
std::uint32_t SkillSlot::coolingThrough() const {
  // The result is the last round at which the cooldown is surely still running. With 1.0 left and
  // a step of 0.25, the margin turns 4 into just under 4, which is cut to 3: the fourth round may
  // end it. A cooldown already over gives the round before cd_round_, and a step of 0 gives
  // cd_round_ itself.
  constexpr double MOST_ROUNDS = 1 << 20;
  if (!(cd_left_ > 0)) return cd_round_ - 1;
  const double step = clock_->dt;
  const double rounds = step > 0 ? std::min(cd_left_ / step * (1 - 1e-9), MOST_ROUNDS) : 0;
  return cd_round_ + static_cast<std::uint32_t>(rounds);
}

bool SkillSlot::eventLiesAhead(double elapsed) const {
  // The event's time is stretched by the caster's animation factor before it is compared, and an
  // event due exactly now still counts as ahead.
  return next_event_time.time * caster_.calcAnimTimeFactor(is_normalattack) >= elapsed;
}

// Both walks move next_skill_ past a skill before they call it, so the skill being called counts
// as reached. One that is not in the list does not.
bool BattleUnit::skillTickReached(const SkillSlot& skill) const {
  const auto found = std::ranges::find(skill_list, &skill);
  return found != skill_list.end() && static_cast<std::size_t>(found - skill_list.begin()) < next_skill_;
}

const CardSkills& BattleUnit::cardSkills() const { return is_awakened ? data->awakened_skills : data->skills; }

void BattleUnit::initSkills(std::span<const SkillData> entries) {
  // The old slots are not destroyed here, so each is taken off the clock and loses its place
  // before the list forgets it.
  for (SkillSlot* skill : skill_list) {
    skill->stopClock();
    skill->placeAt(SkillSlot::LISTED_NOWHERE);
  }
  skill_list.clear();
  // The clock has to agree with the emptied list, since insertSkill compares `listed` with the
  // list's size and falls back to walking the whole list when they differ.
  skill_clock_.maybe_awake = 0;
  skill_clock_.listed = 0;
  skill_clock_.walk_whole = false;
  extra_skills.clear();
  skill_queue.clear();
  death_skills.clear();
  has_rage_trigger_skill = false;
  lock_skill = nullptr;

  const SkillData* replacement = replacementUltimate(cardSkills(), engine());
  skill_list.reserve(entries.size() + 1);  // and the lords' global skills, if any, or a talent's
  for (std::size_t place = 0; place < entries.size(); ++place) {
    // The replacement goes in even when the entry it stands for is not opened. Entries that are
    // not opened leave no gap: if only entry 1 is closed, entry 2 lands at place 1 of the list.
    if (place == 1 && replacement) {
      insertSkill(*replacement);
    } else if (entries[place].opened) {
      insertSkill(entries[place]);
    }
  }
  if (isBase()) mergeLordGlobalSkills();
  // The list was emptied above, so what it holds now was added while the skills were being made.
  // The size is read again each time so that ids added by these skills are made as well.
  for (std::size_t i = 0; i < extra_skills.size(); ++i) addSkill(extra_skills[i], 1, true);
  adoptBasicSkill();
  skillEnergyInitialize();
}

void BattleUnit::reinitializeSkills() {
  // Walks a copy, because initialize may change the list.
  for (SkillSlot* skill : StackList<SkillSlot*>(skill_list)) {
    skill->initialize();
    noteSkillRoles(skill);
  }
  adoptBasicSkill();
  skillEnergyInitialize();
}

// The lords in reserve lend their global skills to the one on the field, whatever their stars.
void BattleUnit::mergeLordGlobalSkills() {
  const ConfigReader& config = engine().config();
  const CampLords& lords = engine().campLords(camp);
  for (const LordInfo& lord : lords.owned) {
    if (lords.lord && lord.id == lords.lord->id) continue;
    const HeroDataRow* hero = config.read(HERO_DATA_CONFIG, lord.id);
    const UnitInfoRow* row = hero ? config.read(UNIT_INFO_CONFIG, hero->unit_id) : nullptr;
    if (!row) continue;
    for (SkillData& skill : skillsOfUnit(config, *row, 1, 0)) {
      // Opened by force, so that a global skill which the lord has not unlocked is lent too.
      skill.opened = true;
      if (skill.data && skill.data->global_skill > 0) insertSkill(skill);
    }
  }
}

// The first skill in the list sets the unit's reach. With an empty list the former basic skill and
// ranges stay as they are.
void BattleUnit::adoptBasicSkill() {
  if (skill_list.empty()) return;
  basic_skill = skill_list.front();
  attack_range = basic_skill->max_range;
  org_attack_range = basic_skill->org_max_range;
}

void BattleUnit::skillEnergyInitialize() {
  const bool arena = engine().mode() == MODE_ARENA;
  const SkillSlot* ult = ultimate();
  const bool cast_by_hand = ult && ult->trigger_type == SKL_TRIGGER_ENERGY_QTE;
  // In the arena every unit gets energy. Elsewhere only one whose ultimate feeds on it does, and
  // the others keep the rules and gauge they had.
  if (!arena && !cast_by_hand && !(ult && ult->trigger_type == SKL_TRIGGER_ENERGY)) return;

  energy = energyRules(*info, engine());
  // An ultimate cast by hand starts full, except in the arena, where it starts from the row's
  // opening energy like the rest.
  gauges.startEnergy(cast_by_hand && !arena ? Gauges::FULL : energy.beg_energy);
}

SkillSlot* BattleUnit::createSkill(const SkillData& skill_data) {
  return engine().skillCreator().createSkill(*this, skill_data);
}

SkillSlot* BattleUnit::insertSkill(const SkillData& skill_data) {
  SkillSlot* skill = createSkill(skill_data);
  if (!skill) return nullptr;
  // The place is read after createSkill, which may itself have added skills, and before the push,
  // when the size is the new skill's index.
  skill->placeAt(skill_list.size());
  // The mask of places can no longer guide the walk once the list has changed without the clock
  // being told, or once a skill lies past the last place it has a bit for.
  if (skill_clock_.listed != skill_list.size() || skill->place() >= SkillClock::PLACES) skill_clock_.walk_whole = true;
  skill_list.push_back(skill);
  skill_clock_.listed = skill_list.size();
  skill_clock_.mayWake(skill->place());
  skill_clock_.poll.stale = true;
  noteSkillRoles(skill);
  return skill;
}

void BattleUnit::noteSkillRoles(SkillSlot* skill) {
  const auto trigger = skill->trigger_type;
  if (trigger == SKL_TRIGGER_SELF_DIE) death_skills.push_back(skill);
  // A QTE skill counts only where the camp casts by itself. The flag is only raised here;
  // initSkills lowers it.
  if (trigger == SKL_TRIGGER_HALF_HP || (trigger == SKL_TRIGGER_QTE && engine().isAutoSkill(camp))) {
    has_rage_trigger_skill = true;
  }
}

SkillSlot* BattleUnit::addSkill(int skill_id, int level, bool opened) {
  return insertSkill(SkillData(engine().config(), skill_id, level, opened));
}

SkillSlot* BattleUnit::getSkillById(int skill_id) const {
  const auto found = std::ranges::find(skill_list, skill_id, &SkillSlot::id);
  return found == skill_list.end() ? nullptr : *found;
}

// Removes only the first skill with the id, and does nothing when there is none.
void BattleUnit::removeSkillById(int skill_id) {
  const auto found = std::ranges::find(skill_list, skill_id, &SkillSlot::id);
  if (found != skill_list.end()) removeSkillAt(static_cast<std::size_t>(found - skill_list.begin()));
}

void BattleUnit::removeAllSkills() {
  while (!skill_list.empty()) removeSkillAt(0);
}

void BattleUnit::removeSkillAt(std::size_t place) {
  SkillSlot* skill = skill_list[place];
  skill->stopClock();
  if (skill_clock_.listed != skill_list.size()) skill_clock_.walk_whole = true;
  skill_list.erase(skill_list.begin() + static_cast<std::ptrdiff_t>(place));
  skill_clock_.listed = skill_list.size();
  skill->placeAt(SkillSlot::LISTED_NOWHERE);
  skill_clock_.closeUp(place);
  for (std::size_t later = place; later < skill_list.size(); ++later) skill_list[later]->placeAt(later);
  // Keeps a running walk from missing a skill. With next_skill_ at 3, removing place 1 slides the
  // skill at 3 down to 2, so the walk must go on from 2. A removal at or past next_skill_ needs no
  // change.
  if (place < next_skill_) --next_skill_;
  std::erase(death_skills, skill);  // or the unit would wait for it when it dies
  // Comes last, so that a hook which adds or removes skills finds the list, places and clock in
  // agreement.
  skill->onRemoved();
}

void BattleUnit::skillCleanup() {
  for (std::size_t place = 0; place < skill_list.size(); ++place) skill_list[place]->onRemoved();
}

void BattleUnit::announceArrivalToSkills() {
  // Uses next_skill_ as updateSkills does, so that removeSkillAt can correct it in mid-walk. A
  // skill added by a hook goes to the end and is told as well.
  for (next_skill_ = 0; next_skill_ < skill_list.size();) skill_list[next_skill_++]->onUnitCome();
}

// An idle skill is passed over, and so is the whole list while no skill is awake: a cooldown counts itself when read
// (SkillClock), at this step, so the step's changes are counted in first. The places that may hold an awake skill
// lead from one to the next without reading the idle ones between, which are those the walk would pass over; a skill
// found idle leaves them.
void BattleUnit::updateSkills(double dt) {
  if (dt != skill_clock_.dt) {
    // Rounds not yet counted into a cooldown were made at the old step, so they must be settled
    // before dt is overwritten.
    for (const SkillSlot* skill : skill_list) skill->catchUpCooldown();
    skill_clock_.dt = dt;
    skill_clock_.poll.stale = true;  // their bounds were worked out at the old step
  }
  // Counted even when the walk is skipped, because sleeping cooldowns are worked out from it.
  ++skill_clock_.rounds;
  if (!skill_clock_.stirred) return;
  // Lowered before the walk, so that a skill stirred by a hook during it still gets the next
  // update.
  skill_clock_.stirred = false;
  skill_clock_.ticking = true;
  for (next_skill_ = 0; next_skill_ < skill_list.size();) {
    if (skill_clock_.listed != skill_list.size()) skill_clock_.walk_whole = true;
    if (!skill_clock_.walk_whole) {
      const std::size_t next = nextMaybeAwake(skill_clock_, next_skill_);
      if (next >= skill_list.size()) break;
      next_skill_ = static_cast<std::uint32_t>(next);
    }
    SkillSlot* skill = skill_list[next_skill_++];
    if (skill->awake()) skill->tick(dt);
    // Asked again because tick may have put the skill to sleep. One still awake makes the next
    // update walk the list.
    if (skill->awake()) {
      skill_clock_.stirred = true;
    } else {
      skill_clock_.sleeps(skill->place());
    }
  }
  skill_clock_.ticking = false;
}

// Casts or drops at most one; those that only wait for the unit to be free keep their turn.
void BattleUnit::castQueuedSkill() {
  if (!queue_stirred_) return;
  // Stays raised while anything was queued, so a skill left waiting is tried again at the next
  // call.
  queue_stirred_ = !skill_queue.empty();
  for (std::size_t place = 0; place < skill_queue.size(); ++place) {
    SkillSlot* skill = skill_queue[place];
    const CastCheck check = skill->canCastWithTarget({.target = skill->target, .target_list = &skill->target_list});
    if (check.casterBusy()) continue;
    // Taken out before the cast, which may change the queue. With A waiting for a busy caster, B
    // ready and C behind it, A stays, B is cast and C waits for a later call. A skill refused for
    // another reason is dropped without a cast.
    skill_queue.erase(skill_queue.begin() + static_cast<std::ptrdiff_t>(place));
    if (check) skill->triggerSkill();
    return;
  }
}

bool BattleUnit::hasDeathWhisper() const {
  return std::ranges::any_of(death_skills, [](const SkillSlot* skill) { return skill->data().empty_alive == 0; });
}

bool BattleUnit::hasDeathSkillUntriggered() const {
  return std::ranges::any_of(death_skills, [](const SkillSlot* skill) { return skill->trigger_times <= 0; });
}

void BattleUnit::interruptCurrentSkill(bool force) {
  // Even a forced interrupt leaves a death attack alone; `force` only overrides the skill's own
  // no_interrupt.
  if (!current_skill || state == STATE_DEAD_ATTACK) return;
  if (!force && current_skill->data().no_interrupt > 0) return;
  current_skill->interrupt();
  setCurrentSkill(current_skill, nullptr);
}

void BattleUnit::addFury(double amount) {
  const double old_fury = gauges.addFury(amount);
  if (amount != 0 && hasBossPanel()) engine().observer().updateFuryBar(*this, old_fury);
}

void BattleUnit::addEnergy(double amount, bool popup) {
  const SkillSlot* ult = ultimate();
  // An ultimate limited to one cast has no more use for energy once it has been cast.
  if (ult && ult->trigger_once_limit && ult->trigger_times > 0) return;

  // The marks scale the gain before it is stored: 20 with a ratio of 0.5 becomes 30. The popup
  // shows this amount even when the gauge does not move.
  amount *= 1 + mark_list.ratio1(Mark::ENERGY_RECOVER);
  const double old_energy = gauges.addEnergy(amount);
  if (popup) engine().observer().popupCreate(*this, {.kind = Popup::ENERGY, .value = amount});
  if (gauges.energy() == old_energy) return;
  cue(UnitCue::ENERGY_CHANGED);
  if (ult && ult->data().trigger_type == SKL_TRIGGER_ENERGY_QTE) engine().events().fireEvent(EVENT_QTE_START, *this);
}

void BattleUnit::endCastPhase() {
  if (current_skill) current_skill->onPhaseFinished();
}

bool BattleUnit::betweenCastPhases() const { return current_skill && current_skill->action_ing; }

void BattleUnit::castSlotFor(int slot, BattleUnit& subject) {
  SkillSlot* skill = getSkillByIndex(slot);
  if (!skill) return;
  skill->trigger_source = TriggerSource{.unit = &subject};
  skill->triggerSkill();
}

void BattleUnit::setSkillsCamp(Camp new_camp) {
  for (SkillSlot* skill : skill_list) skill->followCamp(new_camp);
}

// Rescaling can change the basic skill's max_range, so attack_range is copied again.
// org_attack_range keeps the range from before scaling.
void BattleUnit::rescaleSkills() {
  for (SkillSlot* skill : skill_list) skill->rescale(current_scale);
  if (skill_list.empty()) return;
  basic_skill = skill_list.front();
  attack_range = basic_skill->max_range;
}

double BattleUnit::attackReach() const {
  const SkillSlot* attack = getSkillByIndex(1);
  return attack ? attack->info().target_max_range : 0;
}

bool Hit::isNormalAttack() const { return skill && skill->is_normalattack; }

bool Hit::stealsLife() const { return skill && skill->data().suck_blood == 1; }

}  // namespace tarvo
