/*
 * Turns a wheel of cells around a hub and keeps cells only for the part in view. Every change of
 * angle goes through showAngle(), which rotates the container, recycles cells that left, fills
 * those that came in and then reports the move. Drags turn it directly, while taps, releases and
 * wheel notches set a timed run that update() carries out frame by frame. Cell indices count on
 * through the turns of a cyclic wheel and can be negative; fillers and most callbacks get the data
 * index, which is wrapped into the count.
 */
#include "ui/lists/arc_table_view.h"

#include <numbers>

#include "engine/label.h"
#include "engine/widgets/widget.h"

namespace tarvo {
namespace {

// Keeps each arc wider than zero, so the walks in visibleRun() make headway and the division by
// the total is sound.
constexpr double MIN_SPAN = 0.1;
constexpr double MAX_DRAG_STEP = 90;  // a larger one comes from a finger that crossed the hub or the 180 degree line
constexpr double RUN_END_SECONDS = 0.01;
constexpr double CLICK_SETTLE_SECONDS = 0.5;
constexpr double DRAG_SETTLE_SECONDS = 0.1;

// Anticlockwise.
double bearing(Vec2 point) { return std::atan2(point.y, point.x) * 180 / std::numbers::pi; }

}  // namespace

void ArcTableView::initialize() {
  container_ = &add();
  setUpdating(true);
  const auto began = [this](const Touch& touch) {
    last_touch_ = toLocal(touch.location);
    is_click_ = true;
    moved_this_frame_ = false;
    // A finger on the wheel stops a run in progress, and that run's end callback is dropped with
    // it.
    run_.reset();
    return true;
  };
  const auto cancelled = [this](const Touch&) {
    is_click_ = false;
    settleOn(nearestCell(), DRAG_SETTLE_SECONDS);
  };
  listener_ = &addTouchListener(*this, {.began = began,
                                        .moved = [this](const Touch& touch) { touchMoved(touch); },
                                        .ended = [this](const Touch& touch) { touchEnded(touch); },
                                        .cancelled = cancelled,
                                        .wheel = [this](Vec2 notches) { return wheelTurned(notches); },
                                        .swallow = false});
}

void ArcTableView::setTableAtCellHandler(const Owner& owner, double cell_radius, Filler fill) {
  cell_radius_ = cell_radius;
  fill_ = {owner, std::move(fill)};
}

void ArcTableView::setTouchRadius(double inner, double outer) {
  touch_b_radius_ = inner;
  touch_e_radius_ = outer;
}

ArcTableView& ArcTableView::onClick(const Owner& owner, std::function<void(int)> callback) {
  on_click_ = {owner, std::move(callback)};
  return *this;
}

ArcTableView& ArcTableView::onMove(const Owner& owner, std::function<void()> callback) {
  on_move_ = {owner, std::move(callback)};
  return *this;
}

ArcTableView& ArcTableView::onTouchMoveStop(const Owner& owner, std::function<void()> callback) {
  on_stop_ = {owner, std::move(callback)};
  return *this;
}

ArcTableView& ArcTableView::onSettled(const Owner& owner, std::function<void(int)> callback) {
  on_settled_ = {owner, std::move(callback)};
  return *this;
}

// Cells

void ArcTableView::reloadData(int count, double angle) {
  arcs_.clear();
  for (int index = 0; index < count; ++index) {
    const double begin = arcs_.empty() ? 0 : arcs_.back().end;
    // Arcs lie end to end: spans of 30 and 40 give 0 to 30 and 30 to 70.
    arcs_.push_back({begin, begin + std::max(MIN_SPAN, span_ ? span_(index) : DEFAULT_SPAN)});
  }
  stale_ = true;
  showAngle(angle);
}

void ArcTableView::refresh() {
  stale_ = true;
  refill();
}

// The second remainder is for negative indices: with 5 cells, -1 gives 4 and 7 gives 2. There must
// be at least one cell.
int ArcTableView::dataIndex(int cell_index) const { return (cell_index % count() + count()) % count(); }

ArcTableView::Arc ArcTableView::arcOf(int cell_index) const {
  const int index = dataIndex(cell_index);
  // The difference is an exact multiple of the count. With 5 cells, index 7 is cell 2 one turn on,
  // and -1 is cell 4 one turn back.
  const double turns = arcs_.back().end * ((cell_index - index) / count());
  return {arcs_[index].begin + turns, arcs_[index].end + turns};
}

// From the first cell index in view to one past the last.
std::pair<int, int> ArcTableView::visibleRun() const {
  if (arcs_.empty()) return {0, 0};
  // The view moves against the angle: at -50 with a visible arc of 90, the arcs from 50 to 140 are
  // in view.
  const double from = -angle_;
  const double to = from + rules_.visible_arc;
  if (!rules_.cyclic) {
    // Both searches rely on the arcs being in ascending order. An arc that just touches an edge of
    // the view counts as visible here; the cyclic branch leaves it out.
    return {static_cast<int>(std::ranges::lower_bound(arcs_, from, {}, &Arc::end) - arcs_.begin()),
            static_cast<int>(std::ranges::upper_bound(arcs_, to, {}, &Arc::begin) - arcs_.begin())};
  }
  // Starts at the first cell of the turn that holds `from`, then steps forward. With a total of
  // 300 and `from` at -50 that is turn -1. If the arcs do not fill the view, the same data shows
  // up again under higher indices.
  int first = count() * static_cast<int>(std::floor(from / arcs_.back().end));
  while (arcOf(first).end <= from) ++first;
  int end = first;
  while (arcOf(end).begin < to) ++end;
  return {first, end};
}

void ArcTableView::showAngle(double angle) {
  angle_ = angle;
  container_->setRotation(angle_ + rules_.begin_angle);
  refill();
  on_move_();
}

void ArcTableView::refill() {
  guard_.run([this] {
    const bool stale = std::exchange(stale_, false);
    const auto [first, end] = visibleRun();
    // Cells that left are handed back first, so that the loop below can take them again.
    std::erase_if(use_cells_, [&, first = first, end = end](const auto& used) {
      const bool leaves = used.first < first || used.first >= end;
      if (leaves) free_cells_.give(*used.second);
      return leaves;
    });
    // A filler that reloads or refreshes sets stale_ again, and the loop stops rather than go on
    // with an outdated range.
    for (int index = first; index < end && !stale_; ++index) {
      TableViewCell*& cell = use_cells_[index];
      // A cell that stays in view is not filled again as the wheel turns, only after refresh() or
      // reloadData().
      if (cell && !stale) continue;
      if (!cell) cell = &free_cells_.take(*container_, index);
      fill(*cell);
    }
  });
}

// The box reaches from the hub to twice the radius, so its middle is where the content belongs.
void ArcTableView::fill(TableViewCell& cell) {
  cell.setSize({2 * cell_radius_, 0});
  cell.setRotation(arcOf(cell.getIdx()).middle());
  cell.setZOrder(cell.getIdx());
  if (fill_) return fill_(cell, dataIndex(cell.getIdx()));
  // Without a filler a cell says which it is, so that a wheel under construction shows its turning.
  Label& label = cell.hold<Label>();
  label.setName("123");
  label.setText(fmt::format("arcTableViewCell index:{}", dataIndex(cell.getIdx())));
}

TableViewCell* ArcTableView::getCellByIndex(int cell_index) const {
  const auto found = use_cells_.find(cell_index);
  return found == use_cells_.end() ? nullptr : found->second;
}

std::optional<int> ArcTableView::getCenterIndexAndOffset() const {
  const std::optional<int> nearest = nearestCell();
  const double middle = rules_.visible_arc / 2 - angle_;
  // The bounds are strict: a view centred exactly between two cells has no centre cell.
  if (!nearest || middle <= arcOf(*nearest).begin || middle >= arcOf(*nearest).end) return std::nullopt;
  return dataIndex(*nearest);
}

std::optional<int> ArcTableView::nearestCell() const {
  const auto [first, end] = visibleRun();
  if (first >= end) return std::nullopt;
  // Stops at the first cell whose end reaches the middle of the view, or at the last one in view
  // if none does.
  int index = first;
  while (index + 1 < end && arcOf(index).end < rules_.visible_arc / 2 - angle_) ++index;
  return index;
}

// Turning

bool ArcTableView::runItemCenterByIndex(int index, double time, Callback<> on_end) {
  if (index < 0 || index >= count()) return false;
  centerCell(index, time, std::move(on_end));
  return true;
}

void ArcTableView::centerCell(int cell_index, double time, Callback<> on_end) {
  // With a visible arc of 90, a cell from 60 to 90 has its middle at 75 and needs an angle of 45 -
  // 75 = -30.
  runToAngle(rules_.visible_arc / 2 - arcOf(cell_index).middle(), time, std::move(on_end));
}

void ArcTableView::settleOn(std::optional<int> cell_index, double time) {
  // Without an onSettled() listener the wheel rests wherever it is let go.
  if (!on_settled_ || !cell_index) return;
  centerCell(*cell_index, time, {*this, [this, index = dataIndex(*cell_index)] {
                                   // The data may have been reloaded with fewer cells while the
                                   // wheel was turning.
                                   if (index < count()) on_settled_(index);
                                 }});
}

void ArcTableView::runToAngle(double angle, double time, Callback<> on_end) {
  if (time > 0) {
    run_ = Run{(angle - angle_) / time, time, std::move(on_end)};
    return;
  }
  run_.reset();
  showAngle(angle);
  on_end();
}

void ArcTableView::turnBy(double difference) {
  const double total = arcs_.empty() ? 0 : arcs_.back().end;
  // With a total of 200, a visible arc of 90 and an overscroll of 10, the angle stays between -120
  // and 10.
  const double lowest = rules_.visible_arc - total - rules_.overscroll;
  const double angle = angle_ + difference;
  showAngle(rules_.cyclic ? angle : std::max(std::min(angle, rules_.overscroll), lowest));
}

void ArcTableView::update(double dt) {
  moved_this_frame_ = false;
  if (!run_) return;
  // The end is reported in the update after the last step. The run is cleared first, so its
  // callback can start another.
  if (run_->time_left < RUN_END_SECONDS) return std::exchange(run_, std::nullopt)->on_end();
  const double step = std::min(dt, run_->time_left);
  run_->time_left -= step;
  // run_ is not touched after this call, because the move callback inside it may start or drop a
  // run.
  turnBy(run_->speed * step);
}

// Touches

bool ArcTableView::hitTest(Vec2 world) const {
  const double reach = toLocal(world).length();
  return reach > touch_b_radius_ && reach < touch_e_radius_;
}

void ArcTableView::touchMoved(const Touch& touch) {
  // One move is handled per frame. Those skipped are not lost, since last_touch_ stays put and the
  // next difference covers them.
  if (std::exchange(moved_this_frame_, true)) return;
  if (is_click_) {
    is_click_ = !isDrag(touch);
    return;
  }
  const Vec2 now = toLocal(touch.location);
  const double difference = bearing(std::exchange(last_touch_, now)) - bearing(now);
  // Going from 179 to -179 degrees gives 358 and is ignored; the next step is measured from the
  // new side.
  if (std::abs(difference) < MAX_DRAG_STEP) turnBy(difference);
}

void ArcTableView::touchEnded(const Touch& touch) {
  if (!std::exchange(is_click_, false)) {
    settleOn(nearestCell(), DRAG_SETTLE_SECONDS);
    return on_stop_();
  }
  const auto clicked = std::ranges::find_if(use_cells_, [&](const auto& used) {
    const Arc arc = arcOf(used.first);
    // In a cell's own space its middle lies at bearing 0, so a cell 30 degrees wide is hit within
    // 15 on either side.
    return std::abs(bearing(used.second->toLocal(touch.location))) < (arc.end - arc.begin) / 2;
  });
  if (clicked == use_cells_.end()) return settleOn(nearestCell(), DRAG_SETTLE_SECONDS);
  const int cell_index = clicked->first;
  settleOn(cell_index, CLICK_SETTLE_SECONDS);
  on_click_(dataIndex(cell_index));
}

bool ArcTableView::wheelTurned(Vec2 notches) {
  const std::optional<int> nearest = nearestCell();
  if (!on_settled_ || !nearest || notches.y == 0) return false;
  const int next = *nearest + (notches.y < 0 ? 1 : -1);
  // At the end of a wheel that is not cyclic nothing turns, but the notch still counts as handled.
  if (rules_.cyclic || (next >= 0 && next < count())) settleOn(next, DRAG_SETTLE_SECONDS);
  return true;
}

}  // namespace tarvo
