/*
 * Sizes a box to its children and places them in a row, a column or a grid. Both measure() and
 * arrange() start from items(), which lists the participating children afresh, so nothing about
 * them is stored between passes. spread() turns left-over room into gaps, and put() converts a
 * place counted from the top left into a node position.
 */
#include "engine/widgets/box.h"

#include "engine/widgets/placement.h"

namespace tarvo {

// A child as the layout sees it. Its size is read from the node on each call and so follows
// changes made while arranging, but its scale is fixed when the item is made.
struct Box::Item {
  Node* node;
  const Placement* placement;
  Vec2 scale;

  Size size() const { return {node->width() * std::abs(scale.x), node->height() * std::abs(scale.y)}; }
  double grow() const { return placement ? placement->grow : 0; }

  // A side that is a share of the box cannot also decide the box's size.
  Size demand() const {
    Size demand = size();
    if (placement && placement->width && placement->width->share != 0) demand.width = 0;
    if (placement && placement->height && placement->height->share != 0) demand.height = 0;
    return demand;
  }
};

namespace {

struct Spread {
  double first = 0;  // the room before the first child
  double extra = 0;  // added to each gap
};

// `count` must be above 0 for AROUND. With a room of 60 and three children, BETWEEN adds 30 to
// each gap, while AROUND starts at 10 and adds 20. A negative room, from children that are too
// large, makes CENTER stick out equally at both ends.
Spread spread(Box::Align align, double room, size_t count) {
  switch (align) {
    case Box::Align::START:
      return {};
    case Box::Align::CENTER:
      return {.first = room / 2};
    case Box::Align::END:
      return {.first = room};
    case Box::Align::BETWEEN:
      return count > 1 ? Spread{.extra = room / (count - 1)} : Spread{.first = room / 2};
    case Box::Align::AROUND:
      return {room / count / 2, room / count};
  }
  return {};
}

// Three of 40 with a gap of 10 span 140. An `each` of 0 gives the gaps alone.
double spanOf(size_t count, double each, double gap) { return count > 0 ? count * (each + gap) - gap : 0; }

template <class Items>
Size largestOf(const Items& items) {
  Size cell;
  for (const auto& item : items) {
    cell = {std::max(cell.width, item.size().width), std::max(cell.height, item.size().height)};
  }
  return cell;
}

}  // namespace

void Box::setRules(const Rules& rules) {
  rules_ = rules;
  // The grid divides by the columns, so 0 or less becomes 1.
  rules_.columns = std::max(1, rules.columns);
  updateSize();
}

void Box::setMinSize(Size size) {
  if (std::exchange(min_size_, size) != size) updateSize();
}

std::vector<Box::Item> Box::items() const {
  std::vector<Item> items;
  if (rules_.flow == Flow::FREE) return items;
  items.reserve(children().size());
  for (const NodePtr& child : children()) {
    const auto* placement = child->component<Placement>();
    if (!child->isVisible() || (placement && placement->x)) continue;
    items.push_back({child.get(), placement, placement ? placement->scale : Vec2{child->scaleX(), child->scaleY()}});
  }
  std::ranges::sort(items, {}, [](const Item& item) { return item.node->arrival(); });  // whatever their z-order
  return items;
}

Size Box::innerSize() const {
  const Insets& padding = rules_.padding;
  return {width() - padding.left - padding.right, height() - padding.top - padding.bottom};
}

// A FREE box has no items, so only its padding and minimum size count. The minimum includes the
// padding.
Size Box::measure() {
  const Size inner = rules_.flow == Flow::GRID ? measureGrid(items()) : measureLine(items());
  const Insets& padding = rules_.padding;
  return {std::max(min_size_.width, inner.width + padding.left + padding.right),
          std::max(min_size_.height, inner.height + padding.top + padding.bottom)};
}

Size Box::measureLine(const std::vector<Item>& items) const {
  Size sum{spanOf(items.size(), 0, rules_.gap.x), spanOf(items.size(), 0, rules_.gap.y)};
  Size largest;
  for (const Item& item : items) {
    const Size demand = item.demand();
    // A growing child adds only its gap along the flow, but across the flow it counts like the
    // others.
    if (item.grow() == 0) sum = {sum.width + demand.width, sum.height + demand.height};
    largest = {std::max(largest.width, demand.width), std::max(largest.height, demand.height)};
  }
  return rules_.flow == Flow::ROW ? Size{sum.width, largest.height} : Size{largest.width, sum.height};
}

// Seven children in three columns make (7 + 2) / 3 = 3 rows. Two children make the grid only two
// cells wide.
Size Box::measureGrid(const std::vector<Item>& items) const {
  const size_t columns = rules_.columns;
  const Size cell = largestOf(items);
  return {spanOf(std::min(columns, items.size()), cell.width, rules_.gap.x),
          spanOf((items.size() + columns - 1) / columns, cell.height, rules_.gap.y)};
}

void Box::arrange() {
  std::vector<Item> placed = items();
  if (placed.empty()) return;
  // Placements come first, because they can resize the nodes whose sizes the steps below read.
  for (const Item& item : placed) {
    if (item.placement) item.placement->follow(*item.node, innerSize());
  }
  rules_.flow == Flow::GRID ? arrangeGrid(placed) : arrangeLine(placed);
}

void Box::arrangeLine(std::vector<Item>& items) {
  const bool row = rules_.flow == Flow::ROW;
  const auto along = [row](Size size) { return row ? size.width : size.height; };
  const auto across = [row](Size size) { return row ? size.height : size.width; };
  const double gap = row ? rules_.gap.x : rules_.gap.y;

  double room = along(innerSize()) - spanOf(items.size(), 0, gap);
  double growth = 0;
  for (const Item& item : items) {
    growth += item.grow();
    if (item.grow() == 0) room -= along(item.size());
  }
  // With an inner width of 300, gaps of 10, a child of 100 and two that grow by 1 and 2, the room
  // is 180 and the two get 60 and 120. Nothing is then left for `justify`.
  for (const Item& item : items) {
    if (item.grow() == 0) continue;
    Placement share;
    (row ? share.width : share.height) = Length{.offset = room * item.grow() / growth};
    share.apply(*item.node, {});
  }

  const Spread spacing = growth > 0 ? Spread{} : spread(rules_.justify, room, items.size());
  double next = spacing.first;
  for (const Item& item : items) {
    // Across the flow each child has the room to itself, hence the count of 1.
    const double side = spread(rules_.align, across(innerSize()) - across(item.size()), 1).first;
    put(item, row ? Vec2{next, side} : Vec2{side, next});
    next += along(item.size()) + gap + spacing.extra;
  }
}

void Box::arrangeGrid(const std::vector<Item>& items) {
  const size_t columns = rules_.columns;
  const Size cell = largestOf(items);
  for (size_t index = 0; index < items.size(); ++index) {
    const size_t row = index / columns;
    // Only a centred last row closes up; otherwise it keeps to the columns above.
    const size_t count = rules_.justify == Align::CENTER ? std::min(columns, items.size() - row * columns) : columns;
    // With CENTER, an inner width of 200, cells of 40 and gaps of 10, five children in three
    // columns start at 30 in the first row and at 55 in the second.
    const Spread spacing = spread(rules_.justify, innerSize().width - spanOf(count, cell.width, rules_.gap.x), count);
    const Vec2 corner{spacing.first + (index % columns) * (cell.width + rules_.gap.x + spacing.extra),
                      row * (cell.height + rules_.gap.y)};
    put(items[index], corner + cell.center() - items[index].size().center());
  }
}

// The given y counts down from the top, a node's y up from the bottom: in a box 100 high with a
// top padding of 10, a child 20 high at 5 has its bottom at 65. A negative scale mirrors the child
// about its anchor, so the anchor is then measured from the opposite side.
void Box::put(const Item& item, Vec2 from_top_left) const {
  const Size size = item.size();
  const Vec2 anchor = item.node->anchor();
  const Vec2 corner{rules_.padding.left + from_top_left.x,
                    height() - rules_.padding.top - from_top_left.y - size.height};
  item.node->setPosition(corner.x + size.width * (item.scale.x < 0 ? 1 - anchor.x : anchor.x),
                         corner.y + size.height * (item.scale.y < 0 ? 1 - anchor.y : anchor.y));
}

}  // namespace tarvo
