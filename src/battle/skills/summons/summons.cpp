// Skills that put units on the field: turrets, shadows, statues, buddies, dragons, orcs and the risen dead.
#include "battle/projectile/projectile.h"
#include "battle/skill/skill_kit.h"
#include "battle/stage/battle_rect.h"
#include "config/tables/hero_data_config.h"
#include "config/tables/treasure_lv_config.h"
#include "config/tables/unit_info_config.h"

namespace tarvo {
namespace {

// The hero whose unit row is that one: the first or the last in table order; 0 for none.
int heroOfUnit(const ConfigReader& config, int unit_id, bool last = false) {
  int found = 0;
  for (const HeroDataRow& hero : config.rows(HERO_DATA_CONFIG)) {
    if (hero.unit_id != unit_id) continue;
    found = hero.hero_id;
    if (!last) break;
  }
  return found;
}

// A summon that the skill sets down itself, in place of the fan of the base call.
BattleUnit* setDown(Skill& skill, CardPtr card, Vec2 position, Direction direction, double deploy_time) {
  if (!card) return nullptr;
  return skill.engine().units().addUnit({.card = std::move(card),
                                         .camp = skill.camp,
                                         .position = position,
                                         .direction = direction,
                                         .summoned = true,
                                         .deploy_extra = deploy_time,
                                         .master = &skill.caster()});
}

// Summons that leave the field with their caster.
class Retinue : public Skill {
 public:
  using Skill::Skill;

 protected:
  void initialize() override {
    Skill::initialize();
    retinue_.clear();
  }
  void initTriggerEvent() override {
    Skill::initTriggerEvent();
    if (!leavesWithCaster()) return;
    listen(EVENT_UNIT_DEAD, [this](BattleUnit& dead) {
      if (&dead == &caster()) dismissRetinue();
    });
  }
  virtual bool leavesWithCaster() const { return true; }
  void dismissRetinue() {
    for (BattleUnit* unit : std::exchange(retinue_, {})) dismiss(*unit);
  }

  UnitList retinue_;
};

// Up to three cannons stand at once; a fourth replaces the oldest. A passive builds a stronger one at low health.
class BuildCannons final : public Retinue {
  using Retinue::Retinue;
  static constexpr std::size_t MOST_CANNONS = 3;

  UnitList call(const CallOrder&) override {
    if (retinue_.size() >= MOST_CANNONS) {
      BattleUnit* oldest = retinue_.front();
      retinue_.erase(retinue_.begin());
      dismiss(*oldest);
    }
    const bool advanced = modifiers().advanced_threshold &&
                          caster().health.hp() < caster().health.limit() * *modifiers().advanced_threshold;
    const int cannon = (advanced ? data().arg3 : data().arg2).integer();
    UnitList made = Skill::call({.list = {CALL_TYPE_BY_ID, cannon, 1}, .distance = 40, .degree_scale = 2});
    if (!made.empty()) retinue_.push_back(made.front());
    return made;
  }
};

// The oldest shadow keeps draining its own life into the caster.
class BuildShadow final : public Retinue {
  using Retinue::Retinue;
  static constexpr double DRAIN_INTERVAL = 0.125;

  void initialize() override {
    Retinue::initialize();
    drain_in_ = 0;
  }
  UnitList call(const CallOrder& order) override {
    UnitList made = Skill::call({.list = order.list});
    if (made.empty()) return made;
    retinue_.push_back(made.front());
    made.front()->createBuff(BUFF_SHADOW, data().arg2.number());
    return made;
  }
  void update(double dt) override {
    Retinue::update(dt);
    if ((drain_in_ -= dt) >= 0) return;
    drain_in_ = DRAIN_INTERVAL;
    if (retinue_.empty()) return;
    BattleUnit& shadow = *retinue_.front();
    aimAt(&shadow);
    if (shadow.isAlive()) launch(units().makeShot<ReverseTrackProjectile>(*this, shadow, &shadow));
  }
  std::optional<double> doTakeDamage(BattleUnit& attacker, BattleUnit& unit, const ExtraParams&) override {
    if (damage_type == DAMAGE_NONE) return std::nullopt;
    const Exchange exchange(attacker, unit);
    Hit hit = hitFor(exchange, calculateDamage(exchange));
    hit.no_hurt = true;
    unit.takeDamage(hit);
    caster().addHp(hit.value, DAMAGE_TYPE_HEAL, &caster(), true);
    return hit.value;
  }

  double drain_in_ = 0;
};

// The last call's units carry a buff, and with `arg4` "1" leave with the caster.
class CallWithBuff final : public Retinue {
  using Retinue::Retinue;

  bool leavesWithCaster() const override { return data().arg4.text() == "1"; }
  UnitList call(const CallOrder& order) override {
    retinue_ = Skill::call(order);
    for (BattleUnit* unit : retinue_) unit->createBuff(data().arg2.integer(), data().arg3.number());
    return {};
  }
};

// Refuses to cast while `arg2` of its summons live.
class CallByCountLimit final : public Skill {
  using Skill::Skill;

  void initialize() override {
    Skill::initialize();
    summons_.clear();
  }
  CastCheck canCastWithTarget(const CastQuery& query) override {
    CastCheck check = Skill::canCastWithTarget(query);
    if (!check) return check;
    std::erase_if(summons_, [](const BattleUnit* unit) { return !unit->isAlive(); });
    if (std::ssize(summons_) >= data().arg2.integer()) return CastCheck::badCondition("CAST_NO_REQUIRE");
    return check;
  }
  UnitList call(const CallOrder& order) override {
    UnitList made = Skill::call(order);
    summons_.insert(summons_.end(), made.begin(), made.end());
    return made;
  }

  UnitList summons_;
};

// Calls no more while five of its summons are alive. It looks at them, rather than counting deaths, as a summon may
// also leave the field without dying.
class CallDependingStatus final : public Skill {
  using Skill::Skill;
  static constexpr std::size_t MOST_BUDDIES = 5;

  void initialize() override {
    Skill::initialize();
    buddies_.clear();
  }
  UnitList call(const CallOrder& order) override {
    std::erase_if(buddies_, [](const BattleUnit* buddy) { return !buddy->isAlive(); });
    if (buddies_.size() >= MOST_BUDDIES) return {};
    UnitList made = Skill::call({.list = order.list});
    buddies_.insert(buddies_.end(), made.begin(), made.end());
    return made;
  }

  std::vector<const BattleUnit*> buddies_;
};

class CallDependingUltSkill final : public Skill {
  using Skill::Skill;

  UnitList call(const CallOrder& order) override { return Skill::call({.list = order.list}); }
};

// The summons die with the skill, as every summon of the base call does; the class only names that intent.
class SummonDieWhenSkillRemoved final : public Skill {
  using Skill::Skill;
};

// Smaller copies of the caster close at hand.
class SelfSplit final : public Skill {
  using Skill::Skill;
  static constexpr double SPLIT_SCALE = 0.6;

  UnitList call(const CallOrder& order) override {
    Skill::call({.list = order.list,
                 .distance = 20,
                 .degree_scale = order.degree_scale,
                 .ratio = order.ratio,
                 .unit_scale = SPLIT_SCALE});
    return {};
  }
};

class CallInTargetPosition : public Skill {
 public:
  using Skill::Skill;

 protected:
  Vec2 resetCallPosition(Vec2 position) const override { return target ? target->position : position; }
};

// Also gives the caster the skill that heals it when one of its summons dies.
class CallInTargetPositionAndHealWhenSummonedDie final : public CallInTargetPosition {
  using CallInTargetPosition::CallInTargetPosition;
  static constexpr int HEAL_WHEN_SUMMON_DIES = 591;

  void onCreated() override { caster().extra_skills.push_back(HEAL_WHEN_SUMMON_DIES); }
};

// An orc, strong with a chance of `arg2` per cent, weak otherwise. It comes at once.
class CallOrcs final : public Skill {
  using Skill::Skill;
  static constexpr int STRONG_POWER = 4;

  UnitList call(const CallOrder& order) override {
    CallOrder at_once = order;
    at_once.deploy_time = 0;
    return Skill::call(at_once);
  }
  CardPtr buildCallUnitData(CallType, int, double ratio_factor) override {
    const ConfigReader& config = engine().config();
    const auto orcs = [&](bool strong) {
      return visibleHeroes(config, [&](const UnitInfoRow& unit) {
        return unit.race == RACE_ORC && unit.res_name != caster().res_name && (unit.power >= STRONG_POWER) == strong;
      });
    };
    std::vector<int> chosen = orcs(random().isHit_100(data().arg2.number()));
    if (chosen.empty()) return nullptr;
    Progression progression = ownProgression(caster());
    progression.multiplier = data().call_ratio / 10000.0 * ratio_factor;
    return UnitData::initializeByLevel(config, takeRandom(random(), chosen), progression);
  }
};

// A dragon as strong as the best card of the camp's starting deck; from the second level, the elder one.
class CallDragon final : public Skill {
  using Skill::Skill;
  static constexpr int TREASURE_ID = 1402;
  static constexpr int ELDER_DRAGON = 127;

  bool triggerSkill() override {
    if (!Skill::triggerSkill()) return false;
    popup(caster(), {.style = Popup::TREASURE_TITLE, .value = TREASURE_ID});
    return true;
  }
  CardPtr buildCallUnitData(CallType, int argument, double ratio_factor) override {
    Progression best = bestOfDeck();
    best.building_lv = caster().data->building_lv;
    best.multiplier = data().call_ratio / 10000.0 * ratio_factor;
    best.treasures = engine().getDeckData(camp).treasureInfoList();
    return UnitData::initializeByLevel(engine().config(), skillData().level > 1 ? ELDER_DRAGON : argument, best);
  }
  Progression bestOfDeck() const {
    Progression best{.level = 0, .rune_step = 0, .rune_lv = 0};
    for (const CardPtr& card : engine().getDeckData(camp).orgDeckList()) {
      best.level = std::max(best.level, card->level);
      best.star = std::max(best.star, card->star);
      best.exclusive_lv = std::max(best.exclusive_lv, card->exclusive_lv);
      best.gradation_lv = std::max(best.gradation_lv, card->gradation_lv);
      if (card->runes.empty()) {
        best.rune_step = std::max(*best.rune_step, card->rune_step.value_or(0));
        best.rune_lv = std::max(*best.rune_lv, card->rune_lv.value_or(0));
      }
      for (const Rune& rune : card->runes) {
        best.rune_step = std::max(*best.rune_step, rune.gradation);
        best.rune_lv = std::max(*best.rune_lv, rune.strengthen);
      }
    }
    return best;
  }
};

// The treasure's summons carry a buff for each tier that its level unlocks.
class CallWithBuffUnlockByLevel final : public Skill {
  using Skill::Skill;
  static constexpr int TREASURE_ID = 1301;
  static constexpr int TIERS = 7;

  void onCreated() override {
    const TreasureLvRow* row = engine().config().read(TREASURE_LV_CONFIG, TREASURE_ID * 100 + skillData().level);
    skill_unlocked_ = row ? std::min(row->skill_num, TIERS) : 0;
  }
  UnitList call(const CallOrder& order) override {
    for (BattleUnit* unit : Skill::call(order)) {
      unit->createBuff(BUFF_TREASURE_SUMMON, FOREVER);
      for (int tier = 0; tier < skill_unlocked_; ++tier)
        unit->createBuff(BUFF_TREASURE_SUMMON_FIRST_TIER + tier, FOREVER);
    }
    popup(caster(), {.style = Popup::TREASURE_TITLE, .value = TREASURE_ID});
    return {};
  }
  bool targetFilter(const BattleUnit& unit) const override {
    return Skill::targetFilter(unit) && unit.data->baseProperty().power <= data().arg3.integer();
  }
  double extraCallTime(double seconds) const override {
    return seconds + (skillData().level > 0 ? milliseconds(data().arg2) * skillData().level : 0);
  }
  Vec2 extraCallReferencePosition(Vec2 position) const override { return target ? target->position : position; }

  int skill_unlocked_ = 0;
};

// A statue that is a building, with a fixed facing, beside the caster.
class BuildStatue final : public Skill {
  using Skill::Skill;

  UnitList call(const CallOrder& order) override {
    const Vec2 place = caster().position + utils::vectorNormalize({-1, 2}) * 60;
    BattleUnit* statue =
        setDown(*this, buildCallUnitData(order.list.type, order.list.argument, 1), place, caster().born_direction, 0);
    if (!statue) return {};
    statue->createBuff(BUFF_BUILDING, FOREVER);
    const double degree = caster().screen_degree;
    statue->setStableDirection(degree < 135 || degree > 315 ? UP_RIGHT : DOWN_LEFT);
    return {statue};
  }
};

// A buddy behind each of up to five enemy heroes, as the caster sees them.
class CallBuddyBehindEachEnemy final : public Skill {
  using Skill::Skill;
  static constexpr std::size_t MOST_BUDDIES = 5;

  void initialize() override {
    Skill::initialize();
    buddy_list_.clear();
  }
  UnitList call(const CallOrder& order) override {
    UnitList made;
    const UnitBuffer enemies(units().getAliveUnits(caster().getFoeCamp()));
    for (BattleUnit* enemy : enemies) {
      if (made.size() >= MOST_BUDDIES) break;
      if (!enemy->isHero()) continue;
      const Vec2 behind = enemy->position + headingTo(caster(), *enemy) * (enemy->radius * COMMON_UNIT_SCALE + 50);
      CardPtr card = buildCallUnitData(order.list.type, order.list.argument, 1);
      if (BattleUnit* buddy = setDown(*this, std::move(card), nearestGround(engine(), camp, behind), DOWN, 0)) {
        if (!info().call_effect.empty()) showEffectOnArrival(info().call_effect, *buddy);
        made.push_back(buddy);
        buddy_list_.push_back(buddy);
      }
    }
    return made;
  }

  UnitList buddy_list_;
};

// Spends the camp's whole power, when the skill is made, on one unit of that cost.
class CallByPower final : public Skill {
  using Skill::Skill;

  void onCreated() override {
    DeckData& deck = engine().getDeckData(camp);
    energy_power_ = deck.power() + 1;
    deck.addPower(-deck.power());
  }
  bool takeEffectOn(BattleUnit&, const Delivery&) override {
    Skill::call({.list = {CALL_TYPE_BY_POWER, energy_power_, 1}, .distance = 0, .degree_scale = 0});
    return true;
  }

  int energy_power_ = 1;
};

// A hero from the enemy's draw pile fights for the caster.
class CallFromEnemyDeck final : public Skill {
  using Skill::Skill;
  static constexpr int FALLBACK_HERO = 1;

  bool takeEffectOn(BattleUnit&, const Delivery&) override {
    CardList candidates;
    for (const CardPtr& card : engine().getDeckData(caster().getFoeCamp()).deckList()) {
      if (!card->isMagic()) candidates.push_back(card);
    }
    int hero = 0;
    if (!candidates.empty()) hero = heroOfUnit(engine().config(), takeRandom(random(), candidates)->unit_id, true);
    Progression progression = ownProgression(caster());
    progression.star = UnitData::calcStarByLevel(progression.level);
    CardPtr card = UnitData::initializeByLevel(engine().config(), hero != 0 ? hero : FALLBACK_HERO, progression);
    setDown(*this, std::move(card), caster().position, caster().born_direction, 0.5);
    return true;
  }
};

// Hands a random hero's card to the hand, cheaper; a passive also calls a recruit when it is human.
class DeathKight final : public Skill {
  using Skill::Skill;
  static constexpr int RECRUIT = 52;

  bool takeEffectOn(BattleUnit&, const Delivery&) override {
    const std::string_view power = data().arg3.text();
    std::vector<int> heroes = visibleHeroes(engine().config(), [&](const UnitInfoRow& unit) {
      return power.empty() || unit.power == data().arg3.integer();
    });
    if (heroes.empty()) return true;
    CardPtr card =
        UnitData::initializeByLevel(engine().config(), takeRandom(random(), heroes), ownProgression(caster()));
    if (!card) return true;
    card->variables.power_realtime = std::max(0, card->baseProperty().power - data().arg2.integer());
    const bool human = card->info && card->info->race == RACE_HUMAN;
    engine().getDeckData(camp).getACard(std::move(card));
    if (modifiers().call_friend_active && human) Skill::call({.list = {CALL_TYPE_BY_ID, RECRUIT, 1}, .distance = 20});
    return true;
  }
};

constexpr std::array CLASSES{
    skillClass<BuildCannons>("BuildCannons"),
    skillClass<BuildShadow>("BuildShadow"),
    skillClass<BuildStatue>("BuildStatue"),
    skillClass<CallBuddyBehindEachEnemy>("CallBuddyBehindEachEnemy"),
    narrowingSkillClass<CallByCountLimit>("CallByCountLimit"),
    skillClass<CallByPower>("CallByPower"),
    skillClass<CallDependingStatus>("CallDependingStatus"),
    skillClass<CallDependingUltSkill>("CallDependingUltSkill"),
    skillClass<CallDragon>("CallDragon"),
    skillClass<CallFromEnemyDeck>("CallFromEnemyDeck"),
    skillClass<CallInTargetPosition>("CallInTargetPosition"),
    skillClass<CallInTargetPositionAndHealWhenSummonedDie>("CallInTargetPositionAndHealWhenSummonedDie"),
    skillClass<CallOrcs>("CallOrcs"),
    skillClass<CallWithBuff>("CallWithBuff"),
    skillClass<CallWithBuffUnlockByLevel>("CallWithBuffUnlockByLevel"),
    skillClass<DeathKight>("DeathKight"),
    skillClass<SelfSplit>("SelfSplit"),
    skillClass<SummonDieWhenSkillRemoved>("SummonDieWhenSkillRemoved"),
};

}  // namespace

std::span<const SkillClass> skills::summons() { return CLASSES; }

}  // namespace tarvo
