/*
 * Plays battle events into a FightTask and follows its three conditions from their initial state
 * through the warning to failure. The task listens to the engine's events, and the fixture listens
 * to the task's own, writing each report down as text. Cards are played by firing the pick event
 * directly, time passes through TestBattle::run(), and base damage is dealt to the unit itself. A
 * condition counts as complete until it fails, so getCompleteCnt() starts at three and goes down.
 */
#include "models/fight/fight_task.h"

#include <gtest/gtest.h>

#include "battle/core/battle_events.h"
#include "battle/match/battle_engine.h"
#include "tests/support/battle/test_battle.h"

namespace tarvo {
namespace {

using State = CondtionBase::CompleteState;

// The three conditions of a hero battle level, as its chapters give them.
std::vector<FightTaskData> heroBattleTask(int card_num, int time) {
  return {{.id = 1, .value = 0, .warn_value = 50},
          {.id = 2, .value = card_num, .warn_value = 3},
          {.id = 3, .value = time, .warn_value = 10}};
}

class FightTaskTest : public ::testing::Test {
 protected:
  FightTaskTest() {
    // Reports are stored as the condition id and the source of the change, such as "2:progress".
    task_.events().registerEvent(EVENT_TASK_STATE_CHG, listener_, [this](const TaskStateChange& report) {
      reports_.push_back(fmt::format("{}:{}", report.cond.id(), report.from));
    });
  }

  void play(Camp camp = CAMP_PLAYER, bool derived = false) {
    // Derived cards are ones the deck did not supply, and the flag must be set before the event
    // fires because listeners read it from there.
    auto card = std::make_shared<UnitData>(battle_.makeCard());
    card->variables.is_derived = derived;
    battle_.engine().events().fireEvent(EVENT_PICK_CARD, PickCardEvent{.unit_data = card, .camp = camp});
  }
  State state(int kind) const { return task_.condition(kind)->getCompleteState(); }
  BattleUnit& base() { return *battle_.engine().units().firstBase(CAMP_PLAYER); }

  test::TestBattle battle_;
  // Members are built in this order and destroyed in reverse, so battle_ must stay above task_,
  // which is tied to its engine.
  FightTask task_{battle_.engine(), heroBattleTask(5, 60)};
  Owner listener_;
  std::vector<std::string> reports_;
};

TEST_F(FightTaskTest, TheGivenNumberOfCardsMayBePlayedAndOnlyTheDeckCounts) {
  play();
  play();
  EXPECT_EQ(state(2), State::COMPLETE_STATE_INIT);
  // The first two plays have already reported progress, so they are cleared to leave the reports
  // of the third alone.
  reports_.clear();
  play();
  EXPECT_EQ(state(2), State::COMPLETE_STATE_WARN);
  // A play that crosses the warning threshold reports twice, progress first and then the new
  // state.
  EXPECT_EQ(reports_, (std::vector<std::string>{"2:progress", "2:state"}));

  // Neither the enemy's card nor the derived one counts. With the next two plays the count is 5 of
  // 5, which is still allowed, and the sixth counted card fails the condition.
  play(CAMP_ENEMY);
  play(CAMP_PLAYER, true);
  play();
  play();
  EXPECT_EQ(state(2), State::COMPLETE_STATE_WARN);
  EXPECT_EQ(task_.getCompleteCnt(), 3);
  play();
  EXPECT_TRUE(task_.condition(2)->isFailed());
  EXPECT_EQ(task_.getCompleteCnt(), 2);

  const std::vector<const CondtionBase*> list = task_.listCondtion();
  ASSERT_EQ(list.size(), 3);
  // A failed condition moves behind the ones still standing, which keep their order: 1, 3, 2.
  EXPECT_EQ(list[0]->id(), 1);
  EXPECT_EQ(list[1]->id(), 3);
  EXPECT_EQ(list[2]->id(), 2);
}

TEST_F(FightTaskTest, TheTimerCountsBattleSecondsOnly) {
  battle_.run(49);
  EXPECT_EQ(state(3), State::COMPLETE_STATE_INIT);
  // The frozen 3 seconds do not count. The timer reads 49 + 1.5 = 50.5, which is in the warning
  // range and shown as 50, and 10 more seconds take it past the limit of 60.
  battle_.engine().freeze(3);
  battle_.run(3);
  battle_.run(1.5);
  EXPECT_EQ(state(3), State::COMPLETE_STATE_WARN);
  EXPECT_EQ(task_.condition(3)->genDesc(false), "Win within 60 s (50 s gone)");
  battle_.run(10);
  EXPECT_TRUE(task_.condition(3)->isFailed());
}

TEST_F(FightTaskTest, AHealedBaseKeepsItsWarningAndOtherUnitsAreIgnored) {
  BattleUnit& foe = battle_.addUnit(CAMP_ENEMY, {200, 0});
  foe.addHp(-900, DAMAGE_TYPE_REAL);
  EXPECT_EQ(state(1), State::COMPLETE_STATE_INIT);

  base().addHp(-base().health.limit() / 2, DAMAGE_TYPE_REAL);
  EXPECT_EQ(state(1), State::COMPLETE_STATE_WARN);
  // Losing half the health triggers the warning, and healing back to about 80% does not take it
  // away. A warned condition still counts as complete.
  base().addHp(base().health.limit() * 0.3, DAMAGE_TYPE_HEAL);
  EXPECT_EQ(state(1), State::COMPLETE_STATE_WARN);
  EXPECT_EQ(task_.getCompleteCnt(), 3);
}

TEST_F(FightTaskTest, UnknownKindsAreSkippedAndAnExitedTaskHearsNothing) {
  // One of the three entries becomes a condition. Kind 7 is unknown, and the last entry repeats
  // kind 2 with a value of 0.
  FightTask task(battle_.engine(), {{.id = 7}, {.id = 2, .value = 1}, {.id = 2, .value = 0}});
  EXPECT_EQ(task.listCondtion().size(), 1);
  // After exit() the conditions can still be read, but the card played next leaves the count at 0.
  task.exit();
  play();
  EXPECT_EQ(task.condition(2)->current(), 0);

  task.removeCondtion(task.condition(2));
  EXPECT_TRUE(task.listCondtion().empty());
  EXPECT_EQ(task.getCompleteCnt(), 0);
}

}  // namespace
}  // namespace tarvo
