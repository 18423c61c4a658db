/*
 * Shows a list of unknown length by keeping only a run of adjoining rows, each with its top in the
 * measure of the scroll, where y grows downward. Drags, glides and spring backs go through
 * moveDiff, whose move leads by way of onMoved to refill: gaps are filled from the provider, rows
 * far out of view go back to the pool, and an end is learnt when an index is declined. A jump is
 * left in jump_ for refill to carry out. Setting a provider loads nothing by itself; a jump or
 * reload has to follow.
 */
#include "ui/lists/custom_table_view.h"

#include "base/scheduler.h"
#include "engine/widgets/table_view.h"

namespace tarvo {
namespace {

constexpr double REMOVAL_MARGIN = 1;
constexpr double LEAST_MOVE = 0.1;
constexpr double SCROLL_DEACCEL_RATE = 0.85;
constexpr double SCROLL_DISTANCE_MIN = 1;
constexpr double BOUNCE_DECAY = 0.5;
constexpr double MIN_AGE = 0.1;  // seconds of a new view's life in which it does not follow a drag

}  // namespace

CustomTableView::CustomTableView(Size size) : ScrollView(ScrollDirection::VERTICAL, size), born_(scheduler().now()) {
  setScrollBarEnabled(false);
}

void CustomTableView::setProvider(const Owner& owner, Provider provider) {
  owner_ = owner;
  provider_ = std::move(provider);
}

CustomTableView& CustomTableView::onCellTouched(const Owner& owner, std::function<void(int)> callback) {
  cell_touched_ = {owner, std::move(callback)};
  return *this;
}

CustomTableView& CustomTableView::onCellScroll(const Owner& owner, std::function<void()> callback) {
  cell_scroll_ = {owner, std::move(callback)};
  return *this;
}

void CustomTableView::jumpToIndex(int index, bool from_bottom) {
  stopScrolling();
  stopAutoScroll();
  jump_ = Jump{index, from_bottom};
  refill();
}

TableViewCell* CustomTableView::getCellByIndex(int index) const {
  const auto found = std::ranges::find(rows_, index, [](const Row& row) { return row.cell->getIdx(); });
  return found == rows_.end() ? nullptr : found->cell;
}

// Tops are left alone, so nothing moves on the screen. With 5 entries put in front, the row at 0
// becomes 5 and a fill above it asks for 4, which an at_start_ from before would prevent.
void CustomTableView::cellIndexMoveOffset(int delta) {
  for (const Row& row : rows_) row.cell->setIdx(row.cell->getIdx() + delta);
  if (pressed_) *pressed_ += delta;
  forgetEnds();
}

bool CustomTableView::moveDiff(double distance, bool clamp, double rate) {
  if (rows_.empty()) return false;
  const double before = scroll().y;
  forgetEnds();
  moveTo({0, before + distance});
  if (clamp) {
    // Moving fills the rows, and so finds an end that the move reached.
    const double beyond = scroll().y - clamped(scroll()).y;  // past the end when above 0, past the start below
    // Only what this move itself went past the end counts, not an earlier pull. A move of 10 that
    // passes the end by 4 at a rate of -0.6 is taken back by 2.4 and nets 7.6.
    const double overshoot = distance > 0 ? std::clamp(beyond, 0.0, distance) : std::clamp(beyond, distance, 0.0);
    if (std::abs(distance + overshoot * rate) < LEAST_MOVE) {
      moveTo({0, before});
      return false;
    }
    if (overshoot != 0) moveTo({0, scroll().y + overshoot * rate});
  }
  return std::abs(scroll().y - before) >= LEAST_MOVE;
}

void CustomTableView::fixBounceIfNeed() {
  if (rows_.empty()) return;
  if (const double top = gapAtTop(); top > 0) {
    moveDiff(top, true, -1);
  } else if (const double bottom = gapAtBottom(); bottom > 0) {
    moveDiff(-bottom, true, -1);
  }
}

double CustomTableView::gapAtTop() const { return rows_.front().top - scroll().y; }
double CustomTableView::gapAtBottom() const { return scroll().y + height() - rows_.back().bottom(); }

// Data shorter than the view rests at the top.
Vec2 CustomTableView::clamped(Vec2 scroll) const {
  if (rows_.empty()) return {};
  if (at_end_) scroll.y = std::min(scroll.y, rows_.back().bottom() - height());
  if (at_start_) scroll.y = std::max(scroll.y, rows_.front().top);
  return {0, scroll.y};
}

void CustomTableView::arrange() {
  ScrollView::arrange();
  refill();
}

void CustomTableView::onMoved() {
  // startAt moves the scroll while rows_ is being rebuilt; it fills the rows itself, and a jump is
  // not reported as a scroll.
  if (jumping_) return;
  refill();
  cell_scroll_();
}

void CustomTableView::refill() {
  guard_.run([this] {
    if (const auto jump = std::exchange(jump_, std::nullopt)) startAt(*jump);
    fillGaps();
    recycleRedundant();
    for (const Row& row : rows_) row.cell->setPosition(0, height() - row.bottom());
  });
}

void CustomTableView::startAt(Jump jump) {
  for (const Row& row : std::exchange(rows_, {})) pool_.give(*row.cell);
  forgetEnds();
  jumping_ = true;
  moveTo({});
  if (TableViewCell* cell = provide(jump.index)) {
    rows_.push_back({cell, jump.from_bottom ? height() - cell->height() : 0});
    fillGaps();
    // In a view 300 high with only one row above, both 50 high, the first top is 200. Scrolling
    // there brings it to the top edge, and the fillGaps in refill then loads what follows below.
    if (jump.from_bottom && at_start_) moveTo({0, rows_.front().top});
  }
  jumping_ = false;
}

void CustomTableView::fillGaps() {
  if (rows_.empty()) return;
  // Rows are laid against their neighbour, into negative tops if need be, so those already shown
  // keep their place. A jump asked for by the provider ends the loop, as these rows are about to
  // be dropped.
  while (!at_start_ && !jump_ && rows_.front().top > scroll().y) {
    TableViewCell* cell = provide(rows_.front().cell->getIdx() - 1);
    at_start_ = !cell;
    if (cell) rows_.push_front({cell, rows_.front().top - cell->height()});
  }
  while (!at_end_ && !jump_ && rows_.back().bottom() < scroll().y + height()) {
    TableViewCell* cell = provide(rows_.back().cell->getIdx() + 1);
    at_end_ = !cell;
    if (cell) rows_.push_back({cell, rows_.back().bottom()});
  }
}

// Rows that a pull past one end pushes out at the other are kept: they are about to spring back.
void CustomTableView::recycleRedundant() {
  const double rest = clamped(scroll()).y;
  // In a view 300 high with data ending at 1000, the rest is 700; pulled on to 760, the list still
  // keeps a row whose bottom is at 720. One row is always left, since the next index and top are
  // worked out from it.
  while (rows_.size() > 1 && rows_.front().bottom() < std::min(rest, scroll().y) - REMOVAL_MARGIN) {
    pool_.give(*rows_.front().cell);
    rows_.pop_front();
    at_start_ = false;
  }
  while (rows_.size() > 1 && rows_.back().top > std::max(rest, scroll().y) + height() + REMOVAL_MARGIN) {
    pool_.give(*rows_.back().cell);
    rows_.pop_back();
    at_end_ = false;
  }
}

TableViewCell* CustomTableView::provide(int index) {
  if (index < 0 || !owner_.alive()) return nullptr;
  TableViewCell& cell = pool_.take(content(), index);
  cell.setSize({width(), 0});
  // Called through a copy, so that a provider that calls setProvider is not destroyed while it
  // runs.
  if (const Provider provider = provider_; !provider(cell, index)) {
    pool_.give(cell);
    return nullptr;
  }
  const double held = cell.content() ? cell.content()->boundingBox().height : 0;
  // The height was 0 before the call, so anything above that is the provider's own. At least 1
  // point is given, as rows of no height would never close a gap in fillGaps.
  if (cell.height() <= 0) cell.setSize({width(), std::max(held, 1.0)});
  return &cell;
}

// The end is found by the move itself, so the first step past it meets the grip too.
void CustomTableView::dragBy(Vec2 step) {
  dragged_ = true;
  held_step_ += step.y;
  if (scheduler().now() - born_ < MIN_AGE) return;
  scroll_distance_ = std::exchange(held_step_, 0);
  moveDiff(scroll_distance_, true, bounces() ? TOUCH_BOUNCE_RATE : -1);
}

void CustomTableView::onReleased(Vec2 /*velocity*/) {
  if (!std::exchange(dragged_, false) || rows_.empty()) return;
  stopAutoScroll();
  if (const double top = gapAtTop(); top > 0) {
    bounce_distance_ = top;
    auto_bounce_ = true;
  } else if (const double bottom = gapAtBottom(); bottom > 0) {
    bounce_distance_ = -bottom;
    auto_bounce_ = true;
  } else {
    auto_scroll_ = true;
  }
  setUpdating(true);
}

void CustomTableView::update(double dt) {
  ScrollView::update(dt);
  if (auto_scroll_) {
    glideStep();
  } else if (auto_bounce_) {
    bounceStep();
  }
  if (auto_scroll_ || auto_bounce_) setUpdating(true);
}

void CustomTableView::glideStep() {
  // A last drag step of 20 gives moves of 20, 17, 14.45 and so on, 19 in all and about 127 points,
  // unless the hard stop at an end makes moveDiff answer false first.
  const bool moved = scroll_distance_ != 0 && moveDiff(scroll_distance_, true, -1);
  scroll_distance_ *= SCROLL_DEACCEL_RATE;
  if (!moved || std::abs(scroll_distance_) < SCROLL_DISTANCE_MIN) {
    auto_scroll_ = false;
    scroll_distance_ = 0;
  }
}

// Up without a clamp, so that data shorter than the view can come back to the top.
void CustomTableView::bounceStep() {
  // A gap of 80 closes by 40, 20, 10 and so on, down to 0.625. Short data at rest also has a gap
  // at its bottom; the clamp refuses that move down, which ends the spring back.
  bounce_distance_ *= BOUNCE_DECAY;
  const bool moved = bounce_distance_ > 0 ? moveDiff(bounce_distance_, false) : moveDiff(bounce_distance_, true, -1);
  if (!moved || std::abs(bounce_distance_) < SCROLL_DISTANCE_MIN) auto_bounce_ = false;
}

// The data may have grown since an end was last met.
void CustomTableView::onPressed(const Touch& touch) {
  stopAutoScroll();
  dragged_ = false;
  held_step_ = 0;
  forgetEnds();
  refill();
  pressed_.reset();
  for (const Row& row : rows_) {
    if (row.cell->hitTest(touch.location) && !isTakenWithin(*row.cell, touch.location)) pressed_ = row.cell->getIdx();
  }
}

void CustomTableView::onTapped(const Touch& /*touch*/) {
  if (pressed_ && getCellByIndex(*pressed_)) cell_touched_(*pressed_);
}

bool CustomTableView::onWheel(Vec2 notches) {
  forgetEnds();
  refill();
  return ScrollView::onWheel(notches);
}

}  // namespace tarvo
