// A list or grid made of a vector of entries and a cell class with setData. See docs/lists.md.
//
//   BoundList<TaskCell> tasks_{this, "Panel_tab"};
//   tasks_->reload(retrieveTaskProxy().tasks());
#pragma once

#include "engine/widgets/table_view.h"
#include "ui/lists/cell_class.h"
#include "ui/lists/hosted.h"

namespace tarvo {

// The part that does not depend on the cell class. It lives as a component of its table.
class ScrollListBase : public Component, public Owner {
 public:
  static constexpr std::string_view CELL_NAME = "com_scroll_list_cell";

  // For scrolling, touch and bounce switches, offsets and the rules.
  TableView& getTableView() const { return table_; }
  // Brings a cell to the middle, as far as the range allows.
  void offsetByCellIndex(int index, bool animate = false);
  // Moves the content; y grows upward.
  void offsetDiff(Vec2 diff, bool animate = false);
  void setTouchEnabled(bool enabled) { table_.setTouchEnabled(enabled); }
  void setBounceable(bool bounces) { table_.setBounceEnabled(bounces); }
  // Without reuse, every display of an entry gets a new cell.
  void setReuse(bool reuses) { is_reuse_ = reuses; }
  // The node name of the cells, for the guide and journeys.
  void setCellName(std::string_view name) { cell_name_ = name; }

  // Fills the cells in view again from their entries.
  void refresh() { table_.reloadDataAndHold(); }
  void refresh(int index) { table_.updateCellAtIndex(index); }

  std::unique_ptr<Component> cloneFor(Node&) const override { return nullptr; }

 protected:
  explicit ScrollListBase(TableView& table) : table_(table) {}

  bool needsCellSize() const { return table_.rules().cell_size == Size{}; }
  void takeCellSize(const Node& sample);
  void adopt(TableViewCell& holder, NodePtr cell) const;
  void fit(const TableViewCell& holder, Node& cell) const;

  TableView& table_;
  bool is_reuse_ = true;

 private:
  std::string cell_name_{CELL_NAME};
};

// Indices count from 0. Each `on...` call replaces the earlier callback; any of them may reload the list.
template <class Cell, class Entry = EntryOf<Cell>>
class ComScrollListView : public ScrollListBase {
 public:
  using Handler = std::function<void(Cell& cell, const Entry& entry, int index)>;

  // On a TableView, or in a vertical one that fills any other node.
  static ComScrollListView& on(Node& holder) {
    auto& table = hostedIn<TableView>(holder);
    return table.template addComponent<ComScrollListView>(table);
  }

  explicit ComScrollListView(TableView& table) : ScrollListBase(table) {
    connect({});
    table.onCellTouched(*this, [this](TableViewCell& holder, int index) { tell(on_touch_, holder, index); });
  }

  // From the start, or staying where it is.
  void reload(std::vector<Entry> entries) {
    store(std::move(entries));
    table_.reloadData();
  }
  void reloadAndHold(std::vector<Entry> entries) {
    store(std::move(entries));
    table_.reloadDataAndHold();
  }

  const std::vector<Entry>& entries() const { return *data_; }
  int count() const { return static_cast<int>(data_->size()); }
  // Replaces one entry.
  void set(int index, Entry entry) {
    if (!has(index)) return;
    (*data_)[index] = std::move(entry);
    refresh(index);
  }

  // Null unless it is in view.
  Cell* getCellByIndex(int index) const {
    const TableViewCell* holder = table_.cellAtIndex(index);
    return holder ? holder->content<Cell>() : nullptr;
  }
  void forEachCell(const std::function<void(Cell& cell, int index)>& visit) const {
    for (const TableViewCell* holder : table_.visibleCells()) {
      if (Cell* cell = holder->content<Cell>()) visit(*cell, holder->getIdx());
    }
  }

  // For cells that take arguments or another layout.
  ComScrollListView& makeCellsWith(std::function<std::shared_ptr<Cell>()> make) {
    make_ = std::move(make);
    return *this;
  }

  // A cell was made and has no entry yet: the place to hand it callbacks.
  ComScrollListView& onCreate(const Owner& owner, std::function<void(Cell&)> callback) {
    on_create_ = {owner, std::move(callback)};
    return *this;
  }
  // A cell was given its entry.
  ComScrollListView& onUpdate(const Owner& owner, Handler callback) {
    on_update_ = {owner, std::move(callback)};
    return *this;
  }
  ComScrollListView& onTouch(const Owner& owner, Handler callback) {
    on_touch_ = {owner, std::move(callback)};
    return *this;
  }
  ComScrollListView& onScroll(const Owner& owner, std::function<void()> callback) {
    table_.onScroll(owner, [callback = std::move(callback)](ScrollEvent event) {
      if (event == ScrollEvent::MOVING) callback();
    });
    return *this;
  }

 private:
  using Listener = Callback<Cell&, const Entry&, int>;

  bool has(int index) const { return index >= 0 && index < count(); }

  void connect(std::function<double(int)> extent) {
    table_.setSource(*this, {.count = [this] { return count(); },
                             .fill = [this](TableViewCell& holder, int index) { fill(holder, index); },
                             .extent = std::move(extent)});
  }

  std::shared_ptr<Cell> make() const {
    if constexpr (std::is_default_constructible_v<Cell>) {
      if (!make_) return makeNode<Cell>();
    }
    return make_();
  }

  void store(std::vector<Entry> entries) {
    if (!entries.empty() && needsCellSize()) takeCellSize(*make());
    data_ = std::make_shared<std::vector<Entry>>(std::move(entries));
  }

  void fill(TableViewCell& holder, int index) {
    if (!is_reuse_ || !holder.content<Cell>()) {
      adopt(holder, make());
      on_create_(*holder.content<Cell>());
    }
    if (!has(index)) return;
    const auto data = data_;
    Cell& cell = *holder.content<Cell>();
    fit(holder, cell);
    if constexpr (requires(Entry entry) { cell.setData(entry); }) cell.setData((*data)[index]);
    tell(on_update_, holder, index);
  }

  // The entry outlives the call even if that reloads the list.
  void tell(const Listener& listener, const TableViewCell& holder, int index) const {
    const auto data = data_;
    if (Cell* cell = holder.content<Cell>(); cell && has(index)) listener(*cell, (*data)[index], index);
  }

  std::shared_ptr<std::vector<Entry>> data_ = std::make_shared<std::vector<Entry>>();
  std::function<std::shared_ptr<Cell>()> make_;
  Callback<Cell&> on_create_;
  Listener on_update_;
  Listener on_touch_;
};

// A grid is a list whose table has several lanes.
template <class Cell, class Entry = EntryOf<Cell>>
using ComScrollGridView = ComScrollListView<Cell, Entry>;

template <class Cell, class Entry = EntryOf<Cell>>
using BoundList = BoundTo<ComScrollListView<Cell, Entry>>;

namespace utils {

// For a list that no layout describes: a new table that fills `holder`.
template <class Cell, class Entry = EntryOf<Cell>>
ComScrollListView<Cell, Entry>& createComScrollListView(Node& holder,
                                                        ScrollDirection direction = ScrollDirection::VERTICAL,
                                                        const TableRules& rules = {}) {
  auto& table = holder.add<TableView>(direction, holder.size(), rules);
  fillParent(table);
  return ComScrollListView<Cell, Entry>::on(table);
}

template <class Cell, class Entry = EntryOf<Cell>>
ComScrollGridView<Cell, Entry>& createComScrollGridView(Node& holder, int lanes,
                                                        ScrollDirection direction = ScrollDirection::VERTICAL) {
  return createComScrollListView<Cell, Entry>(holder, direction, {.lanes = lanes});
}

}  // namespace utils
}  // namespace tarvo
