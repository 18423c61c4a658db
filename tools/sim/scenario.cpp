/*
 * Draws battles from a seed and plays them out, giving the result, the ticks and a hash over the
 * states. A dealer picks decks, levels and strength; the engine is then ticked until it has a
 * result, with the crowd and the blessings acting before each tick. A trial area chains several
 * such fights and carries the survivors from one into the next. The random choices come from
 * generators seeded by the battle's seed, so the order of draws matters: one draw added or moved
 * changes what the same seed plays.
 */
#include "tools/sim/scenario.h"

#include <fmt/format.h>

#include <algorithm>

#include "base/tile_map_data.h"
#include "battle/match/carried_state.h"
#include "battle/match/player_input.h"
#include "battle/match/state_hash.h"
#include "battle/match/wave_rules.h"
#include "battle/skill/skill.h"
#include "battle/stage/battle_rect.h"
#include "battle/unit/battle_unit.h"
#include "battle/unit/unit_registry.h"
#include "config/config_reader.h"
#include "config/id_ranges.h"
#include "config/tables/fight_forever_data_config.h"
#include "config/tables/fight_forever_random_event_config.h"
#include "config/tables/hero_data_config.h"
#include "config/tables/level_info_config.h"
#include "config/tables/magic_data_config.h"
#include "config/tables/npc_deck_config.h"
#include "config/tables/pve_enemy_config.h"

namespace tarvo::sim {
namespace {

constexpr size_t DECK_HEROES = 17;
constexpr size_t DECK_SPELLS = 3;
constexpr size_t ARENA_TEAM = 5;
constexpr int DEFENCE_LINES = 4;
constexpr int LEVEL_IN_WAVES = 3;  // a level's battle_type
constexpr int ENEMY_DECK = 1;      // an NPC deck's deck_type: its ids are rows of the enemy table
constexpr double UNBREAKABLE_HP = 1e12;

// Every skill slot is open.
constexpr int GRADATION = 8;
constexpr int LORD_STAR = 5;

class Dealer {
 public:
  Dealer(const ConfigReader& config, std::uint64_t seed) : config_(config), random_(seed) {
    for (const HeroDataRow& hero : config.rows(HERO_DATA_CONFIG)) {
      // An id in the laird range that is no lord is dropped altogether; it must not end up among
      // the heroes.
      if (utils::isLairdIdRange(hero.hero_id)) {
        if (isLord(hero)) lords_.push_back(hero.hero_id);
      } else if (hero.visible == 1) {
        heroes_.push_back(hero.hero_id);
      }
    }
    for (const MagicDataRow& spell : config.rows(MAGIC_DATA_CONFIG)) spells_.push_back(spell.magic_id);
    strength_ = {.level = random_.between(10, 60), .star = 3, .gradation_lv = GRADATION};
  }

  int drawNumber(int most) { return random_.between(1, most); }

  template <typename Item>
  const Item& drawOne(const std::vector<Item>& items) {
    // The list must hold something, since `at` throws on whatever index into an empty one.
    return items.at(random_.index(items.size()));
  }

  std::vector<UnitData> drawHeroes(size_t count) { return drawCards(heroes_, count); }

  // With no heroes and no spells the side is a lord with an empty deck, as the defence mode wants
  // it. Heroes, spells, their mixing and the lord are drawn in this order.
  CampSetup drawSide(size_t heroes, size_t spells) {
    CampSetup side{.deck = drawHeroes(heroes)};
    std::ranges::move(drawCards(spells_, spells), std::back_inserter(side.deck));
    // Without this the spells would lie together behind the heroes.
    side.deck = random_.arrayRandom(std::move(side.deck));
    side.laird_unit =
        *UnitData::initializeByLevel(config_, drawOne(lords_), {.level = strength_.level, .star = LORD_STAR});
    // Describes the same lord as `laird_unit`, so id, level and star must stay equal in both.
    side.laird_info_list = {{.id = side.laird_unit->id, .level = strength_.level, .star = LORD_STAR}};
    return side;
  }

  // Builds the deck's cards, and deals cards as strong as its first from now on.
  NpcDeckData faceNpcDeck(const NpcDeckRow& row) {
    NpcDeckData deck{.deck_id = row.deck_id};
    const auto add = [&](int slot, int id) {
      // An id of 0 or less means an empty slot, and nothing is entered for it.
      if (id > 0) deck.npc_list[slot] = *UnitData::initializeByPveId(config_, id);
    };
    add(NpcDeckData::LORD_SLOT, row.base_id);
    // Slots count from 1 here and the row from 0: monster_id[0] goes to slot 1. The lord has a
    // slot of its own.
    for (int slot = 1; slot <= std::ssize(row.monster_id); ++slot) add(slot, row.monster_id[slot - 1]);
    // The deck must hold at least one unit, or `at` throws.
    const UnitData first = deck.getUnitDataList().at(0);
    strength_ = {.level = first.level, .star = first.star, .gradation_lv = first.gradation_lv};
    return deck;
  }

 private:
  // A lord needs a base unit with a normal skill; one whose unit row is missing is passed over.
  bool isLord(const HeroDataRow& hero) const {
    const UnitInfoRow* unit = config_.read(UNIT_INFO_CONFIG, hero.unit_id);
    return unit && unit->type == UNIT_TYPE_BASE && unit->skill_normal_id > 0;
  }

  // Takes the ids by value because it mixes and cuts them, while the dealer's own lists must stay
  // whole for the next draw. An id listed once comes up at most once in a draw.
  std::vector<UnitData> drawCards(std::vector<int> ids, size_t count) {
    ids = random_.arrayRandom(std::move(ids));
    // Asking for more than there are gives them all; a plain resize would fill up with ids of 0.
    ids.resize(std::min(count, ids.size()));
    std::vector<UnitData> cards;
    for (const int id : ids) cards.push_back(*UnitData::initializeByLevel(config_, id, strength_));
    return cards;
  }

  const ConfigReader& config_;
  BattleRandom random_;
  std::vector<int> heroes_;
  std::vector<int> spells_;
  std::vector<int> lords_;
  Progression strength_;
};

void drawBoss(const ConfigReader& config, Dealer& dealer, BattleParams& params) {
  std::vector<const NpcDeckRow*> decks;
  for (const NpcDeckRow& deck : config.rows(NPC_DECK_CONFIG)) {
    // In an ordinary level the boss comes last.
    if (deck.deck_type == ENEMY_DECK && deck.boss_id > 0 && deck.monster_id[0] == deck.boss_id) decks.push_back(&deck);
  }
  params.npc_deck_data = dealer.faceNpcDeck(*dealer.drawOne(decks));
}

void drawLevel(const ConfigReader& config, Dealer& dealer, BattleParams& params) {
  std::vector<const LevelInfoRow*> levels;
  for (const LevelInfoRow& level : config.rows(LEVEL_INFO_CONFIG)) {
    if (level.battle_type == LEVEL_IN_WAVES) levels.push_back(&level);
  }
  const LevelInfoRow& level = *dealer.drawOne(levels);
  params.chapter_id = keyOf(level);
  // The whole deck is built so that the dealer takes over its strength, but only its lord goes
  // into the parameters; the level is named by `chapter_id`.
  const NpcDeckData deck = dealer.faceNpcDeck(*config.read(NPC_DECK_CONFIG, level.npc_deck_id));
  params.enemy.laird_unit = deck.npc_list.at(NpcDeckData::LORD_SLOT);
}

std::pair<BattleParamType, const char*> frameOf(BattleMode mode) {
  switch (mode) {
    case MODE_REALTIME:
      return {BATTLE_PARAM_REALTIME, "tmx/tarvo_battle_pve.tmx"};
    case MODE_ARENA:
      return {BATTLE_PARAM_ARENA, "tmx/tarvo_battle_arena.tmx"};
    case MODE_BOSS:
      return {BATTLE_PARAM_BOSS, "tmx/tarvo_boss.tmx"};
    case MODE_NEW_RESOURCE:
      return {BATTLE_PARAM_PVE, "tmx/tarvo_battle_resource.tmx"};
    case MODE_FIGHT_FOREVER:
      return {BATTLE_PARAM_FIGHT_FOREVER, "tmx/tarvo_fightforever.tmx"};
    default:
      return {BATTLE_PARAM_PVE, "tmx/tarvo_battle_pve.tmx"};
  }
}

}  // namespace

BattleParams drawBattle(const ConfigReader& config, BattleMode mode, std::int64_t seed) {
  // Dealing uses odd seeds, the crowd and the wounds even ones, so the two never start alike: seed
  // 7 deals from 15, and the others start from 14.
  Dealer dealer(config, static_cast<std::uint64_t>(seed) * 2 + 1);
  const auto [param_type, map] = frameOf(mode);
  BattleParams params{.mode = mode, .battle_param_type = param_type, .random_seed = seed, .map = {.bg_tmx = map}};
  params.robot_pk_type = ROBOT_MODE_PLAYER_ROBOT;
  switch (mode) {
    case MODE_ARENA:
      // An arena fight has small teams without spells on both sides and returns here, before the
      // full player deck at the end would replace the team.
      params.robot_pk_type.reset();
      params.player = dealer.drawSide(ARENA_TEAM, 0);
      params.enemy = dealer.drawSide(ARENA_TEAM, 0);
      return params;
    case MODE_BOSS:
      drawBoss(config, dealer, params);
      break;
    case MODE_PVE_WAVE:
    case MODE_HERO_SHOW:
      drawLevel(config, dealer, params);
      break;
    case MODE_NEW_RESOURCE:
      params.enemy = dealer.drawSide(0, 0);
      // Four lines of three heroes. Each line is drawn from the full list, so a hero may stand in
      // more than one.
      for (int line = 0; line < DEFENCE_LINES; ++line) params.enemy_deck_param.push_back(dealer.drawHeroes(3));
      break;
    case MODE_FIGHT_FOREVER:
      params.start_wave = dealer.drawNumber(config.rowNumber(FIGHT_FOREVER_DATA_CONFIG) - 1);  // the last is not fought
      break;
    default:
      params.robot_pk_type = ROBOT_MODE_PK;
      params.enemy = dealer.drawSide(DECK_HEROES, DECK_SPELLS);
  }
  // Comes after the enemy on purpose: in the boss and wave modes the NPC deck has by now set the
  // strength that the player's cards get.
  params.player = dealer.drawSide(DECK_HEROES, DECK_SPELLS);
  return params;
}

Crowd::Crowd(BattleEngine& engine, int units)
    : engine_(engine), units_(units), random_(static_cast<std::uint64_t>(engine.params().random_seed) * 2) {
  // A dealer of its own, seeded from the crowd's generator, gives the heroes one common strength;
  // SIZE_MAX asks for as many as there are.
  const std::vector<UnitData> heroes = Dealer(engine.config(), random_.between(0, INT_MAX - 1)).drawHeroes(SIZE_MAX);
  for (const Camp camp : CAMPS) {
    // Each camp gets cards built for it alone, from the same heroes in the same order.
    for (const UnitData& hero : heroes) cards_[camp].push_back(UnitData::initializeByUnitData(hero));
  }
}

void Crowd::refill() {
  UnitRegistry& registry = engine_.units();
  for (const Camp camp : CAMPS) {
    for (BattleUnit* base : registry.aliveBaseUnits(camp)) {
      // Raised again as soon as less than half is left, so that the battle does not end early by a
      // fallen base. This goes on while the engine is frozen; deploying does not.
      if (base->health.hp() < UNBREAKABLE_HP / 2) base->setHp(UNBREAKABLE_HP);
    }
    if (engine_.frozen()) continue;
    // Half of the units for each camp, but at least two: 100 gives 50 a camp, 1 gives 2 a camp.
    // The count goes up with each deploy and is not read again, so the loop ends even if a deploy
    // adds no living unit; the next refill makes up for it.
    for (int count = registry.aliveCount(camp); count < std::max(2, units_ / 2); ++count) {
      const std::vector<CardPtr>& cards = cards_[camp];
      registry.deploy({.card = cards[random_.index(cards.size())],
                       .camp = camp,
                       .position = drawPlace(camp),
                       .direction = engine_.getBattleRect(camp).born_dir});
    }
  }
}

// Somewhere in the camp's half of the lane.
Vec2 Crowd::drawPlace(Camp camp) {
  const BattleRect& rect = engine_.getBattleRect(camp);
  const double along = random_.between(200, 450);
  const double across = random_.between(-220, 220);
  const Vec2 point = rect.our_base_pos + rect.direction_vec * along + rect.perp_up_vec * across;
  // The drawn point may not allow a unit, so the nearest place that does is taken.
  return rect.nearestPosCanPlace(point, 10, PLACE_CASUALY).position;
}

namespace {

// The endless mode's player takes a blessing at each wave that the scene would offer one, so that blessings are
// played, recorded and compared too: the one whose turn it is by the waves passed.
class Blesser {
 public:
  explicit Blesser(BattleEngine& engine)
      : engine_(engine), rules_(dynamic_cast<EndlessRules*>(&engine.rules())), first_(engine.params().start_wave) {}

  // Call before each tick.
  void check() {
    // `check` runs before each tick, but a wave counts once. Outside the endless mode the cast in
    // the constructor gives null, and nothing happens.
    if (!rules_ || rules_->state() != FIGHT_FOREVER_IN_WAVE || rules_->currentWaveIndex() == seen_) return;
    // Noted before the tests below, so a wave that brings no blessing is not looked at again.
    seen_ = rules_->currentWaveIndex();
    const int passed = seen_ - 1;
    // The wave that the battle starts in brings none. If the cycle were 5, a start in wave 3 would
    // bring the first blessing in wave 6, after 5 waves passed.
    if (seen_ <= first_ || passed % FIGHT_FOREVER_BUFF_WAVE_CYCLE != 0) return;
    std::vector<int> skills;
    for (const auto& row : engine_.config().rows(FIGHT_FOREVER_RANDOM_EVENT_CONFIG)) skills.push_back(row.skill_id);
    if (skills.empty()) return;
    // Goes through the table in order and starts over at its end: with a cycle of 5 and 4 skills,
    // 20 waves passed give 4 % 4, the first skill again.
    rules_->fightforeverBless(skills[static_cast<std::size_t>(passed / FIGHT_FOREVER_BUFF_WAVE_CYCLE) % skills.size()]);
  }

 private:
  BattleEngine& engine_;
  EndlessRules* rules_;
  int first_;
  int seen_ = 0;
};

}  // namespace

void playTick(BattleEngine& engine) { engine.tick(); }

Outcome playOut(BattleEngine& engine, int units, const std::function<void()>& before_tick) {
  engine.start(0);
  std::optional<Crowd> crowd;
  if (units > 0) crowd.emplace(engine, units);
  Blesser blesser(engine);
  Outcome outcome;
  HashChain& hashes = engine.tickHashes();
  // Restarted after the start and before the first tick, so that the hash covers this battle's
  // ticks only.
  hashes.restart();
  while (!engine.result()) {
    if (crowd) crowd->refill();
    blesser.check();
    if (before_tick) before_tick();
    playTick(engine);
    // Adds the units present after each tick, a measure of the work done: 40 units over 10 ticks
    // make 400.
    outcome.unit_ticks += std::ssize(engine.units().unitList());
    // Taken after the tick, so the deploys, blessings and touches made before it are in the state
    // that is hashed.
    noteState(hashes, engine);
  }
  outcome.hash = hashes.hash();
  outcome.result = *engine.result();
  outcome.ticks = engine.ticks();
  return outcome;
}

std::string describe(std::int64_t seed, const Outcome& outcome) {
  // Only a trial area counts fights; a single battle leaves the number at 0 and its line has no
  // such field.
  const std::string fights = outcome.fights > 0 ? fmt::format(R"("fights":{},)", outcome.fights) : "";
  // The hash is written as text of 16 hex digits, since many JSON readers keep numbers as doubles
  // and would lose digits above 2^53.
  return fmt::format(R"("seed":{},"result":"{}",{}"ticks":{},"unit_ticks":{},"hash":"{:016x}")", seed,
                     outcome.result.win ? "win" : "lose", fights, outcome.ticks, outcome.unit_ticks, outcome.hash);
}

namespace {

constexpr size_t TRIAL_TEAM = 8;
constexpr int TRIAL_AREAS = 3;
constexpr int TRIALS_IN_AREA = 5;
constexpr int MOST_FIGHTS = 8;  // two sides that only run out the clock would go on for ever

void carry(UnitData& card, const CarriedState& state) {
  card.variables.hp_ratio_realtime = state.hp_ratio;
  card.variables.energy_realtime = state.energy;
}

// A ladder starts whole, but a reset may come late: some heroes bring wounds, one barely alive, some full energy.
void drawWounds(std::vector<UnitData>& deck, BattleRandom& random) {
  for (UnitData& card : deck) {
    switch (random.between(0, 3)) {
      case 0:
        break;
      case 1:
        // Values in braces are worked out from left to right, so health is drawn before energy. As
        // arguments of a plain call their order would be up to the compiler, and one seed could
        // give different wounds.
        carry(card, {.hp_ratio = random.between(1, CarriedState::FULL_HP), .energy = random.between(0, 99)});
        break;
      case 2:
        carry(card, {.hp_ratio = 1, .energy = CarriedState::FULL_ENERGY});
        break;
      default:
        carry(card, {.hp_ratio = CarriedState::FULL_HP, .energy = CarriedState::FULL_ENERGY});
    }
  }
}

// The cards of the deck that the fight left alive, each with what it kept.
std::vector<UnitData> survivors(const BattleEngine& engine, Camp camp, const std::vector<UnitData>& deck) {
  const std::map<int, CarriedState> living = carriedStates(engine, camp);
  std::vector<UnitData> left;
  for (const UnitData& card : deck) {
    // Cards are found by id, so a deck must not hold one id twice. emplace_back gives the new
    // copy, and the state goes into that, not into the deck passed in.
    if (const auto found = living.find(card.id); found != living.end()) carry(left.emplace_back(card), found->second);
  }
  return left;
}

// The player's touches on the hero bar: each hero whose ultimate waits for one, as soon as its energy is full.
void fireFullHeroes(BattleEngine& engine) {
  // Goes over a copy of the list, so that units added or lost through a cast do not disturb the
  // loop.
  for (BattleUnit* unit : UnitList(engine.units().getAliveUnits(CAMP_PLAYER))) {
    Skill* ultimate = unit->is_summoned ? nullptr : skillOf(unit->ultimate());
    if (ultimate && ultimate->trigger_type == SKL_TRIGGER_QTE_REPEAT &&
        unit->gauges.energy() >= CarriedState::FULL_ENERGY) {
      castManualSkill(*ultimate);
    }
  }
}

}  // namespace

Outcome playTrialArea(const ConfigReader& config, const std::shared_ptr<const TileMapData>& map, std::int64_t seed) {
  Dealer dealer(config, static_cast<std::uint64_t>(seed) * 2 + 1);
  BattleRandom wounds(static_cast<std::uint64_t>(seed) * 2);
  CampSetup player = dealer.drawSide(TRIAL_TEAM, 0);
  drawWounds(player.deck, wounds);
  CampSetup rival = dealer.drawSide(ARENA_TEAM, 0);
  // Odd seeds play the ultimates by touch, even ones leave them to the automatic fight, so a run
  // over consecutive seeds covers both.
  const bool by_hand = seed % 2 != 0;
  // Seed 7 gives 7 % 3 = 1, so the area starts at 1 * 5 + 1 = 6 and holds the trials 6 to 10.
  const int first_trial = static_cast<int>(seed % TRIAL_AREAS) * TRIALS_IN_AREA + 1;

  Outcome total;
  int trial = first_trial;
  // Ends when the five trials are won, when no hero is left, or at the limit of fights. A lost
  // trial is fought again under the same number.
  while (trial < first_trial + TRIALS_IN_AREA && !player.deck.empty() && total.fights < MOST_FIGHTS) {
    // Both sides are copied into the parameters, so the decks here stay as they were before the
    // fight, and `survivors` can pick from them afterwards.
    BattleParams params{.mode = MODE_ARENA,
                        .battle_param_type = BATTLE_PARAM_ARENA,
                        .random_seed = seed * TRIALS_IN_AREA + trial,
                        .map = {.bg_tmx = "tmx/tarvo_battle_arena.tmx"},
                        .player = player,
                        .enemy = rival,
                        .is_trial_arena = true,
                        .trial_id = trial};
    BattleEngine engine(config, map, std::move(params));
    engine.setAutoFightEnabled(!by_hand);
    // The function holds a reference to this turn's engine, which lives until the end of the loop
    // body and so outlasts the fight.
    const Outcome fight = playOut(engine, 0, by_hand ? [&engine] { fireFullHeroes(engine); } : std::function<void()>{});
    ++total.fights;
    // The area's result is that of its last fight, while ticks and unit ticks are summed.
    total.result = fight.result;
    total.ticks += fight.ticks;
    total.unit_ticks += fight.unit_ticks;
    // The factor makes the order of fights count: starting from 0, hashes 5 and 7 give 162, but 7
    // and 5 give 222.
    total.hash = total.hash * 31 + fight.hash;
    // Done after a win and a loss alike, and before the engine that holds the units goes out of
    // scope. The fallen do not come back in later trials.
    player.deck = survivors(engine, CAMP_PLAYER, player.deck);
    if (fight.result.win) {
      ++trial;
      rival = dealer.drawSide(ARENA_TEAM, 0);
    } else {
      rival.deck = survivors(engine, CAMP_ENEMY, rival.deck);  // the same rival again, with what it kept
    }
  }
  return total;
}

}  // namespace tarvo::sim
