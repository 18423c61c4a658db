// The registration of the pub's screens, which lie in several files.
#pragma once

namespace tarvo {
class ViewRegistry;
}

namespace tarvo::pub {

void registerDrawLayers(ViewRegistry& views);
void registerPackLayers(ViewRegistry& views);
void registerScene(ViewRegistry& views);

// The price of another draw of that kind: its amount and the item it is paid in.
struct DrawPrice {
  int amount = 0;
  int item_id = 0;
};
DrawPrice drawPrice(int type);
// Buys another draw of that kind, or says what is short.
void buyDrawAgain(int type);

}  // namespace tarvo::pub
