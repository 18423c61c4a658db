// Skills that give buffs, send their buffs elsewhere, or clear buffs.
#include "battle/buff/buff_factory.h"
#include "battle/projectile/projectile.h"
#include "battle/skill/skill_kit.h"
#include "config/tables/buff_data_config.h"

namespace tarvo {
namespace {

// Each unit affected adds a stack to the caster. Stacks are handed over in batches, as one buff each.
class AddAndMergeBuff final : public Skill {
  using Skill::Skill;
  // Counts the stacks given since initialize(), not those still on the caster, because
  // total_buff_num_ never goes down when a buff is lost.
  static constexpr int MOST_STACKS = 100;
  static constexpr double MERGE_INTERVAL = 0.3;

  void initialize() override {
    Skill::initialize();
    // A merge_time_ of zero lets the first batch go out on the next update with a positive dt,
    // without waiting for MERGE_INTERVAL.
    merge_time_ = total_buff_num_ = next_merge_num_ = 0;
  }
  bool takeEffectOn(BattleUnit&, const Delivery&) override {
    // Only counts the hit. Skill::takeEffectOn is not called, so the unit itself gets nothing from
    // it, and update() pays out later.
    ++next_merge_num_;
    setUpdateWhenIdle(true);
    return true;
  }
  void update(double dt) override {
    Skill::update(dt);
    // The order of the tests matters: the timer runs only while stacks are waiting and the cap is
    // not reached. Hits that come in before it drops below zero join the same batch.
    if (next_merge_num_ == 0 || total_buff_num_ >= MOST_STACKS || (merge_time_ -= dt) >= 0) return;
    // Takes all waiting stacks and cuts them to the room left under the cap. With 95 given and 8
    // waiting, 5 are handed over and the other 3 are lost, since the exchange has already set the
    // counter to zero.
    const int stacks = std::min(std::exchange(next_merge_num_, 0), MOST_STACKS - total_buff_num_);
    caster().createBuff(buffId(), FOREVER, stacks);
    total_buff_num_ += stacks;
    merge_time_ = MERGE_INTERVAL;
  }
  // Turns false once nothing is waiting or the cap is reached, the same two conditions that make
  // update() do nothing.
  bool updatesWhenIdle() const override { return next_merge_num_ != 0 && total_buff_num_ < MOST_STACKS; }
  int buffId() const { return data().arg2.integer(); }

  double merge_time_ = 0;
  int total_buff_num_ = 0;
  int next_merge_num_ = 0;
};

// Its arguments are a buff and how long that lasts.
class BuffGiver : public Skill {
 public:
  using Skill::Skill;

 protected:
  int buffId() const { return data().arg2.integer(); }
  // The subclasses read arg3 in one of two units, and both results go to the same duration
  // parameter. Three seconds is 3000 in a row read here but 3 in one read by timeInSeconds(), so
  // changing a row's class may mean rewriting its arg3.
  double timeInMilliseconds() const { return milliseconds(data().arg3); }
  double timeInSeconds() const { return data().arg3.number(); }
};

class AddBuffToCaster final : public BuffGiver {
  using BuffGiver::BuffGiver;

  // Adds the buff to the normal attack frame, where AttachBuffToCaster replaces that frame.
  void onAttackFrame() override {
    Skill::onAttackFrame();
    giveBuff(caster(), buffId(), timeInMilliseconds());
  }
};

class AddBuffToMaster final : public BuffGiver {
  using BuffGiver::BuffGiver;

  void onAttackFrame() override {
    Skill::onAttackFrame();
    // A caster without a master, or with a dead one, still gets its normal attack frame.
    if (BattleUnit* master = caster().master; master && master->isAlive())
      master->createBuff(buffId(), timeInMilliseconds());
  }
};

class AddBuffToTarget final : public BuffGiver {
  using BuffGiver::BuffGiver;

  void onAttackFrame() override {
    Skill::onAttackFrame();
    // Tested after the base frame, so a target that dies in that frame gets no buff.
    if (hasLivingTarget()) giveBuff(*target, buffId(), timeInMilliseconds());
  }
};

// The buff is all that its attack frame does.
class AttachBuffToCaster final : public BuffGiver {
  using BuffGiver::BuffGiver;

  void onAttackFrame() override { giveBuff(caster(), buffId(), timeInSeconds()); }
};

class AttachBuffToMale final : public BuffGiver {
  using BuffGiver::BuffGiver;

  // The buff follows the base effect and needs a living male unit, whatever the base call
  // returned. The result is the base's own and does not tell whether the buff was given.
  bool takeEffectOn(BattleUnit& unit, const Delivery& delivery) override {
    const bool affected = Skill::takeEffectOn(unit, delivery);
    if (unit.isAlive() && unit.mate == GENDER_MALE) unit.createBuff(buffId(), timeInSeconds());
    return affected;
  }
};

// Never casts: every so many triggers, the unit that the caster is fighting gets a buff.
class AttachBuffByAttackTimes final : public Skill {
  using Skill::Skill;

  void initialize() override {
    Skill::initialize();
    triggers_ = {};
  }
  // Returns false until the tally reaches arg2, then true even if there is no foe able to take the
  // buff. The buff and its time sit in arg3 and arg4, one place later than in BuffGiver, because
  // arg2 holds the count.
  bool triggerSkill() override {
    if (!triggers_.reaches(requiredTimes())) return false;
    BattleUnit* foe = caster().target;
    if (foe && foe->isAlive() && !isUntouchable(*foe)) giveBuff(*foe, data().arg3.integer(), milliseconds(data().arg4));
    return true;
  }
  int requiredTimes() const { return data().arg2.integer(); }

  Tally triggers_;
};

class AttachBuffOnly final : public Skill {
  using Skill::Skill;

  // Bypasses Skill::takeEffectOn, so a unit that passes canAffect() gets the on-attack buffs and
  // nothing else from here.
  bool takeEffectOn(BattleUnit& unit, const Delivery&) override {
    if (!canAffect(unit)) return false;
    attachOnAttackBuffs(unit);
    return true;
  }
};

class AttachBuffToCasterByTheWay final : public Skill {
  using Skill::Skill;

  void attachBuff(BuffPoint point, BattleUnit* unit) override {
    Skill::attachBuff(point, unit);
    // The caster's share comes on top of the unit's and depends on a passive, which is looked up
    // at each call.
    if (modifiers().active_to_caster_by_the_way) Skill::attachBuff(point, &caster());
  }
};

class AttachBuffToCasterOnly final : public Skill {
  using Skill::Skill;

  // Drops the unit it is given, so every buff point the base asks for lands on the caster.
  void attachBuff(BuffPoint point, BattleUnit*) override { Skill::attachBuff(point, &caster()); }
};

class AttachBuffWithGender final : public Skill {
  using Skill::Skill;

  void attachBuff(BuffPoint point, BattleUnit* unit) override {
    // A null unit stands for the whole target list. Receivers are tested one by one, so a mixed
    // list gives buffs only to those whose mate equals arg2.
    for (BattleUnit* receiver : unit ? UnitList{unit} : UnitList(target_list.begin(), target_list.end())) {
      if (receiver->mate == gender()) Skill::attachBuff(point, receiver);
    }
  }
  int gender() const { return data().arg2.integer(); }
};

// Its buffs and auras go when its caster does.
class CleanBuffWhenRemoved : public Skill {
 public:
  using Skill::Skill;

  void onRemoved() override {
    Skill::onRemoved();
    // The exchange empties the member first, so the loop walks a list of its own while the auras
    // are being removed.
    for (const int buff_id : std::exchange(aura_buff_list, {})) engine().auraManager().removeBuffById(buff_id);
    // Searches both camps, since the buffs may sit on friend or foe, and walks a copy of the
    // living units while buffs come off.
    for (BattleUnit* unit : UnitBuffer(units().getAliveUnits(CAMP_BOTH))) {
      for (const int buff_id : unit_buff_list) unit->removeBuffById(buff_id);
    }
  }
};

// First on every friend who is there, then on each who arrives.
class TakeEffectOnAliveAndBorn final : public CleanBuffWhenRemoved {
  using CleanBuffWhenRemoved::CleanBuffWhenRemoved;

  void selectTarget(const CastQuery& query) override {
    Skill::selectTarget(query);
    // With a trigger source, the base's choice stands. Without one, a skill whose strategy is
    // TRIGGER_SOURCE has no unit to point at, so the living units of the camp are gathered
    // instead, bases excluded.
    if (data().target_strategy != TRIGGER_SOURCE || trigger_source) return;
    for (BattleUnit* unit : units().getAliveUnits(camp)) {
      if (!unit->isBase() && targetFilter(*unit)) target_list.push_back(unit);
    }
    // Keeps the single target in step with the list, for code that reads only target.
    if (!target_list.empty()) target = target_list.front();
  }
};

class GetBuffByKillingUnit final : public Skill {
  using Skill::Skill;

  void initTriggerEvent() override {
    Skill::initTriggerEvent();
    // The handler hears of kills by other units too; doGetBuff() keeps those whose killer is this
    // caster. The buff is given straight from the event, without a cast.
    listen(EVENT_KILL_UNIT, [this](const KillEvent& kill) { doGetBuff(kill); });
  }
  void doGetBuff(const KillEvent& kill) {
    if (kill.killer == &caster()) caster().createBuff(data().arg2.integer(), FOREVER);
  }
};

// For each unit affected, the caster keeps one buff drawn from a list.
class GetRandomBuff final : public Skill {
  using Skill::Skill;

  // Only a caster playing its death may find a buff once dead, even for a skill set off by a death.
  bool takeEffectOn(BattleUnit& unit, const Delivery&) override {
    if (!unit.isAlive() && !(&unit == &caster() && caster().state == STATE_DEAD_ATTACK)) return false;
    // Draws anew for each unit affected, so three units give three buffs and the same id may come
    // up twice. An empty list gives no buff, but the effect still counts as done.
    if (!buff_ids_.empty()) caster().createBuff(static_cast<int>(buff_ids_[random().index(buff_ids_.size())]), FOREVER);
    return true;
  }

  const std::vector<double> buff_ids_ = data().arg2.numbers();
};

// Only the target is struck; the rest of the area gets the buffs alone.
class HitTargetAddBuffNearby final : public Skill {
  using Skill::Skill;

  bool takeEffectOn(BattleUnit& unit, const Delivery& delivery) override {
    // Without an area, every unit gets the full effect, even one that is not the target.
    if (!hasArea() || &unit == target) return Skill::takeEffectOn(unit, delivery);
    attachBuff(BUFF_PERFOM_POINT_ON_ATTACK, &unit);
    return true;
  }
};

enum class Buffs { POSITIVE, NEGATIVE };

auto dispellable(Buffs kind) {
  return [kind](const BuffEntry* buff) {
    // Resident buffs are never stripped. A buff that is neither positive nor negative survives
    // both kinds of dispel.
    return buff->info().resident != 1 && (kind == Buffs::POSITIVE ? buff->isPositiveBuff() : buff->isNegativeBuff());
  };
}

// Shares its test with dispel(), so a unit holding only resident buffs does not count as needing a
// dispel.
bool carries(const BattleUnit& unit, Buffs kind) { return std::ranges::any_of(unit.buff_list, dispellable(kind)); }

void dispel(BattleUnit& unit, Buffs kind) {
  // Walks a copy, because removeBuff() changes the unit's own list.
  for (BuffEntry* buff : std::vector(unit.buff_list)) {
    if (dispellable(kind)(buff)) unit.removeBuff(buff);
  }
}

// Strips the foes of their boons and shields, which hurts them, and the friends of their ills.
class RemoveEnemyBuffSkill final : public Skill {
  using Skill::Skill;
  static constexpr double AIRBORNE_SECONDS = 1.8;

  CastCheck canCastWithTarget(const CastQuery& query) override {
    const CastCheck check = Skill::canCastWithTarget(query);
    // A refusal from the base is passed on unchanged. Otherwise at least one hero on either side
    // must need cleaning; other units do not open the cast, though takeEffectAt() cleans them as
    // well.
    if (!check || anyHeroToClean(-camp) || anyHeroToClean(camp)) return check;
    return CastCheck::badCondition("CAST_NO_REQUIRE");
  }

  void takeEffectAt(std::optional<Vec2>, const Delivery&) override {
    for (const Camp side : {-camp, camp}) {
      // Covers all living units of the side and ignores the point of impact. The copy keeps the
      // loop steady when the damage in cleanUnitBuff() kills a unit.
      for (BattleUnit* unit : UnitBuffer(units().getAliveUnits(side))) {
        if (needsCleaning(*unit)) cleanUnitBuff(*unit);
      }
    }
    attachBuff(BUFF_PERFOM_POINT_ON_ATTACK, &caster());
    events().fireEvent(EVENT_SPECIEL_UTL_TRIGGERED, caster());
  }

  bool anyHeroToClean(Camp side) const {
    return std::ranges::any_of(units().getAliveHeroUnits(side, data().target_type),
                               [this](const BattleUnit* unit) { return needsCleaning(*unit); });
  }

  bool needsCleaning(const BattleUnit& unit) const {
    // A shield counts only on a foe, where it can justify the cast even without a positive buff.
    return unit.camp == camp ? carries(unit, Buffs::NEGATIVE) : carries(unit, Buffs::POSITIVE) || unit.hasShield();
  }

  void cleanUnitBuff(BattleUnit& unit) {
    const bool is_friend = unit.camp == camp;
    dispel(unit, is_friend ? Buffs::NEGATIVE : Buffs::POSITIVE);
    popup(unit, {.style = Popup::DEBUFF, .text = "buff_remove"});
    if (is_friend) return playImpactEffect(unit);

    // Shields and positive buffs must be gone before doTakeDamage(), or they could still soften
    // the blow.
    for (const DamageType type : {DAMAGE_TYPE_AD, DAMAGE_TYPE_AP, DAMAGE_TYPE_REAL}) unit.removeShield(type);
    if (info().knock_up > 0 && !resistsKnocks(unit)) unit.knockup(info().knock_up, AIRBORNE_SECONDS);
    doTakeDamage(caster(), unit);
    if (!hasArea()) shakeView();
    showEffect(data().arg2.text(), unit);
  }
};

class RemoveFriendNegativeBuff final : public Skill {
  using Skill::Skill;

  // Narrows the choice to units with something to dispel.
  bool targetFilter(const BattleUnit& unit) const override {
    return Skill::targetFilter(unit) && carries(unit, Buffs::NEGATIVE);
  }
  bool takeEffectOn(BattleUnit& unit, const Delivery& delivery) override {
    Skill::takeEffectOn(unit, delivery);
    // Runs after the base effect, so a dispellable negative buff laid by that effect goes too.
    dispel(unit, Buffs::NEGATIVE);
    return true;
  }
};

// Draws strength from each enemy hero in reach: its buffs count once for each.
class StrengthByEnemyNumberSkill final : public Skill {
  using Skill::Skill;

  void onAttackFrame() override {
    endHighlight();
    playAttackPointEffect();
    enemies_ = 0;
    for (const BattleUnit* foe : units().getAliveHeroUnits(-camp, data().target_type)) {
      // Rounding keeps a foe on the very edge in reach: with a max_range_sq of 40000, a squared
      // distance of 40000.3 still counts.
      if (utils::round(utils::vectorDistanceSq(foe->phys_position, caster().phys_position)) > max_range_sq) continue;
      ++enemies_;
      units().addProjectile(units().makeShot<ReverseTrackEffect>(*this, *foe));
    }
    // Must follow the loop, because attachMultiplied() reads the finished count.
    takeEffectOn(caster());
  }

  void attachBuff(BuffPoint point, BattleUnit* unit) override {
    for (const BuffData& slot : buffSlots()) {
      // Skips empty slots, slots for another point and slots not yet active.
      if (slot.buff_id == 0 || slot.buff_point != point || slot.buff_unactive) continue;
      for (BattleUnit* receiver : unit ? UnitList{unit} : UnitList(target_list.begin(), target_list.end())) {
        if (receiver->isAlive() && !receiver->has(ControlEffect::BUILDING)) attachMultiplied(slot, *receiver);
      }
    }
  }

  void attachMultiplied(const BuffData& slot, BattleUnit& unit) {
    // Growth applies only to a positive time: 3 with a growth of 0.5 at level 4 gives 4.5. A time
    // of zero or less is passed on as it is.
    const double time = slot.buff_time + (slot.buff_time > 0 ? slot.buff_time_grow * (level() - 1) : 0);
    BuffBase* buff =
        engine().buffFactory().createPlainBuff({slot.buff_id, &unit, &caster(), level(), time, slot.buff_grow, this});
    if (!buff) return;
    // Auras leave here, before the count is looked at, so they are neither multiplied nor
    // dependent on an enemy in reach.
    if (buff->isAruaEffect()) return engine().auraManager().addBuff(*buff);
    if (enemies_ == 0) return;
    // With five enemies in reach and an arg3 of 3, the buff counts three times.
    buff->multiple = std::min(enemies_, mostEnemies());
    unit.addBuff(buff);
  }
  int mostEnemies() const { return data().arg3.integer(); }

  int enemies_ = 0;
};

// AttachBuffToCasterOnly is entered under two names, so a change to that class alters both skills.
constexpr std::array CLASSES{
    skillClass<AddAndMergeBuff>("AddAndMergeBuff"),
    skillClass<AddBuffToCaster>("AddBuffToCaster"),
    skillClass<AddBuffToMaster>("AddBuffToMaster"),
    skillClass<AddBuffToTarget>("AddBuffToTarget"),
    skillClass<AttachBuffByAttackTimes>("AttachBuffByAttackTimes"),
    skillClass<AttachBuffOnly>("AttachBuffOnly"),
    skillClass<AttachBuffToCaster>("AttachBuffToCaster"),
    skillClass<AttachBuffToCasterByTheWay>("AttachBuffToCasterByTheWay"),
    skillClass<AttachBuffToCasterOnly>("AttachBuffToCasterOnly"),
    skillClass<AttachBuffToCasterOnly>("AttackWithBuffToCaster"),
    skillClass<AttachBuffToMale>("AttachBuffToMale"),
    skillClass<AttachBuffWithGender>("AttachBuffWithGender"),
    skillClass<CleanBuffWhenRemoved>("CleanBuffWhenRemoved"),
    skillClass<GetBuffByKillingUnit>("GetBuffByKillingUnit"),
    skillClass<GetRandomBuff>("GetRandomBuff"),
    skillClass<HitTargetAddBuffNearby>("HitTargetAddBuffNearby"),
    narrowingSkillClass<RemoveEnemyBuffSkill>("RemoveEnemyBuffSkill"),
    skillClass<RemoveFriendNegativeBuff>("RemoveFriendNegativeBuff"),
    skillClass<StrengthByEnemyNumberSkill>("StrengthByEnemyNumberSkill"),
    skillClass<TakeEffectOnAliveAndBorn>("TakeEffectOnAliveAndBorn"),
};

}  // namespace

// The span stays valid for the whole run, since CLASSES has static storage.
std::span<const SkillClass> skills::buff_givers() { return CLASSES; }

}  // namespace tarvo
