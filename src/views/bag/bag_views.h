#pragma once

namespace tarvo {
class Node;
class ViewRegistry;
}  // namespace tarvo

namespace tarvo::bag {

void registerViews(ViewRegistry& views);
void registerUseLayers(ViewRegistry& views);
// The town's offer of items just gained that can be used.
void addItemUseShortcuts(Node& panel);

}  // namespace tarvo::bag
