// The base of every ability: a normal attack, an ultimate, a passive or a spell. By itself it does all that its two
// table rows describe; a skill class overrides the hooks in which it differs. See docs/skills.md.
// The operations are defined by topic, in the files named beside each group.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <memory_resource>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/core/battle_event_pool.h"
#include "battle/core/battle_observer.h"
#include "battle/core/pooled.h"
#include "battle/core/short_list.h"
#include "battle/core/timers.h"
#include "battle/skill/skill_modifiers.h"
#include "battle/skill/skill_types.h"
#include "battle/skill/target_rules.h"
#include "battle/unit/hit.h"
#include "battle/unit/skill_data.h"

namespace tarvo {

// All that a skill starts afresh with in each life of its caster besides its slot's part (unit/skill_slot.h), its
// cast's clock, which lies in the slot, and its gate, which come first. Times are seconds.
struct SkillLife {
  SkillLife() = default;
  // A new skill's phases lie in the battle's room for its skills.
  explicit SkillLife(std::pmr::memory_resource& room) : phase_list(&room) {}

  // What every cast reads or writes comes first, beside the slot's part and the gate, on one cache line with the
  // phases.
  int attack_counter = 0;                         // attack frames of this cast
  bool atk_frame_forbid_reselect_target = false;  // for a class to switch on in `initialize`
  bool action_loop = false;                       // for a class to switch on: phases never end by themselves
  int no_highlight = 0;                           // 0: highlighted; 1: plain; 2: only announced
  Vec2 take_effect_center;                        // of the last area, on the plane
  std::pmr::vector<Phase> phase_list;             // a new life empties it, and it keeps its room

  double origin_cd = 0;    // before other skills shortened it
  double freeze_time = 0;  // for which a highlight stops the battle
  bool in_highlight = false;
  bool removed = false;              // it gets no more updates, though its shots may still arrive
  bool dont_cleanup_energy = false;  // for a class to switch on in `initialize`

  ShortList<int, 4> unit_buff_list;                   // ids of the buffs that attachBuff has given, each once
  ShortList<int, 4> aura_buff_list;                   // and of the auras, one entry per aura
  std::unique_ptr<SkillModifiers> written_modifiers;  // made by the first write: most skills never have any
};

// What every cast and cast check reads of a skill besides its slot's part, which it follows, so that the passive casts
// that heals set off in a crowd, and the robots' polls, touch few lines of each skill. It lasts over lives.
class SkillGate {
  SkillGate(EffectContext& engine, bool on_attack_slots, std::uint8_t buff_points)
      : engine_(engine), on_attack_slots_(on_attack_slots), buff_points_(buff_points) {}

  EffectContext& engine_;
  int trigger_depth_ = 0;
  bool instant_ = false;
  bool instant_class_ = false;     // the class overrides nothing of a cast but the effect: see SkillClass
  bool plain_cast_check_ = true;   // the class keeps the base's cast check or narrows it: see SkillClass
  bool plain_select_ = true;       // the class keeps the base's selectTarget: see SkillClass
  bool plain_attach_buff_ = true;  // the class keeps the base's attachBuff: see SkillClass
  bool plain_readygo_ = true;      // the class keeps the base's readygo: see SkillClass
  bool heals_filed_by_camp_ = false;
  bool lived_ = false;          // a life has begun, so that the next one has something to reset
  const bool on_attack_slots_;  // a slot of the row gives a buff on attack, awake or dormant
  // By bit, the points at which an awake slot of the row gives a buff, so that attachBuff at any other (a cast's start,
  // an arrival) ends without reading the slots, which lie in the row's reading. All of them once activateBuffs has run.
  std::uint8_t buff_points_;
  friend class Skill;
  friend class SkillFactory;
};

class Skill : public SkillSlot, public SkillGate, public SkillLife {
 public:
  // Use the skill factory, which goes on to call `initialize` and then `onCreated`.
  Skill(BattleUnit& caster, const SkillData& skill_data);

  EffectContext& engine() const { return engine_; }
  std::string getDebugDisplayName() const;

 protected:
  // Whether the class's own update has work while the skill neither casts nor charges. Once it has none, the caster's
  // tick passes the idle skill over, counting its cooldown when read, so an update that answers by its own clocks calls
  // the base's update in every tick in which it is idle, and wakes itself with setUpdateWhenIdle(true) wherever it
  // starts a clock again. The first of the skill's own hooks: see SkillSlot::update.
  virtual bool updatesWhenIdle() const { return true; }

 public:
  // Life cycle: skill.cpp.

  // Once per life of the caster. Resets the slot's life and SkillLife, gives the skill-added buffs and starts
  // listening.
  void initialize() override;
  // Once, after the first `initialize`.
  virtual void onCreated() {}
  void update(double dt) override;
  void playDueEvent(double dt) final;
  void onRemoved() override;
  void onUnitCome() final;
  // Works the range out for a caster of that scale.
  void rescale(double caster_scale) final;

  // Triggers: skill_triggers.cpp.

  // Hears every event of the kind that the trigger listens for, and casts or queues on a match. The listeners let go
  // at once of the events that cannot match, unless `readsEveryEvent`.
  virtual void readygo(const TriggerSource& source);
  // True for a class whose `readygo` acts on more than the trigger's matches.
  virtual bool readsEveryEvent() const { return false; }
  // Casts now if the check allows, or as soon as the caster is free if it is only busy.
  void castOrQueue();
  // The caster has changed camp: so does the skill, and the listeners that it has filed by camp.
  void followCamp(Camp new_camp) final;
  // Whether each cast is only the skill's effect on its caster, at once: its triggers then take a lean path, which
  // does what the cast check and the cast would do for such a skill and leaves the rest to castOrQueue.
  bool instant() const { return instant_; }

  // The cast check and targets: skill_targets.cpp.

  // Selects the targets on the way, and may draw for the cast chance.
  CastCheck canCastWithTarget(const CastQuery& query = {}) override;
  // What a hand cast would be told now. Changes nothing and draws nothing, so a button may ask.
  CastCheck previewHandCast();
  // Whether it is a normal attack, and one whose row aims at one unit, the nearest, which the tree then gives it.
  bool isNormalAttack() const { return (row_marks_ & NORMAL_ATTACK) != 0; }
  bool aimsAtNearestAlone() const { return (row_marks_ & NEAREST_ALONE) != 0; }
  // Whether the check with `unit` given as the target is sure to refuse the skill for its distance, and would change
  // nothing on the way: the skill keeps the base's check and selection, aims at `unit` alone already, and `unit`
  // stands out of its reach.
  bool refusesOutOfReach(const BattleUnit& unit) const;
  // Sets `target`, `target_list` and `hand_target_list`.
  virtual void selectTarget(const CastQuery& query = {});
  // Under the RANDOM strategy, cuts the candidates down to the skill's number of targets.
  void pickRandomTarget();
  virtual bool targetFilter(const BattleUnit& unit) const;
  bool needRequire() const;
  bool isInSector(double reach, const BattleUnit& unit) const;
  Camp targetCamp() const;
  Camp affectedCamp() const;
  // Makes the unit the only target; null clears the targets.
  void aimAt(BattleUnit* unit);
  bool hasLivingTarget() const;

  // The casting cycle: skill_casting.cpp.

  // Starts a cast without a check. False when the skill is spent or its caster dead.
  bool triggerSkill() override;
  void onPhaseFinished() final;
  void interrupt() final;
  // Ends the cast, if one is running.
  virtual void finish();
  void highlightSkill(bool without_freeze = false);
  // Both numbers count from 1. Affects this skill alone.
  void setSkillEventUnactive(int phase_idx, int event_idx, bool unactive);
  bool isCurrentSkill() const;

  // Launching: skill_launch.cpp.

  virtual LaunchPoint launchPoint() const;
  virtual void setProjectileParams(ExtraParams& params);

  // Taking effect: skill_effect.cpp.

  // On every unit in the skill's area round the plane point (by default the target), or else on its targets.
  virtual void takeEffectAt(std::optional<Vec2> position = {}, const Delivery& delivery = {});
  // Buffs, knock-up, damage, knock-back and impact. False when the unit was refused.
  virtual bool takeEffectOn(BattleUnit& unit, const Delivery& delivery = {});
  // Gives the row's buffs of that point to the unit, or to every target.
  virtual void attachBuff(BuffPoint point, BattleUnit* unit = nullptr);
  virtual double getBuffExtraTime(int buff_id) const;
  // Lengthens that buff whenever this skill gives it, by `extra_seconds` more, or by `value` in all.
  void setBuffExtraTime(int buff_id, double extra_seconds, std::optional<double> value = {});
  // Switches the row's dormant buff slots on, for good.
  void activateBuffs();
  // What passives have written into this skill, or the defaults.
  const SkillModifiers& modifiers() const { return written_modifiers ? *written_modifiers : NO_MODIFIERS; }
  SkillModifiers& editModifiers();
  bool hasArea() const { return area_origin_ == AreaOrigin::SELF || area_origin_ == AreaOrigin::TARGET; }
  // What a shot does to a unit that it touches: the area effect there if the row names an origin, else the effect.
  void strike(BattleUnit& unit, const ExtraParams& params);

  // Damage: skill_damage.cpp.

  // Works one hit out and delivers it. Gives its value, or nothing for a skill that deals none.
  virtual std::optional<double> doTakeDamage(BattleUnit& attacker, BattleUnit& unit, const ExtraParams& params = {});
  // The row's formula, the hooks, then the target's dodge, armour and critical roll.
  virtual DamageResult calculateDamage(const Exchange& exchange);
  // The row's formula alone.
  double calcSkillDamage(const Exchange& exchange) const;

  // Looks: skill_looks.cpp. None of these changes the battle.

  // `effect` replaces the row's.
  void playImpactEffect(BattleUnit& unit, std::string_view effect = {}) override;
  // Pops the skill's name up over the unit.
  void showTitle(const BattleUnit& unit) const;

 protected:
  // Hooks that only the skill itself calls.

  virtual void initTriggerEvent();
  virtual void rebuildPhaseList();
  // Runs inside triggerSkill for a cast that plays its phases.
  virtual void triggerSkillExtra() {}
  // `action` replaces the phase's own.
  virtual void startPhase(int phase_idx, std::string_view action = {});
  // Turns the caster to the target.
  virtual void checkDirection();
  virtual void onAttackFrame();
  // Launches what the row's track type names, or takes effect at once.
  virtual void addProjectiles();
  // Reshapes the formula's value before the caster's passives and the target's defence see it.
  virtual double extraDamage(double damage, const Exchange& exchange);
  // Hands a worked-out hit to its target, with the critical event, the row's extra damage and the vampire heal. Gives
  // the value dealt. A class with a damage step of its own overrides this and calls plainHit.
  virtual double deliverHit(const Exchange& exchange, DamageResult result, const ExtraParams& params);
  virtual EffectId playLaunchEffect(std::optional<Direction> direction = {});
  virtual EffectId playAttackEffect();

  // Summons and cards: skill_summons.cpp.

  // Sets summons down in a fan and gives them in order.
  virtual UnitList call(const CallOrder& order);
  virtual CardPtr buildCallUnitData(CallType type, int argument, double ratio_factor);
  virtual double extraCallTime(double seconds) const { return seconds; }
  virtual Vec2 extraCallReferencePosition(Vec2 position) const { return position; }
  virtual CallFan extraCallDegreeScaleAndDistance(CallFan fan) const { return fan; }
  virtual Vec2 resetCallPosition(Vec2 position) const { return position; }
  virtual void doProtalCardToHandlist(int card_id, int count);
  virtual void adjustCardPower(UnitData& /*card*/) {}
  // The caster of an on-stage skill has died or changed camp.
  virtual void doStageOut() {}

  // The steps that the base is made of, for classes that put them together differently.

  // Refused when the skill already hears that event, as it may through its trigger kind.
  template <typename... Data, typename Handler>
  void listen(const Event<Data...>& event, Handler handler) {
    events().registerEvent(event, handlers_, std::move(handler));
  }
  // The same, for the events in which the caster plays that role: the others pass the skill by.
  template <typename... Data, typename Handler>
  void listenAbout(const Event<Data...>& event, EventSubject::Role role, Handler handler) {
    events().registerEventAbout(event, aboutUnit(caster_, role), handlers_, std::move(handler));
  }
  BattleEventPool& events() const;
  BattleRandom& random() const;
  UnitRegistry& units() const;
  const SkillData& skillData() const { return skill_data_; }
  // The row's buff slots, the dormant ones awake once `activateBuffs` has run.
  std::array<BuffData, 3> buffSlots() const;

  // The caster's skill of that id, added at level 1 if it has none. Null when the table lacks it.
  Skill* ownSkill(int skill_id) const;
  // A buff that names this skill as its giver.
  BuffBase* giveBuff(BattleUnit& unit, int buff_id, double seconds);
  // Ends the freeze of this skill's highlight early.
  void endHighlight();
  // Fires EVENT_UNIT_ATTACK or EVENT_ACTIVE_SKILL, as the start of a cast does.
  void announceCast();

  // How far a selection looks.
  double selectionReach() const;
  // Whether the unit is of the camp, type and race that the row aims at.
  bool isTargetKind(const BattleUnit& unit) const;

  // The factor on launch offsets: the caster's scale, and more while it is enlarged for a highlight.
  double launchScale() const;
  // The launch point `lift` from the caster's centre and then the row's `shift` ahead, turned by `degrees`.
  LaunchPoint shiftedLaunchPoint(Vec2 lift, double scale, double degrees = 0) const;
  // The launch point at one offset from the caster's centre, and at another as it is drawn (for `getDirection`).
  LaunchPoint offsetLaunchPoint(Vec2 offset, Vec2 view_offset) const;
  // Fills the shot's parameters through setProjectileParams and hands it to the battle.
  SkillShot& launch(Pooled<SkillShot> shot);

  // False for the dead, unless the skill answers a death or it is the caster playing its death skill.
  bool canAffect(const BattleUnit& unit) const;
  // The row's on-attack buffs, once per unit and cast.
  void attachOnAttackBuffs(BattleUnit& unit);
  void knockUp(BattleUnit& unit);
  void knockBack(BattleUnit& unit);
  // The shake and the special effect that end takeEffectOn.
  void finishEffectOn();
  // The plane point that takeEffectAt would centre on; nothing without a point or a target.
  std::optional<Vec2> areaCentre(std::optional<Vec2> position) const;
  // Whether the unit passes the filter and stands in the row's shape round that point.
  bool isInArea(Vec2 centre, const BattleUnit& unit) const;
  // The point effect and the special effect that end takeEffectAt.
  void finishEffectAt();
  // The row's summons, cards, conversions, revivals, power, shield, health, fury and transformation.
  void specialEffect();
  void specialEffectAt(SpecialEffectPoint point);

  // The hit as the row describes it, to be adjusted and given to takeDamage.
  Hit hitFor(const Exchange& exchange, const DamageResult& result);
  // Delivers that hit as it is, and gives its value.
  double plainHit(const Exchange& exchange, const DamageResult& result);
  // `damage` with the row's conditional extra damage.
  double withExtraDamage(double damage, const BattleUnit& unit, const ExtraParams& params) const;

  // Takes the unit off the field, to a corner, until it lands at the stage point: after `seconds` of this skill's
  // updates, at landParked, or at the latest when the skill is removed.
  void park(BattleUnit& unit, Vec2 destination, std::optional<double> seconds = {});
  // The same, but the unit stays where it is meanwhile.
  void moveLater(BattleUnit& unit, Vec2 destination, double seconds);
  void landParked();
  bool hasParked() const { return !landings_.empty(); }
  virtual void onLanded(BattleUnit& /*unit*/) {}

  // An empty name shows nothing. Without a direction the effect faces as the unit does.
  EffectId showEffect(std::string_view name, const BattleUnit& unit, std::optional<Direction> direction = {}) const;
  // Waits for the figure of a unit that has only just been made.
  void showEffectOnArrival(std::string_view name, BattleUnit& unit, std::optional<Direction> direction = {}) const;
  EffectId showEffectAt(std::string_view name, Vec2 stage_point) const;
  // On the caster, or for a spell where it was dropped.
  EffectId showLaunchEffect(std::string_view name, std::optional<Direction> direction) const;
  void removeEffect(EffectId& effect) const;
  void playSound(std::string_view file) const;
  void playAttackPointEffect() const;
  void playTargetEffects() const;
  void shakeView() const;

 private:
  // Skills can set one another off in a ring; a skill that is this deep inside its own cast gives up.
  static constexpr int MAX_TRIGGER_DEPTH = 8;
  // The bits of row_marks_.
  enum RowMark : std::uint8_t {
    NORMAL_ATTACK = 1,
    NEAREST_ALONE = 2,      // the data row aims at no more than one unit, the nearest
    CHARGES = 4,            // the row has a charge range
    PLAIN_REACH = 8,        // the class keeps the base's selectTarget, and the row has no charge range
    ASKS_REQUIREMENT = 16,  // the data row names a requirement
    WITHOUT_TARGET = 32,    // the rules aim at nobody
    LAST_BREATH = 64,       // the data row's empty_alive: a cast leaves its caster at 1 HP until it ends
    RANDOM_PICK = 128,      // the rules pick the targets at random
  };
  enum class AreaOrigin { ABSENT, NONE, SELF, TARGET };
  enum class Track;
  struct CostChange {
    CardPtr card;
    int change;
  };
  struct Scored;
  struct RowReading;
  // What the casts and the hits read of the rows, at the skill's level: the hit's formula and the row facts that a cast
  // and a strike ask, which lie on lines of the rows that they would otherwise read each time for these alone. With the
  // skill's type and the point of its special effect, which they ask too, it fills a cache line of its own.
  struct RowFacts {
    // What a reading keeps: the facts that do not grow with the level, the others left at 0.
    static RowFacts ofRows(const SkillDataRow& row, const CardSkillRow& info);
    // The facts at the skill's level, grown from the reading's.
    static RowFacts at(const RowReading& reading, int level);

    double base = 0;         // the base damage
    double multiple = 0;     // of a multiple of the attack
    double share = 0;        // of a share, as a fraction
    double heal_amount = 0;  // the heal's amount as the row gives it
    double heal_grown = 0;   // and grown to the level
    int damage_mode = 0;
    int damage_share = 0;
    int heal_mode = 0;
    bool extra_damage : 1 = false;  // the row's, which some targets take
    // The info row's impact type.
    bool electric : 1 = false;
    bool no_hurt : 1 = false;
    bool no_heal_popup : 1 = false;
    // The info row knocks the struck up or back.
    bool knocks_up : 1 = false;
    bool knocks_back : 1 = false;
    bool acts : 1 = false;         // the info row names actions
    bool half_energy : 1 = false;  // the data row's: a cast gains a quarter of the energy
  };
  // The numbers of the data row from which RowFacts::at grows the facts to a level.
  struct Growth {
    double base_damage = 0;
    double base_damage_grow = 0;
    double multiple = 0;
    double share_percent = 0;
    double damage_grow = 0;  // of the multiple and of the share
    double treat_grow = 0;
  };
  // What a skill reads of its two rows alone: the same for every skill made of them (see SkillFactory::readingOf).
  struct RowReading {
    explicit RowReading(const SkillData& skill_data);

    TargetRules target_rules;
    AreaOrigin area_origin;
    bool round_area;
    Track track;
    // What the constructor reads of the rows besides, so that a new skill reads no line of them.
    SlotRows slot;
    SkillType skill_type;
    SpecialEffectPoint special_point;
    RowFacts facts;
    Growth growth;
    // What each life's initialise reads of the rows, beside what the constructor reads here: in the rows they lie on
    // four lines that nothing else of a new skill reads.
    double cooldown;  // seconds, before the caster's cut
    int no_highlight;
    int chance;  // ten-thousandths
    TriggerType trigger_type;
    bool once;  // the rows let the skill go off once a life
    // What the checks ask of the rows first: see row_marks_.
    bool nearest_alone;
    bool charges;
    bool asks_requirement;
    bool last_breath;
    std::optional<int> call_limit;
    std::vector<Vec2> shift_points;
    bool on_attack_slots;  // a slot of the row gives a buff on attack, awake or dormant
    std::array<BuffData, 3> buff_slots;
    std::uint8_t buff_points;  // of the awake slots: see SkillGate
    // The rows ask for no more than an effect on the caster at once: see castsInstantly, which adds what the caster,
    // the battle and the class decide.
    bool instant_rows;
  };

  Skill(BattleUnit& caster, const SkillData& skill_data, SkillFactory& factory);
  Skill(BattleUnit& caster, const SkillData& skill_data, const RowReading& reading, std::pmr::memory_resource& room);
  static AreaOrigin parseAreaOrigin(std::string_view origin);
  static Track parseTrack(std::string_view track_type);
  static std::vector<Vec2> parseShiftPoints(const CardSkillRow& row);
  static Growth growthOf(const SkillDataRow& row);
  static bool asksForInstantCast(const SkillData& skill_data, const RowReading& reading);
  // The points (by bit, those below 8) at which a slot gives a buff, a dormant slot too if `dormant`.
  static std::uint8_t buffPointsOf(const std::array<BuffData, 3>& slots, bool dormant);
  // False only if attachBuff at the point is sure to give nothing: no slot that is awake gives a buff there.
  bool mayGiveBuffsAt(BuffPoint point) const { return point < 0 || point >= 8 || (buff_points_ >> point & 1) != 0; }
  // attachBuff, passed over where the base's is sure to give nothing, without reading the class's table of hooks.
  void attachBuffsAt(BuffPoint point) {
    if (!plain_attach_buff_ || mayGiveBuffsAt(point)) attachBuff(point);
  }
  Pooled<SkillShot> makeShot(BattleUnit& unit);
  void initTriggerKind();
  void noteIdleWork() { noteIdleUpdate(!plain_update_ && updatesWhenIdle()); }
  // Whatever starts a wait (cards in flight, units to land) has the skill updated when idle, so while it is not, its
  // waits are left unread.
  void updateWaits(double dt) {
    if (update_when_idle_) tickWaits(dt);
  }
  void tickWaits(double dt);
  void updateLandings(double dt);
  void land(std::size_t place);

  // Without an on-attack slot the base's attachBuff gives nothing on attack, so a strike need not note whom it struck,
  // and the list stays empty.
  bool notesTheStruck() const { return !plain_attach_buff_ || on_attack_slots_; }
  // Resets what a life leaves in the skill, for the next.
  void forgetLastLife();
  bool castsInstantly() const;
  bool takesEffectAtOnce() const;
  bool castInstantly();
  void beginInstantCast();
  void strikeInstantly();
  void traceTrigger() const;
  void traceAttackFrame() const;

  bool matchesTrigger(const TriggerSource& source) const;
  // What readygo does once the event has matched the trigger of a living caster.
  void answerMatch(const TriggerSource& source);
  bool matchesDeath(const BattleUnit& dead) const;
  bool matchesArrival(const BattleUnit& unit) const;

  CastCheck checkReadiness(const CastQuery& query);
  CastCheck checkCasterControl() const;
  CastCheck checkTargets() const;
  CastCheck checkTargetRequirement() const;
  CastCheck checkTargetDistance() const;
  bool isCandidate(const BattleUnit& unit, double reach) const;
  // Whether the candidates are found by sweeping the caster's neighbours, and whether those sweeps would surely find
  // none but the caster.
  bool sweepsNeighbours(double reach) const;
  bool nobodyElseInReach(double reach) const;
  void collectCandidates(double reach, std::pmr::vector<Scored>& candidates) const;
  void selectScored(bool sorted);
  void selectAmongCandidates(double reach, bool sorted);
  void keepBest(std::pmr::vector<Scored>& candidates, std::ptrdiff_t wanted);
  void selectUnscored();
  BattleUnit* firstSpecificTarget() const;
  void selectGroup(Camp side, bool summons);
  void selectCards();

  void payForCast();
  void castAtOnce();
  void supersedeCurrentSkill();
  void beginCast();
  void lockOntoTarget();
  void advancePhase(double dt);
  void advanceEvent();
  // Brings next_event_time up to the indices.
  void lookUpNextEvent();
  void playAttackEvent();
  void endDeathSkill();
  const PhaseEvent* nextEvent() const;
  bool needHighlight() const;
  bool wantsHighlight() const;
  bool needReact();
  void startCharging();
  void updateCharge();
  void stopCharging();

  double buffDuration(const BuffData& slot) const;
  void attachSlot(const BuffData& slot, double seconds, BattleUnit& unit);
  void convertEnemies();
  void reviveFriends();
  void changeCasterHp();
  double healFormula(const Exchange& exchange) const;
  double damageFormula(const Exchange& exchange) const;
  double drainLife(const Exchange& exchange, double value);

  bool callLimitReached() const;
  UnitList summonFan(const CallOrder& order);
  BattleUnit* summon(CardPtr card, const CallOrder& order, Vec2 point);
  double middleSummonAngle();
  void protalCardToHandlist();
  void handOutRowCards();
  void changeCardCosts();
  void stageOut();

  ShortList<BattleUnit*, 8> ever_attached_;  // got the on-attack buffs in this cast

  const TargetRules target_rules_;
  const AreaOrigin area_origin_;
  const bool round_area_;  // the row's shape is a "circle" or a "sector", which hold nothing beyond their reach
  const bool instant_rows_;
  const Track track_;
  const std::array<BuffData, 3>& buff_slots_;  // the row's, kept by the skill factory
  Owner handlers_;

  const RowReading& reading_;  // kept by the skill factory
  std::vector<std::pair<int, double>> buff_extra_time_;
  int buff_current_count_ = 0;
  bool buffs_awake_ = false;
  Direction charging_direction_ = DIR_RIGHT;
  EffectId charging_puppet_ = NO_EFFECT;
  std::vector<CostChange> cost_changes_;  // made by the last special effect

  void (*modify_)(Skill&) = nullptr;  // what a passive writes

  alignas(64) const RowFacts facts_ = RowFacts::at(reading_, level());

 public:
  const SkillType skill_type;

 private:
  const SpecialEffectPoint special_point_;  // the info row's
  friend class SkillFactory;
};

// A unit's skill slot as the skill that it is: every slot is one.
inline Skill& skillOf(SkillSlot& slot) { return static_cast<Skill&>(slot); }
inline const Skill& skillOf(const SkillSlot& slot) { return static_cast<const Skill&>(slot); }
inline Skill* skillOf(SkillSlot* slot) { return static_cast<Skill*>(slot); }
inline const Skill* skillOf(const SkillSlot* slot) { return static_cast<const Skill*>(slot); }

}  // namespace tarvo
