// Skills that reach into a camp's cards: hand-outs, cards put back into the draw pile, extra draws and power.
#include "base/numbers.h"
#include "battle/skill/skill_kit.h"
#include "config/tables/magic_data_config.h"
#include "config/tables/unit_info_config.h"

namespace tarvo {
namespace {

DeckData& deckOf(const Skill& skill) { return skill.engine().getDeckData(skill.camp); }

// What the deck icon shows when cards join the camp's pile, and where, from the icon's centre.
struct DeckEffect {
  std::string_view layout;
  Vec2 offset;
};
constexpr DeckEffect BURIED{"Effect/00jineng/shijian/zm.csb", {-620, 397}};
constexpr DeckEffect DISCOVERED{"Effect/0fashupai/wanglingganzhi.csb", {-634, 416}};

void showAtDeck(const Skill& skill, const DeckEffect& effect) {
  skill.engine().observer().playDeckEffect(skill.camp, effect.layout, effect.offset);
}

// What the summon table gives, with the row's call ratio (none counts as 1).
Progression summonTableCards(const Skill& skill) {
  Progression progression = summonTableProgression(skill.caster());
  if (skill.data().call_ratio != 0) progression.multiplier = skill.data().call_ratio / 10000.0;
  return progression;
}

void lowerCost(UnitData& card, int by) { card.variables.power_realtime = std::max(0, card.baseProperty().power - by); }

// The visible magic cards in ascending id, as (id, cycle).
std::vector<std::pair<int, int>> visibleMagic(const ConfigReader& config, int except = 0) {
  std::vector<std::pair<int, int>> magic;
  for (const MagicDataRow& row : config.rows(MAGIC_DATA_CONFIG)) {
    if (row.visble == 1 && row.magic_id != except) magic.emplace_back(row.magic_id, std::max(1, row.cycle));
  }
  return magic;
}

// A magic card at the level a hero of the caster's level conjures it.
CardPtr magicCard(const Skill& skill, std::pair<int, int> magic, Progression progression) {
  progression.level = ceilToInt(static_cast<double>(skill.caster().data->level) / magic.second);
  return UnitData::initializeByLevel(skill.engine().config(), magic.first, progression);
}

// Hands out a random hero of the row's power, `arg3` (any when empty), `arg2` cheaper.
class RandomHeroHandOut : public Skill {
 public:
  using Skill::Skill;

 protected:
  bool takeEffectOn(BattleUnit&, const Delivery&) override {
    std::vector<int> heroes =
        visibleHeroes(engine().config(), [this](const UnitInfoRow& unit) { return accepts(unit); });
    if (heroes.empty()) return true;
    CardPtr card = UnitData::initializeByLevel(engine().config(), takeRandom(random(), heroes), progression());
    if (!card) return true;
    lowerCost(*card, data().arg2.integer());
    adjustCardPower(*card);
    deckOf(*this).getACard(std::move(card));
    return true;
  }
  virtual bool accepts(const UnitInfoRow& unit) const {
    return data().arg3.empty() || unit.power == data().arg3.integer();
  }
  virtual Progression progression() const { return ownProgression(caster()); }
};

class ProtalCardToHandlist final : public RandomHeroHandOut {
  using RandomHeroHandOut::RandomHeroHandOut;

  Progression progression() const override { return summonTableCards(*this); }
};

// Never hands out its own caster's card; a passive may set the cost instead.
class RyfsProtalLowPowerCard : public RandomHeroHandOut {
 public:
  using RandomHeroHandOut::RandomHeroHandOut;

 protected:
  bool accepts(const UnitInfoRow& unit) const override {
    return RandomHeroHandOut::accepts(unit) && unit.res_name != "ryfs" && unit.power <= mostPower();
  }
  void adjustCardPower(UnitData& card) override {
    if (modifiers().extra_power_data) lowerCost(card, -*modifiers().extra_power_data);
  }
  virtual int mostPower() const { return 3; }
};

// The attack frame sends a ball to the hand; the card is handed out when it arrives.
template <typename Base>
class AfterFlight : public Base {
 public:
  using Base::Base;

 protected:
  static constexpr double FLY_TIME = 0.5;

  void initialize() override {
    Base::initialize();
    flight_.stop();
  }
  void onAttackFrame() override {
    flight_.start(FLY_TIME);
    this->setUpdateWhenIdle(true);
    if (this->camp == this->engine().localCamp()) this->engine().observer().showCardFlight(*this);
  }
  void update(double dt) override {
    Base::update(dt);
    if (flight_.tick(dt)) Base::onAttackFrame();
  }
  bool updatesWhenIdle() const override { return flight_.running(); }

  Countdown flight_;
};

class RyfsProtalCard final : public AfterFlight<RyfsProtalLowPowerCard> {
  using AfterFlight::AfterFlight;

  int mostPower() const override { return std::numeric_limits<int>::max(); }
};

// Hands out the one card that `arg2` names, at its full cost: the argument names the card, not a saving.
class ProtalSpecificCard final : public AfterFlight<Skill> {
  using AfterFlight::AfterFlight;

  bool takeEffectOn(BattleUnit&, const Delivery&) override {
    std::vector<int> only{data().arg2.integer()};
    if (CardPtr card =
            UnitData::initializeByLevel(engine().config(), takeRandom(random(), only), ownProgression(caster())))
      deckOf(*this).getACard(std::move(card));
    return true;
  }
};

class ProtalRandomHeroAndMagicToHandlist final : public Skill {
  using Skill::Skill;

  bool takeEffectOn(BattleUnit&, const Delivery&) override {
    const ConfigReader& config = engine().config();
    std::vector<int> heroes = visibleHeroes(config, [](const UnitInfoRow&) { return true; });
    if (!heroes.empty()) {
      if (CardPtr card = UnitData::initializeByLevel(config, takeRandom(random(), heroes), summonTableCards(*this)))
        deckOf(*this).getACard(std::move(card));
    }
    std::vector<std::pair<int, int>> magic = visibleMagic(config);
    if (!magic.empty()) {
      if (CardPtr card = magicCard(*this, takeRandom(random(), magic), summonTableCards(*this)))
        deckOf(*this).getACard(std::move(card));
    }
    showAtDeck(*this, DISCOVERED);
    return true;
  }
};

class ProtalRandomMagicCards final : public Skill {
  using Skill::Skill;
  static constexpr int NEVER_HANDED_OUT = 1023;

  void doProtalCardToHandlist(int, int count) override {
    const std::vector<std::pair<int, int>> magic = visibleMagic(engine().config(), NEVER_HANDED_OUT);
    if (magic.empty()) return;
    for (int i = 0; i < count; ++i) {
      const auto drawn = magic[random().index(magic.size())];
      if (CardPtr card = magicCard(*this, drawn, ownProgression(caster()))) deckOf(*this).getACard(std::move(card));
    }
  }
};

// One of three inventions, each as strong as the caster; a passive makes some cheaper. `arg2` "1" sets it down.
class ProtalInventionToHandlist final : public Skill {
  using Skill::Skill;
  static constexpr std::array INVENTION_ID{1025, 1026, 1027};

  void doProtalCardToHandlist(int, int count) override {
    for (int i = 0; i < count; ++i) {
      const int id = INVENTION_ID[random().index(INVENTION_ID.size())];
      CardPtr card = UnitData::initializeByLevel(engine().config(), id, ownProgression(caster()));
      if (!card) continue;
      if (id != INVENTION_ID[0]) card->variables.specific_damage = caster().getBaseProperty().ad * damageShare(id);
      if (modifiers().power_reduce_ratio && random().isHit(*modifiers().power_reduce_ratio))
        card->variables.power_realtime = std::max(0, card->variables.power_realtime - 1);
      place(std::move(card));
    }
  }
  // The `arg2` of the invention's normal attack, in per cent of the caster's attack.
  double damageShare(int magic_id) const {
    const ConfigReader& config = engine().config();
    const MagicDataRow* magic = config.read(MAGIC_DATA_CONFIG, magic_id);
    const UnitInfoRow* unit = magic ? config.read(UNIT_INFO_CONFIG, magic->unit_id) : nullptr;
    const SkillDataRow* normal = unit ? config.read(SKILL_DATA_CONFIG, unit->skill_normal_id) : nullptr;
    return normal ? percent(normal->arg2) : 0;
  }
  void place(CardPtr card) {
    if (data().arg2.text() != "1") {
      deckOf(*this).getACard(std::move(card));
    } else if (hasLivingTarget()) {
      units().addUnit({.card = std::move(card),
                       .camp = camp,
                       .position = target->position,
                       .direction = caster().getDirection(),
                       .scale = 1,
                       .master = &caster(),
                       .no_record = true});
    }
  }
};

// Fallen heroes of its camp go back into the draw pile, in random order.
class BuryDeathCardToDeck final : public Skill {
  using Skill::Skill;

  bool takeEffectOn(BattleUnit&, const Delivery&) override {
    CardList candidates;
    for (const BattleUnit* dead : units().deadUnitList()) {
      if (dead->camp == camp && isUnitHero(*dead) && dead != &caster() && isOfRace(*dead))
        candidates.push_back(dead->data);
    }
    CardList chosen;
    for (int i = 0; i < data().arg2.integer() && !candidates.empty(); ++i)
      chosen.push_back(takeRandom(random(), candidates));
    while (!chosen.empty()) deckOf(*this).pushACardToDeck(takeRandom(random(), chosen));
    showAtDeck(*this, BURIED);
    return true;
  }
  bool isOfRace(const BattleUnit& unit) const { return data().target_race == 0 || unit.race == data().target_race; }
};

// Copies of one living hero of the player's side join the draw pile of the skill's camp: an enemy casting it copies
// one of the player's heroes.
class CopyRandomAlivesToDeck final : public Skill {
  using Skill::Skill;

  bool takeEffectOn(BattleUnit&, const Delivery&) override {
    CardList candidates;
    for (const BattleUnit* unit : units().getAliveUnits(CAMP_PLAYER)) {
      if (isUnitHero(*unit) && unit != &caster() && (data().target_race == 0 || unit->race == data().target_race))
        candidates.push_back(unit->data);
    }
    if (!candidates.empty()) {
      const CardPtr original = takeRandom(random(), candidates);
      for (int i = 0; i < data().arg2.integer(); ++i)
        deckOf(*this).pushACardToDeck(UnitData::initializeByUnitData(*original));
    }
    showAtDeck(*this, BURIED);
    return true;
  }
};

// Different heroes of race `arg3` join the draw pile.
class DiscoverCardsToDeck final : public Skill {
  using Skill::Skill;

  bool takeEffectOn(BattleUnit&, const Delivery&) override {
    const int race = data().arg3.integer();
    std::vector<int> heroes =
        visibleHeroes(engine().config(), [race](const UnitInfoRow& unit) { return unit.race == race; });
    Progression progression = summonTableProgression(caster());
    for (int i = 0; i < data().arg2.integer() && !heroes.empty(); ++i) {
      if (CardPtr card = UnitData::initializeByLevel(engine().config(), takeRandom(random(), heroes), progression))
        deckOf(*this).pushACardToDeck(std::move(card));
    }
    showAtDeck(*this, DISCOVERED);
    return true;
  }
};

class DrawExtraCardSkill final : public Skill {
  using Skill::Skill;
  static constexpr int FEWEST_HEROES = 3;

  void takeEffectAt(std::optional<Vec2>, const Delivery&) override {
    if (countHeroes(engine(), camp) >= FEWEST_HEROES) deckOf(*this).drawCards(1);
  }
};

class AddOnePower final : public Skill {
  using Skill::Skill;

  bool takeEffectOn(BattleUnit&, const Delivery&) override {
    deckOf(*this).addPower(1);
    return true;
  }
};

class GetFiveLionPower final : public Skill {
  using Skill::Skill;
  static constexpr int CHARGES = 5;

  bool takeEffectOn(BattleUnit& unit, const Delivery& delivery) override {
    const bool affected = Skill::takeEffectOn(unit, delivery);
    for (int i = 0; i < CHARGES; ++i) caster().createBuff(BUFF_LION_POWER, FOREVER);
    return affected;
  }
};

class AttackCostLionPower final : public Skill {
  using Skill::Skill;

  CastCheck canCastWithTarget(const CastQuery& query) override {
    CastCheck check = Skill::canCastWithTarget(query);
    if (check && !caster().hasBuff(BUFF_LION_POWER)) return CastCheck::badCondition("CAST_NO_REQUIRE");
    return check;
  }
  bool takeEffectOn(BattleUnit& unit, const Delivery& delivery) override {
    const bool affected = Skill::takeEffectOn(unit, delivery);
    caster().removeBuffById(BUFF_LION_POWER, 1);
    return affected;
  }
};

// Answers the playing of one card only.
class TriggerBySpecificCard final : public Skill {
  using Skill::Skill;

  CastCheck canCastWithTarget(const CastQuery& query) override {
    CastCheck check = Skill::canCastWithTarget(query);
    const BattleUnit* played = trigger_source ? trigger_source->unit : nullptr;
    if (check && (!played || played->data->unit_id != data().arg2.integer()))
      return CastCheck::badCondition("CAST_NO_TARGET");
    return check;
  }
};

// A card played during its own cast is let go, not queued.
class TriggerWithPlayCard final : public Skill {
  using Skill::Skill;

  CastCheck canCastWithTarget(const CastQuery& query) override {
    if (caster().current_skill == this) return CastCheck::badCondition("CAST_IN_ATTACK");
    return Skill::canCastWithTarget(query);
  }
};

// The lord throws the card that was played, with a grander flourish for a rare one.
class LordThrowCard final : public Skill {
  using Skill::Skill;
  static constexpr int RARE = 4;

  void onAttackFrame() override {
    const BattleUnit* played = trigger_source ? trigger_source->unit : nullptr;
    const bool rare = played && played->info && played->info->quality >= RARE;
    showEffect(rare ? "lord_play_card_effect_rare" : "lord_play_card_effect_normal", caster(), caster().getDirection());
  }
};

constexpr std::array CLASSES{
    skillClass<AddOnePower>("AddOnePower"),
    skillClass<AttackCostLionPower>("AttackCostLionPower"),
    skillClass<BuryDeathCardToDeck>("BuryDeathCardToDeck"),
    skillClass<CopyRandomAlivesToDeck>("CopyRandomAlivesToDeck"),
    skillClass<DiscoverCardsToDeck>("DiscoverCardsToDeck"),
    skillClass<DrawExtraCardSkill>("DrawExtraCardSkill"),
    skillClass<GetFiveLionPower>("GetFiveLionPower"),
    skillClass<LordThrowCard>("LordThrowCard"),
    skillClass<ProtalCardToHandlist>("ProtalCardToHandlist"),
    skillClass<ProtalInventionToHandlist>("ProtalInventionToHandlist"),
    skillClass<ProtalRandomHeroAndMagicToHandlist>("ProtalRandomHeroAndMagicToHandlist"),
    skillClass<ProtalRandomMagicCards>("ProtalRandomMagicCards"),
    skillClass<ProtalSpecificCard>("ProtalSpecificCard"),
    skillClass<RyfsProtalCard>("RyfsProtalCard"),
    skillClass<RyfsProtalLowPowerCard>("RyfsProtalLowPowerCard"),
    skillClass<TriggerBySpecificCard>("TriggerBySpecificCard"),
    skillClass<TriggerWithPlayCard>("TriggerWithPlayCard"),
};

}  // namespace

std::span<const SkillClass> skills::cards() { return CLASSES; }

}  // namespace tarvo
