// The buttons of the home town's menus that activities fill: each made once by the town and refreshed in place.
#pragma once

#include <span>
#include <string>

#include "ui/view_base.h"

namespace tarvo::home {

class HomeActivityMenuCell : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "newhome/HomeActivityMenu.csb"};

  // The frame that the activity's button shows; it may not exist.
  static std::string frameOf(int activity_id);

  void setInfo(int activity_id, const std::string& frame);
  // Without a frame, the activity's own; a missing frame hides the button.
  virtual void updateCell(std::string frame = {});
  virtual void updateActivityRedState();
  int activityId() const { return activity_id_; }

 protected:
  void onCreate() override;
  virtual void activityClick();

 private:
  int activity_id_ = 0;
};

// The login gift of day 2 or 7 of the seven-day event: a count-down to its day, or a glow once it can be claimed.
class HomeActivitySDHeroMenuCell final : public HomeActivityMenuCell {
 public:
  void setInfo(int day, bool can_get, std::int64_t seconds);
  void updateCell(std::string frame = {}) override;
  void updateActivityRedState() override;

 private:
  void activityClick() override;

  int display_day_ = 0;
  bool is_canget_ = false;
  std::int64_t display_time_ = 0;
};

// The shown entries of the activity menu in rows from the right: entries 1 to 4 in the first row, 5 to 8 in the
// second and all the rest in the third, each entry's right edge 20 left of the left edge of the one before it.
void layoutActivityRows(std::span<Node* const> entries);

}  // namespace tarvo::home
