// The registration of the card screens, which lie in several files.
#pragma once

namespace tarvo {
class ViewRegistry;
}

namespace tarvo::card {

void registerNewCardLayers(ViewRegistry& views);
void registerCardScene(ViewRegistry& views);
void registerCardInfoScene(ViewRegistry& views);
void registerRuneLayer(ViewRegistry& views);
void registerPieceExchangeLayer(ViewRegistry& views);
void registerFetchInfoLayer(ViewRegistry& views);
void registerCardBookLayers(ViewRegistry& views);
void registerCardActiveLayers(ViewRegistry& views);

}  // namespace tarvo::card
