// A recycling list on a wheel that turns under the finger, round the node's own origin.
#pragma once

#include <map>

#include "engine/action.h"
#include "engine/widgets/table_cell.h"

namespace tarvo {

// An interval as long as a turn of the wheel that changes nothing by itself, for a sequence to wait on.
class ArcBy final : public Action {
 public:
  explicit ArcBy(double seconds) : Action(action::delay(seconds)) {}
};

// Angles are in degrees, clockwise from the x axis.
struct ArcRules {
  double begin_angle = -30;
  double visible_arc = 60;
  double radius = 1;  // how far out touches are taken
  bool cyclic = false;
  double overscroll = 0;
};

// Data indices count from 0. On a cyclic wheel, cell indices go on counting in both directions.
class ArcTableView : public Node {
 public:
  static constexpr double DEFAULT_SPAN = 30;
  using Filler = std::function<void(TableViewCell& cell, int index)>;

  explicit ArcTableView(const ArcRules& rules = {}) : rules_(rules), touch_e_radius_(rules.radius) {}

  // A cell lies on the hub with its x axis through the middle of its arc; `cell.hold<T>()` is put `cell_radius`
  // along it.
  void setTableAtCellHandler(const Owner& owner, double cell_radius, Filler fill);
  // The arc that each entry takes, asked for by reloadData.
  void setTableCellAngleHandler(std::function<double(int index)> span) { span_ = std::move(span); }
  void setTouchRadius(double inner, double outer);
  // By default the touches in the ring also reach what lies behind it.
  void setSwallowTouches(bool swallows) { listener_->swallow = swallows; }

  void reloadData(int count, double angle = 0);
  // Fills the cells in view again.
  void refresh();

  // How far the wheel has turned.
  double angle() const { return angle_; }
  // Null unless it is in view.
  TableViewCell* getCellByIndex(int cell_index) const;
  // The entry whose arc holds the middle of the visible arc.
  std::optional<int> getCenterIndexAndOffset() const;

  // A touch stops these without their callback. False for an index outside the data.
  bool runItemCenterByIndex(int index, double time = 0, Callback<> on_end = {});
  void runToAngle(double angle, double time = 0, Callback<> on_end = {});

  ArcTableView& onClick(const Owner& owner, std::function<void(int index)> callback);
  ArcTableView& onMove(const Owner& owner, std::function<void()> callback);
  // A drag was let go.
  ArcTableView& onTouchMoveStop(const Owner& owner, std::function<void()> callback);
  // In place of onClick and onTouchMoveStop: centres the clicked entry, or the nearest after a drag, and then
  // reports it.
  ArcTableView& onSettled(const Owner& owner, std::function<void(int index)> callback);

  bool hitTest(Vec2 world) const override;

 protected:
  void initialize() override;
  void update(double dt) override;

 private:
  struct Arc {
    double begin;
    double end;
    double middle() const { return (begin + end) / 2; }
  };
  struct Run {
    double speed;
    double time_left;
    Callback<> on_end;
  };

  int count() const { return static_cast<int>(arcs_.size()); }
  int dataIndex(int cell_index) const;
  Arc arcOf(int cell_index) const;
  std::pair<int, int> visibleRun() const;
  std::optional<int> nearestCell() const;
  void centerCell(int cell_index, double time, Callback<> on_end);
  void settleOn(std::optional<int> cell_index, double time);
  void showAngle(double angle);
  void turnBy(double difference);
  void refill();
  void fill(TableViewCell& cell);
  void touchMoved(const Touch& touch);
  void touchEnded(const Touch& touch);
  bool wheelTurned(Vec2 notches);

  ArcRules rules_;
  double touch_b_radius_ = 0;
  double touch_e_radius_;
  double cell_radius_ = 0;
  std::vector<Arc> arcs_;
  double angle_ = 0;
  std::optional<Run> run_;

  Node* container_ = nullptr;
  std::map<int, TableViewCell*> use_cells_;
  CellPool free_cells_;
  RefillGuard guard_;
  bool stale_ = false;  // the cells in use show old data

  TouchListener* listener_ = nullptr;
  Vec2 last_touch_;
  bool is_click_ = false;
  bool moved_this_frame_ = false;

  std::function<double(int)> span_;
  Callback<TableViewCell&, int> fill_;
  Callback<int> on_click_;
  Callback<> on_move_;
  Callback<> on_stop_;
  Callback<int> on_settled_;
};

}  // namespace tarvo
