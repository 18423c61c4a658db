// What a unit holds of each of its skills: the state that it reads and writes, and the hooks that it calls. Every slot
// is a skill of the effects' floor, which reads a unit's slots back as its own through `skillOf` (skill/skill.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <optional>
#include <string_view>
#include <vector>

#include "base/geometry.h"
#include "battle/core/battle_define.h"
#include "battle/core/battle_fwd.h"
#include "battle/core/timers.h"
#include "battle/unit/skill_data.h"

namespace tarvo {

// What set off an event-triggered cast. Whatever the event did not carry is null or 0.
struct TriggerSource {
  // Whom the TRIGGER_SOURCE strategy aims at: the event's unit, the other party of a hit, the killer, the healed.
  BattleUnit* unit = nullptr;
  BattleUnit* attacker = nullptr;
  BattleUnit* victim = nullptr;
  BattleUnit* killer = nullptr;  // also of a death
  double value = 0;              // of the hit or heal
  bool is_skill = false;
  DamageType hurt_type = DAMAGE_NONE;
  Camp camp = CAMP_NEUTRAL;  // that drew a card
};

// A skill's targets, in room that the battle lends its skills.
using TargetList = std::pmr::vector<BattleUnit*>;

struct CastQuery {
  BattleUnit* target = nullptr;             // given in place of a fresh selection...
  const TargetList* target_list = nullptr;  // ...with its list; null: the target alone
  bool by_hand = false;                     // a button or the robot: allowed in mid-attack
  bool sorted = false;                      // the RANDOM strategy keeps no more candidates than it needs
  bool preview = false;                     // set by previewHandCast: draw nothing, count nothing
};

// The answer of a cast check: true, or a refusal.
struct CastCheck {
  static constexpr CastCheck badCondition(std::string_view key) { return {key, SKL_CAST_REASON_TYPE_BAD_CONDITION}; }
  static constexpr CastCheck noTarget(std::string_view key) { return {key, SKL_CAST_REASON_TYPE_NO_TARGET}; }
  static constexpr CastCheck badState(std::string_view key) { return {key, SKL_CAST_REASON_TYPE_BAD_STATE}; }

  constexpr explicit operator bool() const { return message.empty(); }
  constexpr bool casterBusy() const { return reason == SKL_CAST_REASON_TYPE_BAD_STATE; }

  std::string_view message = {};  // a client text key
  CastReasonType reason = {};
};

// A skill that the behaviour tree polls, in its caster's list of them (SkillPoll), so that a poll need not read
// a skill that is sure to be refused while it cools down.
class SkillSlot;

struct PolledSkill {
  SkillSlot* skill = nullptr;
  std::uint32_t cooling_through = 0;  // its count runs at least through this round of the caster's clock
  std::uint16_t slot = 0;             // in the caster's list, from 1
  std::uint8_t roles = 0;             // the poller's questions that it may answer
  bool quiet_while_cooling = false;   // while its count runs every answer is no, and asking draws nothing

  bool quietAt(std::uint32_t round) const {
    return quiet_while_cooling && static_cast<std::int32_t>(cooling_through - round) >= 0;
  }
};

// The skills that the behaviour tree polls, by slot, made afresh once stale: the list, a skill's life or the step has
// changed. A cooldown set meanwhile writes its bound here.
struct SkillPoll {
  std::vector<PolledSkill> skills;
  std::uint32_t made_from = 0;  // the length of the list that they were made from
  // The round through which the tree's attack check is sure to refuse the first skill, read here on the clock's line
  // where the list lies on a line of its own: the first skill's own bound while it is the attack and quiet while
  // cooling, a past round while it is the attack and not, any round while it is not (the check never takes it then).
  std::uint32_t attack_through = 0;
  bool stale = true;
  // Every skill of these roles that is quiet while cooling is quiet through `quiet_through`, and the others are
  // sure not to be (a bound in the past): the tree may pass them all over until then.
  std::uint8_t summed_roles = 0;
  // Some of them are quiet only while something else holds, a gauge not full or buttons pressed by hand, which may end
  // at any time: the tree's flags of what, which it asks afresh.
  std::uint8_t quiet_while = 0;
  std::uint32_t quiet_through = 0;

  static bool before(std::uint32_t round, std::uint32_t other) { return static_cast<std::int32_t>(round - other) < 0; }
  bool quietAt(std::uint32_t round) const { return !before(quiet_through, round); }
  bool attackQuietAt(std::uint32_t round) const { return !before(attack_through, round); }
  void noteCooldown(std::size_t place, std::uint32_t cooling_through) {
    PolledSkill& polled = skills[place];
    polled.cooling_through = cooling_through;
    if (place == 0 && polled.quiet_while_cooling) attack_through = cooling_through;
    const bool summed = (polled.roles & summed_roles) && polled.quiet_while_cooling;
    if (summed && before(cooling_through, quiet_through)) quiet_through = cooling_through;
  }
};

// How far a unit has ticked its skills. A skill that is idle is not ticked: its cooldown is counted when it is next
// read or written, by the same subtractions in the same order, so it reads bit for bit as if it had been counted.
// The small fields come together after the step, so that the clock fills no more cache lines than it must.
struct SkillClock {
  double dt = 0;             // the step of each since the step last changed, when every count was brought up to date
  std::uint32_t rounds = 0;  // the unit's skill ticks begun
  bool ticking = false;      // a tick is under way: the skills that it has not reached have one round less
  // Some skill may be awake (SkillSlot::awake): set by whatever wakes one, cleared by a tick that left none awake,
  // which the next tick may then pass over whole.
  bool stirred = true;
  // By place in the unit's list, the skills that may be awake: every awake one is among them, so that a tick passes
  // over the others without reading them. `listed` is the list's length as the unit last changed it; a list that has
  // had more places than bits, or has been changed otherwise, is walked whole until it is set up afresh.
  bool walk_whole = false;
  static constexpr std::size_t PLACES = 64;
  std::uint64_t maybe_awake = 0;
  std::size_t listed = 0;
  SkillPoll poll;

  void mayWake(std::size_t place) {
    if (place < PLACES) maybe_awake |= std::uint64_t{1} << place;
  }
  void sleeps(std::size_t place) {
    if (place < PLACES) maybe_awake &= ~(std::uint64_t{1} << place);
  }
  // The list has lost the skill at `place`, and those after it move up a place.
  void closeUp(std::size_t place) {
    if (place >= PLACES) return;
    const std::uint64_t before = maybe_awake & ((std::uint64_t{1} << place) - 1);
    maybe_awake = before | (place + 1 < PLACES ? (maybe_awake >> (place + 1)) << place : 0);
  }
};

// What every tick and cast check reads of a skill, which a skill starts afresh with in each life of its caster. It
// comes first, in the cache line of the table of hooks, which it fills. Times are seconds.
struct SkillSlotLife {
  Camp camp = CAMP_PLAYER;  // follows the caster's
  TriggerType trigger_type = {};

 protected:
  // Through the slot's setters, which tell the clock when one wakes the skill.
  bool casting_ = false;
  bool charging_ = false;
  // Work for its class's own update, a card in flight or a unit to land (SkillPending): the tick calls update even
  // while the skill is idle. Worked out again at each initialise and update, and set by whatever starts such a wait.
  bool update_when_idle_ = true;
  // It is its caster's cast (BattleUnit::current_skill), which the tick of a casting skill asks each time: a mark kept
  // with the caster's pointer by setCurrentSkill, so that the tick reads neither the caster nor the pointer.
  bool current_ = false;

 public:
  int trigger_times = 0;
  bool trigger_once_limit = false;
  bool dead_trigger = false;  // set off by a death: it may take effect on the dead
  bool deck_trigger = false;  // it has aimed at cards: it needs no unit
  bool action_ing = false;    // between the phases of a cast with several
  // A polled cast check refuses it while its cooldown runs without drawing or aiming: the class keeps the base's
  // check and its chance is sure or nil. Worked out at each initialise.
  bool refused_in_cooldown = false;

 protected:
  // What the tree's attack check and the cast check ask first of the rows and the class, which are the same in every
  // life: worked out at each initialise from the rows' reading, so that those checks read neither row. By bit, the
  // skill's RowMark (skill/skill.h).
  std::uint8_t row_marks_ = 0;
  std::int16_t poll_place_ = -1;  // in the clock's polled skills, or none
  // The cooldown and what is left of it, as of round `cd_round_` of the caster's clock: through the slot's accessors.
  double cd_ = 0;
  mutable double cd_left_ = 0;
  mutable std::uint32_t cd_round_ = 0;
  int row_chance_ = 0;           // the data row's, in ten-thousandths: see row_marks_
  SkillClock* clock_ = nullptr;  // the caster's, kept over lives
};

// The clock of a skill's cast. Only the skill reads it, but the tick of a casting skill reads it with the slot's first
// line, so it comes second, and a tick that plays no event reads the skill's first two lines and neither the phase list
// nor the phase. A skill starts it afresh in each life. Times are seconds.
struct SkillCastClock {
  int current_phase_idx = 0;  // from 1; 0 before the first phase
  int next_event_idx = 0;     // from 1; during an attack frame, the event being played
  double current_phase_elapsed = 0;
  // The next event's time, as the skill last looked it up for the two indices that it names.
  struct NextEventTime {
    int phase_idx = 0;
    int event_idx = 0;
    bool found = false;  // the phase has such an event
    double time = 0;
    // The event surely lies ahead while the phase's time is no later than this: for good when there is none, and for a
    // normal attack, whose events wait for its caster's attack speed, up to the time stretched at the highest speed
    // (see SkillSlot::eventLiesAhead). So most ticks of a cast make this one comparison.
    double ahead_through = 0;
  } next_event_time;
};

// What the cast checks, the casts and the hits read of a slot besides its first line, which they read too: on the
// second line, after the cast's clock. It lasts over lives.
struct SkillSlotCore {
  SkillSlotCore(BattleUnit& caster, bool is_open, bool normal_attack, DamageType damage)
      : opened(is_open), is_normalattack(normal_attack), damage_type(damage), caster_(caster) {}

  bool opened;  // a closed skill fails the cast check, but can still be triggered
  const bool is_normalattack;

 protected:
  bool clocked_ = true;       // in its caster's list: a removed skill's cooldown stands still
  bool plain_update_ = true;  // the class keeps the base's update: see SkillSlot::castsPlainly

 public:
  const DamageType damage_type;

 protected:
  BattleUnit& caster_;
};

// Whether anything more than its cooldown runs, which `update_when_idle_` sums up for the tick. It lasts over lives.
struct SkillPending {
  struct Landing {
    BattleUnit* unit;
    Vec2 destination;
    Countdown delay;
    bool parked = false;
  };

  Countdown protal_delay_;  // the row's cards are on their way to the hand
  std::vector<Landing> landings_;
};

// The targets and the trigger that the unit sets and reads, afresh in each life of the caster. What the tree's attack
// check reads after the first two lines, the targets, the range and whether any card is aimed at, fills the third.
struct SkillSlotAim {
  SkillSlotAim() = default;
  // A new skill's list lies in the battle's room for its skills: every skill aims at its caster from its first life.
  explicit SkillSlotAim(std::pmr::memory_resource& room) : target_list(&room) {}

  TargetList target_list;  // a new life empties it, and it keeps its room
  BattleUnit* target = nullptr;
  double max_range = 0;                         // on the plane, scaled with the caster
  CardList hand_target_list;                    // the cards that it aims at, set by the skill
  double max_range_sq = 0;                      // unlimited when max_range is 0
  std::optional<TriggerSource> trigger_source;  // the last event that matched, even if the cast was then refused
};

// What a slot reads of its two rows when it is made: the same for every skill made of them, so that a new skill reads
// them where its maker keeps them instead of on the rows' lines.
struct SlotRows {
  bool normal_attack = false;
  DamageType damage_type = DAMAGE_NONE;
  double max_range = 0;  // unscaled
};

class SkillSlot;

// Sets a caster's cast, `current` being its BattleUnit::current_skill, and the marks of the skill that it leaves and of
// the one that it takes.
inline void setCurrentSkill(SkillSlot*& current, SkillSlot* skill);

// A slot starts on a cache line of its own, so that what a tick reads of it, its first 112 bytes, fills two lines and
// no more.
class alignas(64) SkillSlot : public SkillSlotLife,
                              public SkillCastClock,
                              public SkillSlotCore,
                              public SkillSlotAim,
                              protected SkillPending {
 public:
  virtual ~SkillSlot() = default;
  SkillSlot(const SkillSlot&) = delete;
  SkillSlot& operator=(const SkillSlot&) = delete;

  int id() const { return skill_data_.id; }
  int level() const { return skill_data_.level > 0 ? skill_data_.level : 1; }
  const SkillDataRow& data() const { return *skill_data_.data; }
  const CardSkillRow& info() const { return *skill_data_.info; }
  BattleUnit& caster() const { return caster_; }

  // The hooks that the unit calls. Once per life of the caster:
  virtual void initialize() = 0;
  virtual void onRemoved() = 0;
  // The caster has come onto the field.
  virtual void onUnitCome() = 0;
  // Works the range out for a caster of that scale.
  virtual void rescale(double caster_scale) = 0;
  // The caster has changed camp.
  virtual void followCamp(Camp new_camp) = 0;
  // Selects the targets on the way, and may draw for the cast chance.
  virtual CastCheck canCastWithTarget(const CastQuery& query = {}) = 0;
  // Starts a cast without a check. False when the skill is spent or its caster dead.
  virtual bool triggerSkill() = 0;
  // The phase of the cast has played out.
  virtual void onPhaseFinished() = 0;
  // The rest of the tick of a cast that castsPlainly, once the step is added to its phase's time and the clock does not
  // rest.
  virtual void playDueEvent(double dt) = 0;
  virtual void interrupt() = 0;
  // `effect` replaces the row's.
  virtual void playImpactEffect(BattleUnit& unit, std::string_view effect = {}) = 0;
  // Last, so that the skill's first hook, which asks whether an idle skill's update has work, follows it in the class's
  // table of hooks, on the line that the tick reads for the update.
  virtual void update(double dt) = 0;

  // The cooldown, in seconds; what is left of it counts down each tick of the caster's skills while the cooldown is
  // set, and stops once it has run out.
  double cooldown() const { return cd_; }
  void setCooldown(double seconds) {
    catchUpCooldown();
    cd_ = seconds;
  }
  // A count that has run out stays out, so only a running one needs catching up.
  double cooldownLeft() const {
    if (cd_left_ > 0) catchUpCooldown();
    return cd_left_;
  }
  bool coolingDown() const { return cooldownLeft() > 0; }
  void setCooldownLeft(double seconds) {
    cd_left_ = seconds;
    cd_round_ = roundsCounted();
    if (poll_place_ >= 0 && !clock_->poll.stale) clock_->poll.noteCooldown(poll_place_, coolingThrough());
  }
  // The last round of the caster's clock through which the count is sure to run: it loses at most the step a round.
  // unit_skills.cpp
  std::uint32_t coolingThrough() const;
  // Its place among the clock's polled skills (-1: none), set as they are made.
  void pollAt(std::int16_t place) { poll_place_ = place; }

  // Whether the unit's tick calls update: the skill is casting or charging, or has work for its class's update, a card
  // in flight or a unit to land. An idle skill with none of these needs nothing more than its count.
  bool awake() const { return update_when_idle_ || charging_ || casting_; }
  bool casting() const { return casting_; }
  // Whether it is its caster's cast, as setCurrentSkill marked it.
  bool markedCurrent() const { return current_; }
  bool charging() const { return charging_; }
  void setCasting(bool casting) { casting_ = stir(casting); }
  void setCharging(bool charging) { charging_ = stir(charging); }
  // Its place in its caster's list, which the caster keeps as the list changes; LISTED_NOWHERE once it has left.
  static constexpr std::size_t LISTED_NOWHERE = SIZE_MAX;
  std::size_t place() const { return place_; }
  void placeAt(std::size_t place) { place_ = place; }
  // The unit's call on an awake skill in each tick, when it reaches it.
  void tick(double dt) {
    catchUpCooldownTo(clock_->rounds - 1);
    cd_round_ = clock_->rounds;  // the update counts this round itself
    if (!castsPlainly()) return update(dt);
    // What the update would do first. Most ticks of a cast do nothing more, and so do not read the class's table of
    // hooks, a line of its own.
    current_phase_elapsed += dt;
    if (!resting()) playDueEvent(dt);
  }
  // Whether the event as last looked up is the one at hand, and none or not yet due at the phase's time.
  bool resting() const {
    const NextEventTime& next = next_event_time;
    if (next.phase_idx != current_phase_idx || next.event_idx != next_event_idx) return false;
    return next.ahead_through >= current_phase_elapsed || !next.found || eventLiesAhead(current_phase_elapsed);
  }
  // Whether the event looked up, stretched by the caster's speed, lies ahead of that time in the phase. unit_skills.cpp
  bool eventLiesAhead(double elapsed) const;
  // Whether the update would only tick the cast: the class keeps the base's update, and the skill is its caster's cast
  // with no charge and no wait of its own. One branch, not five: the answer changes from skill to skill of a walk.
  bool castsPlainly() const { return plain_update_ & casting_ & current_ & !(charging_ | update_when_idle_); }
  // Brings the count up to date (the caster's step is about to change) or, for good, stops it (the skill leaves its
  // caster's list).
  void catchUpCooldown() const {
    if (clocked_) catchUpCooldownTo(roundsCounted());
  }
  void stopClock() {
    catchUpCooldown();
    clocked_ = false;
    poll_place_ = -1;
    clock_->poll.stale = true;
  }

  const double org_max_range;  // unscaled

 protected:
  // unit_skills.cpp
  SkillSlot(BattleUnit& caster, const SkillData& skill_data, const SlotRows& rows, std::pmr::memory_resource& room);
  // The cooldown's part of a tick. A cooldown that has run out stays out until a cast sets it again, and only whether
  // it has run out is ever read, so it stops there.
  void countDown(double dt) {
    if (cd_ > 0 && cd_left_ > 0) cd_left_ -= dt;
  }
  // A new life: the slot's life afresh, on the same clock, and nothing left of the cooldown.
  void restartLife() {
    SkillClock* clock = clock_;
    static_cast<SkillSlotLife&>(*this) = {};
    clock_ = clock;
    clock_->stirred = true;     // it updates when idle until its initialise has worked out whether it must
    clock_->poll.stale = true;  // its trigger and its check are worked out again
    clock_->mayWake(place_);
    setCooldownLeft(0);
  }
  // A skill that already updates when idle is awake, so it is among the clock's maybe-awake places and the clock
  // stirred (or its walk is under way and will reach it): only a change needs telling.
  void setUpdateWhenIdle(bool update) {
    if (update && update_when_idle_) return;
    update_when_idle_ = stir(update);
  }
  // `own_work`: the class's own update has something to do while the skill is idle.
  void noteIdleUpdate(bool own_work) { setUpdateWhenIdle(own_work || protal_delay_.running() || !landings_.empty()); }

  const SkillData skill_data_;

 private:
  friend void setCurrentSkill(SkillSlot*& current, SkillSlot* skill);

  std::size_t place_ = LISTED_NOWHERE;
  // The rounds of the caster's clock that have reached this skill. unit_skills.cpp
  std::uint32_t roundsCounted() const { return clock_->ticking ? roundsReachedInTick() : clock_->rounds; }
  std::uint32_t roundsReachedInTick() const;
  bool stir(bool wakes) {
    if (wakes) {
      clock_->stirred = true;
      clock_->mayWake(place_);
    }
    return wakes;
  }
  // The idle ticks since the last count, each as countDown would have counted it.
  void catchUpCooldownTo(std::uint32_t rounds) const {
    if (static_cast<std::int32_t>(rounds - cd_round_) <= 0) return;
    std::uint32_t idle = rounds - cd_round_;
    cd_round_ = rounds;
    if (!(cd_ > 0)) return;
    for (; idle > 0 && cd_left_ > 0; --idle) cd_left_ -= clock_->dt;
  }
};

inline void setCurrentSkill(SkillSlot*& current, SkillSlot* skill) {
  if (current) current->current_ = false;
  current = skill;
  if (skill) skill->current_ = true;
}

}  // namespace tarvo
