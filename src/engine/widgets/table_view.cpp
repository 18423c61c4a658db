/*
 * Shows a long list through a few reused cells. Lines are measured as intervals along the scroll
 * axis, a binary search finds those in view, cells outside go back to the pool, and indices that
 * lack a cell take one for the source to fill. Reloads and movement meet in refill(), which lays
 * out first if a reload is pending. A reload asked for by a callback while cells are being filled
 * waits in `pending` for the guard's next pass.
 */
#include "engine/widgets/table_view.h"

#include "engine/input.h"

namespace tarvo {

TableView::TableView(ScrollDirection direction, Size size, TableRules rules)
    : ScrollView(direction, size), rules_(rules) {}

void TableView::onCloned(const Node& original) {
  ScrollView::onCloned(original);
  // The copied cells are unknown to the clone's own `cells` map, so they go. The reload then finds
  // no source and empties the copied count and lines.
  content().removeAllChildren();
  reloadData();
}

void TableView::setRules(const TableRules& rules) {
  rules_ = rules;
  reload(Reload::RELAYOUT);
}

void TableView::setSource(const Owner& owner, TableSource source) {
  live_.owner = owner;
  live_.source = std::make_shared<const TableSource>(std::move(source));
}

TableView& TableView::onCellTouched(const Owner& owner, std::function<void(TableViewCell&, int)> callback) {
  live_.on_touched = {owner, std::move(callback)};
  return *this;
}

TableView& TableView::onCellRecycled(const Owner& owner, std::function<void(TableViewCell&, int)> callback) {
  live_.on_recycled = {owner, std::move(callback)};
  return *this;
}

// Laying out

void TableView::arrange() {
  ScrollView::arrange();
  if (std::exchange(laid_out_for_, size()) != size()) reload(Reload::RELAYOUT);
}

void TableView::reload(Reload kind) {
  // A resize must not load a table that has not been reloaded yet, since layOut() reads the count
  // anew.
  if (kind == Reload::RELAYOUT && count_ == 0) return;
  // The order of the enumerators is their strength: a HOLD asked for after a FROM_START does not
  // weaken it.
  live_.pending = std::max(live_.pending, kind);
  refill();
}

void TableView::layOut(Reload kind) {
  // A new size may come while the source's rows are changing, before its own reload: the count is read again
  // each time, so that no line is measured for a row that is gone.
  count_ = live_.owner.alive() ? std::max(0, live_.source->count()) : 0;
  measureLines();

  laid_out_for_ = size();
  // Resizing and scrolling the content can call onMoved(), whose refill() must not run before size
  // and scroll agree with the new lines.
  live_.laying_out = true;
  const Insets& padding = rules_.padding;
  // The lines already include the padding before them. Two cells of 50 with a gap of 5 and
  // paddings of 10 lie at 10–60 and 65–115, and the tail makes the length 125.
  const double tail = !isVertical() ? padding.right : rules_.bottom_up ? padding.top : padding.bottom;
  const Vec2 length = onAxis(lines_.empty() ? 0 : lines_.back().end + tail);
  setContentSize({length.x, length.y});
  ScrollView::arrange();  // which the line above puts off while the table itself is being resized
  if (kind == Reload::FROM_START) scrollTo(rules_.bottom_up ? maxScroll() : Vec2{});
  live_.laying_out = false;

  const double spare = along(Vec2{width(), height()} - length);
  if (!rules_.centered || spare <= 0) return;
  for (Line& line : lines_) line = {line.start + spare / 2, line.end + spare / 2};
}

double TableView::breadth() const {
  const Insets& padding = rules_.padding;
  return isVertical() ? width() - padding.left - padding.right : height() - padding.top - padding.bottom;
}

void TableView::measureLines() {
  const Vec2 cell{rules_.cell_size.width, rules_.cell_size.height};
  const double pitch = across(cell + rules_.gap);
  // The last lane needs no gap after it, so one is added to the breadth: 320 with cells of 100 and
  // gaps of 10 gives 330 / 110 = 3 lanes, not 2.
  const int fitting = pitch > 0 ? static_cast<int>((breadth() + across(rules_.gap)) / pitch) : 1;
  lanes_ = std::max(1, rules_.lanes == TableRules::FIT ? fitting : rules_.lanes);

  const Insets& padding = rules_.padding;
  double start = !isVertical() ? padding.left : rules_.bottom_up ? padding.bottom : padding.top;
  const auto source = live_.source;
  lines_.clear();
  for (int first = 0; first < count_; first += lanes_) {
    double extent = source->extent ? 0 : along(cell);
    for (int index = first; source->extent && index < std::min(first + lanes_, count_); ++index) {
      extent = std::max(extent, source->extent(index));
    }
    // Lines without any length would all be in view at once.
    lines_.push_back({start, start + std::max(extent, 1.0)});
    // Even under a negative gap each start lies at least 1 past the one before, an order that the
    // search by start in indicesInView() needs.
    start = std::max(lines_.back().end + along(rules_.gap), start + 1);
  }
}

Rect TableView::cellBox(int index) const {
  if (index < 0 || index >= count_) return {};
  const Line& line = lines_[index / lanes_];
  const double extent = line.end - line.start;
  const double pitch = (breadth() + across(rules_.gap)) / lanes_;
  const double lane = std::max(0.0, pitch - across(rules_.gap));
  const double offset = index % lanes_ * pitch;
  if (!isVertical()) return {line.start, height() - rules_.padding.top - offset - lane, extent, lane};
  return {rules_.padding.left + offset, rules_.bottom_up ? line.start : content().height() - line.end, lane, extent};
}

// Filling

void TableView::refill() {
  if (live_.laying_out) return;
  live_.guard.run([this] {
    // Taken before any callback runs, so that a reload asked for from here on is kept for the next
    // pass.
    const Reload kind = std::exchange(live_.pending, Reload::NONE);
    if (kind != Reload::NONE) layOut(kind);
    const auto [first, end] = indicesInView();
    recycleOutside(first, end);
    // A scroll or a new size may come while the source's rows are changing, before its reload: no row that is gone
    // is filled in the meantime.
    const int rows = live_.owner.alive() ? live_.source->count() : 0;
    for (int index = first; index < std::min(end, rows) && live_.pending == Reload::NONE; ++index) {
      TableViewCell*& cell = live_.cells[index];
      // Mere movement leaves the cells that are still in view as they are; a reload fills them
      // again.
      if (cell && kind == Reload::NONE) continue;
      if (!cell) cell = &live_.pool.take(content(), index);
      fill(*cell);
    }
  });
}

std::pair<int, int> TableView::indicesInView() const {
  // Scroll counts from the top, but the lines of a bottom-up table count from the bottom.
  const double from = along(isVertical() && rules_.bottom_up ? maxScroll() - scroll() : scroll());
  const double to = from + along({width(), height()});
  const auto first = std::ranges::upper_bound(lines_, from, {}, &Line::end) - lines_.begin();
  const auto end = std::ranges::lower_bound(lines_, to, {}, &Line::start) - lines_.begin();
  return {static_cast<int>(first) * lanes_, std::min(count_, static_cast<int>(end) * lanes_)};
}

void TableView::recycleOutside(int first, int end) {
  for (auto next = live_.cells.begin(); next != live_.cells.end();) {
    // Steps on before the erase below, which would invalidate an iterator to this entry.
    const auto [index, cell] = *next++;
    if (index >= first && index < end) continue;
    live_.on_recycled(*cell, index);
    live_.cells.erase(index);
    live_.pool.give(*cell);
  }
}

void TableView::fill(TableViewCell& cell) {
  const Rect box = cellBox(cell.getIdx());
  cell.setPosition(box.origin());
  cell.setSize(box.size());
  // The local copy keeps the source alive while it fills, even if its callback sets another one.
  if (const auto source = live_.source; live_.owner.alive()) source->fill(cell, cell.getIdx());
}

void TableView::updateCellAtIndex(int index) {
  if (TableViewCell* cell = cellAtIndex(index)) fill(*cell);
}

TableViewCell* TableView::cellAtIndex(int index) const {
  const auto found = live_.cells.find(index);
  return found == live_.cells.end() ? nullptr : found->second;
}

std::vector<TableViewCell*> TableView::visibleCells() const {
  std::vector<TableViewCell*> cells;
  for (const auto& [index, cell] : live_.cells) cells.push_back(cell);
  return cells;
}

void TableView::scrollToCell(int index, double seconds) {
  if (index < 0 || index >= count_) return;
  const Vec2 middle = cellBox(index).center();
  // Turns the cell's middle into a distance from the top, then takes off half the view: a middle
  // at y 415 in content 500 high is 85 down, so a view 100 high scrolls to 35.
  scrollTo(onAxis(along(Vec2{middle.x, content().height() - middle.y} - center())), seconds);
}

// Touches

TableViewCell* TableView::cellAt(Vec2 world) const {
  for (const auto& [index, cell] : live_.cells) {
    if (cell->isVisible() && cell->hitTest(world)) return cell;
  }
  return nullptr;
}

void TableView::onPressed(const Touch& touch) {
  const TableViewCell* cell = cellAt(touch.location);
  // Keeps the index, not the cell, because the cell may be recycled before the tap; onTapped()
  // looks it up again.
  live_.pressed = cell && !isTakenWithin(*cell, touch.location) ? std::optional(cell->getIdx()) : std::nullopt;
}

void TableView::onTapped(const Touch& /*touch*/) {
  if (TableViewCell* cell = live_.pressed ? cellAtIndex(*live_.pressed) : nullptr) {
    live_.on_touched(*cell, cell->getIdx());
  }
}

bool isTakenWithin(const Node& root, Vec2 world) {
  const std::vector<Node*> receivers = input().receiversAt(world);
  const auto* last = receivers.empty() ? nullptr : dynamic_cast<const Widget*>(receivers.back());
  return last && last->hasTouchCallback() && last->swallowsTouches() && last->isWithin(root);
}

}  // namespace tarvo
