// Skills that raise the dead, copy the slain or send bombs ahead, and those that tend, sacrifice or take back units.
#include "base/numbers.h"
#include "battle/projectile/projectile.h"
#include "battle/skill/skill_kit.h"
#include "battle/stage/battle_rect.h"
#include "battle/stage/tile_coords.h"
#include "config/tables/hero_data_config.h"

namespace tarvo {
namespace {

// Walks the hero table in order and stops at the first row with that unit, so a unit shared by
// several heroes gives the earliest one. 0 means that no hero has it, and callers test for that.
int firstHeroOfUnit(const ConfigReader& config, int unit_id) {
  for (const HeroDataRow& hero : config.rows(HERO_DATA_CONFIG)) {
    if (hero.unit_id == unit_id) return hero.hero_id;
  }
  return 0;
}

// Once in its life, fills each camp up to `arg3` people from its own fallen of cost `arg2` or less.
class CallByPeopleLimit final : public Skill {
  using Skill::Skill;

  bool takeEffectOn(BattleUnit&, const Delivery&) override {
    // The flag is read and set in one step, so every further unit that the skill reaches returns
    // true here without raising anyone.
    if (std::exchange(triggered_, true)) return true;
    for (const Camp side : {camp, -camp}) raiseFallen(side);
    return true;
  }
  void raiseFallen(Camp side) {
    // With `arg3` at 8 and 5 people in the camp, 3 are missing. A camp that is already full or
    // over gives 0 or less and is left alone.
    const int missing = data().arg3.integer() - units().getPeopleCount(side);
    if (missing <= 0) return;
    CardList fallen;
    for (const BattleUnit* dead : units().deadUnitList()) {
      if (dead->camp == side && dead->base_property.power <= data().arg2.integer() && !dead->isMagic() &&
          !dead->is_summoned)
        fallen.push_back(dead->data);
    }
    // One draw for each that rises, even when its card cannot be made again.
    CardList risen;
    // The number of draws is fixed before the first one: 5 missing and 3 fallen give three draws,
    // 2 missing and 3 fallen give two. `ptrdiff_t` is the type of `std::ssize`, and `std::min`
    // needs both sides alike.
    for (auto rising = std::min<std::ptrdiff_t>(missing, std::ssize(fallen)); rising > 0; --rising) {
      if (CardPtr card = rebuild(*takeRandom(random(), fallen))) risen.push_back(std::move(card));
    }
    // The order points at the local list, which lives only until this method returns.
    if (!risen.empty()) Skill::call({.camp = side, .cards = &risen});
  }
  // A card from the server keeps its own id. For others the hero is looked up by unit, and the
  // card's id serves when the lookup gives 0. The progression is derived from the caster, not from
  // the dead unit's card. The result may be null, which the caller skips.
  CardPtr rebuild(const UnitData& card) const {
    const ConfigReader& config = engine().config();
    const int by_unit = card.is_from_server ? 0 : firstHeroOfUnit(config, card.unit_id);
    Progression progression = summonTableProgression(caster());
    return UnitData::initializeByLevel(config, by_unit != 0 ? by_unit : card.id, progression);
  }

  bool triggered_ = false;
};

// A run of bombs set down ahead of the caster, more for each living enemy hero.
class CallLotsZombieBombs final : public Skill {
  using Skill::Skill;
  static constexpr double INTERVAL = 0.3;
  static constexpr int MOST_COUNT = 6;  // one bomb more than this comes
  static constexpr double AHEAD = 100;

  // Ends a run that was still under way, but leaves `next_call_` as it was.
  void initialize() override {
    Skill::initialize();
    call_active_ = false;
    call_count_ = MOST_COUNT;
  }
  void onAttackFrame() override {
    Skill::onAttackFrame();
    call_active_ = true;
    setUpdateWhenIdle(true);
    // With two enemy heroes and an extra count of 1 this is min(6, 1 + 2 + 1) = 4. `update` stops
    // only once the count falls below 0, so five bombs come: the count goes 3, 2, 1, 0, -1.
    call_count_ = std::min(MOST_COUNT, 1 + countHeroes(engine(), caster().getFoeCamp()) + modifiers().extra_count);
  }
  void update(double dt) override {
    Skill::update(dt);
    // The timer runs down only during a run, as the first test cuts the second short. It starts at
    // 0, so the very first bomb comes with the first update that has time in it. A later run first
    // waits out what the last bomb of the previous run left, a full interval.
    if (!call_active_ || (next_call_ -= dt) >= 0) return;
    makeBomb();
    next_call_ = INTERVAL;
    // A turn is used up even when `makeBomb` returned null, so a failure cannot prolong the run.
    if (--call_count_ < 0) call_active_ = false;
  }
  bool updatesWhenIdle() const override { return call_active_; }
  // Stands in for the fan of the base call: the order is ignored and a single bomb is set down, or
  // the list is empty if none could be made.
  UnitList call(const CallOrder&) override {
    BattleUnit* bomb = makeBomb();
    return bomb ? UnitList{bomb} : UnitList{};
  }
  BattleUnit* makeBomb() {
    const BattleRect& rect = engine().getBattleRect(camp);
    CardPtr card = buildCallUnitData(CALL_TYPE_BY_ID, data().arg2.integer(), 1);
    if (!card) return nullptr;
    BattleUnit* bomb = units().addUnit({.card = std::move(card),
                                        .camp = camp,
                                        .position = utils::vectorRound(caster().position + rect.direction_vec * AHEAD),
                                        .direction = rect.born_dir,
                                        .summoned = true,
                                        .master = &caster()});
    if (!bomb) return nullptr;
    // The bomb's own skills deal its effects, so the caster's bonuses have to be handed on to each
    // of them here.
    for (SkillSlot* slot : bomb->skill_list) {
      if (modifiers().zombie_extra_damage_active) skillOf(slot)->editModifiers().extra_damage_enhance_active = true;
      if (modifiers().zombie_extra_buff_active) skillOf(slot)->activateBuffs();
    }
    if (!info().call_effect.empty()) showEffectOnArrival(info().call_effect, *bomb);
    return bomb;
  }

  bool call_active_ = false;
  int call_count_ = MOST_COUNT;
  double next_call_ = 0;  // kept from one run to the next
};

// What the caster kills while it is marked, or what bears its mark, rises again on its side as a copy.
class EnslaveWhenKilled final : public Skill {
  using Skill::Skill;
  static constexpr double COPY_DEPLOY_TIME = 0.8;

  void initialize() override {
    Skill::initialize();
    mirror_idx_ = 1;
  }
  CastCheck canCastWithTarget(const CastQuery& query) override {
    // The base check goes first and its refusal is returned unchanged. Only a cast that it allows
    // is then refused for want of a target bearing the mark.
    CastCheck check = Skill::canCastWithTarget(query);
    if (check && !(target && target->has(Mark::FROZEN_DRAGON_ENSLAVE_MARK)))
      return CastCheck::noTarget("CAST_NO_TARGET");
    return check;
  }
  bool takeEffectOn(BattleUnit& unit, const Delivery& delivery) override {
    // The base effect comes first, so that `killer` below is read after whatever this hit did to
    // the unit.
    const bool affected = Skill::takeEffectOn(unit, delivery);
    if (unit.res_name == caster().res_name || unit.has(ControlEffect::BUILDING)) return affected;
    // Either ground is enough: the caster is the killer, or the unit bears the caster's own mark.
    if (unit.killer != &caster() && !isMarkedByCaster(unit)) return affected;
    const int hero = firstHeroOfUnit(engine().config(), unit.data->unit_id);
    if (hero == 0) return affected;
    // The first copy after `initialize` is offset by -30 degrees and each later one by 30, since
    // the index only grows from 1.
    const UnitList copies = Skill::call({.list = {CALL_TYPE_BY_ID, hero, 1},
                                         .ratio = modifiers().mirror_extra_ratio,
                                         .degree_offset = mirror_idx_ == 1 ? -30.0 : 30.0,
                                         .deploy_time = COPY_DEPLOY_TIME});
    for (BattleUnit* copy : copies) copy->createBuff(BUFF_MIRROR_IMAGE, FOREVER);
    ++mirror_idx_;
    return affected;
  }
  // The mark alone does not tell who set it, so the buffs are searched for one whose caster is
  // this very unit, compared by address.
  bool isMarkedByCaster(const BattleUnit& unit) const {
    if (!unit.has(Mark::FROZEN_DRAGON_ENSLAVE_MARK)) return false;
    return std::ranges::any_of(unit.buff_list, [this](const BuffEntry* buff) {
      return buff->id() == BUFF_ENSLAVE_MARK && &buff->caster() == &caster();
    });
  }

  int mirror_idx_ = 1;
};

// Answers each arrival of one of the caster's summons.
class SummonTender : public Skill {
 public:
  using Skill::Skill;

 protected:
  void initTriggerEvent() override {
    Skill::initTriggerEvent();
    // The event may concern any unit, so the master decides whether `tend` is called.
    listen(EVENT_UNIT_RELIVE, [this](BattleUnit& unit) {
      if (unit.master == &caster()) tend(unit);
    });
  }
  virtual void tend(BattleUnit& summon) = 0;
};

class AddBuffToSummon : public SummonTender {
 public:
  using SummonTender::SummonTender;

 protected:
  void tend(BattleUnit& summon) override {
    if (data().arg2.toNumber()) summon.createBuff(data().arg2.integer(), FOREVER);
  }
};

// Also opens or closes skills of the summon as the caster has them: pairs of a caster skill and a summon skill.
class AddBuffToSummonAndActiveSkills final : public AddBuffToSummon {
  using AddBuffToSummon::AddBuffToSummon;

  void tend(BattleUnit& summon) override {
    AddBuffToSummon::tend(summon);
    for (const Arg* pair : {&data().arg3, &data().arg4}) {
      // A pair such as "12_34" ties the caster's skill 12 to the summon's skill 34. An argument
      // with fewer than two numbers is passed over.
      const std::vector<double> ids = pair->numbers('_');
      if (ids.size() < 2) continue;
      Skill* own = skillOf(caster().getSkillById(truncateTo(ids[0])));
      // A skill that the caster lacks counts as closed, so the summon's is closed too. The state
      // is copied once, at the arrival; opening the caster's skill later does not reach summons
      // already tended.
      if (Skill* theirs = skillOf(summon.getSkillById(truncateTo(ids[1])))) theirs->opened = own && own->opened;
    }
  }
};

class AddSkillToSummon final : public SummonTender {
  using SummonTender::SummonTender;

  void tend(BattleUnit& summon) override {
    if (data().arg2.toNumber()) summon.addSkill(data().arg2.integer(), 1, true);
  }
};

class RemoveAllSummonsWhenDie final : public Skill {
  using Skill::Skill;

  void initTriggerEvent() override {
    Skill::initTriggerEvent();
    listen(EVENT_UNIT_DEAD, [this](BattleUnit& dead) {
      if (&dead == &caster()) removeAllSummons();
    });
  }
  // Goes by master rather than by a list of its own, so summons from the caster's other skills
  // leave as well. They are collected first, so that no unit is dismissed while the living are
  // being walked.
  void removeAllSummons() {
    UnitList summons;
    for (BattleUnit* unit : units().getAliveUnits(camp)) {
      if (unit->master == &caster()) summons.push_back(unit);
    }
    for (BattleUnit* unit : summons) dismiss(*unit);
  }
};

// Spends every small summon of the camp; the skill `arg2` then fires, knowing how many went.
class SacrificeSummonsAndTriggerSkill final : public Skill {
  using Skill::Skill;

  bool triggerSkill() override {
    if (!Skill::triggerSkill()) return false;
    UnitList sacrificed;
    // The master is not asked for: small summons of other units in the camp are spent too.
    for (BattleUnit* unit : units().getAliveUnits(camp)) {
      if (unit->is_summoned && unit->unit_type == UNIT_TYPE_LITTLE) sacrificed.push_back(unit);
    }
    for (BattleUnit* unit : sacrificed) dismiss(*unit);
    // The count waits in the other skill until `onAttackFrame` casts it. It is written even when
    // nothing was spent, so that 0 replaces the count of an earlier cast.
    if (Skill* next = ownSkill(data().arg2.integer()))
      next->editModifiers().summon_count = static_cast<int>(sacrificed.size());
    target_list.assign(sacrificed.begin(), sacrificed.end());
    target = sacrificed.empty() ? nullptr : sacrificed.front();
    addProjectiles();
    return true;
  }
  void onAttackFrame() override {
    // The comparison with `this` keeps a skill whose `arg2` names itself from casting itself
    // again.
    if (Skill* next = skillOf(caster().getSkillById(data().arg2.integer())); next && next != this) next->triggerSkill();
  }
};

// Strengthens the camp's cannons for good.
class StrengthCannons final : public Skill {
  using Skill::Skill;

  bool targetFilter(const BattleUnit& unit) const override {
    return Skill::targetFilter(unit) && (unit.res_name == "paota1" || unit.res_name == "paota2");
  }
  bool takeEffectOn(BattleUnit& unit, const Delivery& delivery) override {
    if (unit.isAlive()) unit.createBuff(BUFF_STRONGER_CANNON, FOREVER);
    return Skill::takeEffectOn(unit, delivery);
  }
};

// A hero leaves the field, and its card goes back to the hand of the skill's camp.
class RecycleHeroUnits final : public Skill {
  using Skill::Skill;
  static constexpr int RECYCLED_OPACITY = 120;

  bool takeEffectOn(BattleUnit& unit, const Delivery&) override {
    // A unit in the dead-attack state can still be taken back, though it may no longer count as
    // alive.
    const bool present = unit.isAlive() || unit.getState() == STATE_DEAD_ATTACK;
    if (!present || unit.is_summoned || !isUnitHero(unit) || unit.in_temporary_camp) return false;
    // Moving the card is the step that can fail, so it comes before any change to the unit; on
    // failure the hero simply stays.
    if (!engine().getDeckData(camp).graveyardToHand(unit.data)) return false;
    // Must be set before `dismiss`, as the card has already gone to the hand.
    unit.not_to_graveyard = true;
    engine().observer().keepFadedBody(unit, RECYCLED_OPACITY);
    dismiss(unit, "recyle_effect");
    events().fireEvent(EVENT_QTE_CANCEL, unit);
    return true;
  }
};

// The caster grows with each effect, past its limit, to twice its size at most.
class GrowupSkill final : public Skill {
  using Skill::Skill;
  static constexpr double LARGEST = 2;

  bool takeEffectOn(BattleUnit& unit, const Delivery&) override {
    // Tests the unit that was reached, not the caster that would grow.
    if (!unit.isAlive() || unit.has(ControlEffect::INVULNERABLE)) return true;
    BattleUnit& grower = caster();
    const double limit_before = grower.health.limit();
    grower.addHpWithLimitBreak(percent(data().arg2) * grower.health.originLimit(), DAMAGE_TYPE_HEAL);
    // Healing that leaves the limit where it was does not change the size. With an original limit
    // of 1000, a limit of 1500 gives scale 1.5 and one of 2600 is held at 2. The test for above 0
    // also guards the division.
    if (grower.health.limit() > limit_before && grower.health.originLimit() > 0)
      grower.resetScale(std::min(LARGEST, grower.health.limit() / grower.health.originLimit()));
    return true;
  }
};

// Six bolts sweep along the lane from the middle of the field, towards the target's end of it.
class DeathArmy final : public Skill {
  using Skill::Skill;
  // The last three are the first three with x and y swapped, which makes two mirrored arms.
  static constexpr std::array<Vec2, 6> OFFSETS{Vec2{-48, 40}, Vec2{-174, 56}, Vec2{-314, 50},
                                               Vec2{40, -48}, Vec2{56, -174}, Vec2{50, -314}};

  void onAttackFrame() override {
    if (!target) return;
    const Vec2 across = target->getCenterPosition() - caster().getCenterPosition();
    // Only the sign matters: a target at (-100, 50) from the caster gives -150 and one diagonal,
    // one at (30, -50) gives 10 and the other.
    const Vec2 heading = laneDiagonal(across.y + 2 * across.x < 0);
    const TileMapData& map = engine().tileMap();
    const TilePos row = utils::coordScreenToTile(caster().position, map);
    // The column is the middle of the map and the row is the caster's. Dividing by 2.0 keeps the
    // half tile: a width of 9 gives 4.5.
    const Vec2 middle = utils::coordTileToScreen(Vec2{map.map_size.width / 2.0, static_cast<double>(row.y)}, map);
    for (const Vec2 offset : OFFSETS) {
      // The same offset is applied to two origins: the caster's physical position here, and the
      // middle of the field for the other two points of the launch.
      const Vec2 phys = caster().phys_position + offset;
      launch(units().makeShot<Projectile>(
          *this, Aim{.from = LaunchPoint{middle + offset, phys, middle + offset}, .direction = heading}));
    }
  }
};

// `SummonTender` has no entry, as it is abstract and only its subclasses can be made.
constexpr std::array CLASSES{
    skillClass<AddBuffToSummon>("AddBuffToSummon"),
    skillClass<AddBuffToSummonAndActiveSkills>("AddBuffToSummonAndActiveSkills"),
    skillClass<AddSkillToSummon>("AddSkillToSummon"),
    skillClass<CallByPeopleLimit>("CallByPeopleLimit"),
    skillClass<CallLotsZombieBombs>("CallLotsZombieBombs"),
    skillClass<DeathArmy>("DeathArmy"),
    skillClass<EnslaveWhenKilled>("EnslaveWhenKilled"),
    skillClass<GrowupSkill>("GrowupSkill"),
    skillClass<RecycleHeroUnits>("RecycleHeroUnits"),
    skillClass<RemoveAllSummonsWhenDie>("RemoveAllSummonsWhenDie"),
    skillClass<SacrificeSummonsAndTriggerSkill>("SacrificeSummonsAndTriggerSkill"),
    skillClass<StrengthCannons>("StrengthCannons"),
};

}  // namespace

// The span does not own the table; it stays valid because the array has static storage.
std::span<const SkillClass> skills::summon_keepers() { return CLASSES; }

}  // namespace tarvo
