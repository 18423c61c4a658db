/*
 * Drives the table through its horizontal offset, which is 0 at the left end and falls to the
 * minimum at the right end. Steps and centring share one clamp to that range.
 */
#include "ui/lists/stepped_strip.h"

#include <algorithm>

namespace tarvo {

SteppedStrip::SteppedStrip(TableView& table, Button& left, Button& right, double cell_width)
    : table_(table), left_(left), right_(right), cell_width_(cell_width) {}

void SteppedStrip::bind(const Owner& owner) {
  table_.onScroll(owner, [this](ScrollEvent) { updateArrows(); });
}

// For index 2, cells of 100 and a table 300 wide this is -250 + 150 = -100, which brings the
// cell's middle from 250 to 150.
void SteppedStrip::centreOn(int index) { glideTo(-(index + 0.5) * cell_width_ + table_.width() / 2); }

void SteppedStrip::step(int cells) { glideTo(table_.contentOffset().x - cells * cell_width_); }

void SteppedStrip::updateArrows() {
  const double offset = table_.contentOffset().x;
  // Within one unit of an end counts as being there.
  setArrow(left_, offset < -1);
  setArrow(right_, offset - table_.minContentOffset().x > 1);
}

void SteppedStrip::glideTo(double x) {
  table_.setContentOffset({std::clamp(x, table_.minContentOffset().x, 0.0), table_.contentOffset().y}, GLIDE_SECONDS);
}

void SteppedStrip::setArrow(Button& arrow, bool enabled) {
  arrow.setBright(enabled);
  arrow.setTouchEnabled(enabled);
}

}  // namespace tarvo
