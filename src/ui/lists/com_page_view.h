// Pages made of a vector of entries and a cell class. A page gets its cell when it, or a neighbour, becomes current.
//
//   BoundPages<ChapterCell> chapters_{this, "Panel_pages"};
#pragma once

#include "engine/widgets/list_view.h"
#include "ui/lists/cell_class.h"
#include "ui/lists/hosted.h"

namespace tarvo {

// The part that does not depend on the cell class. It lives as a component of its page view. Pages count from 0.
class ComPageViewBase : public Component, public Owner {
 public:
  int count() const { return static_cast<int>(pages_.size()); }
  // None while there are no pages.
  std::optional<int> getComPageViewCurrentIndex() const { return cur_index_; }

  // Without a time these jump. False for a page that is current already or does not exist.
  bool toPage(int page, double time = 0);
  bool toNextPage(double time = 0) { return cur_index_ && toPage(*cur_index_ + 1, time); }
  bool toPreviousPage(double time = 0) { return cur_index_ && toPage(*cur_index_ - 1, time); }

  // How many views away from its place a page is: 0 when it is exactly in place.
  std::optional<Vec2> getPagePositionRatioInViewByIndex(int page, Vec2 page_anchor = {0.5, 0.5},
                                                        Vec2 view_anchor = {0.5, 0.5}) const;
  std::optional<Vec2> getCurrentPagePositionRatioInView(Vec2 page_anchor = {0.5, 0.5},
                                                        Vec2 view_anchor = {0.5, 0.5}) const;

  // Where the bottom left corner of later cells lies in their page; with none they are centred.
  void setCustomOffset(std::optional<Vec2> offset) { custom_offset_ = offset; }
  std::optional<Vec2> getCustomOffset() const { return custom_offset_; }
  void cleanView();

  // Also for the page that a reload starts on.
  void onPageChange(const Owner& owner, std::function<void(int page)> callback);
  // Whenever the pages move, after a page change that the move makes: the place to follow
  // getCurrentPagePositionRatioInView. The view's own onScroll is this one's to set.
  void onScrolling(const Owner& owner, std::function<void()> callback);

  std::unique_ptr<Component> cloneFor(Node&) const override { return nullptr; }

 protected:
  explicit ComPageViewBase(PageView& view);

  void rebuild(int count, int start_page);
  Node* cellOf(int page) const { return page >= 0 && page < count() ? pages_[page].get() : nullptr; }
  void attach(int page, NodePtr cell);
  virtual void makeCell(int page) = 0;

 private:
  void checkView();

  PageView& view_;
  std::vector<NodePtr> pages_;  // their cells
  std::optional<int> cur_index_;
  std::optional<Vec2> custom_offset_;
  bool rebuilding_ = false;
  Callback<int> on_page_change_;
  Callback<> on_scrolling_;
};

template <class Cell, class Entry = EntryOf<Cell>>
class ComPageView final : public ComPageViewBase {
 public:
  // On a PageView, or in a horizontal one that fills any other node.
  static ComPageView& on(Node& holder) {
    auto& view = hostedIn<PageView>(holder);
    return view.template addComponent<ComPageView>(view);
  }

  explicit ComPageView(PageView& view) : ComPageViewBase(view) {}

  void reload(std::vector<Entry> entries, int start_page = 0) {
    data_ = std::make_shared<const std::vector<Entry>>(std::move(entries));
    rebuild(static_cast<int>(data_->size()), start_page);
  }
  // Null until it has been made. It then stays until the next reload.
  Cell* getCellByIndex(int page) const { return static_cast<Cell*>(cellOf(page)); }

  // Before and after a new cell is given its entry.
  void onCreate(const Owner& owner, std::function<void(Cell&, int page)> callback) {
    on_create_ = {owner, std::move(callback)};
  }
  void onUpdate(const Owner& owner, std::function<void(Cell&, int page)> callback) {
    on_update_ = {owner, std::move(callback)};
  }

 private:
  void makeCell(int page) override {
    const auto data = data_;
    const auto cell = makeNode<Cell>();
    attach(page, cell);
    on_create_(*cell, page);
    if constexpr (requires(Entry entry) { cell->setData(entry); }) cell->setData((*data)[page]);
    on_update_(*cell, page);
  }

  std::shared_ptr<const std::vector<Entry>> data_;
  Callback<Cell&, int> on_create_;
  Callback<Cell&, int> on_update_;
};

template <class Cell, class Entry = EntryOf<Cell>>
using BoundPages = BoundTo<ComPageView<Cell, Entry>>;

namespace utils {

// For pages that no layout describes: a new page view that fills `holder`.
template <class Cell, class Entry = EntryOf<Cell>>
ComPageView<Cell, Entry>& createComPageView(Node& holder, ScrollDirection direction = ScrollDirection::HORIZONTAL) {
  auto& view = holder.add<PageView>(direction, holder.size());
  fillParent(view);
  return ComPageView<Cell, Entry>::on(view);
}

}  // namespace utils

}  // namespace tarvo
