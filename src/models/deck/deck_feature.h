// What the card library declares of itself as the deck and the cards: their marks in the town and what they fetch
// again after the developers' panel. Their screens add their openers.
#pragma once

#include "frame/feature_registry.h"

namespace tarvo {

FeatureDeclaration deckFeature();
FeatureDeclaration cardFeature();

}  // namespace tarvo
