// The registration of the deck screens, which lie in several files.
#pragma once

namespace tarvo {
class ViewRegistry;
}

namespace tarvo::deck {

void registerLairdSelect(ViewRegistry& views);
void registerCardDetail(ViewRegistry& views);
void registerModeDeckScenes(ViewRegistry& views);
void registerUpgradeResultLayers(ViewRegistry& views);

}  // namespace tarvo::deck
