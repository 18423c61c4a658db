/*
 * Builds the two declarations through which the card library joins the frame. Each badge pairs a
 * sprite with a test that reads the deck proxy and with the notifications that can change the
 * answer, and the deck's declaration also says what to fetch after a developers' change.
 */
#include "models/deck/deck_feature.h"

#include "models/bag/notifications.h"
#include "models/deck/deck_proxy.h"
#include "models/deck/notifications.h"
#include "proto/gm.h"

namespace tarvo {
namespace {

void refetchAfterGm(const GmChange& change) {
  // A training or all-top change is not tied to one card, so the whole library is fetched; the
  // `true` skips the decks. Otherwise `change.id` names the single card to fetch.
  const bool all = change.type == pb::gm::CSGMOptType_Train || change.sec_type == pb::gm::CSGMOptSecType_AllTop;
  all ? retrieveDeckProxy().reqDeckInfo(true) : retrieveDeckProxy().getCardInfo(change.id);
}

bool cardsCanGrow() {
  const DeckProxy& deck = retrieveDeckProxy();
  return deck.checkAllCradHaveUpgrade() || deck.checkAllCardCanActive();
}

// The lords are cards of the library, whose screens are still to come; their button's badge is the library's.
bool lairdsCanGrow() {
  // While the lord system is closed the badge stays dark, whatever the lords could gain.
  const DeckProxy& deck = retrieveDeckProxy();
  return static_cast<bool>(deck.isOpenLairdSys()) && (deck.checkAllLairdCanUp() || deck.checkAllLairdCanActive());
}

}  // namespace

FeatureDeclaration deckFeature() {
  return {
      .red_dots = {{.sprite = "Sprite_deck_red",
                    .lit = [] { return retrieveDeckProxy().hasNewCard(); },
                    .changed_by = {changedBy(NOTI_DECK_CARD_NEW_CHANGE)}}},
      .gm = {.types = {pb::gm::CSGMOptType_Card, pb::gm::CSGMOptType_Train}, .refetch = refetchAfterGm},
  };
}

FeatureDeclaration cardFeature() {
  return {
      .red_dots = {{.sprite = "Sprite_card_red",
                    .lit = cardsCanGrow,
                    .changed_by = {changedBy(NOTI_BAG_ITEM_CHANGE), changedBy(NOTI_DECK_CARD_INFO_CHANGE)}},
                   {.sprite = "Sprite_laird", .lit = lairdsCanGrow, .changed_by = {changedBy(NOTI_BAG_ITEM_CHANGE)}}},
  };
}

}  // namespace tarvo
