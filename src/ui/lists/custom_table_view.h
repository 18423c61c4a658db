// A vertical recycling list that knows neither its length nor its cells' heights beforehand: a chat, a long history.
#pragma once

#include "engine/widgets/scroll_view.h"
#include "engine/widgets/table_cell.h"

namespace tarvo {

// It learns of an end of the data when the provider declines an index. Indices count from 0.
class CustomTableView final : public ScrollView {
 public:
  // Fills the cell and answers true, or false outside the data. The cell is as high as the content that it holds,
  // unless the provider gives it a size.
  using Provider = std::function<bool(TableViewCell& cell, int index)>;

  explicit CustomTableView(Size size = {});

  void setProvider(const Owner& owner, Provider provider);
  CustomTableView& onCellTouched(const Owner& owner, std::function<void(int index)> callback);
  // After every move but those of a reload or jump.
  CustomTableView& onCellScroll(const Owner& owner, std::function<void()> callback);

  // Fills the view anew with that index at its top.
  void reloadData(int index = 0) { jumpToIndex(index, false); }
  // From the bottom, the index sits on the bottom edge, unless all that is above it leaves room at the top.
  void jumpToIndex(int index, bool from_bottom);
  // Null unless it is in view.
  TableViewCell* getCellByIndex(int index) const;
  // After that many entries were put in front of those in view, or taken out there when negative.
  void cellIndexMoveOffset(int delta);

  // Past an end, a clamped move keeps this share of its own overshoot taken back: a drag there moves the content by
  // 0.4 of the finger's travel. -1 is a hard stop at the end.
  static constexpr double TOUCH_BOUNCE_RATE = -0.6;

  // Moves the content up, or down when negative. With `clamp`, the part of the move that passes an end is scaled by
  // 1 + rate, so -1 stops it at the end. False when it moved less than a tenth of a point.
  bool moveDiff(double distance, bool clamp, double rate = TOUCH_BOUNCE_RATE);
  // Closes a gap at either end at once.
  void fixBounceIfNeed();
  // While it springs back from a pull at that end: up to close a gap at the top, down for one at the bottom.
  bool isAutoBounceTop() const { return auto_bounce_ && bounce_distance_ > 0; }
  bool isAutoBounceBotton() const { return auto_bounce_ && bounce_distance_ < 0; }
  // The rest of a spring back, which halves every frame; an owner may scale it.
  double bounceDistance() const { return bounce_distance_; }
  void setBounceDistance(double distance) { bounce_distance_ = distance; }
  // Stops a glide or a spring back.
  void stopAutoScroll() { auto_scroll_ = auto_bounce_ = false; }

 private:
  struct Row {
    TableViewCell* cell;
    double top;  // in the measure of the scroll
    double bottom() const { return top + cell->height(); }
  };
  struct Jump {
    int index;
    bool from_bottom;
  };

  void arrange() override;
  void onMoved() override;
  void update(double dt) override;
  void dragBy(Vec2 step) override;
  void onPressed(const Touch& touch) override;
  void onReleased(Vec2 velocity) override;
  void onTapped(const Touch& touch) override;
  bool onWheel(Vec2 notches) override;
  Vec2 clamped(Vec2 scroll) const override;
  bool canScroll() const override { return !rows_.empty(); }

  void forgetEnds() { at_start_ = at_end_ = false; }
  // How far the view is from resting on the first row's top, or on the last row's bottom when above 0.
  double gapAtTop() const;
  double gapAtBottom() const;
  void glideStep();
  void bounceStep();
  void refill();
  void startAt(Jump jump);
  void fillGaps();
  void recycleRedundant();
  TableViewCell* provide(int index);

  std::deque<Row> rows_;
  CellPool pool_;
  RefillGuard guard_;
  std::optional<Jump> jump_;
  bool jumping_ = false;
  bool at_start_ = false;  // the first row in view is the first of the data
  bool at_end_ = false;
  std::optional<int> pressed_;

  // A glide goes on with the drag's last step, a little less each frame; a spring back closes half its gap a frame.
  double born_;
  bool dragged_ = false;
  double held_step_ = 0;  // what a drag moved while the view was too young to follow it
  double scroll_distance_ = 0;
  double bounce_distance_ = 0;
  bool auto_scroll_ = false;
  bool auto_bounce_ = false;

  OwnerRef owner_;
  Provider provider_;
  Callback<int> cell_touched_;
  Callback<> cell_scroll_;
};

}  // namespace tarvo
