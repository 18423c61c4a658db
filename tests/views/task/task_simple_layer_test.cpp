/*
 * Checks which tasks the compact panel lists, in what order, and what a tap on one of its rows
 * acts on. The order tests build tasks by hand, pass them to compactPanelTasks and compare ids, so
 * they need no scene or login. With its flag true the function sorts for the big map; with false
 * it keeps the order given. The last test puts the real panel on a running scene and logs in again
 * under it.
 */
#include "views/task/task_simple_layer.h"

#include <deque>

#include "config/game_codes.h"
#include "engine/director.h"
#include "engine/input.h"
#include "tests/support/models/player_fixture.h"

namespace tarvo {
namespace {

struct Entry {
  int id;
  TASK_TYPE type;
  int mb_type;
  bool done;
};

// TaskList holds plain pointers, so the fixture owns the tasks behind them and keeps them alive
// until the test ends.
class CompactPanel : public testing::Test {
 protected:
  // Call it once in a test: the list is made from everything in tasks_, so a second call would
  // bring back the first call's tasks too.
  TaskList list(std::initializer_list<Entry> entries) {
    TaskList tasks;
    for (const Entry& entry : entries) {
      const TaskInfoRow& row =
          rows_.emplace_back(TaskInfoRow{.id = entry.id, .mb_type = entry.mb_type, .task_type = entry.type});
      TaskDataVO& task = tasks_.emplace_back(row);
      task.done_flag = entry.done ? Progress::CLAIMABLE : Progress::NOT_DONE;
    }
    for (const TaskDataVO& task : tasks_) tasks.push_back(&task);
    return tasks;
  }
  static std::vector<int> idsOf(const TaskList& tasks) {
    std::vector<int> ids;
    for (const TaskDataVO* task : tasks) ids.push_back(task->id);
    return ids;
  }

  // Deques, because emplace_back leaves their existing elements where they are; a vector could
  // move them as it grows and leave earlier references dangling.
  std::deque<TaskInfoRow> rows_;
  std::deque<TaskDataVO> tasks_;
};

// Task 1 is a VIP meal too, but it is done and so does not count as the first undone one; 2 goes
// and 3 stays.
TEST_F(CompactPanel, OnlyTheFirstUndoneVipMealLeaves) {
  const TaskList tasks = list({{1, TASK_TYPE::VIP_FOOD, MB_TYPE_DAILY, true},
                               {2, TASK_TYPE::VIP_FOOD, MB_TYPE_DAILY, false},
                               {3, TASK_TYPE::VIP_FOOD, MB_TYPE_DAILY, false}});
  EXPECT_EQ(idsOf(task::compactPanelTasks(tasks, false)), (std::vector{1, 3}));
}

TEST_F(CompactPanel, TheBigMapsOrderPutsItsKindsAfterTheDone) {
  const TaskList tasks = list({{10, TASK_TYPE::HERO_UP, MB_TYPE_MAIN, false},
                               {20, TASK_TYPE::BATTLE_CASTLE, MB_TYPE_MAIN, false},
                               {30, TASK_TYPE::BATTLE_SOURCE, MB_TYPE_DAILY, false},
                               {40, TASK_TYPE::SEACH_FOG, MB_TYPE_DAILY, false},
                               {50, TASK_TYPE::BATTLE_SOURCE, MB_TYPE_MAIN, false},
                               {60, TASK_TYPE::HERO_STAR, MB_TYPE_MAIN, true},
                               {5, TASK_TYPE::SEACH_FOG, MB_TYPE_DAILY, false}});
  // The done 60 leads, then fog, source and castle, then the rest. Within a kind main goes before
  // daily, so 50 precedes 30, and then the lower id first, so 5 precedes 40.
  EXPECT_EQ(idsOf(task::compactPanelTasks(tasks, true)), (std::vector{60, 5, 40, 50, 30, 20, 10}));
  EXPECT_EQ(idsOf(task::compactPanelTasks(tasks, false)), (std::vector{10, 20, 30, 40, 50, 60, 5}));
}

// Any kind other than main counts as daily, whatever its number.
TEST_F(CompactPanel, TheBigMapsOrderPutsMainTasksFirstWhateverTheDailyKind) {
  // The main task has the higher id, so an order by id alone would give 7 before 9.
  const TaskList tasks = list({{7, TASK_TYPE::SEACH_FOG, 0, false}, {9, TASK_TYPE::SEACH_FOG, MB_TYPE_MAIN, false}});
  EXPECT_EQ(idsOf(task::compactPanelTasks(tasks, true)), (std::vector{9, 7}));
}

// The panel's scene outlives the task model at a relogin: a row tapped then acts on the task as the new model has it.
class PanelOnScreen : public test::PlayerTest {};

TEST_F(PanelOnScreen, ARowTappedAfterAReloginClaimsTheTaskTheNewModelHasDone) {
  director().runScene(makeNode());
  auto& panel = runningScene().add<task::TaskSimpleLayer>();
  panel.updateLayer();
  settle();
  const Node* row = panel.find(ScrollListBase::CELL_NAME);
  ASSERT_NE(row, nullptr);
  constexpr int FIRST_HERO_UP = 10001;  // the first row: a hero to raise to a level
  ASSERT_FALSE(retrieveTaskProxy().findTask(FIRST_HERO_UP)->isDone());
  // Raises the hero after the row was drawn, so the row on show was built while its task was
  // undone. The panel is not updated by hand before the tap.
  grant("card 2 20");
  login();
  retrieveTaskProxy().reqFecthMainTask();
  settle();
  ASSERT_TRUE(retrieveTaskProxy().findTask(FIRST_HERO_UP)->isDone());
  input().tap(row->worldBox().center());
  settle();
  EXPECT_TRUE(retrieveTaskProxy().findTask(FIRST_HERO_UP)->isReceived());
}

}  // namespace
}  // namespace tarvo
