// A scrolling menu whose selected entry unfolds its sub-entries below it.
#pragma once

#include "base/event_pool.h"
#include "engine/widgets/list_view.h"

namespace tarvo {

struct TreeMenuEntry {
  std::string title;
  int tag = 0;  // the screen's own key; at the top level it also names the icon "#s_rank_icon_<tag>.png"
  std::vector<TreeMenuEntry> children = {};
};

// Fired on ui_eventpool() when a leaf becomes selected.
inline constexpr Event<TreeMenuEntry> EVENT_TREEMENU_NODE_EVENT{"EVENT_TREEMENU_NODE_EVENT"};

class TreeMenuNode;

class TreeMenu final : public ListView {
 public:
  // An index for each level, from 0.
  using Path = std::vector<int>;

  explicit TreeMenu(Size size = {});

  // Without a path it selects the first entry of every level. A selected leaf is reported at once.
  void setEntries(const std::vector<TreeMenuEntry>& entries, std::optional<Path> selection = std::nullopt);
  const Path& selection() const { return selection_; }
  TreeMenu& onLeafSelected(const Owner& owner, std::function<void(const TreeMenuEntry&)> callback);

 private:
  void buildSubMenu(const std::vector<TreeMenuEntry>& entries, const Path& parent);
  TreeMenuNode& node(int index) const;
  void nodeClick(const TreeMenuNode& clicked);
  void select(Path path);

  Path selection_;
  Callback<const TreeMenuEntry&> on_leaf_;
};

}  // namespace tarvo
