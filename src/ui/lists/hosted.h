// Scrolling widgets that a layout either spells out, or only leaves a panel for.
#pragma once

#include "engine/widgets/placement.h"

namespace tarvo {

// Makes a child fill its parent, now and whenever that is resized.
inline void fillParent(Node& child) {
  Placement placement;
  placement.x = placement.y = Length{};
  placement.width = placement.height = Length{.share = 1};
  child.setAnchor({0, 0});
  child.addComponent<Placement>(placement).apply(child, child.parent()->size());
}

// The holder itself if it is a T, else a new T that fills it.
template <class T, class... Args>
T& hostedIn(Node& holder, Args&&... args) {
  if (auto* itself = dynamic_cast<T*>(&holder)) return *itself;
  T& made = holder.add<T>(std::forward<Args>(args)...);
  fillParent(made);
  return made;
}

}  // namespace tarvo
