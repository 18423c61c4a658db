// Layouts as the game loads them: in the player's language.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/node.h"

namespace tarvo::utils {

// The path under which lang.csv knows a layout: with the layout folder in front.
std::string fullLayoutPath(std::string_view layout);

// The root and all below it, parents first, but for the insides of views: those have layouts of their own.
std::vector<NodePtr> layoutNodes(const NodePtr& root);

// Gives texts, placeholders and button titles what lang.csv has for them.
void applyLayoutTexts(const std::vector<NodePtr>& nodes, std::string_view layout);

// A layout without a view round it.
NodePtr createCsbNode(std::string_view layout);

// ".:Panel:Button_ok": the names from below `end` down to the node. Nodes without a name are passed over.
std::string getNodeViewPath(const Node& node, const Node& end);

}  // namespace tarvo::utils
