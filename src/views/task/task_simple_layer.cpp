// A small list of the current tasks, main and daily mixed, for a scene to embed: a touch claims or goes to the task.
#include "views/task/task_simple_layer.h"

#include <algorithm>

#include "base/random.h"
#include "config/game_codes.h"
#include "models/guide/newbie_guide.h"
#include "models/task/notifications.h"
#include "models/task/task_proxy.h"
#include "views/task/task_goto.h"
#include "views/task/task_views.h"

namespace tarvo::task {
namespace {

// Keeps a compact list in step with the task model and turns a touch into a claim or a go-to.
// updateLayer() filters and may sort the proxy's tasks through compactPanelTasks(), then hands the
// list their ids; rows and touches look each id up again. Creating the panel does not fill it:
// updateLayer() has to run first, called by the owner or by NOTI_TASK_CHANGE. The order of the
// kinds here is the order of their groups in the sorted list.
constexpr TASK_TYPE BIG_MAP_FIRST[] = {TASK_TYPE::SEACH_FOG, TASK_TYPE::BATTLE_SOURCE, TASK_TYPE::BATTLE_CASTLE};

// Done first, then the map's kinds in their order, main before daily and by id, then the rest.
void sortForBigMap(TaskList& tasks) {
  TaskList sorted;
  std::ranges::copy_if(tasks, std::back_inserter(sorted), &TaskDataVO::isDone);
  for (const TASK_TYPE type : BIG_MAP_FIRST) {
    TaskList group;
    std::ranges::copy_if(tasks, std::back_inserter(group), [type](const TaskDataVO* task) {
      return !task->isDone() && task->config_info->task_type == type;
    });
    // False sorts before true, so main tasks lead: daily 3, main 9 and main 7 become 7, 9, 3.
    std::ranges::sort(group, {}, [](const TaskDataVO* task) {
      return std::pair(task->config_info->mb_type != MB_TYPE_MAIN, task->id);
    });
    std::ranges::copy(group, std::back_inserter(sorted));
  }
  // The passes must not overlap: without the isDone() test here, a done task would be listed
  // twice.
  std::ranges::copy_if(tasks, std::back_inserter(sorted), [](const TaskDataVO* task) {
    return !task->isDone() && std::ranges::find(BIG_MAP_FIRST, task->config_info->task_type) == std::end(BIG_MAP_FIRST);
  });
  tasks = std::move(sorted);
}

}  // namespace

TaskList compactPanelTasks(TaskList tasks, bool big_map_sort) {
  const auto vip_food = std::ranges::find_if(tasks, [](const TaskDataVO* task) {
    return task->config_info->task_type == TASK_TYPE::VIP_FOOD && !task->isDone();
  });
  if (vip_food != tasks.end()) tasks.erase(vip_food);
  if (big_map_sort) sortForBigMap(tasks);
  return tasks;
}

void TaskSimpleCell::setData(int task_id) {
  const TaskDataVO* task = retrieveTaskProxy().findAnyTask(task_id);
  getResourceNode()->setVisible(task != nullptr);
  if (!task) return stopDoneAnim();
  // Both tests are needed, so that a task already received does not go on pulsing.
  const bool done = task->isDone() && !task->isReceived();
  bg_->setImage(done ? "art_res/common/s_common_scalebg_53.png" : "art_res/common/s_common_scalebg_54.png");
  done ? playDoneAnim() : stopDoneAnim();
  title_->setText(taskTitle(*task));
  const bool main = task->config_info->mb_type == MB_TYPE_MAIN;
  main_->setVisible(main);
  daily_->setVisible(!main);
}

// Each row starts at its own frame, so that done rows do not pulse in step.
void TaskSimpleCell::playDoneAnim() {
  Timeline& anim = timeline();
  anim.play("action", true);
  if (const Animation* action = anim.animation("action")) {
    anim.setCurrentFrame(randomInt(action->first, action->last));
  }
}

void TaskSimpleCell::stopDoneAnim() {
  // Pausing leaves the sprites as the last frame drew them, so they are hidden by hand.
  timeline().pause();
  anim1_->setVisible(false);
  anim2_->setVisible(false);
}

void TaskSimpleLayer::onCreate() {
  mediator().on(NOTI_TASK_CHANGE, [this] { updateLayer(); });
  list_->onTouch(*this, [this](TaskSimpleCell&, int task_id, int) { onTouchTask(task_id); });
}

void TaskSimpleLayer::onEnter() {
  ViewBase::onEnter();
  timeline().play("action");
}

void TaskSimpleLayer::updateLayer() {
  std::vector<int> ids;
  for (const TaskDataVO* task : compactPanelTasks(retrieveTaskProxy().listAllTask(), big_map_sort_)) {
    ids.push_back(task->id);
  }
  list_->reload(std::move(ids));
}

void TaskSimpleLayer::setTouchEnabled(bool flag) {
  if (flag == touch_enabled_) return;
  touch_enabled_ = flag;
  list_->getTableView().setTouchEnabled(flag);
}

void TaskSimpleLayer::onTouchTask(int task_id) {
  const TaskDataVO* task = retrieveTaskProxy().findAnyTask(task_id);
  // The task may have left the model since its row was filled, and during the newbie guide touches
  // do nothing here.
  if (!task || newbieGuide().isActive()) return;
  // Tested before the lock, so a done task is claimed even while locked; an undone locked one
  // ignores the touch.
  if (task->isDone()) return onGetReward(*task);
  if (!task->isLock()) onGoto(*task);
}

void TaskSimpleLayer::onGetReward(const TaskDataVO& task) { claimTask(task); }
// The result is dropped, since the panel stays in its scene either way.
void TaskSimpleLayer::onGoto(const TaskDataVO& task) { gotoTask(task); }

}  // namespace tarvo::task
