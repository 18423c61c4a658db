// The trial fight's bar of heroes: its width, the order of its heroes and the auto switch that it keeps.
#include <gmock/gmock.h>

#include "base/resources.h"
#include "battle/match/battle_engine.h"
#include "battle/skill/skill.h"
#include "battle/unit/battle_unit.h"
#include "battle/unit/unit_data.h"
#include "battle/unit/unit_registry.h"
#include "engine/director.h"
#include "engine/input.h"
#include "models/fight/battle_proxy.h"
#include "models/trial/routes.h"
#include "platform/settings_store.h"
#include "tests/support/engine/stage.h"
#include "ui/cards/deck_simple_cell.h"
#include "ui/view_registry.h"
#include "views/fight/sample_fights.h"
#include "views/trial/trial_views.h"

namespace tarvo::trial {
namespace {

constexpr std::string_view AUTO_KEY = "trial_fight_auto";

// Opens a trial fight as its scene does and looks at the bar from outside, through node names,
// taps and the engine's state. A test may open several fights in turn, with close() between them.
class TrialHeroBar : public test::StageTest {
 protected:
  TrialHeroBar() {
    resources().setWritablePath(files_.path());
    registerTrialFightScene(viewRegistry());
  }

  // An arena line-up of these heroes, fought as a trial.
  void open(const std::vector<int>& heroes) {
    // Starts from the PVE sample for its line-up, then turns the battle's mode, parameters and map
    // into an arena's; the trial flag and id mark it as a trial.
    FightParams params = fight::sampleFightParams(MODE_PVE, heroes, 20);
    params.battle.mode = MODE_ARENA;
    params.battle.battle_param_type = BATTLE_PARAM_ARENA;
    params.battle.map = styledMap(MAP_ARENA, TMX_ARENA);
    params.battle.robot_pk_type.reset();
    params.battle.is_trial_arena = true;
    params.battle.trial_id = 1;
    // The fight is kept in fight_ as well as handed to the scene, so that tests can read the
    // engine behind the bar.
    fight_ = retrieveBattleProxy().loadFight(std::move(params));
    scene_ = viewRegistry().newUIView(TRIAL_FIGHT_SCENE.path);
    scene_->startWith(std::any(FightArgs{fight_}));
    director().advance(1);
  }
  // An empty scene takes the place of the fight's and gets a moment to run before the last
  // reference here is dropped. What the fight keeps for the next one is checked after this.
  void close() {
    director().runScene(makeNode());
    director().advance(0.1);
    scene_.reset();
  }
  Node& bar() const { return *scene_->find("TrialFightHeroBar"); }
  void tap(std::string_view name) { input().tap(bar().find(name)->worldBox().center()); }

  // Walks the whole tree under the node, since the cells may lie at any depth. They come in tree
  // order, which need not be the order on screen.
  static void collect(const Node& node, std::vector<const TrialFightDeckSimpleCell*>& cells) {
    for (const NodePtr& child : node.children()) {
      if (const auto* cell = dynamic_cast<const TrialFightDeckSimpleCell*>(child.get())) cells.push_back(cell);
      collect(*child, cells);
    }
  }

  FightPtr fight_;
  std::shared_ptr<ViewBase> scene_;
};

TEST_F(TrialHeroBar, TheStripFitsItsHeroesUpToTheWidest) {
  struct Case {
    std::vector<int> heroes;
    double width;
  };
  // Seven heroes take 7 * 110 + 30 = 800. Eight would take 910, so the strip stops at 900.
  for (const Case& wanted : {Case{{1, 2, 3, 4, 5, 6, 7}, 7 * 110 + 30}, Case{{1, 2, 3, 4, 5, 6, 7, 8}, 900}}) {
    open(wanted.heroes);
    EXPECT_EQ(bar().find("Panel_hero_info")->width(), wanted.width) << wanted.heroes.size();
    close();
  }
}

// Heroes whose ultimate waits for a touch come first, then by card id.
TEST_F(TrialHeroBar, TapFiredHeroesLeadTheBar) {
  // Given in falling order, so a bar that kept the line-up's order would not come out sorted by
  // id.
  open({8, 7, 6, 5, 4, 3, 2, 1});
  std::vector<const TrialFightDeckSimpleCell*> cells;
  collect(bar(), cells);
  // Left to right as the player sees them.
  std::ranges::sort(cells, {}, [](const TrialFightDeckSimpleCell* cell) { return cell->worldBox().x; });
  std::vector<int> shown;
  std::vector<bool> tapped;
  for (const TrialFightDeckSimpleCell* cell : cells) {
    shown.push_back(cell->record().id);
    tapped.push_back(cell->record().is_qte);
  }
  ASSERT_EQ(shown.size(), 8U);
  EXPECT_TRUE(std::ranges::is_partitioned(tapped, [](bool qte) { return qte; }));
  EXPECT_NE(std::ranges::find(tapped, true), tapped.end()) << "some sample hero fires by a touch";
  // The count of touch-fired heroes, as they stand in front. If there were no others, find would
  // return the end and the second range would be empty.
  const auto split = std::ranges::find(tapped, false) - tapped.begin();
  EXPECT_TRUE(std::is_sorted(shown.begin(), shown.begin() + split));
  EXPECT_TRUE(std::is_sorted(shown.begin() + split, shown.end()));
}

// As the player touches a hero of the bar: only a full one fires, and only while the auto switch is off.
TEST_F(TrialHeroBar, ATouchFiresAFullHerosUltimateAndNothingElse) {
  open({1, 2, 3, 4, 5, 6, 7, 8});
  director().advance(3);
  std::vector<const TrialFightDeckSimpleCell*> cells;
  collect(bar(), cells);
  const auto found = std::ranges::find_if(cells, [](const auto* cell) { return cell->record().is_qte; });
  ASSERT_NE(found, cells.end());
  const TrialFightDeckSimpleCell& cell = **found;
  BattleUnit* unit = nullptr;
  // The cell knows its hero by card id, so the unit is looked up by the same id. Summoned units
  // are passed over so that none is taken for the hero, and data is checked before it is read.
  for (BattleUnit* alive : fight_->engine().units().getAliveUnits(CAMP_PLAYER)) {
    if (!alive->is_summoned && alive->data && alive->data->id == cell.record().id) unit = alive;
  }
  ASSERT_NE(unit, nullptr);
  const Skill& ultimate = *skillOf(unit->ultimate());
  // A copy of the count so far, while ultimate is a reference that follows the live skill. The
  // checks below compare with this copy, so casts made before the touches don't matter.
  const int cast = ultimate.trigger_times;
  const auto touch = [&] {
    input().tap(cell.worldBox().center());
    director().advance(0.05);
  };

  unit->gauges.carryEnergy(99);
  touch();
  EXPECT_EQ(ultimate.trigger_times, cast) << "99 is not full";
  unit->gauges.carryEnergy(100);
  // The gauge is full and the switch on, so an unchanged count shows that it is the switch that
  // makes the touch idle.
  tap("Button_auto_fight");
  touch();
  EXPECT_EQ(ultimate.trigger_times, cast) << "the switch fires them now";
  tap("Button_auto_fight");
  // Filled again so that the last touch meets a full gauge, whatever the time under the switch did
  // to it.
  unit->gauges.carryEnergy(100);
  touch();
  EXPECT_EQ(ultimate.trigger_times, cast + 1);
}

// A window of a new shape carries the bar with it: the strip stays in its middle and the switch at its right, where the
// bar kept the size of the window that the fight opened in and went off its side.
TEST_F(TrialHeroBar, TheBarFollowsAWindowOfANewShape) {
  director().setDesignResolution({1200, 720}, fitPolicyFor);
  // The wide shape is set before the fight opens, so the bar is first laid out for it. The loop
  // then goes to two narrower shapes and back to the first.
  director().setFrameSize({1350, 560});
  open({1, 2, 3, 4, 5, 6});
  for (const Size frame : {Size{1920, 1080}, Size{1200, 720}, Size{1350, 560}}) {
    director().handle(ResizeEvent{frame});
    director().advance(0.1);
    const Size window = director().visibleSize();
    const Rect strip = bar().find("Panel_hero_info")->worldBox();
    const Rect button = bar().find("Button_auto_fight")->worldBox();
    EXPECT_NEAR(strip.center().x, window.width / 2, 1) << frame.width << "x" << frame.height;
    // Lets the gap at the right be anything from -6 to 34, enough to tell a button at the edge
    // from one left far off it.
    EXPECT_NEAR(window.width - button.right(), 14, 20) << frame.width << "x" << frame.height;
  }
}

TEST_F(TrialHeroBar, TheAutoSwitchIsKeptOnlyWhenItChanged) {
  open({1, 2, 3});
  EXPECT_FALSE(fight_->engine().autoFightEnabled());
  close();
  // The fallback is true and the switch was off, so a stored value would have read false; true
  // means that the key is absent.
  EXPECT_TRUE(settingsStore().getBool(std::string(AUTO_KEY), true)) << "nothing written";

  open({1, 2, 3});
  tap("Button_auto_fight");
  EXPECT_TRUE(fight_->engine().autoFightEnabled());
  EXPECT_TRUE(bar().find("Panel_auto_fight")->isVisible());
  close();
  // Here the fallback is false, so true can only come from the store.
  EXPECT_TRUE(settingsStore().getBool(std::string(AUTO_KEY), false));

  open({1, 2, 3});
  EXPECT_TRUE(fight_->engine().autoFightEnabled()) << "the next trial fight starts with it";
}

}  // namespace
}  // namespace tarvo::trial
