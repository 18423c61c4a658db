/*
 * Shows a tree of entries as a flat list of rows, each with its path from the root. setEntries
 * builds the rows depth first, so a parent stands directly above its descendants, and then selects
 * a path. A click extends the clicked path to a leaf and goes through the same select, which
 * refreshes the rows from selection_ and reports the leaf.
 */
#include "ui/lists/tree_menu.h"

#include "frame/sound_manager.h"
#include "ui/bound.h"

namespace tarvo {

// One row of the menu. It owns copies of its entry and path, so the caller's entries need not
// outlive setEntries.
class TreeMenuNode final : public ViewBase {
 public:
  TreeMenuNode(TreeMenuEntry entry, TreeMenu::Path path) : params(std::move(entry)), tree_path(std::move(path)) {}

  void setClicked(bool clicked) {
    // A top-level row uses picture 1 when clicked and 2 otherwise, a deeper one 3 and 4.
    get<Image>("Image_Bg").setImage(fmt::format("#s_rank1_{}.png", (isTopLevel() ? 1 : 3) + (clicked ? 0 : 1)));
  }

  const TreeMenuEntry params;
  const TreeMenu::Path tree_path;

 private:
  bool isTopLevel() const { return tree_path.size() == 1; }

  void onCreate() override {
    get<Text>("shrinkText_Title").setText(params.title);
    if (isTopLevel()) get<Image>("Spr_Icon").setImage(fmt::format("#s_rank_icon_{}.png", params.tag));
  }
};

namespace {

// Whether the selection passes through the first `levels` steps of the path.
bool runsThrough(const TreeMenu::Path& selection, const TreeMenu::Path& path, size_t levels) {
  // The size check must come first, or equal would read past a shorter selection. Selection {1, 0}
  // runs through {1, 2} for one level, but not for two.
  return selection.size() >= levels && std::equal(path.begin(), path.begin() + levels, selection.begin());
}

TreeMenu::Path downToFirstLeaf(TreeMenu::Path path, const std::vector<TreeMenuEntry>& below) {
  // A path that is already at a leaf comes back unchanged, and an empty tree gives an empty path.
  for (const auto* level = &below; !level->empty(); level = &level->front().children) path.push_back(0);
  return path;
}

}  // namespace

TreeMenu::TreeMenu(Size size) : ListView(ScrollDirection::VERTICAL, size) {
  setScrollBarEnabled(false);
  onSelect(*this, [this](ListEvent event, int index) {
    if (event == ListEvent::ON_SELECTED_ITEM_END) nodeClick(node(index));
  });
}

TreeMenu& TreeMenu::onLeafSelected(const Owner& owner, std::function<void(const TreeMenuEntry&)> callback) {
  on_leaf_ = {owner, std::move(callback)};
  return *this;
}

void TreeMenu::setEntries(const std::vector<TreeMenuEntry>& entries, std::optional<Path> selection) {
  removeAllItems();
  buildSubMenu(entries, {});
  select(selection.value_or(downToFirstLeaf({}, entries)));
}

// Every entry has its row from the start; folding only hides rows.
void TreeMenu::buildSubMenu(const std::vector<TreeMenuEntry>& entries, const Path& parent) {
  for (int index = 0; index < std::ssize(entries); ++index) {
    Path path = parent;
    path.push_back(index);
    const std::string layout = parent.empty() ? "common/MenuCell.csb" : "common/SubMenuCell.csb";
    addItem(makeView<TreeMenuNode>({.layout = layout}, entries[index], path));
    buildSubMenu(entries[index].children, path);
  }
}

TreeMenuNode& TreeMenu::node(int index) const { return static_cast<TreeMenuNode&>(*item(index)); }

void TreeMenu::nodeClick(const TreeMenuNode& clicked) {
  // True for the selected leaf and for the branches above it, so clicking an open branch does not
  // fold it and a leaf is not reported again.
  if (runsThrough(selection_, clicked.tree_path, clicked.tree_path.size())) return;
  soundManager().playEffect("button_click.mp3");
  select(downToFirstLeaf(clicked.tree_path, clicked.params.children));
}

void TreeMenu::select(Path path) {
  selection_ = std::move(path);
  // A copy, so that it stays valid if a listener calls setEntries, which removes the rows.
  std::optional<TreeMenuEntry> leaf;
  for (int index = 0; index < itemCount(); ++index) {
    TreeMenuNode& row = node(index);
    const bool selected = runsThrough(selection_, row.tree_path, row.tree_path.size());
    // A row shows when its parent is on the selection. Zero levels are asked of a top-level row,
    // so it always shows. Selection {1, 0} shows {0}, {1}, {1, 0} and {1, 1}, but not {0, 0}.
    row.setVisible(runsThrough(selection_, row.tree_path, row.tree_path.size() - 1));
    row.setClicked(selected);
    if (selected && row.params.children.empty()) leaf = row.params;
  }
  // Reached with no leaf when the path stops at a branch or matches no row: the rows are
  // refreshed, but nobody is told.
  if (!leaf) return;
  ui_eventpool().fireEvent(EVENT_TREEMENU_NODE_EVENT, *leaf);
  on_leaf_(*leaf);
}

}  // namespace tarvo
