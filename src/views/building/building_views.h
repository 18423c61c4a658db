/*
 * Declares the functions that add the building screens to a view registry, one for each group of
 * screens.
 */
#pragma once

namespace tarvo {
class ViewRegistry;
}

namespace tarvo::building {

void registerUpgradeLayers(ViewRegistry& views);
void registerInfoLayers(ViewRegistry& views);
void registerTrainLayers(ViewRegistry& views);
void registerMagicLayers(ViewRegistry& views);
void registerMagicBook(ViewRegistry& views);
void registerItemsLayer(ViewRegistry& views);

}  // namespace tarvo::building
