#include "ui/lists/custom_table_view.h"

#include "engine/widgets/table_view.h"

namespace tarvo {
namespace {

constexpr double REMOVAL_MARGIN = 1;
constexpr double LEAST_MOVE = 0.1;

}  // namespace

CustomTableView::CustomTableView(Size size) : ScrollView(ScrollDirection::VERTICAL, size) {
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
  jump_ = Jump{index, from_bottom};
  refill();
}

TableViewCell* CustomTableView::getCellByIndex(int index) const {
  const auto found = std::ranges::find(rows_, index, [](const Row& row) { return row.cell->getIdx(); });
  return found == rows_.end() ? nullptr : found->cell;
}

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
    const double overshoot = distance > 0 ? std::clamp(beyond, 0.0, distance) : std::clamp(beyond, distance, 0.0);
    if (std::abs(distance + overshoot * rate) < LEAST_MOVE) {
      moveTo({0, before});
      return false;
    }
    if (overshoot != 0) moveTo({0, scroll().y + overshoot * rate});
  }
  return std::abs(scroll().y - before) >= LEAST_MOVE;
}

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
    if (jump.from_bottom && at_start_) moveTo({0, rows_.front().top});
  }
  jumping_ = false;
}

void CustomTableView::fillGaps() {
  if (rows_.empty()) return;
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
  if (const Provider provider = provider_; !provider(cell, index)) {
    pool_.give(cell);
    return nullptr;
  }
  const double held = cell.content() ? cell.content()->boundingBox().height : 0;
  if (cell.height() <= 0) cell.setSize({width(), std::max(held, 1.0)});
  return &cell;
}

// The data may have grown since an end was last met.
void CustomTableView::onPressed(const Touch& touch) {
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
