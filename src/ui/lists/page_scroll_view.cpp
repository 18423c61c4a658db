/*
 * Keeps the cells of a table as large as the view and derives the current page from the scroll
 * offset. goToPage only starts a move; onMoved then updates the page and reports a change.
 */
#include "ui/lists/page_scroll_view.h"

#include "engine/widgets/list_view.h"

namespace tarvo {
namespace {

constexpr double ROUNDING = 1e-9;  // a page's exact offset must not fall short of it

}  // namespace

PageScrollView::PageScrollView(ScrollDirection direction, Size size) : TableView(direction, size) {
  setBounceEnabled(false);
  setGlideEnabled(false);
  setScrollBarEnabled(false);
}

PageScrollView& PageScrollView::onPageChanged(const Owner& owner, std::function<void(int)> callback) {
  page_changed_ = {owner, std::move(callback)};
  return *this;
}

void PageScrollView::arrange() {
  if (rules().cell_size == size()) return TableView::arrange();
  // While this is set, onMoved leaves current_page_ alone, so that the view can return to it: page
  // 2 moves from 600 to 800 when the pitch grows from 300 to 400.
  resizing_ = true;
  TableView::arrange();
  setRules({.cell_size = size()});
  scrollTo(onAxis(current_page_ * pitch()));
  resizing_ = false;
}

void PageScrollView::goToPage(int page, bool instant) {
  if ((busy_ && isMoving()) || count() == 0) return;
  page = std::clamp(page, 0, count() - 1);
  if (page == current_page_) return;
  busy_ = !instant;
  scrollTo(onAxis(page * pitch()), instant ? 0 : PageView::TURN_SECONDS);
}

void PageScrollView::onMoved() {
  busy_ = false;
  TableView::onMoved();
  // The cast drops the fraction: at a pitch of 300, offset 599 is still page 1 and 600 is page 2.
  const int page = static_cast<int>(along(scroll()) / pitch() + ROUNDING);
  if (!resizing_ && std::exchange(current_page_, page) != page) page_changed_(page);
}

}  // namespace tarvo
