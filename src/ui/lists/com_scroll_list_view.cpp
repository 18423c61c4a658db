/*
 * Scrolls the table and sizes its cells: takeCellSize derives the slot size from a scaled sample,
 * adopt puts a cell into its holder at that same scale, and fit converts a slot back into the
 * cell's unscaled units.
 */
#include "ui/lists/com_scroll_list_view.h"

namespace tarvo {
namespace {

constexpr double SCROLL_SECONDS = 0.3;

const Placement* layoutPlacement(const Node& cell) {
  const auto* view = dynamic_cast<const ViewBase*>(&cell);
  return view && view->getResourceNode() ? view->getResourceNode()->component<Placement>() : nullptr;
}

bool isShare(const std::optional<Length>& length) { return length && length->share > 0; }

}  // namespace

void ScrollListBase::offsetByCellIndex(int index, bool animate) {
  table_.scrollToCell(index, animate ? SCROLL_SECONDS : 0);
}

void ScrollListBase::offsetDiff(Vec2 diff, bool animate) {
  // A horizontal table takes x negated, so moving the content by 50 to the right scrolls by -50.
  table_.scrollBy(table_.direction() == ScrollDirection::VERTICAL ? diff.y : -diff.x, animate ? SCROLL_SECONDS : 0);
}

void ScrollListBase::takeCellSize(const Node& sample) {
  TableRules rules = table_.rules();
  rules.cell_size = sample.size() * rules.cell_scale;
  table_.setRules(rules);
}

void ScrollListBase::adopt(TableViewCell& holder, NodePtr cell) const {
  cell->setName(cell_name_);
  if (table_.rules().cell_scale != 1) cell->setScale(table_.rules().cell_scale);
  holder.setContent(std::move(cell));
}

// The sides that a cell's layout gives in per cents follow its slot.
void ScrollListBase::fit(const TableViewCell& holder, Node& cell) const {
  const Placement* placement = layoutPlacement(cell);
  if (!placement) return;
  // Undoes the scale the cell is drawn with: a slot 100 wide at scale 0.5 needs a cell 200 wide.
  const Size slot = holder.size() * (1 / table_.rules().cell_scale);
  cell.setSize({isShare(placement->width) ? slot.width : cell.width(),
                isShare(placement->height) ? slot.height : cell.height()});
}

}  // namespace tarvo
