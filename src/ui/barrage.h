// Lines of comments that cross a panel from right to left, one after another: the first after 2 s, each further one
// 1.0 to 2.0 s after the one before, and 2 s more before the first comes again. Each takes 10 to 15 s to cross.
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
  void launch(Node& panel, const Text& line, const std::string& text) const;

  std::vector<std::string> lines_;
  Size area_;
  double countdown_ = 0;
  std::size_t next_ = 0;
};

}  // namespace tarvo
