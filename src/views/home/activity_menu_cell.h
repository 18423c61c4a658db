// An activity's button in the home town's activity menu, made on demand and reused by its place in the menu.
#pragma once

#include <string>

#include "ui/view_base.h"

namespace tarvo::home {

class HomeActivityMenuCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "newhome/HomeActivityMenu.csb"};

  // The frame that the activity's button shows; it may not exist.
  static std::string frameOf(int activity_id);

  void setInfo(int activity_id, const std::string& frame);
  // Without a frame, the activity's own; a missing frame hides the button.
  void updateCell(std::string frame = {});
  void updateActivityRedState();
  int activityId() const { return activity_id_; }

 private:
  void onCreate() override;
  void activityClick();

  int activity_id_ = 0;
};

}  // namespace tarvo::home
