// A carousel that always comes to rest with one cell, the focused one, in the middle.
#pragma once

#include <map>

#include "engine/widgets/scroll_view.h"
#include "engine/widgets/table_cell.h"

namespace tarvo {

struct FocusSource {
  // Whether there is data at an index. The row ends where there is none.
  std::function<bool(int index)> has;
  std::function<void(TableViewCell& cell, int index)> fill;
};

// Higher indices lie to the right, or below.
class FocusScrollView final : public ScrollView {
 public:
  static constexpr double AUTO_SCROLL_SPEED = 600;  // points a second, for a scroll that is given no time
  // `ratio` is the cell's distance from the middle over half the view; `positive`, whether it is right of it or above.
  using Look = std::function<void(TableViewCell& cell, double ratio, bool positive)>;

  // `view_max_num` cells fit in the view's length; it may be fractional.
  explicit FocusScrollView(Size size = {}, double view_max_num = 3,
                           ScrollDirection direction = ScrollDirection::HORIZONTAL);

  void setSource(const Owner& owner, FocusSource source);
  // Fills every cell anew round that index, without events.
  void reloadView(int index = 0);
  void jumpToIndex(int index) { reloadView(index); }

  // Without a time, these go at `AUTO_SCROLL_SPEED`.
  void scrollToIndex(int index, double seconds = 0);
  void scrollToNext(double seconds = 0) { scrollToIndex(center_index_ + 1, seconds); }
  void scrollToLast() { scrollToIndex(center_index_ - 1); }
  void scrollToCurrentCenter() { scrollToIndex(center_index_); }
  // Turns the row by a distance, toward higher indices when positive, no further than the cell at either end of the
  // data. It need not stop on a cell.
  void scrollByOffset(double distance, double seconds = 0);
  void stopAutoScroll() { auto_scroll_ = false; }
  // Whether a quick release lets the row glide on before it snaps. Switching it off stops a glide.
  void setFollowEnabled(bool enabled);

  int getCurrentCellIndex() const { return center_index_; }
  TableViewCell* getCurrentCenterCell() const { return cellAtIndex(center_index_); }
  // Null unless it is in view.
  TableViewCell* cellAtIndex(int index) const;

  // In place of the default, which shrinks and fades cells toward the edges.
  FocusScrollView& onCellLook(const Owner& owner, Look look);
  FocusScrollView& onFocusChanged(const Owner& owner, std::function<void(int index)> callback);
  FocusScrollView& onClickCell(const Owner& owner, std::function<void(TableViewCell&, int index)> callback);
  // A snap or another automatic scroll has ended.
  FocusScrollView& onViewStop(const Owner& owner, std::function<void(int index)> callback);

 private:
  void arrange() override;
  void update(double dt) override;
  void onMoved() override;
  void onPressed(const Touch& touch) override;
  void onTapped(const Touch& touch) override;
  void onReleased(Vec2 velocity) override;
  void dragBy(Vec2 step) override;
  bool onWheel(Vec2 notches) override;
  Vec2 clamped(Vec2 scroll) const override;
  bool canScroll() const override { return has(center_index_); }

  double length() const { return along({width(), height()}); }
  double pitch() const { return std::max(1.0, length() / view_max_num_); }
  int indexAt(double scroll) const { return static_cast<int>(std::ceil(scroll / pitch() - 0.5)); }
  bool has(int index) const { return owner_.alive() && source_->has(index); }
  void refill();
  void updateCell(TableViewCell& cell);
  // Within the ends of the data; true when it moved a point or more.
  bool moveBy(double distance);
  void autoScrollStep(double dt);
  void glideStep();

  double view_max_num_;
  int center_index_ = 0;
  bool follow_enabled_ = true;
  // An automatic scroll goes at a steady speed until it has covered its distance.
  bool auto_scroll_ = false;
  double target_offset_ = 0;
  double auto_scroll_speed_ = AUTO_SCROLL_SPEED;
  // A drag moves the row at most every tenth of a second, by all that the finger went since; released within a fifth
  // of a second of the last of those steps, the row glides on with it, a little less each frame.
  bool following_ = false;
  bool dragged_ = false;
  double held_step_ = 0;
  double scroll_distance_ = 0;
  double step_time_ = 0;  // when the touch began or the last step was taken
  bool jumping_ = false;
  bool stale_ = false;  // the cells in view show old data
  bool press_taken_ = false;
  Size laid_out_for_;
  std::map<int, TableViewCell*> cells_;
  CellPool pool_;
  RefillGuard guard_;

  OwnerRef owner_;
  std::shared_ptr<const FocusSource> source_;
  Callback<TableViewCell&, double, bool> look_;
  Callback<int> on_focus_;
  Callback<TableViewCell&, int> on_click_;
  Callback<int> on_stop_;
};

}  // namespace tarvo
