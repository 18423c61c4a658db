// The simulated fighter: every deployed card, summoned creature, building and base. Its state is public because
// skills, buffs and the behaviour tree are written in terms of it. The operations are defined by topic, in the files
// named beside each group. An operation that the unit may not do now does nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/tile_map_data.h"
#include "battle/core/battle_fwd.h"
#include "battle/unit/buff_entry.h"
#include "battle/unit/entity.h"
#include "battle/unit/gauges.h"
#include "battle/unit/health.h"
#include "battle/unit/hit.h"
#include "battle/unit/lifespan.h"
#include "battle/unit/motion.h"
#include "battle/unit/passives.h"
#include "battle/unit/property.h"
#include "battle/unit/property_cache.h"
#include "battle/unit/shields.h"
#include "battle/unit/skill_slot.h"
#include "battle/unit/status.h"
#include "battle/unit/unit_action.h"

namespace tarvo {

enum class UnitCue;
struct CardSkills;
struct Deployment;
struct SkillData;
struct AnimDurationRow;
class BuffEntry;
class SkillSlot;
struct UnitInfoRow;

// A yes, or a no with a word for the reason.
struct Permission {
  std::string_view reason;
  explicit operator bool() const { return reason.empty(); }
};

struct BlinkOptions {
  std::function<void()> finish_handler;  // called once, when the unit is back
  bool no_effect = false;
  double out_time = 0.7;  // seconds away
  std::string in_effect;  // in place of the common one
  // For `blinkTo` only.
  bool force = false;  // despite the cool-down, and also onto an assassin
  double extra_distance = 0;
};

// Ultimate energy (0 to 100) gained by each event.
struct EnergyRules {
  int beg_energy = 0;
  int atk_energy = 0;
  int hurt_energy = 0;  // for losing all its hit points
  int friend_die_energy = 0;
  int kill_energy = 0;
};

struct Transformation {
  int unit_id = 0;
  int buff_id = 0;  // a permanent buff that comes with the new form, or 0
};

// All that a unit starts afresh with at its birth and again at each rebirth. What the state's fingerprint reads of
// every unit after each tick comes first, beside the entity's position and facing, and what the unit's tick reads for
// every unit comes last, where it lies beside the unit's own first fields, so that both touch few cache lines of each
// unit.
struct UnitLife {
  // Every field as a new life has it, but the lists, emptied, keep the room they had grown to.
  void restart();

  // Read by the fingerprint, and by every tick.
  UnitState state = STATE_BORN;
  bool actor_freezed = false;  // a control effect holds the figure, and with it the action clock
  bool is_in_hurt = false;     // a hero hit it within the last half second
  bool target_locked = false;
  Lifespan lifespan;  // whether it has come onto the field and whether its life is limited: the times are the unit's
  Health health;
  Gauges gauges;
  std::vector<BuffEntry*> buff_list;  // in order of attachment; change it only through the unit
  BattleUnit* target = nullptr;

  bool in_temporary_camp = false;  // charmed
  bool not_to_graveyard = false;
  bool born_invisible = false;  // for the figure, when it is first shown
  bool death_skill_triggered = false;
  bool has_rage_trigger_skill = false;  // a skill that fires at half hit points
  bool ever_rage = false;
  std::uint16_t scaling_buffs = 0;  // of `buff_list`, those that set the unit's scale; in the room before the stack
  std::vector<Transformation> transform_stack;

  std::optional<double> specific_damage;  // set by a listener of EVENT_UNIT_WILL_HURT to replace the damage
  BattleUnit* killer = nullptr;

  // Flat additions to every property snapshot.
  double extra_ad = 0;
  double extra_ap = 0;
  double extra_arm = 0;
  double extra_armp = 0;
  OffencePassives offence;
  DefencePassives defence;
  MarkList mark_list;

  SkillSlot* basic_skill = nullptr;
  std::vector<SkillSlot*> death_skills;
  std::vector<int> extra_skills;  // ids that skills ask for while they are set up
  double org_attack_range = 0;
  int call_limit = -1;
  int summoned_count = 0;
  EnergyRules energy;
  double auto_scale = 1;  // growth given by skills

  std::vector<std::string> actor_effects;  // for the figure, when it is first shown

  SkillSlot* current_skill = nullptr;
  double in_hurt_time = 0;
  double neighbour_range = 0;  // how far it looks for targets

  // Read by every tick. Of the shields a tick reads only whether a pool's time runs, which the class keeps last: it
  // comes first here, so that the pools lie on the line of the fields above, which no tick reads.
  Shields shield;
  UnitAction action;
  double global_cd = COMMON_GLOBAL_CD;
  double hp_gain_time = 1;  // till it next regains hit points: for ever, if its card gives it none
  double attack_range = 0;
  SkillSlot* lock_skill = nullptr;  // while set, the only active skill that the behaviour tree casts
  int favourite_tick = 0;           // its slot among TICK_PARTS for costly searches
  int change_target_tick = 0;
  Motion motion;
};

// A set of unit states as bits, for `BattleUnit::stateIn`.
template <typename... States>
constexpr std::uint32_t unitStates(States... states) {
  return ((1U << static_cast<std::uint32_t>(states)) | ...);
}

// Each unit starts a cache line, so that the fields that a tick reads fill as few lines as they can.
class alignas(64) BattleUnit : public Entity, public UnitLife {
 public:
  // Use `createUnit`, which picks the kind and initialises it.
  BattleUnit(UnitContext& engine, const Deployment& deployment);
  ~BattleUnit() override;

  // Life cycle: battle_unit.cpp.
  virtual void initialize(bool reborn);
  void onAdded();
  void onRemoved() override;
  void update(double dt) override;
  virtual void unitCome();

  // Whether its state is one of `states` (from `unitStates`): one test of a bit in place of a chain of comparisons,
  // since the state differs from unit to unit and each comparison of a chain is a branch that may be mispredicted.
  bool stateIn(std::uint32_t states) const {
    const auto held = static_cast<std::uint32_t>(state);
    return held < 32 && ((states >> held) & 1U) != 0;
  }
  static constexpr std::uint32_t NOT_ALIVE = unitStates(STATE_DEAD, STATE_DYING, STATE_DEAD_ATTACK, STATE_OUT);
  bool isAlive() const { return !stateIn(NOT_ALIVE); }
  bool isCasting() const { return stateIn(unitStates(STATE_ATTACK, STATE_DEAD_ATTACK)); }
  bool isHero() const { return isHeroType(unit_type); }
  bool isBoss() const { return unit_type == UNIT_TYPE_BOSS; }
  bool isBase() const { return unit_type == UNIT_TYPE_BASE; }
  // Its card's (UnitData), as they stood when it was set up.
  bool isAssassin() const { return assassin_; }
  bool assassinBlinks() const { return assassin_blinks_; }
  bool isMagic() const { return unit_type == UNIT_TYPE_MAGIC; }
  bool has(ControlEffect effect) const { return buff_effects.has(effect); }
  bool has(Mark mark) const { return mark_list.has(mark); }
  UnitState getState() const { return state; }
  // The one writer of the state after a unit's birth, since the scans' records keep whether it lives.
  void setState(UnitState new_state) {
    const bool was_alive = isAlive();
    state = new_state;
    if (isAlive() != was_alive) noteScanFields();
  }
  // Tells the scans' records that whether it lives or whether it may be targeted has changed.
  void noteScanFields() const;
  Camp getFoeCamp() const { return -camp; }
  double hpRatio() const { return health.ratio(); }
  double deployExtra() const { return deploy_extra_; }
  // Its deploy time and its limited life's times.
  const LifeTimes& lifeTimes() const { return life_times_; }
  void liveFor(double seconds) { lifespan.liveFor(life_times_, seconds); }
  std::string getDebugDisplayName() const;
  // Tells whoever draws the battle.
  void cue(UnitCue what) const;

  // Final, so that the many calls through a unit are inlined.
  Vec2 getCenterPosition() const final { return position + center; }
  Vec2 getPhysCenterPosition() const { return phys_position + center; }
  Vec2 getRvoPosition() const;

  // As drawn, which is mirrored for the defender of a ranked match. Nothing in the simulation may depend on these.
  Vec2 getMirrorPosition(Vec2 stage_point) const;
  Vec2 getMirrorCenterPosition() const { return getMirrorPosition(position) + center; }
  Direction getDirection() const;
  std::string getDirectedActionName(std::string_view word) const;
  std::string actionName() const;  // of the clip that is playing: "wy_walk_up_right"
  // The durations of its figure's clips, null for a figure that the table lacks.
  const AnimDurationRow* clips() const { return clips_; }

  // Actions, speeds and size: unit_actions.cpp.
  void setAction(const ActionRequest& request);
  virtual void onActionFinished();
  virtual void idle();
  virtual void hurt(bool electric);
  virtual void cheer();
  void lose();

  static constexpr double MAX_ATTACK_SPEED = 2.5;  // the ceiling of getAttackSpeedFactor

  double getSpeed() const;
  double getAttackSpeedFactor() const;
  double calcSpeeder(bool attack) const { return attack ? getAttackSpeedFactor() : speeder; }
  static double getAnimTimeFactor(double action_speeder) { return 1 / action_speeder; }
  double calcAnimTimeFactor(bool attack) const { return getAnimTimeFactor(calcSpeeder(attack)); }

  double getScale() const { return scale * auto_scale * getBuffScaleFactor(); }
  double getCurrentScale() const { return current_scale; }
  void resetScale(double new_auto_scale);
  void startScaleAction(double target_scale, double duration) {
    scale_ramp_ = ScaleRamp{target_scale, duration};
    scaling_ = true;
  }
  void endScaleAction() { scaling_ = false; }
  double getRunningScale() const { return scaling_ ? scale_ramp_.scale() : 1; }

  // Walking, facing, targets, pushes and blinks: unit_movement.cpp. Goals and velocities are on the plane.
  void pathFinding(Vec2 goal);
  void setPathDest();
  void clearPathDest() { motion_plan_.clearPathGoal(); }
  // The plane point of the path's cell that it walks to, and where a blink lands.
  const std::optional<Vec2>& pathGoal() const { return motion_plan_.pathGoal(); }
  Vec2 blinkPoint() const { return motion_plan_.blinkPoint(); }
  void walkTowards(Vec2 goal);
  // Whether it may walk now: asked of most units several times a tick, where the reason for a no is not wanted.
  bool mayMove() const {
    const bool held = buff_effects.hasAny(ControlEffect::IMMOBLILIZE, ControlEffect::STONE, ControlEffect::STABLE);
    return !held & !stateIn(NOT_ALIVE | unitStates(STATE_ATTACK, STATE_GAME_OVER));
  }
  Permission canMove() const { return mayMove() ? Permission{} : whyNotMove(); }
  Permission canKnockup() const;
  bool xMoveOk(double stage_offset) const;
  bool yMoveOk(double stage_offset) const;
  void setAgentMaxSpeed(double speed);
  // Stops the agent until the unit's next update finds that it may move.
  void withdrawSpeed();

  double neighbourSearchRange() const;
  // The agent of its nearest neighbour that is not its target's: as the last step of the simulator found them, and
  // INVALID_RVO_INDEX when it is not alive or has no other neighbour.
  int findMostThreateningAgentNo() const;
  bool isInTargetRange(double distance_sq) const;
  void setTarget(BattleUnit* other);
  // Every unit that aims at this one loses its target and its lock.
  void shakeOffAttackers();

  // `dt` is 0 when the call does not come from the tick's own movement step.
  virtual void checkDirection(double dt);
  void checkVelocityDirection(std::optional<Vec2> heading = std::nullopt);
  // Faces `other`, by default the target. With `force` also while not alive.
  virtual void checkTargetDirection(const BattleUnit* other = nullptr, bool force = false);
  void setStableDirection(Direction facing);

  void knockback(Vec2 push);
  void knockup(double height, double duration = 0.6);
  void blinkTo(const BattleUnit* other, BlinkOptions options = {});
  void blinkToSpecificPosition(Vec2 stage_point, BlinkOptions options = {});
  void blinkOut(BlinkOptions options = {});
  void blinkIn();

  // Working out a hit: unit_damage.cpp and hit.cpp. `extraDamage` is the attacker's step, the rest the target's.
  PropertySet getBaseProperty() const;
  // The parts of the snapshot that the attacker's and the target's sides of a hit read.
  AttackProperties getAttackProperties() const;
  DefenceProperties getDefenceProperties() const;
  // One of its buffs now applies other values than before.
  void buffValuesChanged() { property_cache_.buffChanged(); }
  double extraDamage(double value, const BattleUnit& victim);
  DamageResult calculateDamage(double value, DamageType type, const BattleUnit& attacker,
                               const AttackProperties& attacker_property, const DefenceProperties& own_property,
                               int skill_type) const;
  void takeDamage(const Hit& hit);

  // Hit points, shields and death: unit_health.cpp. A loss is a negative value; the change made is given back.
  double addHp(double value, DamageType type, BattleUnit* source = nullptr, bool no_effect = false,
               std::string_view effect = {});
  std::optional<double> addHpWithLimitBreak(double value, DamageType type, BattleUnit* source = nullptr,
                                            std::optional<double> cap = std::nullopt);
  std::optional<double> reduceHpLimit(double amount);
  void setHp(double value);

  void attachShield(DamageType type, double amount, std::optional<double> duration = std::nullopt);
  double hurtShield(DamageType type, double loss);
  void removeShield(DamageType type);
  bool hasShield() const { return shield.any(); }
  void buildSacredShield();

  virtual void die(BattleUnit* by = nullptr, bool silent = false);
  // The end of a death, without its events.
  virtual void dieAction(std::string_view effect = {});
  // Leaves the battle by teleport, and counts as dead.
  void escape();

  // Skills, energy and fury: unit_skills.cpp. Slots count from 1: the normal attack, the ultimate, then the rest.
  void initSkills(std::span<const SkillData> entries);
  void skillEnergyInitialize();
  SkillSlot* createSkill(const SkillData& skill_data);
  SkillSlot* insertSkill(const SkillData& skill_data);
  SkillSlot* addSkill(int skill_id, int level, bool opened);
  void removeSkillById(int skill_id);
  SkillSlot* getSkillById(int skill_id) const;
  SkillSlot* getSkillByIndex(int slot) const {
    return slot >= 1 && slot <= std::ssize(skill_list) ? skill_list[static_cast<std::size_t>(slot - 1)] : nullptr;
  }
  SkillSlot* ultimate() const { return getSkillByIndex(2); }
  bool hasDeathWhisper() const;
  bool hasDeathSkillUntriggered() const;
  void addSkillToQueue(SkillSlot* skill) {
    skill_queue.push_back(skill);
    queue_stirred_ = true;
  }
  void interruptCurrentSkill(bool force = false);
  // How far its normal attack reaches by its row, unscaled; 0 without one.
  double attackReach() const;
  // The current cast's phase has played out: the skill goes on to its next phase, or ends.
  void endCastPhase();
  // The figure's clip of a phase has ended, and the cast goes on into its next.
  bool betweenCastPhases() const;
  // Casts the skill in the slot, set off by that unit. Nothing without such a skill.
  void castSlotFor(int slot, BattleUnit& subject);
  void skillCleanup();
  void addFury(double amount);
  virtual void addEnergy(double amount, bool popup = false);

  // Buffs: unit_buffs.cpp. A time of -1 has no end.
  void addBuff(BuffEntry* buff);
  // Gives the buff even when the unit refused it; null only for an id that the table lacks.
  BuffEntry* createBuff(int buff_id, double time, double multiple = 1, double grow = 0);
  void removeBuff(BuffEntry* buff);
  void removeBuffById(int buff_id, std::optional<int> most = std::nullopt);
  void removeBuffByMark(std::string_view mark);
  void removeAllBuffs();
  BuffEntry* getBuffById(int buff_id) const;
  bool hasBuff(int buff_id) const { return getBuffById(buff_id) != nullptr; }
  bool hasBreakSkillBuff() const;
  bool hasArmorBreakBuff() const;
  // A landing hit's questions. The unit that holds a double-heal aura whose living caster is of that camp, if any.
  const BattleUnit* doubleHealAura(Camp camp) const;
  // What the final-damage aura adds to a hit on this unit, when it stands in one.
  std::optional<double> finalDamageAura() const;
  // Strikes the attacker back with the share of `value` that its fight-back buffs give, as their skill does.
  void fightBack(BattleUnit& attacker, double value);
  // The buff that the attacker's passive leaves with each hit, given by `skill`.
  void takeAttackBuff(const AttackBuff& given, SkillSlot* skill);
  // What its buffs and the auras on the field make of its speeds, fury and size.
  double getMoveSpeedFactor() const;
  double buffedAttackSpeed(double factor) const;
  double getBuffFury() const;
  double getBuffScaleFactor() const;

  // Becoming something else, and speech: unit_changes.cpp. Camp changes and rebirths go through the unit registry.
  void setCamp(Camp new_camp);
  void onChangeCamp();
  void onReborn();
  void relive();
  void transform(Transformation form);
  void showWords(std::string_view text, bool loop) const;
  // Types the text into a bubble and calls back when that has closed. False when there is no figure to speak.
  bool typeWriteWords(std::string_view text, std::function<void()> on_closed) const;

  // From here to `buff_effects` the fields that the tick reads of every unit, beside the end of its UnitLife: from the
  // shields' last bytes to the control effects' bits they fill seven cache lines, with twenty bytes to spare, which a
  // field added among them, or one more before the shields, may make eight.
  const BaseProperty& base_property;  // the card's own; rules read `getBaseProperty`, which adds buffs and auras
  const UnitType unit_type;
  const bool is_summoned;
  bool is_awakened = false;

 private:
  const bool traced_;              // it writes the lock-step trace
  bool unhurried_attack_ = false;  // its form's attack plays at the speed it was drawn at
  bool scaling_ = false;           // `scale_ramp_` runs
  // Its card's kind of attack, asked at every target scan: kept here, where the card's would take a walk of four lines.
  bool assassin_ = false;
  bool assassin_blinks_ = false;
  // Some skill may wait in `skill_queue`: set as one is queued, and cleared by the tick that finds the queue empty, so
  // that a tick reads the queue, which lies among the fields that few ticks read, only after a skill was queued.
  bool queue_stirred_ = false;
  // The agent that has been given the unit's present radius as its neighbour distance, which it keeps: only a new
  // agent, or a new size, needs it again. On the line of the timers that every tick reads.
  int reach_agent_ = INVALID_RVO_INDEX;

 public:
  double fury_grow = 0;                // a second
  std::vector<SkillSlot*> skill_list;  // by slot; change it only through the unit
  SkillClock& skillClock() { return skill_clock_; }
  const SkillClock& skillClock() const { return skill_clock_; }
  // During a tick of the skills: whether it has reached this one, which is in the list.
  bool skillTickReached(const SkillSlot& skill) const;
  // The same for a tick of the buffs.
  bool buffTickReached(const BuffEntry& buff) const;

  // The present form: the card's row, its awakened row, or that of a transformation.
  const UnitInfoRow* info = nullptr;
  double speeder = 1;  // the tempo of walking and of all actions

 private:
  // The bits of a signalling NaN, which no arithmetic gives: those of a heading or a position not yet worked on.
  static constexpr std::uint64_t UNKNOWN_BITS = 0x7ff0'0000'0000'0001;
  // The heading that `face` last worked out, by its bits, and what it made of it: a unit that stands or walks on
  // faces the same way tick after tick, and the angle is the costly part.
  struct Facing {
    std::uint64_t x_bits = UNKNOWN_BITS;
    std::uint64_t y_bits = UNKNOWN_BITS;
    double std_degree = 0;
    Direction direction = DIR_RIGHT;
  };
  // Where its agent stood at the last `followAgent`, by its bits, and the stage point, plane point and path cell that
  // it gave: most agents stand still from tick to tick.
  struct Footing {
    std::uint64_t x_bits = UNKNOWN_BITS;
    std::uint64_t y_bits = UNKNOWN_BITS;
    Vec2 position;
    Vec2 phys_position{std::numeric_limits<double>::quiet_NaN(), 0};  // where no unit stands
    TilePos cell;
  };

  double electric_hurt_time_ = 0;
  // Where the update stands in each list, so that removals during the walk skip nothing. Narrow, to keep the tick's
  // fields on few lines: no list comes near 2^32 entries.
  std::uint32_t next_skill_ = 0;
  std::uint32_t next_buff_ = 0;
  // Read by every tick, whether or not it walks the buffs: beside the skills' clock, which every tick reads too.
  BuffClock buff_clock_;
  SkillClock skill_clock_;
  Facing facing_;
  Footing footing_;

 public:
  // Read by a tick that faces its target, of itself and of the target.
  Vec2 center;               // of the body, from the foot point
  double screen_degree = 0;  // the facing as a screen angle
  // Of the control effects a tick reads only which are held, which the class keeps first: they come last here, so that
  // the counts lie on the line of the fields below, which no tick reads. Afresh in each life, as the unit's life is.
  ControlEffects buff_effects;
  // The card, which a tick does not read: its own values are in `base_property` and `info`.
  const CardPtr data;
  BattleUnit* master;
  bool is_crystal_unit = false;
  bool played_by_lord = false;
  bool hurt_blink = false;  // its figure flashes when it is hurt
  int born_times = 1;
  std::string_view res_name;
  std::string_view actor_res_name;  // a figure file in place of the row's `puppet`
  int race = 0;
  int mate = 0;
  double scale = 1;
  double current_scale = 1;
  Vec2 real_center;
  double height = 0;
  double real_height = 0;
  Direction born_direction = DIR_RIGHT;
  Vec2 born_position;  // on the plane
  // Fired while the unit was busy; queue one only through `addSkillToQueue`. Emptied at each birth.
  std::vector<SkillSlot*> skill_queue;

 protected:
  void onModelFrozen(bool frozen) override;
  void advanceAction(double dt);
  // Counts the deploy time down, and brings the unit onto the field at its end.
  void advanceDeployment(double dt);
  // It is on the field.
  void arrive() { lifespan.arrive(life_times_); }
  void updateSkills(double dt);
  void startDying(bool quiet);

 private:
  void takeForm(const UnitInfoRow& row);
  Permission whyNotMove() const;
  void resizeBody(double body_scale);
  double startingHpLimit() const;
  bool hasBossPanel() const;
  void showOnBossPanel() const;
  void traceBirth() const;
  void traceState() const;

  // The steps of `update`.
  void updateTimers(double dt);
  void regenerate(double dt);
  void updateShields(double dt);  // while some pool's time runs
  void castQueuedSkill();
  void think();
  void updateLifeTime(double dt);
  void updateBuffs(double dt);
  // Each buff's count up to now, before the list is dropped at a new life.
  void stopBuffClock();
  void steer(double dt);
  void followAgent();

  void grantSpeed();
  void face(Vec2 plane_heading);
  void endBattleWith(const ActionRequest& pose);
  void rewardHeroKill();
  // What a scene shows of a change of health that addHp has made.
  void showHpChange(double value, double old_hp, bool no_effect, std::string_view effect) const;
  void leaveField(std::string_view effect, UnitCue farewell);
  void attachBuff(BuffEntry* buff);
  PropertySet buffedProperties() const;
  // The kept properties, or those worked out into `scratch` when none are kept for the unit's stand.
  const PropertySet& buffedProperties(std::optional<PropertySet>& scratch) const;
  // The snapshot's magic resistance from the buffed one.
  double ownArmp(double buffed_armp) const;
  // What the kept snapshot depends on of the unit itself, with that count of the auras' changes.
  PropertyCache::Stand cacheStand(std::uint64_t aura_changes) const;
  // What its buffs make of a speed factor from `from`.
  double buffedSpeed(PropertyCache::Speed speed, double from) const;
  // What the auras on the field add to its damage to a unit of another race.
  double raceAuraDamage(double value, const BattleUnit& victim) const;

  const CardSkills& cardSkills() const;
  void mergeLordGlobalSkills();
  void noteSkillRoles(SkillSlot* skill);
  void adoptBasicSkill();
  void reinitializeSkills();
  void announceArrivalToSkills();
  void removeSkillAt(std::size_t place);
  void setSkillsCamp(Camp new_camp);
  // Works the skills' ranges out again for the unit's present size, and the attack range with them.
  void rescaleSkills();
  void removeAllSkills();

  // A walk to a path's goal reads the path, its place in it and the goal, which lie on one cache line.
  std::vector<TilePos> save_path_;
  std::size_t save_path_index_ = 0;
  MotionPlan motion_plan_;  // afresh in each life, as `motion` is
  const double deploy_extra_;
  LifeTimes life_times_;  // afresh in each life, as `lifespan` is
  ScaleRamp scale_ramp_;  // while `scaling_`
  BlinkOptions blink_;
  mutable PropertyCache property_cache_;
  // Looked up with each form, since every action that is not a loop asks for its clip's duration.
  const AnimDurationRow* clips_ = nullptr;
};

}  // namespace tarvo
