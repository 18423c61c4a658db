// Every change of scene that needs work first: it shows the loading scene, runs weighted tasks, one call a frame, and
// opens the next view when all are done.
#pragma once

#include <deque>
#include <memory>
#include <string_view>

#include "base/scheduler.h"
#include "frame/facade.h"
#include "models/home/routes.h"
#include "models/loading/loading_task.h"

namespace tarvo {

inline namespace NotificationName {
inline constexpr Notification<double> NOTI_LOADING_PROGRESS_CHANGE{"noti_loading_progress_change"};
}

class LoadingProxy final : public Proxy {
 public:
  static constexpr std::string_view NAME = "app.models.LoadingProxy";

  // A loading that is still running gives way to this one.
  void startCommonLoading(ViewRequest next_scene, LoadingTasks tasks = {});
  // These two add the preload of the view, or of the home town, to the tasks.
  void startUILoading(ViewRequest view, LoadingTasks tasks = {});
  void startHomeLoading(ViewRequest next_scene = HOME_SCENE.with(), LoadingTasks tasks = {});

  // For the tasks. A blocked loading stands still, and so does its time.
  void setNextScene(ViewRequest next_scene) { next_scene_ = std::move(next_scene); }
  void doBlocking() { tick_blocking_ = true; }
  void doResume() { tick_blocking_ = false; }
  void stop() { tick_.cancel(); }
  double currentLoadTime() const { return current_load_time_; }

  // The loading scenes count themselves; the loading ends with the last of them.
  void onEnter() { ++scene_reference_; }
  void onExit();

 private:
  void update(double dt);
  double advanceTasks(double dt);
  void updateProgress(double percent);

  Timer tick_;
  int scene_reference_ = 0;
  bool tick_blocking_ = false;
  ViewRequest next_scene_;
  std::deque<std::shared_ptr<LoadingTask>> task_list_;  // shared, since the running one may start another loading
  double task_count_time_ = 0;
  double task_finish_time_ = 0;
  double current_load_time_ = 0;
  double current_progress_ = 0;
};

inline LoadingProxy& retrieveLoadingProxy() { return retrieveProxy<LoadingProxy>(); }

namespace utils {

// Preloads what the view of that path is known to need.
LoadingTask makeViewPreloadTask(double weight, std::string_view view_path);

}  // namespace utils
}  // namespace tarvo
