// A scrolling menu of which one entry at a time is selected.
//
//   BoundMenu<> menu_{this, "Panel_menu"};
//   menu_->onSelect(*this, [this](int index) { showPage(index); });
//   menu_->reloadMenu({{tr("ALL")}, {tr("HEROES")}});
//   menu_->selectTo(0);
#pragma once

#include "frame/sound_manager.h"
#include "ui/bound.h"
#include "ui/lists/com_scroll_list_view.h"

namespace tarvo {

// A base for menu cells. Any class with setData and setSelected serves as well.
template <class Entry>
class ComMenuBaseCell : public ViewBase {
 public:
  void setData(const Entry& entry) {
    data_ = entry;
    updateCell();
  }
  void setSelected(bool selected) {
    if (std::exchange(is_selected_, selected) == selected) return;
    selected ? showWithSelected() : showWithUnselected();
  }

 protected:
  const Entry& data() const { return data_; }
  virtual void updateCell() {}
  virtual void showWithSelected() = 0;
  virtual void showWithUnselected() = 0;

 private:
  Entry data_{};
  std::optional<bool> is_selected_;
};

struct MenuEntry {
  std::string text;
  std::optional<std::string> select_text = std::nullopt;
  std::optional<std::string> unselect_text = std::nullopt;
};

class ComMenuCell final : public ComMenuBaseCell<MenuEntry> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "common/ComMenuCell.csb"};

 private:
  void updateCell() override {
    get<Text>("Text_menu_1").setText(data().unselect_text.value_or(data().text));
    get<Text>("Text_menu_2").setText(data().select_text.value_or(data().text));
  }
  void showWithSelected() override { show(true); }
  void showWithUnselected() override { show(false); }
  void show(bool selected) {
    get("Image_select").setVisible(selected);
    get("Image_unselect").setVisible(!selected);
  }
};

// Indices count from 0. It also makes a grid, or a row of tabs, of a TableView that is laid out so.
template <class Cell = ComMenuCell, class Entry = EntryOf<Cell>>
class ComMenuListView final : public Component, public Owner {
 public:
  using List = ComScrollListView<Cell, Entry>;

  static ComMenuListView& on(Node& holder) {
    List& list = List::on(holder);
    return list.getTableView().template addComponent<ComMenuListView>(list);
  }

  explicit ComMenuListView(List& list) : list_(list) {
    list.onUpdate(*this, [this](Cell& cell, const Entry&, int index) { cell.setSelected(index == select_index_); });
    list.onTouch(*this, [this](Cell&, const Entry&, int index) {
      soundManager().playEffect("button_click.mp3");
      selectTo(index);
    });
  }

  // The menu uses its onUpdate and onTouch.
  List& list() const { return list_; }
  // The selected index stays.
  void reloadMenu(std::vector<Entry> entries) { list_.reload(std::move(entries)); }

  std::optional<int> getSelectedIndex() const { return select_index_; }
  // Null without a selection.
  const Entry* selectedEntry() const {
    return select_index_ >= 0 && select_index_ < list_.count() ? &list_.entries()[*select_index_] : nullptr;
  }
  // Nothing happens for the entry that is selected already.
  void selectTo(int index) {
    if (select(index)) on_select_(index);
  }
  void unselect() {
    if (select(std::nullopt)) on_unselect_();
  }

  void onSelect(const Owner& owner, std::function<void(int index)> callback) {
    on_select_ = {owner, std::move(callback)};
  }
  void onUnselect(const Owner& owner, std::function<void()> callback) { on_unselect_ = {owner, std::move(callback)}; }

  std::unique_ptr<Component> cloneFor(Node&) const override { return nullptr; }

 private:
  bool select(std::optional<int> index) {
    const bool first = !std::exchange(was_set_, true);
    if (std::exchange(select_index_, index) == index && !first) return false;
    list_.forEachCell([index](Cell& cell, int shown) { cell.setSelected(shown == index); });
    return true;
  }

  List& list_;
  std::optional<int> select_index_;
  bool was_set_ = false;
  Callback<int> on_select_;
  Callback<> on_unselect_;
};

template <class Cell = ComMenuCell, class Entry = EntryOf<Cell>>
using BoundMenu = BoundTo<ComMenuListView<Cell, Entry>>;

namespace utils {

// For a menu that no layout describes: a new vertical table that fills `holder`.
template <class Cell = ComMenuCell, class Entry = EntryOf<Cell>>
ComMenuListView<Cell, Entry>& createComMenuListView(Node& holder) {
  return ComMenuListView<Cell, Entry>::on(createComScrollListView<Cell, Entry>(holder).getTableView());
}

}  // namespace utils

}  // namespace tarvo
