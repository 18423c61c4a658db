// Scroll views that line their items up. Every item is a node, so they suit tens of items, not thousands.
#pragma once

#include "engine/widgets/scroll_view.h"

namespace tarvo {

enum class ListEvent { ON_SELECTED_ITEM_START, ON_SELECTED_ITEM_END };

// The items are the children of `content()`, whose rules give their gap, padding and alignment. Indices count from 0.
class ListView : public ScrollView {
 public:
  explicit ListView(ScrollDirection direction = ScrollDirection::VERTICAL, Size size = {});

  const std::vector<NodePtr>& items() const { return content().children(); }
  int itemCount() const { return static_cast<int>(items().size()); }
  // Null outside the list.
  Node* item(int index) const { return index >= 0 && index < itemCount() ? items()[index].get() : nullptr; }

  // The item gives up any position that its layout gave it.
  Node& addItem(NodePtr item);
  // Adds a visible copy of a model, such as a hidden row of the layout.
  Node& addCopyOf(const Node& model);
  void insertItem(int index, NodePtr item);
  void removeItem(int index);
  void removeAllItems() { content().removeAllChildren(); }
  void scrollToItem(int index, double seconds = 0);

  // START when a finger comes down on an item, END when it is lifted there without a drag.
  ListView& onSelect(const Owner& owner, std::function<void(ListEvent, int index)> callback);

 protected:
  NodePtr copy() const override { return std::make_shared<ListView>(*this); }
  void onPressed(const Touch& touch) override { select(ListEvent::ON_SELECTED_ITEM_START, touch); }
  void onTapped(const Touch& touch) override { select(ListEvent::ON_SELECTED_ITEM_END, touch); }

 private:
  void select(ListEvent event, const Touch& touch);

  NotCloned<Callback<ListEvent, int>> on_select_;
};

// The page on which a drag that began on `pressed_page` comes to rest. The scroll and its speed are along the pages.
int restingPage(int pressed_page, double scroll, double speed, double pitch);

// A list whose items are pages as large as the view, and which always comes to rest on one.
class PageView : public ListView {
 public:
  static constexpr double TURN_SECONDS = 0.3;

  explicit PageView(ScrollDirection direction = ScrollDirection::HORIZONTAL, Size size = {});

  // Adds an empty page.
  Panel& addPage();
  // The page nearest to the middle of the view; -1 when there are none.
  int currentPage() const;
  void scrollToPage(int index, double seconds = TURN_SECONDS);
  // Called as soon as another page is the nearest.
  PageView& onPageChanged(const Owner& owner, std::function<void(int index)> callback);

 protected:
  NodePtr copy() const override { return std::make_shared<PageView>(*this); }
  void arrange() override;
  void onPressed(const Touch& touch) override;
  void onReleased(Vec2 velocity) override;
  bool onWheel(Vec2 notches) override;
  void onMoved() override;

 private:
  double pitch() const { return along({width(), height()}); }

  int reported_page_ = 0;
  int pressed_page_ = 0;
  NotCloned<Callback<int>> on_page_changed_;
};

}  // namespace tarvo
