// Ready-made lists for a bare panel: rows and grids of items, line-ups of heroes, and cells that appear one by one.
//
//   BoundTo<ScrollItemList<>> awards_{this, "Panel_award"};
//   awards_->reload(items);
#pragma once

#include "engine/layout/layout.h"
#include "ui/lists/com_scroll_list_view.h"

namespace tarvo {

class HeroFrame;
class ItemCell;

// A table on `holder` (a row, unless the holder is a table that says otherwise) for square cells of that side.
TableView& squareCellTable(Node& holder, double side, double scale, double gap);

// A row of item slots, scaled to the panel's height.
template <class Cell = ItemCell, class Entry = EntryOf<Cell>>
class ScrollItemList : public ComScrollListView<Cell, Entry> {
 public:
  static constexpr double DEFAULT_SIDE = 92;
  static constexpr double GAP = 10;

  static ScrollItemList& on(Node& holder) {
    TableView& table = tableOn(holder);
    return table.addComponent<ScrollItemList>(table);
  }
  static TableView& tableOn(Node& holder) {
    const double scale = std::min(holder.width(), holder.height()) / DEFAULT_SIDE;
    return squareCellTable(holder, DEFAULT_SIDE, scale, GAP * scale);
  }

  explicit ScrollItemList(TableView& table) : ComScrollListView<Cell, Entry>(table) {
    this->setCellName("item_cell_name");
  }
};

// As many columns of item slots as the panel has room for.
template <class Cell = ItemCell, class Entry = EntryOf<Cell>>
class ScrollItemGrid : public ComScrollListView<Cell, Entry> {
 public:
  static constexpr double CELL_SIDE = 90;

  static ScrollItemGrid& on(Node& holder) {
    TableView& table = tableOn(holder);
    return table.addComponent<ScrollItemGrid>(table);
  }
  static TableView& tableOn(Node& holder) {
    auto& table = hostedIn<TableView>(holder);
    const int columns = std::max(1, static_cast<int>(table.width() / CELL_SIDE));
    const double side = table.width() / columns;
    table.setRules({.lanes = columns, .cell_size = {side, side}});
    return table;
  }

  explicit ScrollItemGrid(TableView& table) : ComScrollListView<Cell, Entry>(table) {
    this->setCellName("scroll_item_cell");
  }
};

struct LineUpOptions {
  double scale = 1;
  double gap = 10;
  std::optional<int> fixed_count = std::nullopt;  // slots beyond the entries stay empty
};

// A row of a deck's small cards.
template <class Cell, class Entry = EntryOf<Cell>>
class ScrollHeroList final : public ComScrollListView<Cell, Entry> {
 public:
  static constexpr double CELL_SIDE = 90;

  static ScrollHeroList& on(Node& holder, double scale = 1, double gap = 10) {
    TableView& table = squareCellTable(holder, CELL_SIDE, scale, gap);
    return table.addComponent<ScrollHeroList>(table);
  }

  explicit ScrollHeroList(TableView& table) : ComScrollListView<Cell, Entry>(table) {
    this->setCellName("item_cell_name");
    this->makeCellsWith([] { return makeView<Cell>({.layout = "deck/DeckCardCell_lite.csb"}); });
  }
};

// A line-up of hero frames, with empty frames for the free slots and a count on those that are there several times.
template <class Frame = HeroFrame, class Entry = EntryOf<Frame>>
class ScrollHeroFrameList final : public ScrollListBase {
 public:
  static constexpr double CELL_SIDE = 108;
  static constexpr std::string_view EMPTY_LAYOUT = "embed/HeroEmptyFrame.csb";

  static ScrollHeroFrameList& on(Node& holder, const LineUpOptions& options = {}) {
    TableView& table = squareCellTable(holder, CELL_SIDE, options.scale, options.gap);
    return table.addComponent<ScrollHeroFrameList>(table, options.fixed_count);
  }

  ScrollHeroFrameList(TableView& table, std::optional<int> fixed_count)
      : ScrollListBase(table), fixed_count_(fixed_count) {
    setCellName("item_cell_name");
    table.setSource(*this, {.count = [this] { return fixed_count_.value_or(static_cast<int>(entries_.size())); },
                            .fill = [this](TableViewCell& holder, int index) { fill(holder, index); }});
  }

  // `count_of` tells how many of an entry there are.
  void reload(std::vector<Entry> entries, std::function<int(const Entry&)> count_of = {}) {
    entries_ = std::move(entries);
    count_of_ = std::move(count_of);
    table_.reloadData();
  }
  // A frame was made and has no entry yet: the place to choose its type.
  void onCreate(const Owner& owner, std::function<void(Frame&)> callback) { on_create_ = {owner, std::move(callback)}; }
  // Null for an empty slot, and unless it is in view.
  Frame* getCellByIndex(int index) const {
    const TableViewCell* holder = table_.cellAtIndex(index);
    return holder ? holder->content<Frame>() : nullptr;
  }

 private:
  void fill(TableViewCell& holder, int index) {
    if (index >= std::ssize(entries_)) return adopt(holder, loadLayout(EMPTY_LAYOUT));
    const Entry entry = entries_[index];
    const auto frame = makeNode<Frame>();
    adopt(holder, frame);
    on_create_(*frame);
    frame->setData(entry);
    if (const int count = count_of_ ? count_of_(entry) : 1; count > 1) frame->setCount(count);
  }

  std::vector<Entry> entries_;
  std::optional<int> fixed_count_;
  std::function<int(const Entry&)> count_of_;
  Callback<Frame&> on_create_;
};

// A row whose cells can appear one after another. The cell class also has playStartAnim() and stopAnimAndToEnd().
template <class Cell, class Entry = EntryOf<Cell>>
class ScrollCellList final : public ComScrollListView<Cell, Entry> {
 public:
  static constexpr double REVEAL_SECONDS = 0.3;
  static constexpr double GAP = 10;

  static ScrollCellList& on(Node& holder) {
    auto& table = hostedIn<TableView>(holder, ScrollDirection::HORIZONTAL, Size{}, TableRules{.gap = {GAP, GAP}});
    return table.template addComponent<ScrollCellList>(table);
  }

  explicit ScrollCellList(TableView& table) : ComScrollListView<Cell, Entry>(table) {
    this->setCellName("scroll_cell");
    this->setReuse(false);
  }

  // With a fixed count, the slots beyond the entries get a default entry and take no part in the reveal.
  void reload(std::vector<Entry> entries, std::optional<size_t> fixed_count = std::nullopt) {
    revealed_count_ = static_cast<int>(entries.size());
    if (fixed_count) entries.resize(*fixed_count);
    ComScrollListView<Cell, Entry>::reload(std::move(entries));
  }

  // Refused while a reveal runs.
  void playStartAnim(Callback<> on_done = {}) {
    if (this->table_.hasAction(REVEAL_TAG)) return;
    forEachRevealed([](Cell& cell) { cell.setVisible(false); });
    revealLater(this->table_.visibleCells().empty() ? 0 : this->table_.visibleCells().front()->getIdx(), on_done);
  }
  void stopAnimAndToEnd() {
    this->table_.stopActionsByTag(REVEAL_TAG);
    forEachRevealed([](Cell& cell) {
      cell.setVisible(true);
      cell.stopAnimAndToEnd();
    });
  }

 private:
  static constexpr int REVEAL_TAG = 1;

  void forEachRevealed(const std::function<void(Cell&)>& visit) {
    this->forEachCell([&](Cell& cell, int index) {
      if (index < revealed_count_) visit(cell);
    });
  }

  void revealLater(int index, const Callback<>& on_done) {
    const auto reveal = [this, index, on_done] {
      Cell* cell = index < revealed_count_ ? this->getCellByIndex(index) : nullptr;
      if (!cell) return finishReveal(on_done);
      revealLater(index + 1, on_done);
      cell->setVisible(true);
      cell->playStartAnim();
    };
    this->table_.runAction(action::sequence({action::delay(REVEAL_SECONDS), action::call(*this, reveal)}), REVEAL_TAG);
  }

  // A row that was scrolled meanwhile may have cells left that are still hidden.
  void finishReveal(const Callback<>& on_done) {
    this->table_.stopActionsByTag(REVEAL_TAG);
    forEachRevealed([](Cell& cell) { cell.setVisible(true); });
    on_done();
  }

  int revealed_count_ = 0;
};

}  // namespace tarvo
