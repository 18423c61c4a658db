#pragma once

#include <optional>
#include <vector>

#include "models/activity/routes.h"
#include "ui/lists/com_scroll_list_view.h"
#include "ui/view.h"

namespace tarvo::activity {

class ActivityMenuCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "activity/ActivityMenuCell.csb"};

  void setData(int activity_id);
  void setSelected(bool selected);
  // Red while something can be claimed, else new until its page has been seen.
  void updateMarks();
  int activityId() const { return id_; }

 private:
  int id_ = 0;
};

class ActivityLayer final : public DialogView<ActivityLayerArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "activity/ActivityLayer.csb", .singleton = true, .full_screen = true};

 private:
  void onCreate() override;
  void startView(const ActivityLayerArgs& args) override;
  void onOpenAnimFinish() override;

  void choose(int index, int id);
  void reqShowActivity(int id);
  void showActivity(int id);
  void buildPage(int id);
  void updateMarks(int id);

  std::vector<int> data_;  // activity ids
  ComScrollListView<ActivityMenuCell, int>* menu_ = nullptr;
  int select_index_ = 0;
  int wanted_id_ = 0;
  std::optional<int> saved_show_;
};

}  // namespace tarvo::activity
