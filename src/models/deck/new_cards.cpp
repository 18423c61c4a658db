// DeckProxy: presenting newly gained cards, and their marks.
#include <algorithm>

#include "config/config_reader.h"
#include "config/tables/hero_data_config.h"
#include "models/deck/deck_proxy.h"
#include "models/deck/notifications.h"
#include "models/screens/reveal_queue.h"

namespace tarvo {
namespace {

// Magic is asked first, so a card for which both checks hold gets the magic layer. Whatever is
// neither magic nor lord falls through to the hero layer.
const Route<NewCardArgs>& layerFor(const UnitData& card) {
  if (card.isMagic()) return NEW_MAGIC_DISPLAY_LAYER;
  return card.isLaird() ? NEW_LAIRD_DISPLAY_LAYER : NEW_HERO_DISPLAY_LAYER;
}

}  // namespace

// Queues a card at most once: false means it was already presented or is still waiting, and then
// neither its mark nor the listeners are touched.
bool DeckProxy::insertActivate(int card_id) {
  RevealQueue& reveals = retrieveRevealQueue();
  if (already_activate_cards_.contains(card_id) || reveals.contains(Reveal::NEW_CARD, card_id)) return false;
  insertRemindCard(card_id);
  sendNotification(NOTI_DECK_CARD_NEW_CHANGE);
  reveals.push(Reveal::NEW_CARD, card_id);
  return true;
}

bool DeckProxy::removeActivate(int card_id) { return retrieveRevealQueue().remove(Reveal::NEW_CARD, card_id); }

// Lords are kept apart from the cards, so a reward screen presents every lord as it presents a new card.
bool DeckProxy::hasActivate(int card_id) const {
  return retrieveRevealQueue().contains(Reveal::NEW_CARD, card_id) || !hasDeck(card_id);
}

// Leaves the queue and counts as presented before the card is looked up, so even an id that yields
// no card is refused by insertActivate from then on.
void DeckProxy::displayNewCardLayer(int card_id, Callback<> callback, std::optional<NewCardOrigin> origin) {
  removeActivate(card_id);
  already_activate_cards_.insert(card_id);
  CardPtr card = dataCardUnitByID(card_id);
  if (!card) card = makeUnitDataByID(card_id);
  if (!card) return callback();  // whoever waits for the layer goes on

  // The local pointer keeps the token alive between markShown and the moment the layer's arguments
  // hold it.
  const auto on_screen = std::make_shared<bool>();
  retrieveRevealQueue().markShown(on_screen);
  openView(layerFor(*card), {card, std::move(callback), origin, on_screen});
}

void DeckProxy::onNewCardLayerExit() { retrieveRevealQueue().onRevealGone(); }

void DeckProxy::showGainedCardOnce() { retrieveRevealQueue().showNext(); }

bool DeckProxy::isNewCard(int card_id) const { return std::ranges::count(remind_cards_, card_id) > 0; }

// False means only that the mark was already there. A card without a config row, or with one not
// visible, still returns true though nothing is added.
bool DeckProxy::insertRemindCard(int card_id) {
  if (isNewCard(card_id)) return false;
  const HeroDataRow* hero = configReader().read(HERO_DATA_CONFIG, card_id);
  if (hero && hero->visible == 1) remind_cards_.push_back(card_id);
  return true;
}

bool DeckProxy::removeRemindCard(int card_id) {
  if (std::erase(remind_cards_, card_id) == 0) return false;
  reqRemoveRemidCard({card_id});
  return true;
}

// The exchange empties the list before the request is made, while the request gets the old ids.
void DeckProxy::reqRemoveRemidAllCards() {
  if (hasNewCard()) reqRemoveRemidCard(std::exchange(remind_cards_, {}));
}

}  // namespace tarvo
