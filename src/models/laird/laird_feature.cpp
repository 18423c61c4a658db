/*
 * Builds the lords' declaration: a gate that follows the lord system's opening, and a mark lit
 * while the deck model finds a lord to activate or raise.
 */
#include "models/laird/laird_feature.h"

#include "models/bag/notifications.h"
#include "models/deck/deck_proxy.h"
#include "models/deck/notifications.h"

namespace tarvo {

FeatureDeclaration lairdFeature() {
  return {
      .gate = [] { return retrieveDeckProxy().isOpenLairdSys(); },
      .red_dots = {{.sprite = "Sprite_laird",
                    .lit =
                        [] {
                          const DeckProxy& decks = retrieveDeckProxy();
                          // Tested here as well as in the gate, so the mark stays dark for a
                          // closed system without relying on the gate.
                          return decks.isOpenLairdSys() &&
                                 (decks.checkAllLairdCanActive() || decks.checkAllLairdCanUp());
                        },
                    .changed_by = {changedBy(NOTI_DECK_CARD_INFO_CHANGE), changedBy(NOTI_CARD_LEVEL_UP),
                                   changedBy(NOTI_CARD_STAR_UP), changedBy(NOTI_BAG_ITEM_CHANGE)}}},
  };
}

}  // namespace tarvo
