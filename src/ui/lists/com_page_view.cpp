/*
 * Turns the movement of a page view into a current page and makes cells lazily around it. A MOVING
 * event or a finished rebuild runs checkView, which stores and reports a new current page, then
 * calls makeCell for missing cells there and beside it. The subclass hands each cell to attach,
 * which records it in pages_ so that it is made once per rebuild.
 */
#include "ui/lists/com_page_view.h"

#include "base/log.h"

namespace tarvo {

ComPageViewBase::ComPageViewBase(PageView& view) : view_(view) {
  view_.onScroll(*this, [this](ScrollEvent event) {
    // Removing and adding pages in rebuild can move the view; reacting then would act on a
    // half-built set of pages.
    if (event != ScrollEvent::MOVING || rebuilding_) return;
    checkView();
    on_scrolling_();
  });
}

void ComPageViewBase::onPageChange(const Owner& owner, std::function<void(int)> callback) {
  on_page_change_ = {owner, std::move(callback)};
}

void ComPageViewBase::onScrolling(const Owner& owner, std::function<void()> callback) {
  on_scrolling_ = {owner, std::move(callback)};
}

void ComPageViewBase::cleanView() { rebuild(0, 0); }

void ComPageViewBase::rebuild(int count, int start_page) {
  rebuilding_ = true;
  // Forgetting the old index lets checkView report the start page even if its number is unchanged.
  cur_index_.reset();
  pages_.assign(count, nullptr);
  view_.removeAllItems();
  for (int page = 0; page < count; ++page) view_.addPage();
  view_.scrollToPage(start_page, 0);
  rebuilding_ = false;
  checkView();
}

// Any callback on the way may reload the view.
void ComPageViewBase::checkView() {
  const int current = view_.currentPage();
  if (current < 0 || std::exchange(cur_index_, current) == current) return;
  on_page_change_(current);
  // Of 5 pages, current 2 makes 1, 2 and 3, and current 0 makes 0 and 1. The loop ends once a
  // callback changes the current page.
  for (int page = std::max(current - 1, 0); page <= current + 1 && page < count() && cur_index_ == current; ++page) {
    if (!pages_[page]) makeCell(page);
  }
}

void ComPageViewBase::attach(int page, NodePtr cell) {
  const auto along = [this](double Vec2::*axis) {
    return custom_offset_ ? Length{.offset = (*custom_offset_).*axis} : Length{.share = 0.5};
  };
  Placement placement;
  placement.x = along(&Vec2::x);
  placement.y = along(&Vec2::y);
  cell->setAnchor(custom_offset_ ? Vec2{} : Vec2{0.5, 0.5});
  cell->addComponent<Placement>(placement).apply(*cell, view_.size());
  pages_[page] = cell;
  view_.item(page)->addChild(std::move(cell));
}

bool ComPageViewBase::toPage(int page, double time) {
  if (page < 0 || page >= count() || page == cur_index_) return false;
  view_.scrollToPage(page, time);
  return true;
}

std::optional<Vec2> ComPageViewBase::getPagePositionRatioInViewByIndex(int page, Vec2 page_anchor,
                                                                       Vec2 view_anchor) const {
  const Node* node = view_.item(page);
  if (!node) logInfo("can not find page in comPageView: {}", page);
  if (!node || view_.width() <= 0 || view_.height() <= 0) return std::nullopt;
  // In a view 400 wide, a page centre at x 600 gives 1.5 - 0.5 = 1.
  const Vec2 point = view_.content().transform().apply(
      node->transform().apply({page_anchor.x * view_.width(), page_anchor.y * view_.height()}));
  return Vec2{point.x / view_.width(), point.y / view_.height()} - view_anchor;
}

std::optional<Vec2> ComPageViewBase::getCurrentPagePositionRatioInView(Vec2 page_anchor, Vec2 view_anchor) const {
  return getPagePositionRatioInViewByIndex(cur_index_.value_or(-1), page_anchor, view_anchor);
}

}  // namespace tarvo
