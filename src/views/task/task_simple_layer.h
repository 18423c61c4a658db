// The compact task panel, which a scene builds into an area of its own.
#pragma once

#include "models/task/task_proxy.h"
#include "ui/lists/com_scroll_list_view.h"
#include "ui/view.h"

namespace tarvo::task {

// What the panel lists of listAllTask(): the first undone VIP meal leaves it; with the big map's order, the done come
// first, then the undone tasks of the map's kinds, main before daily and by id, then the rest.
TaskList compactPanelTasks(TaskList tasks, bool big_map_sort);

class TaskSimpleCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "task/TaskSimpleCell.csb"};

  // The task of that id in the model in place; a row whose task has gone shows nothing.
  void setData(int task_id);
  void playDoneAnim();
  void stopDoneAnim();

 private:
  Bound<Image> bg_{this, "Image_task_bg"};
  Bound<Text> title_{this, "Text_title"};
  Bound<Text> main_{this, "Text_main"};
  Bound<Text> daily_{this, "Text_daily"};
  Bound<Image> anim1_{this, "Sprite_anim1"};
  Bound<Image> anim2_{this, "Sprite_anim2"};
};

class TaskSimpleLayer final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "task/TaskSimpleLayer.csb"};

  void updateLayer();
  void setTouchEnabled(bool flag);
  // From the next updateLayer on, the map's tasks come first.
  void setBigMapSortEnabled(bool flag) { big_map_sort_ = flag; }
  void onGetReward(const TaskDataVO& task);
  void onGoto(const TaskDataVO& task);

 private:
  void onCreate() override;
  void onEnter() override;
  void onTouchTask(int task_id);

  // The rows keep their tasks' ids, not the records: a relogin replaces the task model under a scene still shown.
  BoundList<TaskSimpleCell, int> list_{this, "Panel_sim_task"};
  bool touch_enabled_ = true;
  bool big_map_sort_ = false;
};

}  // namespace tarvo::task
