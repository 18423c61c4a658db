#include "battle/buff/buff_classes.h"

#include <array>
#include <type_traits>

#include "battle/skill/skill_kit.h"
#include "config/tables/buff_data_config.h"

namespace tarvo {
namespace {

void showEffect(std::string_view name, const BattleUnit& unit) {
  if (!name.empty()) unit.engine().observer().playEffect({.name = name, .unit = &unit});
}

// Buffs that only change how their owner is drawn.

template <FigureCue BEGIN, FigureCue END>
class FigureBuff : public BuffBase {
 public:
  using BuffBase::BuffBase;

  void onAttach() override {
    BuffBase::onAttach();
    cueFigure(owner(), BEGIN);
  }
  void onRemoved() override {
    cueFigure(owner(), END);
    BuffBase::onRemoved();
  }
};

using ActionAccelerateBuff = FigureBuff<FigureCue::ACCELERATE, FigureCue::DECELERATE>;
using InvisibleBuff = FigureBuff<FigureCue::HIDE, FigureCue::SHOW>;
using LastCrazyBuff = FigureBuff<FigureCue::GHOSTLY, FigureCue::OPAQUE>;

// A statue stands in for the owner's body.
class StatueBuff final : public FigureBuff<FigureCue::HIDE_PUPPET, FigureCue::SHOW_PUPPET> {
 public:
  using FigureBuff::FigureBuff;

  void onAttach() override {
    FigureBuff::onAttach();
    const bool faces_up = owner().screen_degree < 135 || owner().screen_degree > 315;
    const bool seen_up = faces_up != engine().needMirror();
    statue_effect_ = engine().observer().playEffect(
        {.name = seen_up ? "sxgoxs_statue_up_right" : "sxgoxs_statue_down_left", .unit = &owner()});
  }
  void onRemoved() override {
    if (statue_effect_ != NO_EFFECT) engine().observer().removeEffect(statue_effect_);
    FigureBuff::onRemoved();
  }

 private:
  EffectId statue_effect_ = NO_EFFECT;
};

// Buffs that cause something when they end, whether they ran out or their owner died.

class EndingBuff : public BuffBase {
 public:
  using BuffBase::BuffBase;

  void onRemoved() final {
    BuffBase::onRemoved();
    if (!engine().removed()) onEnded();
  }

 private:
  virtual void onEnded() = 0;
};

// The giving skill goes off round the owner.
class BuffEndWithBoom final : public EndingBuff {
  using EndingBuff::EndingBuff;

  void onEnded() override {
    if (!skill_owner) return;
    skillOf(skill_owner)->takeEffectAt(owner().phys_position);
    const CardSkillRow& looks = skill_owner->info();
    showEffect(looks.attack_point_effect, owner());
    if (!looks.attack_point_voice.empty()) engine().observer().playSound(looks.attack_point_voice);
  }
};

// The owner's time is up: that of a summon, or that borrowed by a hero who should have died already.
class DieWhenTimeEnd final : public EndingBuff {
  using EndingBuff::EndingBuff;

  void onEnded() override { dismiss(owner()); }
};
using ImmuneDeathBuff = DieWhenTimeEnd;

// The owner casts the skill that the giving skill's arg4 names.
class TriggerSkillWhenBuffEnd final : public EndingBuff {
  using EndingBuff::EndingBuff;

  void onEnded() override {
    if (!skill_owner) return;
    const int skill_id = skill_owner->data().arg4.integer();
    Skill* skill = skillOf(owner().getSkillById(skill_id));
    if (!skill) skill = skillOf(owner().addSkill(skill_id, 1, true));
    if (!skill) return;
    // The giver kept its caster on its feet; a unit that has died since stays dead.
    if (skill_owner->data().empty_alive > 0 && owner().health.hp() > 0) owner().setState(STATE_IDLE);
    owner().interruptCurrentSkill();
    skill->triggerSkill();
  }
};

// Buffs that listen to the battle while they are attached.

class ListeningBuff : public BuffBase {
 public:
  using BuffBase::BuffBase;

  void onAttach() final {
    startListening();
    BuffBase::onAttach();
  }
  void onRemoved() final {
    engine().events().unRegisterEvent(handlers_);
    BuffBase::onRemoved();
  }

 protected:
  template <typename... Data, typename Handler>
  void listen(const Event<Data...>& event, Handler handler) {
    engine().events().registerEvent(event, handlers_, std::move(handler));
  }
  // The events in which the owner plays that role.
  template <typename... Data, typename Handler>
  void listenAbout(const Event<Data...>& event, EventSubject::Role role, Handler handler) {
    engine().events().registerEventAbout(event, aboutUnit(owner(), role), handlers_, std::move(handler));
  }
  bool isLivingFriend(const BattleUnit& unit) const {
    return owner().isAlive() && unit.isAlive() && unit.camp == owner().camp;
  }

 private:
  virtual void startListening() = 0;

  Owner handlers_;
};

void raiseHpLimit(BattleUnit& unit, double factor) {
  unit.health.raiseLimitAndFill(factor);
  unit.engine().observer().onUnitCue(unit, UnitCue::HP_LIMIT_CHANGED);
  showEffect("common_heal", unit);
}

// Cheap friends land with half as much health again.
class DoubleHpForKid final : public ListeningBuff {
 public:
  using ListeningBuff::ListeningBuff;

  void update(double dt) override {
    ListeningBuff::update(dt);
    title_rest_.tick(dt);
  }

 private:
  static constexpr int HIGHEST_COST = 3;
  static constexpr double HP_FACTOR = 1.5;
  static constexpr double TITLE_REST_TIME = 0.5;

  void startListening() override {
    listen(EVENT_UNIT_RELIVE, [this](BattleUnit& unit) {
      if (!isLivingFriend(unit) || unit.base_property.power > HIGHEST_COST) return;
      raiseHpLimit(unit, HP_FACTOR);
      if (!skill_owner || !title_rest_.open()) return;
      skillOf(skill_owner)->showTitle(owner());
      title_rest_.close(TITLE_REST_TIME);
    });
  }

  Gate title_rest_;
};

// Friendly pirates land with the row's share of extra health.
class MoreLifeForPirateBuff final : public ListeningBuff {
  using ListeningBuff::ListeningBuff;

  void startListening() override {
    listen(EVENT_UNIT_RELIVE, [this](BattleUnit& unit) {
      if (isLivingFriend(unit) && unit.race == RACE_PIRATE && rule().hp)
        raiseHpLimit(unit, 1 + rule().hp->value / 10000);
    });
  }
};

// Lasts longer for each friendly protoss that lands.
class ZsarsBuff final : public ListeningBuff {
  using ListeningBuff::ListeningBuff;

  static constexpr double EXTRA_TIME = 3;

  void startListening() override {
    listen(EVENT_UNIT_ADD, [this](BattleUnit& unit) {
      if (!isLivingFriend(unit) || unit.race != RACE_PROTOSS) return;
      // One without an end keeps having none.
      if (const double left = timeLeft(); left >= 0) setTimeLeft(left + EXTRA_TIME);
      showEffect("zsars_ult_skill_more", owner());
    });
  }
};

// A hit on the owner is split evenly among the heroes of its camp that hold the sharing buff.
class ShareDamageBuff final : public ListeningBuff {
  using ListeningBuff::ListeningBuff;

  void startListening() override {
    listenAbout(EVENT_UNIT_WILL_HURT, EventSubject::Role::VICTIM, [this](const HurtEvent& hit) {
      if (hit.hurt_type != DAMAGE_TYPE_HEAL) doShareDamage(hit);
    });
  }

  void doShareDamage(const HurtEvent& hit) {
    const auto shares = [](const BattleUnit& unit) { return unit.isHero() && unit.hasBuff(BUFF_SHARE_DAMAGE); };
    const double share = utils::round(std::abs(hit.value) / std::max(1, countHeroes(engine(), owner().camp, shares)));
    for (BattleUnit* unit : UnitBuffer(engine().units().getAliveUnits(owner().camp))) {
      if (unit == &owner() || !shares(*unit)) continue;
      unit->takeDamage({.value = share, .type = DAMAGE_TYPE_REAL, .attacker = hit.attacker});
    }
    // Last, as a death among the others may have had the owner hit again, which clears it.
    owner().specific_damage = share;
  }
};

// Buffs that work their values out differently.

// Its first percentage grows by the giver's arg3 for each fallen friend of race arg2, and the rest in proportion.
class BuffEnhancedByDeathCount final : public BuffBase {
 public:
  BuffEnhancedByDeathCount(const BuffRule& rule, const BuffOrder& order) : BuffBase(rule, order) {
    const auto first =
        std::ranges::find_if(rule.changes, [](const PropertyChange& one) { return one.amount.relative; });
    if (!skill_owner || first == rule.changes.end() || first->amount.value == 0) return;
    const auto deaths = std::ranges::count_if(engine().units().deadUnitList(), [this](const BattleUnit* dead) {
      return dead->camp == skill_owner->camp && dead->isHero() && dead != &owner() &&
             dead->race == skill_owner->data().arg2.integer();
    });
    multiple =
        (first->amount.value + skill_owner->data().arg3.number() * static_cast<double>(deaths)) / first->amount.value;
  }
};

// Counts once for each enemy on the field beside the base, from one to five times.
class EnhancedByEnemyNumbersBuff final : public BuffBase {
 public:
  using BuffBase::BuffBase;

  bool dependsOnTheField() const override { return true; }
  void apply(PropertySet& props) const override {
    if (!applying()) return;
    const auto enemies = static_cast<double>(engine().units().getAliveUnits(owner().getFoeCamp()).size()) - 1;
    for (const auto& [field, amount] : rule().changes) {
      if (field->member == &PropertySet::hp) continue;
      double step = change(amount, props[*field]);
      if (amount.relative && std::abs(step) < 1) step = step < 0 ? -1 : 1;
      props[*field] += step * std::clamp(enemies, 1.0, 5.0);
    }
  }
};

// Each pulse is a full damage calculation of the giving skill.
class BurnDamage final : public BuffBase {
  using BuffBase::BuffBase;

  double calcPersistantDamageBySkill(double value) override {
    return skill_owner ? skillOf(skill_owner)->calculateDamage(Exchange(skill_owner->caster(), owner())).damage : value;
  }
};

// The giving skill keeps going off round the owner, at the owner's foes.
class PersistantDamage final : public BuffBase {
 public:
  PersistantDamage(const BuffRule& rule, const BuffOrder& order) : BuffBase(rule, order) {
    pulse_.start(DAMAGE_INTERVAL, DAMAGE_INTERVAL);
  }

  void update(double dt) override {
    BuffBase::update(dt);
    if (finished() || !pulse_.tick(dt) || !skill_owner) return;
    skillOf(skill_owner)->takeEffectAt(owner().phys_position, {.attacker = &owner(), .camp = owner().getFoeCamp()});
  }

 private:
  static constexpr double DAMAGE_INTERVAL = 0.25;

  Repeater pulse_;
};

// Each new stack renews it; the second and third have looks of their own.
class DtsBuff final : public BuffBase {
 public:
  using BuffBase::BuffBase;

  void onBuffOverlay(int count) override {
    BuffBase::onBuffOverlay(count);
    setTimeLeft(RENEWED_TIME);
    if (count != 2 && count != 3) return;
    BattleObserver& observer = engine().observer();
    if (effect_puppet_ != NO_EFFECT) observer.removeEffect(effect_puppet_);
    effect_puppet_ = observer.playEffect(
        {.name = count == 2 ? "dts_buff_level2_effect" : "dts_buff_level3_effect", .unit = &caster()});
  }

 private:
  static constexpr double RENEWED_TIME = 10;
};

// Buffs that change what their owner is.

// The owner fights for the other side.
class CharmBuff final : public BuffBase {
 public:
  using BuffBase::BuffBase;

  void onAttach() override {
    if (owner().has(ControlEffect::INVULNERABLE)) return showImmune();
    charm_active_ = true;
    BuffBase::onAttach();
    changeSides(true);
    showEffect("common_enchanted", owner());
  }

  void onRemoved() override {
    if (std::exchange(charm_active_, false) && !engine().removed()) changeSides(false);
    BuffBase::onRemoved();
  }

 private:
  void changeSides(bool charmed) {
    engine().units().changeUnitCamp(owner(), owner().getFoeCamp(), true);
    owner().in_temporary_camp = charmed;
  }

  bool charm_active_ = false;
};

// The owner's normal attack is the skill that the giving skill's arg2 names.
class ReplaceAttackBuff final : public BuffBase {
 public:
  using BuffBase::BuffBase;

  void onAttach() override {
    BuffBase::onAttach();
    old_attack_ = skillOf(owner().getSkillByIndex(1));
    if (!skill_owner || !old_attack_) return;
    const int skill_id = skill_owner->data().arg2.integer();
    new_attack_ = skillOf(owner().getSkillById(skill_id));
    if (!new_attack_) new_attack_ = skillOf(owner().addSkill(skill_id, 1, true));
    doReplaceNormalAttack(old_attack_, new_attack_);
  }

  void onRemoved() override {
    BuffBase::onRemoved();
    doReplaceNormalAttack(new_attack_, old_attack_);
  }

 private:
  static void doReplaceNormalAttack(Skill* from, Skill* to) {
    if (!from || !to) return;
    from->opened = false;
    to->opened = true;
  }

  Skill* old_attack_ = nullptr;
  Skill* new_attack_ = nullptr;
};

struct BuffClass {
  std::string_view name;
  BuffMaker make;
};

// Whether the class keeps BuffBase::update. One that overrides it out of reach counts as overriding it.
template <typename Class>
constexpr bool keepsBuffUpdate() {
  if constexpr (requires { &Class::update; }) {
    return std::is_same_v<decltype(&Class::update), void (BuffBase::*)(double)>;
  } else {
    return false;
  }
}

template <typename Class>
Pooled<BuffBase> make(ObjectPool& pool, const BuffRule& rule, const BuffOrder& order) {
  Pooled<BuffBase> buff = makePooled<Class>(pool, rule, order);
  if (!keepsBuffUpdate<Class>()) buff->setCountsOnly(false);
  return buff;
}

constexpr auto CLASS_SET = std::to_array<BuffClass>({
    {"ActionAccelerateBuff", make<ActionAccelerateBuff>},
    {"BuffEndWithBoom", make<BuffEndWithBoom>},
    {"BuffEnhancedByDeathCount", make<BuffEnhancedByDeathCount>},
    {"BurnDamage", make<BurnDamage>},
    {"CharmBuff", make<CharmBuff>},
    {"DieWhenTimeEnd", make<DieWhenTimeEnd>},
    {"DoubleHpForKid", make<DoubleHpForKid>},
    {"DtsBuff", make<DtsBuff>},
    {"EnhancedByEnemyNumbersBuff", make<EnhancedByEnemyNumbersBuff>},
    {"ImmuneDeathBuff", make<ImmuneDeathBuff>},
    {"InvisibleBuff", make<InvisibleBuff>},
    {"LastCrazyBuff", make<LastCrazyBuff>},
    {"MoreLifeForPirateBuff", make<MoreLifeForPirateBuff>},
    {"PersistantDamage", make<PersistantDamage>},
    {"ReplaceAttackBuff", make<ReplaceAttackBuff>},
    {"ShareDamageBuff", make<ShareDamageBuff>},
    {"StatueBuff", make<StatueBuff>},
    {"TriggerSkillWhenBuffEnd", make<TriggerSkillWhenBuffEnd>},
    {"ZsarsBuff", make<ZsarsBuff>},
});

}  // namespace

BuffMaker findBuffClass(std::string_view name) {
  const auto found = std::ranges::find(CLASS_SET, name, &BuffClass::name);
  return found == CLASS_SET.end() ? nullptr : found->make;
}

}  // namespace tarvo
