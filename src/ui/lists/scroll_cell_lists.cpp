/*
 * Gives a table square cells whose side is scaled, a gap that is not, and a cell scale of 1 unless
 * the given one is positive.
 */
#include "ui/lists/scroll_cell_lists.h"

namespace tarvo {

TableView& squareCellTable(Node& holder, double side, double scale, double gap) {
  auto& table = hostedIn<TableView>(holder, ScrollDirection::HORIZONTAL);
  TableRules rules = table.rules();
  rules.cell_size = Size{side, side} * scale;
  rules.cell_scale = scale > 0 ? scale : 1;
  rules.gap = {gap, gap};
  table.setRules(rules);
  return table;
}

}  // namespace tarvo
