// DeckProxy: the decks that the editor works on.
#include <algorithm>

#include "models/deck/deck_proxy.h"
#include "models/deck/notifications.h"

namespace tarvo {

// Deck ids start at 1: with three decks, id 1 is index 0, id 3 is index 2, and ids 0 and 4 give
// null.
DeckPtr DeckProxy::DeckSet::find(int deck_id) const {
  return deck_id >= 1 && deck_id <= std::ssize(decks) ? decks[static_cast<std::size_t>(deck_id - 1)] : nullptr;
}

void DeckProxy::DeckSet::select(int deck_id) {
  // An unknown id leaves the selection as it was.
  if (find(deck_id)) current_id = deck_id;
}

DeckPtr DeckProxy::getDeck(int deck_id) const { return editedDecks().find(deck_id); }

void DeckProxy::setDeck(int deck_id, DeckPtr deck) {
  // Only replaces a deck that exists; it never lengthens the list, and a null deck is ignored.
  if (deck && getDeck(deck_id)) editedDecks().decks[static_cast<std::size_t>(deck_id - 1)] = std::move(deck);
}

bool DeckProxy::hasPickDeck(int id) const {
  return std::ranges::any_of(deckList(), [id](const DeckPtr& deck) { return deck->hasCard(id); });
}

Verdict DeckProxy::addUnitToDeck(int deck_id, const CardPtr& unit) {
  const DeckPtr deck = getDeck(deck_id);
  if (!deck) return refuse();
  // Must pass before the insertion, so a refused card leaves both the list and the modify flag
  // untouched.
  if (Verdict fits = deck->addCardCheck(*unit); !fits) return fits;
  insertInLibraryOrder(deck->unit_list, unit);
  deck->modify = true;
  return ALLOWED;
}

// The card is taken by value, because a reference could point into the very list it is erased
// from, and its id is still needed for the notification.
void DeckProxy::removeCardFromCurrDeck(CardPtr unit) {
  DeckVO& deck = getCurrDeckVO();
  std::erase(deck.unit_list, unit);
  deck.modify = true;
  sendNotification(NOTI_DECK_REMOVE_CARD, {unit->id});
}

void DeckProxy::cleanCurrentDeck() {
  DeckVO& deck = getCurrDeckVO();
  // Read before the cleaning, since the notification has to name the cards that were there.
  const std::vector<int> removed = deck.getCardIds();
  deck.cleanDeck();
  deck.modify = true;
  sendNotification(NOTI_DECK_REMOVE_CARD, removed);
}

void DeckProxy::setLairdIdToCurrDeck(int laird_id) {
  const CardPtr lord = dataLairdByID(laird_id);
  if (!lord) return;
  getCurrDeckVO().setLairdUnit(lord);
  getCurrDeckVO().modify = true;
  sendNotification(NOTI_DECK_LAIRD_CHANGE);
}

void DeckProxy::exchangeCardFromCurrDeck(int from, int to) {
  // A refused exchange neither marks the deck as changed nor tells anyone.
  if (!getCurrDeckVO().exchangeUnit(from, to)) return;
  getCurrDeckVO().modify = true;
  sendNotification(NOTI_DECK_CHANGED);
}

void DeckProxy::fillCurrDeck() {
  for (const CardPtr& card : getCardLibrary()) {
    // Cards already picked are passed over, and the first one that the deck refuses ends the
    // filling.
    if (!unitIsPicked(*card) && !addUnitToCurrDeck(card)) break;
  }
  saveCurrDeck();
  reqRemoveRemidAllCards();
}

// Ids of cards that are not owned are dropped, so the deck can end up shorter than the list. If
// the named lord is not owned, the last one in the library stands in; without any lords the deck
// has none.
void DeckProxy::loadDeck(DeckVO& deck, const std::vector<int>& card_ids, int laird_id) const {
  deck.cleanDeck();
  for (const int id : card_ids) {
    if (hasDeck(id)) deck.unit_list.push_back(dataCardUnitByID(id));
  }
  deck.setLairdUnit(dataLairdByID(laird_id));
  if (!deck.getLaird() && !laird_library_.empty()) deck.setLairdUnit(laird_library_.rbegin()->second);
}

// False means that nothing changed: the mode is already being edited or it brought no decks. On
// success the lent decks replace any lent before.
bool DeckProxy::lendDecks(EDIT_DECK_MODE mode, std::vector<DeckPtr> decks) {
  if (mode == edit_deck_mode_ || decks.empty()) return false;
  lent_ = {.decks = std::move(decks)};
  edit_deck_mode_ = mode;
  return true;
}

bool DeckProxy::returnDecks(EDIT_DECK_MODE mode) {
  // Only the mode now being edited can give its decks back, so a late exit from another mode does
  // not end the current one.
  if (mode != edit_deck_mode_) return false;
  lent_ = {};
  edit_deck_mode_ = EDIT_DECK_MODE::NORMAL;
  return true;
}

void DeckProxy::onEnterModeDeckScene(const ModeDeckArgs& args) {
  // The snapshot is taken only if the decks were really lent.
  if (!args.decks || !lendDecks(args.mode, args.decks->decks())) return;
  args.decks->snapshot();
}

void DeckProxy::onExitModeDeckScene(const ModeDeckArgs& args) {
  if (!args.decks || !returnDecks(args.mode)) return;
  // With always_save set, takeChanges is not asked at all.
  if (args.always_save || args.decks->takeChanges()) args.save();
}

}  // namespace tarvo
