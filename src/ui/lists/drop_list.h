// A drop-down list that hangs from an arrow button, over the whole screen.
#pragma once

#include <any>

#include "engine/widgets/list_view.h"
#include "ui/bound.h"

namespace tarvo {

class DropList;

struct DropListPick {
  const DropList* target = nullptr;
  int index = 0;
  std::any data;  // the entry
};

inline namespace NotificationName {
inline constexpr Notification<DropListPick> NOTI_DROPLIST_SELECTED{"noti_droplist_selected"};
}

// The default row: a line of text.
class DropListCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "common/DropListCell.csb"};

  void setData(const std::string& text) { get<Text>("Text_name").setText(text); }
  void setSelected(bool selected) { get("Image_select").setVisible(selected); }
};

// A member of the view that has the switch; it closes by itself when that leaves the screen. Rows count from 0.
class DropList final : public Owner {
 public:
  static constexpr std::string_view CELL_NODE_NAME = "droplist_cell";

  DropList();
  DropList(const DropList&) = delete;

  // A row class has setData, and may have setSelected. With more than `show_count` rows the list scrolls. Call it again
  // to rebuild the rows.
  template <class Cell = DropListCell, class Entry>
  void initialize(Widget& switch_node, const std::vector<Entry>& entries, std::optional<int> selected, int show_count) {
    std::vector<Row> rows;
    for (const Entry& entry : entries) {
      const auto cell = makeNode<Cell>();
      cell->setData(entry);
      const auto set_selected = [row = cell.get()]([[maybe_unused]] bool on) {
        if constexpr (requires { row->setSelected(on); }) row->setSelected(on);
      };
      rows.push_back({cell, entry, set_selected});
    }
    build(switch_node, std::move(rows), selected, show_count);
  }

  // Called after NOTI_DROPLIST_SELECTED is sent, also for the row that was selected already.
  void onSelect(const Owner& owner, std::function<void(int index)> callback) {
    on_select_ = {owner, std::move(callback)};
  }
  bool isOpen() const { return open_; }
  void clickSwitch() { open_ ? close() : open(); }
  void close();
  // Closes it for good.
  void releaseContent();

 private:
  struct Row {
    NodePtr cell;
    std::any data;
    std::function<void(bool)> set_selected;
  };

  void build(Widget& switch_node, std::vector<Row> rows, std::optional<int> selected, int show_count);
  void open();
  void turnSwitch(double degrees);
  void highlight(std::optional<int> index);
  void pick(int index);

  std::weak_ptr<Node> switch_;
  std::vector<Row> rows_;
  std::shared_ptr<Panel> content_;
  ListView* list_view_;
  bool open_ = false;
  Callback<int> on_select_;
};

}  // namespace tarvo
