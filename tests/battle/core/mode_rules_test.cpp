/*
 * Checks for each battle mode when enemies come, what decides the battle and what the units carry
 * out of it. A test fills battle.params and the config tables first, then lets ticks pass and
 * reads the living heroes and the result. Modes holds the helpers for this, WaveModes repeats one
 * test in two modes, and Endless adds access to the rules of the endless mode. The robot battles
 * at the end draw whole battles from a seed and play them out.
 */
#include <gmock/gmock.h>

#include "base/log.h"
#include "battle/core/battle_events.h"
#include "battle/deck/deck_data.h"
#include "battle/match/battle_recorder.h"
#include "battle/match/carried_state.h"
#include "battle/match/team_builder.h"
#include "battle/match/wave_rules.h"
#include "battle/skill/skill.h"
#include "config/tables/enemy_param_config.h"
#include "config/tables/fight_forever_data_config.h"
#include "config/tables/hero_trial_info_config.h"
#include "config/tables/level_info_config.h"
#include "config/tables/npc_deck_config.h"
#include "config/tables/pve_enemy_config.h"
#include "tests/support/battle/test_battle.h"
#include "tools/sim/scenario.h"

namespace tarvo::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

class Modes : public testing::Test {
 protected:
  // Comes before a test's first use of the engine, as the mode and the map are part of what a
  // battle is made from.
  void use(BattleMode mode, BattleParamType type, const char* map) {
    battle.params.mode = mode;
    battle.params.battle_param_type = type;
    battle.params.map.bg_tmx = map;
  }

  // A level of three waves: two monsters, an empty wave, one, and one without a cell.
  void useWaves(BattleMode mode) {
    // One id ties the tables together: chapter_id names the level, the level its deck, the deck
    // its monsters, and the monster its stats.
    constexpr int ID = 990'001;
    battle.config.put(PVE_ENEMY_CONFIG, {.id = ID, .unit_id = battle.makeCard().unit_id, .param_id = ID, .level = 1});
    EnemyParamRow stats;
    stats.base[PROP_HP] = 100;
    battle.config.put(ENEMY_PARAM_CONFIG, ID, stats);
    NpcDeckRow deck;
    deck.monster_id[0] = deck.monster_id[1] = deck.monster_id[10] = deck.monster_id[15] = ID;
    battle.config.put(NPC_DECK_CONFIG, ID, deck);
    LevelInfoRow level{.npc_deck_id = ID};
    // Goes index by index with monster_id: places 0 and 1 get cells 1 and 5, place 10 gets cell 3,
    // and place 15 gets none.
    level.coordinate = {1, 5, 0, 0, 0, 0, 0, 0, 0, 0, 3};
    battle.config.put(LEVEL_INFO_CONFIG, ID, level);
    battle.params.mode = mode;
    battle.params.chapter_id = ID;
  }

  // Returns a copy of the list, so a caller can kill the units while walking over it.
  UnitList heroes(Camp camp) { return *battle.engine().units().getAliveHeroUnits(camp); }
  void killEnemies() {
    for (BattleUnit* unit : heroes(CAMP_ENEMY)) unit->die();
  }
  // Empty until the battle is decided. Where a test calls value() on it, a missing result throws
  // and fails that test.
  const std::optional<BattleResult>& result() { return battle.engine().result(); }

  TestBattle battle;
  Owner listener;
};

TEST(TeamBuilder, SpreadsARowFromItsCentre) {
  const auto offsets = [](int count) {
    std::vector<double> all;
    for (int place = 0; place < count; ++place) all.push_back(teamRowOffset(place, count));
    return all;
  };
  // Places go outwards in pairs, the positive side first. An even row leaves the centre free, an
  // odd one begins there.
  EXPECT_THAT(offsets(2), ElementsAre(100, -100));
  EXPECT_THAT(offsets(5), ElementsAre(0, 70, -70, 140, -140));
  EXPECT_THAT(offsets(6), ElementsAre(50, -50, 100, -100, 150, -150));
  // The ninth place ends the fourth pair. A long row stands closer: 160 / 4 = 40 a step, against
  // 70 in the row of five.
  EXPECT_EQ(offsets(9).back(), -160);
  // The upper bound still belongs to its row: 150 is in row 0 and 151 in row 1. Row 2 is narrower
  // than the two before it and ends at 360.
  for (const auto& [range, row] : {std::pair{0, 0}, {150, 0}, {151, 1}, {300, 1}, {360, 2}, {361, 3}}) {
    EXPECT_EQ(teamRowOf(range), row) << range;
  }
}

TEST_F(Modes, TheComputerWaitsAMomentAndThenPlaysItsCheapestCard) {
  // The cheaper card is the second in the deck, so playing simply the first one would fail the
  // test.
  battle.params.enemy.deck = {battle.makeCard({.power = 6}), battle.makeCard({.power = 2})};
  battle.params.player.deck = {battle.makeCard()};
  battle.engine().setAutoFightEnabled(true);
  battle.tick();
  EXPECT_THAT(heroes(CAMP_PLAYER), SizeIs(1));
  // The player's side has played in the first tick, while the computer lets twelve pass and plays
  // in the thirteenth.
  battle.tick(11);
  EXPECT_THAT(heroes(CAMP_ENEMY), IsEmpty());
  battle.tick();
  ASSERT_THAT(heroes(CAMP_ENEMY), SizeIs(1));
  EXPECT_EQ(heroes(CAMP_ENEMY)[0]->base_property.power, 2);
}

TEST_F(Modes, WhenBothArenaTeamsFallTogetherThePlayerLoses) {
  use(MODE_ARENA, BATTLE_PARAM_ARENA, "tmx/tarvo_battle_arena.tmx");
  battle.params.player.deck = battle.params.enemy.deck = std::vector(7, battle.makeCard());
  battle.tick();
  EXPECT_THAT(heroes(CAMP_BOTH), SizeIs(14));
  // All 14 die between two ticks, so the next tick finds both teams gone at once and has to
  // choose.
  for (BattleUnit* unit : heroes(CAMP_BOTH)) unit->die();
  battle.tick();
  EXPECT_FALSE(result().value().win);
}

TEST_F(Modes, TrialHeroesBringTheirWoundsAndRecoverAfterwards) {
  use(MODE_ARENA, BATTLE_PARAM_ARENA, "tmx/tarvo_battle_arena.tmx");
  // Ratios count in ten-thousandths: the hero comes with 5000, half its health, and gets 1500
  // back. Of 1000 health that is 500 + 150 = 650, reported as 6500.
  battle.config.put(HERO_TRAIL_INFO_CONFIG, 99, {.hp_restore = 1500, .power_restore = 1500});
  battle.params.is_trial_arena = true;
  battle.params.trial_id = 99;
  battle.params.player.deck = {battle.makeCard()};
  battle.params.player.deck[0].variables.hp_ratio_realtime = 5000;
  // No enemy deck is set, so this one tick already wins the battle and brings the recovery.
  battle.tick();
  ASSERT_TRUE(result().value().win);
  BattleUnit& hero = *heroes(CAMP_PLAYER).at(0);
  EXPECT_EQ(hero.health.hp(), 650);
  EXPECT_EQ(hero.gauges.energy(), 15);
  EXPECT_EQ(carriedStates(battle.engine(), CAMP_PLAYER).at(hero.data->id).hp_ratio, 6500);
  EXPECT_EQ(carriedStates(battle.engine(), CAMP_PLAYER).at(hero.data->id).energy, 15);
  // What the next fight is told: a living unit never reads as dead, however little it has left.
  hero.health.set(0.01);
  // 0.01 of 1000 is only a tenth of a ten-thousandth, so the ratio is held at 1 instead of falling
  // to 0.
  EXPECT_EQ(carriedStates(battle.engine(), CAMP_PLAYER).at(hero.data->id).hp_ratio, 1);
}

TEST_F(Modes, OnlyThePlayersTrialHeroesWaitForTheAutoSwitch) {
  use(MODE_ARENA, BATTLE_PARAM_ARENA, "tmx/tarvo_battle_arena.tmx");
  battle.params.is_trial_arena = true;
  // Without the switch the player's heroes do not cast by themselves, while the enemy's do from
  // the start.
  EXPECT_FALSE(battle.engine().isAutoSkill(CAMP_PLAYER));
  EXPECT_TRUE(battle.engine().isAutoSkill(CAMP_ENEMY));
  battle.engine().setAutoFightEnabled(true);
  EXPECT_TRUE(battle.engine().isAutoSkill(CAMP_PLAYER));
}

TEST_F(Modes, TheBossFallingWinsThoughItsGuardStands) {
  use(MODE_BOSS, BATTLE_PARAM_BOSS, "tmx/tarvo_boss.tmx");
  battle.params.npc_deck_data.npc_list = {{1, battle.makeCard({.type = UNIT_TYPE_BOSS})}, {2, battle.makeCard()}};
  battle.tick();
  ASSERT_THAT(heroes(CAMP_ENEMY), SizeIs(2));
  // In this mode firstBase() gives the boss, so the guard is the one left standing.
  battle.engine().units().firstBase(CAMP_ENEMY)->die();
  battle.tick();
  EXPECT_TRUE(result().value().win);
}

// The union raid reports each place's health left from the units that stand in the boss's team.
TEST_F(Modes, EachUnitOfABossTeamKnowsItsPlaceInTheTeam) {
  use(MODE_BOSS, BATTLE_PARAM_BOSS, "tmx/tarvo_boss.tmx");
  battle.params.npc_deck_data.npc_list = {{1, battle.makeCard({.type = UNIT_TYPE_BOSS})}, {2, battle.makeCard()}};
  // Walks by reference, so the places are written into the cards of battle.params before the first
  // tick deploys them.
  for (auto& [place, card] : battle.params.npc_deck_data.npc_list) card.variables.deck_place = place;
  battle.tick();
  std::vector<int> places;
  // A unit that lost its place would show up as 0 and fail the match below.
  for (const BattleUnit* unit : heroes(CAMP_ENEMY)) places.push_back(unit->data->variables.deck_place.value_or(0));
  EXPECT_THAT(places, testing::UnorderedElementsAre(1, 2));
}

TEST_F(Modes, AResourceAttackIsLostWhenTheCardsRunOut) {
  use(MODE_RESOURCE, BATTLE_PARAM_RESOURCE, "tmx/tarvo_battle_resource.tmx");
  battle.params.defence_layout = {{battle.makeCard({.type = UNIT_TYPE_BASE}), {16, 9}, 3}};
  battle.params.player.deck = {battle.makeCard()};
  DeckData& deck = battle.engine().getDeckData(CAMP_PLAYER);
  deck.addPower(-9);
  battle.run(20);
  // Power does not grow back in this mode, even in 20 seconds. Having none does not lose the
  // battle as long as a card is left in the hand.
  EXPECT_EQ(deck.power(), 0);
  ASSERT_FALSE(result());
  // The only card leaves the hand without being played, and the next tick finds nothing left to
  // attack with.
  deck.handToGraveyard(deck.getHandList().at(0));
  battle.tick();
  EXPECT_FALSE(result().value().win);
}

class WaveModes : public Modes, public testing::WithParamInterface<BattleMode> {};
INSTANTIATE_TEST_SUITE_P(Modes, WaveModes, testing::Values(MODE_PVE_WAVE, MODE_HERO_SHOW));

TEST_P(WaveModes, TheNextWaveComesWhenTheLastIsDeadOrTheBaseIsHit) {
  useWaves(GetParam());
  // The first wave comes in tick 28, which is 3.5 seconds into the battle.
  battle.tick(27);
  EXPECT_THAT(heroes(CAMP_ENEMY), IsEmpty());
  battle.tick();
  ASSERT_THAT(heroes(CAMP_ENEMY), SizeIs(2));
  EXPECT_NEAR(distance(heroes(CAMP_ENEMY)[0]->position, heroes(CAMP_ENEMY)[1]->position), 320, 2);

  killEnemies();
  // The empty wave costs no extra wait: one tick after the deaths, the single monster of the wave
  // behind it stands there.
  battle.tick();
  EXPECT_THAT(heroes(CAMP_ENEMY), SizeIs(1));

  BattleUnit& raider = battle.addUnit(CAMP_PLAYER, {0, 0});
  // Each hit is followed by more than a whole check interval, so it has been noticed before the
  // enemies are counted. The first leaves one enemy on the field, the second makes it two.
  for (const size_t expected : {1, 2}) {
    battle.engine().units().firstBase(CAMP_ENEMY)->takeDamage({.value = 1, .attacker = &raider});
    battle.run(BASE_ATTACKED_CHECK_INTERVAL + 1);
    EXPECT_THAT(heroes(CAMP_ENEMY), SizeIs(expected));
  }
}

TEST_F(Modes, DefenceLinesWaitForTheirDelayAndForAllButOneDefender) {
  use(MODE_NEW_RESOURCE, BATTLE_PARAM_PVE, "tmx/tarvo_battle_resource.tmx");
  // The empty line in the middle is not counted, so waveInfo() gives 2 lines.
  battle.params.enemy_deck_param = {std::vector(3, battle.makeCard()), {}, std::vector(2, battle.makeCard())};
  int lines = 0;
  battle.engine().events().registerEvent(EVENT_WAVE_NEXT, listener, [&] { ++lines; });
  EXPECT_EQ(battle.engine().rules().waveInfo().count, 2);
  EXPECT_EQ(battle.engine().rules().waveInfo().delay, 20);

  battle.run(30);
  heroes(CAMP_ENEMY).at(0)->die();
  battle.tick();
  // Two of the three defenders still stand, so only the first line has been announced.
  EXPECT_EQ(lines, 1);
  heroes(CAMP_ENEMY).at(0)->die();
  battle.run(19);
  // With one defender left the next line is announced, but its units wait out the delay of 20
  // seconds. At 19 the old defender is still alone; 2 seconds later it has the two new ones beside
  // it.
  EXPECT_EQ(lines, 2);
  EXPECT_THAT(heroes(CAMP_ENEMY), SizeIs(1));
  battle.run(2);
  EXPECT_THAT(heroes(CAMP_ENEMY), SizeIs(3));
}

class Endless : public Modes {
 protected:
  Endless() { use(MODE_FIGHT_FOREVER, BATTLE_PARAM_FIGHT_FOREVER, "tmx/tarvo_fightforever.tmx"); }
  // The cast to a reference throws if the engine runs other rules, so a wrong mode fails at once.
  EndlessRules& rules() { return dynamic_cast<EndlessRules&>(battle.engine().rules()); }
};

TEST_F(Endless, SurvivorsRegroupBetweenWaves) {
  battle.params.start_wave = 31;
  // So much health keeps the hero alive through the waves, whatever hits it.
  const BattleUnit& hero = battle.addUnit(CAMP_PLAYER, {100, 50}, {.hp = 1e9});
  ASSERT_TRUE(battle.runUntil([&] { return rules().state() == FIGHT_FOREVER_IN_WAVE; }));
  EXPECT_EQ(rules().currentWaveIndex(), 31);
  ASSERT_TRUE(battle.runUntil([&] {
    // The kill is repeated at each check, so enemies that arrive later in the wave fall too. The
    // list is copied first because die() changes it.
    for (BattleUnit* unit : UnitList(battle.engine().units().getAliveUnits(CAMP_ENEMY))) unit->die(nullptr, true);
    return rules().currentWaveIndex() == 32;
  }));
  EXPECT_GT(distance(hero.position, battle.at({100, 50})), 100);
}

TEST_F(Endless, SendingTheLastWaveWinsAtTheEndOfThatTick) {
  // The row number is also the number of the last wave, so the battle starts with no wave after
  // it.
  battle.params.start_wave = battle.config.rowNumber(FIGHT_FOREVER_DATA_CONFIG);
  battle.addUnit(CAMP_PLAYER, {100, 50}, {.hp = 1e9});
  int sent_on = -1;
  battle.engine().events().registerEvent(EVENT_WAVE_NEXT, listener, [&] { sent_on = battle.engine().ticks(); });
  battle.run(10);
  ASSERT_TRUE(result());
  EXPECT_TRUE(result()->win);
  EXPECT_EQ(result()->reason, BattleResult::DECIDED);
  // The event is heard while its tick is still running and not yet counted, so a battle that ends
  // with that tick stands one higher. The rest of the 10 seconds adds no ticks.
  EXPECT_EQ(battle.engine().ticks(), sent_on + 1);
  EXPECT_EQ(rules().currentWaveIndex(), battle.params.start_wave);
}

TEST_F(Endless, ASpentPlayerWinsOnceAfterAGrace) {
  // No unit or card is given to the player here. The clock stops with the result, so timeElapsed()
  // tells when it came, about 4.5 seconds in.
  battle.run(10);
  EXPECT_TRUE(result().value().win);
  EXPECT_NEAR(battle.engine().timeElapsed(), 4.5, 0.3);
}

TEST_F(Endless, ABlessingReplacesTheLast) {
  const int first = battle.defineSkill({.target_strategy = CASTER});
  const int second = battle.defineSkill({.target_strategy = CASTER});
  rules().fightforeverBless(first);
  rules().fightforeverBless(second);
  const BattleUnit& base = *battle.engine().units().firstBase(CAMP_PLAYER);
  EXPECT_FALSE(base.getSkillById(first));
  // The blessing is triggered as it is given, without waiting for a tick.
  EXPECT_EQ(base.getSkillById(second)->trigger_times, 1);

  constexpr int NO_SUCH_SKILL = 987'654;
  const LogCapture log;  // the missing row is an error of the tables
  rules().fightforeverBless(NO_SUCH_SKILL);
  EXPECT_EQ(log.errors().size(), 1);
  EXPECT_TRUE(base.getSkillById(second)) << "a blessing that cannot be made leaves the last";
  // Giving the same blessing again replaces it too, so the base does not hold it twice.
  rules().fightforeverBless(second);
  EXPECT_EQ(std::ranges::count(base.skill_list, second, &SkillSlot::id), 1);
}

class RobotBattles : public testing::TestWithParam<BattleMode> {};
INSTANTIATE_TEST_SUITE_P(Modes, RobotBattles,
                         testing::Values(MODE_PVE, MODE_REALTIME, MODE_ARENA, MODE_BOSS, MODE_PVE_WAVE, MODE_HERO_SHOW,
                                         MODE_NEW_RESOURCE, MODE_FIGHT_FOREVER, MODE_PK_ROBOT));

TEST_P(RobotBattles, AreFoughtToADecision) {
  int decided = 0;
  // Not every battle has to be decided, since time may run out: one of the three seeds is enough.
  // But each of them must leave dead units behind, so both sides really fought.
  for (int seed = 1; seed <= 3; ++seed) {
    const BattleParams params = sim::drawBattle(configReader(), GetParam(), seed);
    BattleEngine engine(configReader(), battleMap(params.map.bg_tmx), params);
    decided += sim::playOut(engine).result.reason == BattleResult::DECIDED;
    EXPECT_THAT(engine.units().deadUnitList(), testing::Not(IsEmpty())) << seed;
  }
  EXPECT_GT(decided, 0);
}

// So that the determinism runs compare battles with blessings too.
TEST(RobotBattles, EndlessOnesTakeABlessingEveryFiveWaves) {
  int blessings = 0;
  // Stops at the first seed whose battle has a blessing, as one is enough; the other seeds are
  // there for battles that end too early.
  for (int seed = 1; seed <= 6 && blessings == 0; ++seed) {
    const BattleParams params = sim::drawBattle(configReader(), MODE_FIGHT_FOREVER, seed);
    BattleEngine engine(configReader(), battleMap(params.map.bg_tmx), params);
    sim::playOut(engine);
    // Blessings are counted from the recorded operations, so this also shows that they get into
    // the record.
    for (const RecordOpData& operation : engine.recorder().record().op_list)
      blessings += operation.op == RECORD_OP_BLESS;
  }
  EXPECT_GT(blessings, 0);
}

}  // namespace
}  // namespace tarvo::test
