// A table whose cells are pages as large as the view, so that only the one or two in sight exist.
#pragma once

#include "engine/widgets/table_view.h"

namespace tarvo {

// Fill it like any table, with a BoundList or a source. Pages count from 0. A drag leaves it where the finger did: the
// owner turns pages with buttons.
class PageScrollView final : public TableView {
 public:
  explicit PageScrollView(ScrollDirection direction = ScrollDirection::HORIZONTAL, Size size = {});

  // The last page whose start the view has reached.
  int getPageIdx() const { return current_page_; }
  // Held within the pages. Ignored while an earlier move has yet to begin.
  void goToPage(int page, bool instant = false);
  void goPrevPage(bool instant = false) { goToPage(current_page_ - 1, instant); }
  void goNextPage(bool instant = false) { goToPage(current_page_ + 1, instant); }
  PageScrollView& onPageChanged(const Owner& owner, std::function<void(int page)> callback);

 private:
  void initialize() override { arrange(); }
  void arrange() override;
  void onMoved() override;
  double pitch() const { return std::max(1.0, along({width(), height()})); }

  int current_page_ = 0;
  bool busy_ = false;
  bool resizing_ = false;
  Callback<int> page_changed_;
};

}  // namespace tarvo
