/*
 * Runs scripted battles against a fake scene and checks what the script shows, when it shows it
 * and what it does to units and cards. The Script fixture hands the engine, the scene and a story
 * gate to a ScriptDriver, then ticks the battle or sends signals. The driver's calls land in
 * FakeScene's lists, which the tests compare in order. Closing a view is left to the test, since a
 * script may wait for it. The Stories fixture swaps in a StoryTrigger built from rows and needs no
 * driver.
 */
#include <gmock/gmock.h>

#include "base/log.h"
#include "battle/core/battle_events.h"
#include "battle/match/player_input.h"
#include "battle/script/script_driver.h"
#include "battle/script/story_trigger.h"
#include "config/table_lookups.h"
#include "config/tables/enemy_param_config.h"
#include "config/tables/pve_enemy_config.h"
#include "tests/support/battle/test_battle.h"

namespace tarvo::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;
using testing::SizeIs;

constexpr int MISSING_STORY = 404;
constexpr int GOBLIN = 990'001;

// Notes what is opened, and keeps the callback of the last view.
struct FakeScene : ScriptHost {
  // A missing story returns false and touches neither the opened list nor the kept callback, so
  // nothing can later close it.
  bool showStory(int number, Callback<> on_closed) override {
    if (number != MISSING_STORY) open(fmt::format("story {}", number), on_closed);
    return number != MISSING_STORY;
  }
  std::optional<std::string> readStory(int number) override { return fmt::format("text {}", number); }
  // Needs engine to be set, which play() does before it makes the driver. The elapsed time is
  // turned into ticks and cut to an int.
  void reqForceGuide(int step) override { steps.emplace_back(step, engine->timeElapsed() * TICKS_PER_SECOND); }
  void playGuideVoice(std::string_view file) override { voice = file; }
  void logCompletedTutorialStep(int) override { open("tutorial done"); }
  void removeQteData(const BattleUnit&) override { open("button removed"); }
  void setQteViewVisible(bool visible) override { buttons_visible = visible; }
  void setHandFanSize(int) override {}
  bool canMoveScene() const override { return true; }
  void autoMoveScene() override {}
  void autoMoveSceneToDefault() override {}
  void pointAtQteButton() override { open("pointer"); }
  void showLandingLesson(std::string_view, bool tip, Callback<> on_closed) override {
    open(tip ? "landing with tip" : "landing", on_closed);
  }
  void showBaseLesson(Callback<> on_closed) override { open("base", on_closed); }
  void showMoveLesson(Callback<> on_closed) override { open("move", on_closed); }
  void showRuleLesson() override { open("rule"); }
  void showPopulationLesson() override { open("population"); }
  void showSkillLesson(int id) override { open(fmt::format("skill {}", id)); }
  void showCardTip(std::string_view icon, std::string_view text) override { open(fmt::format("{}: {}", icon, text)); }
  void playScreenEffect(std::string_view) override {}
  void showBossWarning(const UnitData& boss) override { open(fmt::format("boss {}", boss.id)); }

  void open(std::string what, Callback<> on_closed = {}) {
    opened.push_back(std::move(what));
    // A view that passes no callback still replaces the kept one with an empty one, so close
    // belongs to the latest view only.
    close = std::move(on_closed);
  }

  const BattleEngine* engine = nullptr;
  std::vector<std::string> opened;
  std::vector<std::pair<int, int>> steps;  // with the driver's tick
  std::string voice;
  Callback<> close;
  bool buttons_visible = false;
};

class Script : public testing::Test {
 protected:
  Script() {
    const int ultimate = battle.defineSkill({.target_strategy = CASTER});
    const int unit_id = battle.makeCard({.skills = {ultimate}}).unit_id;
    EnemyParamRow stats;
    // With 100 hit points, the health numbers in the tests below read as percentages.
    stats.base[PROP_HP] = 100;
    battle.config.put(ENEMY_PARAM_CONFIG, GOBLIN, stats);
    battle.config.put(PVE_ENEMY_CONFIG, {.id = GOBLIN, .unit_id = unit_id, .param_id = GOBLIN, .level = 1});
  }

  void play(std::vector<OpenerStep> script) {
    scene.engine = &battle.engine();
    // The driver takes *stories by reference, so the gate has to exist first.
    stories = std::make_unique<OpenerStoryTrigger>(battle.engine(), scene);
    driver.emplace(battle.engine(), scene, *stories, std::move(script));
  }
  // Each row follows the one before.
  void playChain(std::vector<OpenerStep> script) {
    // Ids start at 1, so a row's index is also the id of the row before it: the third row has
    // index 2, id 3 and waits for event 2.
    for (int index = 0; index < std::ssize(script); ++index) {
      script[index].id = index + 1;
      script[index].trigger = index == 0 ? "battle_start" : "after_event";
      script[index].trigger_param = index;
    }
    play(std::move(script));
  }
  // A story needs both the view's callback and the engine's story-over signal. Lessons are closed
  // in the tests with scene.close() alone.
  void closeStory() {
    scene.close();
    signalStoryOver(battle.engine());
  }
  BattleUnit& addGoblin(Camp camp) {
    return battle.addUnit(camp, {0, 0}, *UnitData::initializeByPveId(battle.config, GOBLIN));
  }
  BattleUnit* goblin(Camp camp) { return battle.engine().units().getUnitById(camp, GOBLIN); }
  DeckData& deck() { return battle.engine().getDeckData(CAMP_PLAYER); }

  // Members are destroyed in reverse order, so the driver goes before the gate, scene and battle
  // that it was given.
  TestBattle battle;
  FakeScene scene;
  std::unique_ptr<StoryGate> stories;
  std::optional<ScriptDriver> driver;
  Owner listener;
};

OpenerStep step(int id, const char* trigger, int param = 0, double delay = 0) {
  return {.id = id, .trigger = trigger, .trigger_param = param, .event = "nothing_once", .delay_time = delay};
}

TEST_F(Script, RowsRunOnTheirUnfrozenTicks) {
  // There are 8 ticks to a second, and the freeze does not shift the counts: time points 1 and 8
  // fall on ticks 8 and 64. Row 5 follows row 4 from tick 1, and 1 + 4.3 * 8 = 35.4, so it runs on
  // tick 36. Time point 0 also runs on tick 8, after row 2.
  play({step(1, "time_point", 0), step(2, "time_point", 1), step(3, "time_point", 8), step(4, "battle_start"),
        step(5, "after_event", 4, 4.3)});
  battle.tick(4);
  battle.engine().freeze(5);
  battle.run(20);
  EXPECT_THAT(scene.steps, ElementsAre(Pair(4, 1), Pair(2, 8), Pair(1, 8), Pair(5, 36), Pair(3, 64)));
}

TEST_F(Script, ActionsDueOnOneTickAllRunInTurn) {
  // All three are due on tick 9 (1 + 8), but delayed rows run one per tick. Rows without a delay
  // can share a tick, as the next test shows.
  play({step(1, "battle_start", 0, 1), step(2, "battle_start", 0, 1), step(3, "battle_start", 0, 1)});
  battle.run(2);
  EXPECT_THAT(scene.steps, ElementsAre(Pair(1, 9), Pair(2, 10), Pair(3, 11)));
}

TEST_F(Script, StepsAreReportedBySectionAndNumber) {
  // The reported number is the section followed by the id, padded to at least two digits: section
  // 12 and id 5 give 1205, section 1 and id 100 give 1100.
  std::vector script{step(23, "battle_start"), step(100, "battle_start"), step(5, "battle_start")};
  script[1].sid = 1;
  script[2].sid = 12;
  play(script);
  battle.tick();
  EXPECT_THAT(scene.steps, ElementsAre(Pair(23, 1), Pair(1100, 1), Pair(1205, 1)));
  EXPECT_THAT(scene.opened, ElementsAre("tutorial done"));
  EXPECT_EQ(scene.voice, "open_12_05.mp3");
}

TEST_F(Script, HearsUnitsCardsAndTheResultUntilItExits) {
  battle.params.player.deck = {battle.makeCard()};
  const CardPtr card = deck().getHandList().at(0);
  const int unit_id = battle.config.read(PVE_ENEMY_CONFIG, GOBLIN)->unit_id;
  // What trigger_param means depends on the trigger: an enemy id for births and deaths, a unit id
  // for qte_open, a card id for power_enough. Row 6 is not met by this card play.
  play({step(1, "monster_born", GOBLIN), step(2, "monster_die", GOBLIN), step(3, "qte_open", unit_id),
        step(4, "power_enough", card->id), step(5, "use_hero_card"), step(6, "use_hero_card", 1),
        step(7, "battle_end")});
  BattleUnit& unit = addGoblin(CAMP_ENEMY);
  // The death is reported only on the next tick, so row 2 comes after row 3 although the unit dies
  // first.
  unit.die();
  signalUltimateShown(unit);
  battle.tick();
  signalCardPlayable(battle.engine(), card);
  playCard(battle.engine(), card, battle.at({}));
  signalWarEnd(battle.engine(), true);
  driver->exit();
  // After exit() the same signal must not add another entry.
  signalWarEnd(battle.engine(), true);
  EXPECT_THAT(scene.steps, ElementsAre(Pair(1, 0), Pair(3, 0), Pair(2, 1), Pair(4, 1), Pair(5, 1), Pair(7, 1)));
}

TEST_F(Script, AChainWaitsForEachViewAndStopsAtAMissingStoryButNotAtAnUnknownEvent) {
  const LogCapture log;
  playChain({{.event = "dialog", .dialog = 1},
             {.event = "dance"},
             {.event = "learn_hero_landing"},
             {.event = "learn_hero_landing"},
             {.event = "learn_base"},
             {.event = "learn_move"},
             {.event = "learn_rule"},
             {.event = "skill_show", .monster_id = {2}},
             {.event = "hero_tip_open", .dialog = 3, .monster_id = {GOBLIN}},
             {.event = "learn_hero_skill"},
             {.event = "dialog", .dialog = MISSING_STORY},
             {.event = "num_tip"}});
  battle.run(1);
  EXPECT_TRUE(stories->hasStory());
  closeStory();
  battle.tick();
  EXPECT_FALSE(stories->hasStory());
  // No tick passes between these closes, because each callback opens the next view at once: the
  // landing without its tip, then the base lesson. That lesson freezes the battle but not the
  // enemy base's model.
  scene.close();
  scene.close();
  EXPECT_TRUE(battle.engine().frozen());
  EXPECT_FALSE(battle.engine().units().firstBase(CAMP_ENEMY)->frozen_model);
  scene.close();
  EXPECT_FALSE(battle.engine().frozen());
  scene.close();
  battle.tick(2);
  EXPECT_TRUE(battle.engine().frozen() && scene.buttons_visible);
  battle.run(2);
  // No view opened for the missing story, so none ends it: the battle goes on, the rest of the chain waits.
  EXPECT_THAT(scene.opened, ElementsAre("story 1", "landing with tip", "landing", "base", "move", "rule", "skill 2",
                                        "test_dummy: text 3", "pointer"));
  // The chain holds both an unknown event and a missing story, yet logs a single error.
  EXPECT_THAT(log.errors(), SizeIs(1));
}

TEST_F(Script, LandsAndDirectsUnits) {
  // Ids and positions pair up by index, so the goblin takes the second position and the 0 lands
  // nobody. The later rows act on the player's goblin, except monster_leave, which removes the
  // enemy's.
  playChain({{.event = "hero_landing", .monster_id = {0, GOBLIN}, .position = {"", "1938,1072"}},
             {.event = "monster_dialog", .monster_id = {GOBLIN}, .position = {"nowhere"}},
             {.event = "hero_hp", .delay_time = 1, .monster_id = {GOBLIN}},
             {.event = "hero_skill", .monster_id = {GOBLIN}},
             {.event = "monster_leave", .monster_id = {GOBLIN}}});
  battle.tick();
  EXPECT_EQ(goblin(CAMP_PLAYER)->position, (Vec2{1938, 1072}));
  battle.tick(15);
  EXPECT_EQ(goblin(CAMP_PLAYER)->health.hp(), 35);
  EXPECT_EQ(goblin(CAMP_PLAYER)->ultimate()->trigger_times, 1);
  EXPECT_TRUE(goblin(CAMP_ENEMY));
  // The enemy goblin is still there after 16 ticks and gone after the 17th.
  battle.tick();
  EXPECT_FALSE(goblin(CAMP_ENEMY));
}

TEST_F(Script, HandsOutCardsAndPower) {
  battle.params.battle_param_type = BATTLE_PARAM_OPENER;
  battle.params.player.deck = {battle.makeCard(), battle.makeCard()};
  const int wanted = battle.params.player.deck[1].id;
  // The monster_id field carries a power amount, then a card id, then enemy ids. The wanted card
  // is second in the deck, so handing out the first one would fail. The 0 in team_card is skipped,
  // and its two cards arrive one tick apart.
  playChain({{.event = "set_power", .monster_id = {2}},
             {.event = "hero_card", .monster_id = {wanted}},
             {.event = "team_card", .monster_id = {GOBLIN, 0, GOBLIN}}});
  battle.tick(11);
  EXPECT_EQ(deck().power(), 2);
  ASSERT_THAT(deck().getHandList(), SizeIs(1));
  EXPECT_EQ(deck().getHandList()[0]->id, wanted);
  battle.tick(20);
  ASSERT_THAT(deck().getHandList(), SizeIs(2));
  EXPECT_EQ(deck().getHandList()[1]->variables.power_realtime, 0);
  battle.tick();
  EXPECT_THAT(deck().getHandList(), SizeIs(3));
}

TEST_F(Script, WarnsOfABossASecondAfterItsFreeze) {
  OpenerStep warning = OpenerConfig::BOSS_WARN_CONFIG;
  warning.trigger_param = GOBLIN;
  warning.delay_time = 0;
  play({warning});
  EXPECT_TRUE(addGoblin(CAMP_ENEMY).frozen_model);
  // The freeze takes 25 ticks and the following second 8, so nothing shows after 32 ticks and the
  // warning opens on the 33rd.
  battle.tick(25 + 7);
  EXPECT_THAT(scene.opened, IsEmpty());
  battle.tick();
  EXPECT_THAT(scene.opened, ElementsAre("boss 990001"));
}

TEST_F(Script, TheGamesScriptsUseOnlyKnownTriggersAndEvents) {
  for (const std::vector<OpenerStep>& script : battle.config.rows(OPENER_CONFIG)) {
    // An unknown event does not stop a running chain, so a misspelt name is easier to catch here
    // than in play.
    for (const OpenerStep& row : script) {
      EXPECT_TRUE(ScriptDriver::isTrigger(row.trigger) && ScriptDriver::isEvent(row.event)) << row.sid << " " << row.id;
    }
  }
}

TEST_F(Script, TheOpeningBattleCountsTheTutorialDoneWhenItEnds) {
  const std::vector<OpenerStep>* opening = battle.config.read(OPENER_CONFIG, 0);
  ASSERT_NE(opening, nullptr);
  play(*opening);
  // The script may play for 30 seconds without counting the tutorial as done; only the result does
  // that.
  battle.run(30);
  EXPECT_THAT(scene.opened, testing::Not(testing::Contains("tutorial done")));
  signalWarEnd(battle.engine(), true);
  EXPECT_THAT(scene.opened, testing::Contains("tutorial done"));
}

class Stories : public Script {
 protected:
  // Each is {type, story number}, about the goblin.
  void tell(std::vector<std::pair<int, int>> moments) {
    std::vector<LevelStoryRow> rows;
    for (const auto& [type, number] : moments) {
      rows.push_back({.story_id = number, .story_num = number, .type = type, .monster_id = GOBLIN});
    }
    // Replaces the gate alone. The tests of this fixture drive it through units and signals.
    stories = std::make_unique<StoryTrigger>(battle.engine(), scene, rows);
  }
};

TEST_F(Stories, AreToldOnceAndOnlyOfEnemies) {
  const LogCapture log;  // the second row of type 1 is refused
  tell({{1, 10}, {1, 11}, {2, 20}, {3, 30}});
  addGoblin(CAMP_PLAYER).die();
  EXPECT_THAT(scene.opened, IsEmpty());
  // A moment that comes during a story is neither queued nor used up: story 20 is skipped here and
  // told at the second goblin's death.
  addGoblin(CAMP_ENEMY).die();  // its death comes while the first story is on screen
  closeStory();
  BattleUnit& second = addGoblin(CAMP_ENEMY);
  // This leaves 31 of 100 hit points, just too many for story 30; the next point lost brings 30
  // and opens it.
  second.addHp(-69, DAMAGE_TYPE_REAL);
  EXPECT_THAT(scene.opened, ElementsAre("story 10"));
  second.addHp(-1, DAMAGE_TYPE_REAL);
  closeStory();
  second.die();
  EXPECT_THAT(scene.opened, ElementsAre("story 10", "story 30", "story 20"));
}

TEST_F(Stories, OfSeveralRowsOfAMomentTheFirstIsHeardAndEachOtherIsRefusedAloud) {
  const LogCapture log;
  tell({{1, 10}, {1, 11}, {4, 40}, {4, 41}, {1, 12}, {5, 50}, {5, 51}});
  EXPECT_THAT(log.errors(), SizeIs(3));
  // Three rows share type 1, and the birth opens the one listed first.
  addGoblin(CAMP_ENEMY);
  EXPECT_THAT(scene.opened, ElementsAre("story 10"));
}

TEST_F(Stories, TheResultWaitsForItsStoryUnlessThatIsMissing) {
  tell({{4, MISSING_STORY}, {6, 60}, {5, 50}});
  // The row of type 4 names a story that cannot open, so the gate must not report one, or whatever
  // waits for it would never go on.
  signalWarBegin(battle.engine());
  EXPECT_FALSE(stories->hasStory());

  signalWarEnd(battle.engine(), true);
  ASSERT_TRUE(stories->hasStory());
  // The pushed function is held back while story 50 is on screen and runs once it is closed. The
  // row of type 6 stays silent for this result.
  stories->pushFunc({listener, [&] { scene.open("result"); }});
  closeStory();
  EXPECT_THAT(scene.opened, ElementsAre("story 50", "result"));
}

}  // namespace
}  // namespace tarvo::test
