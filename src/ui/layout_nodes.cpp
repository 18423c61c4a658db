/*
 * Loads layouts and puts the language table's words into their nodes, matching them by node name.
 * The nodes are gathered first, stopping at nested views, and then each one with an entry gets its
 * text; nodes without an entry keep what the layout gave them.
 */
#include "ui/layout_nodes.h"

#include "base/log.h"
#include "config/art_constants.h"
#include "config/layout_texts.h"
#include "engine/layout/layout.h"
#include "engine/widgets/rich_text.h"
#include "engine/widgets/text_field.h"
#include "ui/view_base.h"

namespace tarvo::utils {
namespace {

void collect(const NodePtr& node, std::vector<NodePtr>& nodes) {
  nodes.push_back(node);
  // The view itself is in the list, its children are not. A root that is a view therefore yields
  // just itself.
  if (dynamic_cast<ViewBase*>(node.get())) return;
  for (const NodePtr& child : node->children()) collect(child, nodes);
}

void showText(Node& node, const std::string& words) {
  if (auto* text = dynamic_cast<Text*>(&node)) text->setText(words);
  if (auto* rich = dynamic_cast<RichText*>(&node)) rich->setText(words);
  if (auto* field = dynamic_cast<TextField*>(&node)) field->setPlaceholder(words);
  if (auto* button = dynamic_cast<Button*>(&node)) button->setTitle(words);
}

}  // namespace

std::string fullLayoutPath(std::string_view layout) {
  // A path that already starts with either folder is left as it is, so applying this twice changes
  // nothing.
  const bool rooted = layout.starts_with(UI_CSD_DIR) || layout.starts_with(OLD_UI_CSD_DIR);
  return fmt::format("{}{}", rooted ? "" : UI_CSD_DIR, layout);
}

std::vector<NodePtr> layoutNodes(const NodePtr& root) {
  std::vector<NodePtr> nodes;
  collect(root, nodes);
  return nodes;
}

void applyLayoutTexts(const std::vector<NodePtr>& nodes, std::string_view layout) {
  const LayoutTexts& texts = layoutTexts(fullLayoutPath(layout));
  if (texts.empty()) return;
  for (const NodePtr& node : nodes) {
    if (const auto found = texts.find(node->name()); found != texts.end()) showText(*node, found->second);
  }
}

NodePtr createCsbNode(std::string_view layout) {
  NodePtr root = loadLayout(layout);
  applyLayoutTexts(layoutNodes(root), layout);
  return root;
}

std::string getNodeViewPath(const Node& node, const Node& end) {
  std::string path = node.name();
  // `end` should be an ancestor of the node. If it is not, the climb runs out of parents, logs
  // that, and the path gathered so far is still returned.
  for (const Node* above = node.parent(); above != &end; above = above->parent()) {
    if (!above) {
      logError("utils:getNodeViewPath Fail, node Parent is Empty");
      break;
    }
    // Names starting with "__" are skipped too, such as the "__utils_addNode_2" of a glow overlay.
    if (above->name().empty() || above->name().starts_with("__")) continue;
    path.insert(0, above->name() + ':');
  }
  return ".:" + path;
}

}  // namespace tarvo::utils
