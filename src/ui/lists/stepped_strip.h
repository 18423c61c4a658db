// A horizontal table of cells of one width between two arrows: a step glides the table a cell, no further than its
// ends, and an arrow greys out and takes no taps while there is nothing more its way. The view taps the arrows.
#pragma once

#include "engine/widgets/button.h"
#include "engine/widgets/table_view.h"

namespace tarvo {

class SteppedStrip {
 public:
  static constexpr double GLIDE_SECONDS = 0.3;

  SteppedStrip(TableView& table, Button& left, Button& right, double cell_width);

  // Keeps the arrows up to date as the table scrolls, for as long as the owner lives.
  void bind(const Owner& owner);
  // Glides the table so that the cell of this index, from 0, stands in the middle, as far as the table goes.
  void centreOn(int index);
  // Toward higher indices when positive.
  void step(int cells);
  // Greys out the arrow of an end that has been reached.
  void updateArrows();

 private:
  void glideTo(double x);
  static void setArrow(Button& arrow, bool enabled);

  TableView& table_;
  Button& left_;
  Button& right_;
  double cell_width_;
};

}  // namespace tarvo
