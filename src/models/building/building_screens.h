// The shapes that the training and magic college screens draw, worked out from the model.
#pragma once

#include <array>
#include <optional>
#include <vector>

namespace tarvo {

class BuildingProxy;
struct BuildingMagicData;

// One root over two heads, or two roots as the heads; below each head the chain of its first children.
struct TrainTree {
  std::optional<int> root;
  std::array<std::vector<int>, 2> columns;
};
// Nothing when the trainings form neither shape.
std::optional<TrainTree> trainTree(const BuildingProxy& town);

// The cards of one opening level of the college.
struct MagicGroup {
  std::vector<const BuildingMagicData*> data;
  bool is_lock = false;  // the college is below the level
  int open_lv = 0;
};
// Two groups to a tab, by rising opening level; the last tab may hold one.
using MagicTab = std::vector<MagicGroup>;
std::vector<MagicTab> magicBookTabs(const BuildingProxy& town);

}  // namespace tarvo
