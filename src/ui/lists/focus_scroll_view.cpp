/*
 * Lays cells out at index times pitch along one axis, so that the scroll divided by the pitch
 * tells which index is in the middle. Each move goes through onMoved, which updates center_index_,
 * lets refill swap and restyle the cells, and then reports a new focus. A release leads to a glide
 * or straight to a snap, and a glide ends in a snap too; the snap is an ordinary automatic scroll
 * run by update. The source has to be set first, and reloadView called after it to show its data.
 */
#include "ui/lists/focus_scroll_view.h"

#include "base/scheduler.h"
#include "engine/widgets/table_view.h"

namespace tarvo {
namespace {

constexpr double SCROLL_DEACCEL_RATE = 0.8;
constexpr double SCROLL_DISTANCE_MIN = 1;
constexpr double STEP_INTERVAL = 0.1;
constexpr double GLIDE_WINDOW = 0.2;
constexpr double AUTO_SCROLL_END = 0.1;

}  // namespace

FocusScrollView::FocusScrollView(Size size, double view_max_num, ScrollDirection direction)
    : ScrollView(direction, size), view_max_num_(std::max(1.0, view_max_num)) {
  setScrollBarEnabled(false);
  setBounceEnabled(false);
}

void FocusScrollView::setSource(const Owner& owner, FocusSource source) {
  owner_ = owner;
  source_ = std::make_shared<const FocusSource>(std::move(source));
}

FocusScrollView& FocusScrollView::onCellLook(const Owner& owner, Look look) {
  look_ = {owner, std::move(look)};
  return *this;
}

FocusScrollView& FocusScrollView::onFocusChanged(const Owner& owner, std::function<void(int)> callback) {
  on_focus_ = {owner, std::move(callback)};
  return *this;
}

FocusScrollView& FocusScrollView::onClickCell(const Owner& owner, std::function<void(TableViewCell&, int)> callback) {
  on_click_ = {owner, std::move(callback)};
  return *this;
}

FocusScrollView& FocusScrollView::onViewStop(const Owner& owner, std::function<void(int)> callback) {
  on_stop_ = {owner, std::move(callback)};
  return *this;
}

// Cells

void FocusScrollView::reloadView(int index) {
  stopAutoScroll();
  following_ = false;
  center_index_ = index;
  jumping_ = true;
  moveTo(onAxis(index * pitch()));
  jumping_ = false;
  stale_ = true;
  refill();
}

void FocusScrollView::arrange() {
  jumping_ = true;
  ScrollView::arrange();
  jumping_ = false;
  // The pitch follows from the view's length, so a new size makes the old scroll and cell sizes
  // wrong.
  if (std::exchange(laid_out_for_, size()) != size() && !cells_.empty()) reloadView(center_index_);
}

void FocusScrollView::onMoved() {
  if (jumping_) return;
  const int nearest = indexAt(along(scroll()));
  // The focus stays on the last index that has data. The callback waits until after refill, so
  // that it finds the new centre cell loaded.
  const bool focus_moved = has(nearest) && std::exchange(center_index_, nearest) != nearest;
  refill();
  if (focus_moved) on_focus_(nearest);
}

void FocusScrollView::refill() {
  guard_.run([this] {
    const bool stale = std::exchange(stale_, false);
    // A cell shows while its middle is within half a view plus half a cell. With a length of 300
    // and a pitch of 100 that is 200, so at rest the cells 100 away are kept and those 200 away
    // are not.
    const double reach = (length() + pitch()) / 2;
    const auto shows = [&](int index) { return std::abs(index * pitch() - along(scroll())) < reach && has(index); };
    std::erase_if(cells_, [&](const auto& used) {
      const bool leaves = !shows(used.first);
      if (leaves) pool_.give(*used.second);
      return leaves;
    });
    const int each_side = static_cast<int>(view_max_num_ / 2) + 2;
    for (int index = center_index_ - each_side; index <= center_index_ + each_side && !stale_; ++index) {
      if (!shows(index) || (cells_.contains(index) && !stale)) continue;
      TableViewCell*& cell = cells_[index];
      if (!cell) cell = &pool_.take(content(), index);
      cell->setAnchor({0.5, 0.5});
      cell->setSize(direction() == ScrollDirection::VERTICAL ? Size{width(), pitch()} : Size{pitch(), height()});
      // The copied pointer keeps the source alive if fill calls setSource. If fill calls
      // reloadView, stale_ ends the loop, as the remaining cells would be filled for nothing.
      std::shared_ptr(source_)->fill(*cell, index);
    }
    for (const auto& [index, cell] : cells_) updateCell(*cell);
  });
}

void FocusScrollView::updateCell(TableViewCell& cell) {
  const Vec2 place = onAxis(cell.getIdx() * pitch());
  cell.setPosition(center() + Vec2{place.x, -place.y});
  const double offset = along(cell.position() + content().position() - center());
  const double half = std::max(1.0, length() / 2);
  const double ratio = std::abs(offset) / half;
  cell.setZOrder(static_cast<int>(std::floor(half - std::abs(offset))));
  if (look_) return look_(cell, ratio, offset > 0);
  // At three quarters of the way to the edge, the ratio is 0.75 and the cell has half its size and
  // opacity. Beyond the edge the clamp keeps the root's argument from going negative.
  const double strength = std::sqrt(std::clamp(1 - ratio, 0.0, 1.0));
  cell.setOpacity(static_cast<int>(OPAQUE * strength));
  cell.setScale(strength);
}

TableViewCell* FocusScrollView::cellAtIndex(int index) const {
  const auto found = cells_.find(index);
  return found == cells_.end() ? nullptr : found->second;
}

// Scrolling

// The last cell in either direction gets as far as the middle.
Vec2 FocusScrollView::clamped(Vec2 scroll) const {
  const double wanted = along(scroll) / pitch();
  int low = center_index_;
  int high = center_index_;
  // The ends are found by asking from the centre outward, only as far as the wanted place. With a
  // pitch of 100, centre 4 and last index 5, a scroll of 730 asks up to 6 and comes back as 500.
  if (has(center_index_)) {
    while (high < wanted && has(high + 1)) ++high;
    while (low > wanted && has(low - 1)) --low;
  }
  return onAxis(std::clamp(along(scroll), low * pitch(), high * pitch()));
}

void FocusScrollView::scrollToIndex(int index, double seconds) {
  if (has(center_index_)) scrollByOffset(index * pitch() - along(scroll()), seconds);
}

void FocusScrollView::scrollByOffset(double offset, double seconds) {
  if (!has(center_index_)) return;
  auto_scroll_ = true;
  following_ = false;
  target_offset_ = offset;
  auto_scroll_speed_ = seconds > 0 ? std::abs(offset) / seconds : AUTO_SCROLL_SPEED;
  setUpdating(true);
}

void FocusScrollView::setFollowEnabled(bool enabled) {
  follow_enabled_ = enabled;
  if (!enabled) following_ = false;
}

bool FocusScrollView::moveBy(double distance) {
  const double before = along(scroll());
  moveTo(clamped(scroll() + onAxis(distance)));
  return std::abs(along(scroll()) - before) >= SCROLL_DISTANCE_MIN;
}

void FocusScrollView::update(double dt) {
  ScrollView::update(dt);
  if (auto_scroll_) {
    autoScrollStep(dt);
  } else if (following_) {
    glideStep();
  }
  if (auto_scroll_ || following_) setUpdating(true);
}

// The step of the frame that ends it still covers what is left.
void FocusScrollView::autoScrollStep(double dt) {
  if (std::abs(target_offset_) < AUTO_SCROLL_END) {
    // Cleared before the callback, so that a scroll started in there stays switched on.
    auto_scroll_ = false;
    on_stop_(center_index_);
  }
  const double step = std::copysign(std::min(auto_scroll_speed_ * dt, std::abs(target_offset_)), target_offset_);
  moveBy(step);
  // Counted down even where the end of the data held the row back, so a scroll to an index that
  // does not exist still comes to a stop and is reported.
  target_offset_ -= step;
}

void FocusScrollView::glideStep() {
  // A last step of 30 gives moves of 30, 24, 19.2 and so on, 16 in all and about 146 points,
  // unless an end of the data cuts it short.
  const bool moved = moveBy(scroll_distance_);
  scroll_distance_ *= SCROLL_DEACCEL_RATE;
  if (!moved || std::abs(scroll_distance_) < SCROLL_DISTANCE_MIN) {
    following_ = false;
    scrollToCurrentCenter();
  }
}

void FocusScrollView::onPressed(const Touch& touch) {
  auto_scroll_ = following_ = dragged_ = false;
  held_step_ = scroll_distance_ = 0;
  step_time_ = scheduler().now();
  press_taken_ = isTakenWithin(content(), touch.location);
}

void FocusScrollView::dragBy(Vec2 step) {
  dragged_ = true;
  held_step_ += along(step);
  const double now = scheduler().now();
  if (now - step_time_ <= STEP_INTERVAL) return;
  step_time_ = now;
  scroll_distance_ = std::exchange(held_step_, 0);
  moveBy(scroll_distance_);
}

// A tap's handler may start a scroll of its own, which takes the place of this snap before it has moved.
void FocusScrollView::onReleased(Vec2 /*velocity*/) {
  // A finger that rested before it let go fails the time window and gets the snap. So does a plain
  // tap, which brings a row stopped between two cells back onto one.
  const bool glides = std::exchange(dragged_, false) && scroll_distance_ != 0 && follow_enabled_ &&
                      scheduler().now() - step_time_ < GLIDE_WINDOW;
  if (glides) {
    following_ = true;
    setUpdating(true);
  } else {
    scrollToCurrentCenter();
  }
}

void FocusScrollView::onTapped(const Touch& touch) {
  const Vec2 from_middle = toLocal(touch.location) - center();
  // Touches have y growing upward, the scroll downward. In a vertical view with a pitch of 100 and
  // a scroll of 200, a tap 90 below the middle gives 290, which is index 3.
  TableViewCell* cell = cellAtIndex(indexAt(along(scroll() + Vec2{from_middle.x, -from_middle.y})));
  if (cell && !press_taken_) on_click_(*cell, cell->getIdx());
}

bool FocusScrollView::onWheel(Vec2 notches) {
  const double turn = notches.x - notches.y;
  // One cell at a time, however large the turn, counted from the cell now nearest the middle and
  // not from the target of a scroll under way.
  if (turn != 0) scrollToIndex(center_index_ + (turn > 0 ? 1 : -1));
  return canScroll();
}

}  // namespace tarvo
