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
  void fixBounceIfNeed() { moveTo(clamped(scroll())); }
  // While it springs back from a pull at that end.
  bool isAutoBounceTop() const { return !isTouched() && isMoving() && scroll().y < clamped(scroll()).y; }
  bool isAutoBounceBotton() const { return !isTouched() && isMoving() && scroll().y > clamped(scroll()).y; }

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
  // The end is found by the move itself, so the first step past it meets the grip too.
  void dragBy(Vec2 step) override { moveDiff(step.y, true, bounces() ? TOUCH_BOUNCE_RATE : -1); }
  void onPressed(const Touch& touch) override;
  void onTapped(const Touch& touch) override;
  bool onWheel(Vec2 notches) override;
  Vec2 clamped(Vec2 scroll) const override;
  bool canScroll() const override { return !rows_.empty(); }

  void forgetEnds() { at_start_ = at_end_ = false; }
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

  OwnerRef owner_;
  Provider provider_;
  Callback<int> cell_touched_;
  Callback<> cell_scroll_;
};

}  // namespace tarvo
