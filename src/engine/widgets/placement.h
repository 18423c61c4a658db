// Where a node lies in its parent and how large it is, in terms that survive a change of the parent's size.
#pragma once

#include <optional>
#include <string_view>

#include "engine/node.h"

namespace tarvo {

// A share of the parent's extent plus an offset.
struct Length {
  double share = 0;
  double offset = 0;
  std::optional<double> edge;  // 0 when written from the left or bottom edge, 1 from the right or top

  // A sum such as "40", "50%-10" or "top-80".
  static std::optional<Length> parse(std::string_view text);
  double of(double extent) const { return share * extent + offset; }
};

struct Placement final : Component {
  std::optional<Length> x, y;           // none: a row, column or grid places the node
  std::optional<Length> width, height;  // none: the node's content decides
  double grow = 0;                      // its part of the room left over in a row or column
  Vec2 scale{1, 1};                     // as authored: a container pays no heed to a scale that is being animated

  std::unique_ptr<Component> cloneFor(Node&) const override { return std::make_unique<Placement>(*this); }

  // Sizes and positions the node for a parent of that size.
  void apply(Node& node, Size parent) const;
  // The same for only those sides and coordinates that are shares of the parent.
  void follow(Node& node, Size parent) const;
};

}  // namespace tarvo
