// A list or grid of any length, in which only the cells in view exist. See docs/lists.md.
#pragma once

#include <map>

#include "engine/widgets/scroll_view.h"
#include "engine/widgets/table_cell.h"

namespace tarvo {

struct TableRules {
  static constexpr int FIT = 0;

  // The columns of a vertical table, the rows of a horizontal one. They share its breadth equally; FIT makes as many as
  // there is room for.
  int lanes = 1;
  Size cell_size;         // a typed list measures its cell class when this is left out
  double cell_scale = 1;  // for a typed list
  Vec2 gap;
  Insets padding;
  bool centered = false;   // while the cells do not fill the view's length
  bool bottom_up = false;  // a vertical table whose first cell is its lowest
};

struct TableSource {
  std::function<int()> count;
  // Called whenever a cell comes into view. It has its size, and the children of its last turn.
  std::function<void(TableViewCell& cell, int index)> fill;
  // For mixed sizes: a cell's height in a vertical table, its width in a horizontal one.
  std::function<double(int index)> extent = {};
};

// Indices count from 0, and run across the lanes first. Any callback may reload the table.
class TableView : public ScrollView {
 public:
  explicit TableView(ScrollDirection direction = ScrollDirection::VERTICAL, Size size = {}, TableRules rules = {});

  const TableRules& rules() const { return rules_; }
  void setRules(const TableRules& rules);
  // Nothing shows until the next reload.
  void setSource(const Owner& owner, TableSource source);

  // Asks the source anew and goes back to the start.
  void reloadData() { reload(Reload::FROM_START); }
  // The same, but stays where it is as far as the new length allows. Cells that stay in view keep their index.
  void reloadDataAndHold() { reload(Reload::HOLD); }
  void updateCellAtIndex(int index);

  int count() const { return count_; }
  int lineCount() const { return static_cast<int>(lines_.size()); }
  // Null unless it is in view.
  TableViewCell* cellAtIndex(int index) const;
  // In index order.
  std::vector<TableViewCell*> visibleCells() const;
  // In the content's space; empty outside the table.
  Rect cellBox(int index) const;

  // Brings a cell to the middle of the view, as far as the range allows.
  void scrollToCell(int index, double seconds = 0);
  // Toward the end, or toward the start when negative.
  void scrollBy(double distance, double seconds = 0) { scrollTo(scroll() + onAxis(distance), seconds); }
  // For arrow buttons.
  bool isAtStart() const { return along(scroll()) < 1; }
  bool isAtEnd() const { return along(maxScroll() - scroll()) < 1; }

  // A tap that no button of the cell took.
  TableView& onCellTouched(const Owner& owner, std::function<void(TableViewCell&, int index)> callback);
  TableView& onCellRecycled(const Owner& owner, std::function<void(TableViewCell&, int index)> callback);

 protected:
  // A clone has the rules, but neither cells nor source.
  NodePtr copy() const override { return std::make_shared<TableView>(*this); }
  void onCloned(const Node& original) override;
  void arrange() override;
  void onMoved() override { refill(); }
  void onPressed(const Touch& touch) override;
  void onTapped(const Touch& touch) override;

 private:
  enum class Reload { NONE, RELAYOUT, HOLD, FROM_START };
  struct Line {
    double start;
    double end;
  };
  struct Live {
    OwnerRef owner;
    std::shared_ptr<const TableSource> source;
    std::map<int, TableViewCell*> cells;
    CellPool pool;
    RefillGuard guard;
    Reload pending = Reload::NONE;
    bool laying_out = false;
    std::optional<int> pressed;
    Callback<TableViewCell&, int> on_touched;
    Callback<TableViewCell&, int> on_recycled;
  };

  bool isVertical() const { return direction() == ScrollDirection::VERTICAL; }
  double across(Vec2 vector) const { return isVertical() ? vector.x : vector.y; }
  double breadth() const;
  void reload(Reload kind);
  void refill();
  void layOut(Reload kind);
  void measureLines();
  std::pair<int, int> indicesInView() const;
  void recycleOutside(int first, int end);
  void fill(TableViewCell& cell);
  TableViewCell* cellAt(Vec2 world) const;

  TableRules rules_;
  int count_ = 0;
  int lanes_ = 1;
  std::vector<Line> lines_;  // distances from the start of the content
  Size laid_out_for_;
  NotCloned<Live> live_;
};

// Whether a touch there goes to a widget inside `root` that acts on it and swallows it.
bool isTakenWithin(const Node& root, Vec2 world);

}  // namespace tarvo
