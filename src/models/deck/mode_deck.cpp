/*
 * Fills a mode's decks from card ids and later tells whether editing changed them. The order is
 * `load`, then `snapshot` as editing starts, then `takeChanges` as it ends, which compares the
 * decks by position with what was remembered.
 */
#include "models/deck/mode_deck.h"

#include <algorithm>

#include "models/deck/deck_proxy.h"

namespace tarvo {

void ModeDecks::load(int deck_id, const std::vector<int>& card_ids, int laird_id) {
  if (deck_id < 1 || deck_id > std::ssize(decks_)) return;
  DeckVO& deck = *decks_[static_cast<std::size_t>(deck_id - 1)];
  const DeckProxy& library = retrieveDeckProxy();
  deck.cleanAll();
  for (const int id : card_ids) {
    // A repeated id is added once, at its first place.
    if (CardPtr card = library.dataCardUnitByID(id); card && !deck.hasCard(id)) deck.unit_list.push_back(card);
  }
  deck.setLairdUnit(library.dataLairdByID(laird_id));
  deck.modify = false;
}

void ModeDecks::snapshot() {
  remembered_.clear();
  for (const DeckPtr& deck : decks_) {
    const std::vector<int> ids = deck->getCardIds();
    remembered_.push_back({.cards = {ids.begin(), ids.end()}, .laird_id = deck->getLairdID()});
  }
}

bool ModeDecks::takeChanges() {
  bool changed = false;
  for (std::size_t i = 0; i < decks_.size(); ++i) {
    DeckVO& deck = *decks_[i];
    // Decks without a mark are not compared. The loop runs on after a difference is found, so that
    // every mark is cleared.
    if (!std::exchange(deck.modify, false)) continue;
    const std::vector<int> ids = deck.getCardIds();
    const Remembered before = i < remembered_.size() ? remembered_[i] : Remembered{};
    // Order alone is no change. The sizes are compared because a set hides repeats: cards 4, 4 and
    // a remembered 4 would look alike.
    changed |= before.laird_id != deck.getLairdID() || before.cards != std::set<int>(ids.begin(), ids.end()) ||
               ids.size() != before.cards.size();
  }
  return changed;
}

void putFallenLast(std::vector<CardPtr>& cards, const ModeDeckArgs& args) {
  if (!args.fallen) return;
  std::ranges::stable_partition(cards, [&args](const CardPtr& card) { return !args.isFallen(card->id); });
}

}  // namespace tarvo
