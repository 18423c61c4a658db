// The shared dialogs and layout elements that show items and cards.
#pragma once

#include "models/bag/bag_item.h"
#include "ui/view_registry.h"

namespace tarvo::common {

void registerGainViews(ViewRegistry& views);

// For the gallery: items of many kinds and qualities, none of them a card.
ItemList sampleItems(size_t count);

}  // namespace tarvo::common
