// Lines of comments that cross a panel from right to left, one after another: the first after 2 s, each further one
// 1.0 to 2.0 s after the one before, and 2 s more before the first comes again. Each takes 10 to 15 whole seconds to
// cross, at a height picked at random among the lanes of a line's height where it cannot overprint another line; with
// none clear the next line waits.
//
//   barrage_.play(get("Panel_barrage"), get<Text>("Text_barrage"), lines);
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/geometry.h"
#include "engine/widgets/text.h"

namespace tarvo {

class Barrage {
 public:
  // The template line is copied for each; a width and height other than the panel's may be given.
  void play(Node& panel, const Text& line, std::vector<std::string> lines, std::optional<Size> area = {});
  // Lines on their way finish their crossing.
  void stop(Node& panel) const { panel.unscheduleUpdate(); }

  // The lines of a row of the advertising table, split at each "%".
  static std::vector<std::string> linesOfAdvertise(int row);

 private:
  // False while every lane is taken.
  bool launch(Node& panel, const Text& line, const std::string& text);

  struct Lane {
    double tail_in = 0;   // when the line's end, and a gap, have come into the band
    double tail_out = 0;  // when its end leaves the band
  };

  std::vector<std::string> lines_;
  Size area_;
  double countdown_ = 0;
  std::size_t next_ = 0;
  double clock_ = 0;
  std::vector<Lane> lanes_;
};

}  // namespace tarvo
