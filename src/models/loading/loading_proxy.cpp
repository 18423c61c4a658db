/*
 * Drives one loading at a time from a per-frame tick. Starting one opens the loading scene, resets
 * the counters and takes over the tasks. Each tick then runs the front task and publishes the
 * weighted progress; once the list is empty the bar is filled, and a tick later the next view
 * opens. A task may block, redirect or restart the loading from inside its own call.
 */
#include "models/loading/loading_proxy.h"

#include <algorithm>
#include <map>

#include "models/loading/routes.h"

namespace tarvo {
namespace {

constexpr double PRELOAD_WEIGHT = 9;
constexpr double HOME_DELAY_WEIGHT = 5;
constexpr double HOME_DELAY_SECONDS = 0.5;

const std::map<std::string_view, std::vector<std::string>> RES_TABLE{
    {HOME_SCENE.path, {"newhome/HomeScene.csb"}},
    {"app.views.map.BigMapScene", {"map/BigMapScene.csb", "map/BigMapCell.csb"}},
};

}  // namespace

LoadingTask utils::makeViewPreloadTask(double weight, std::string_view view_path) {
  const auto entry = RES_TABLE.find(view_path);
  // A path without an entry gets a task that ends at its first call.
  if (entry == RES_TABLE.end()) return {weight, [](double) { return 100.0; }};
  return makePreloadTask(weight, [entry](SmoothLoader& loader) {
    for (const std::string& resource : entry->second) smoothLoadRes(loader, resource);
  });
}

void LoadingProxy::startCommonLoading(ViewRequest next_scene, LoadingTasks tasks) {
  openView(COM_LOADING_SCENE);
  next_scene_ = std::move(next_scene);
  task_list_.clear();
  task_count_time_ = task_finish_time_ = current_load_time_ = current_progress_ = 0;
  for (LoadingTask& task : tasks) {
    task_count_time_ += task.time;
    task_list_.push_back(std::make_shared<LoadingTask>(std::move(task)));
  }
  // An earlier loading may have been left blocked. Its tick, if still active, is kept rather than
  // doubled.
  doResume();
  if (!tick_.active()) tick_ = scheduler().everyFrame(*this, [this](double dt) { update(dt); });
}

void LoadingProxy::startUILoading(ViewRequest view, LoadingTasks tasks) {
  tasks.push_back(utils::makeViewPreloadTask(PRELOAD_WEIGHT, view.new_view_path));
  startCommonLoading(std::move(view), std::move(tasks));
}

void LoadingProxy::startHomeLoading(ViewRequest next_scene, LoadingTasks tasks) {
  tasks.push_back(utils::makeViewPreloadTask(PRELOAD_WEIGHT, HOME_SCENE.path));
  tasks.push_back(utils::makeDelayLoadingTask(HOME_DELAY_WEIGHT, HOME_DELAY_SECONDS));
  startCommonLoading(std::move(next_scene), std::move(tasks));
}

void LoadingProxy::onExit() {
  if (--scene_reference_ > 0) return;
  stop();
  task_list_.clear();
  next_scene_ = {};
}

void LoadingProxy::update(double dt) {
  if (tick_blocking_) return;
  // The full bar has had its frame.
  if (current_progress_ >= 100) {
    stop();
    // Emptied before the view opens, so that a next scene set during the opening is not wiped
    // afterwards.
    const ViewRequest next_scene = std::exchange(next_scene_, {});
    if (!next_scene.new_view_path.empty()) openView(next_scene);
    return;
  }
  const double percent = advanceTasks(dt);
  current_load_time_ += dt;
  if (percent != current_progress_) updateProgress(percent);
}

double LoadingProxy::advanceTasks(double dt) {
  if (task_list_.empty()) return 100;
  const auto task = task_list_.front();
  const double percent = task->func(dt);
  // The task replaced or cleared the list while it ran, so its percentage no longer belongs to the
  // current loading.
  if (task_list_.empty() || task_list_.front() != task) return 0;

  // With weights 9 and 5, the first done and the second at 50, this is 9 + 2.5 = 11.5 of 14, about
  // 82 percent.
  const double done = task_finish_time_ + task->time * percent / 100;
  if (percent >= 100) {
    task_list_.pop_front();
    task_finish_time_ += task->time;
  }
  // Held below 100 even after the last task, since update takes 100 as the end; only an empty list
  // gives it.
  return task_count_time_ > 0 ? std::min(done / task_count_time_ * 100, LoadingTask::ALMOST_DONE) : 0;
}

void LoadingProxy::updateProgress(double percent) {
  current_progress_ = percent;
  sendNotification(NOTI_LOADING_PROGRESS_CHANGE, percent);
}

}  // namespace tarvo
