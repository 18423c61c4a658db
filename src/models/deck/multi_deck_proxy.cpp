/*
 * Holds the state of an editor for two sides of decks, attack and defence. `startDeckOperate`
 * takes the owner's deck objects and each side's cards, and the edits then change those decks in
 * place. Each side also keeps a free list of the cards that none of its decks holds, which has to
 * follow every change to the decks. Edits raise `need_save_`, and `reqSaveDeck` hands over to the
 * owner's handler only when it is up.
 */
#include "models/deck/multi_deck_proxy.h"

#include <algorithm>

#include "config/client_localize.h"
#include "models/deck/deck_proxy.h"
#include "models/deck/routes.h"

namespace tarvo {
namespace {

int sideNumber(DECK_TYPE side) { return static_cast<int>(side); }

}  // namespace

void UIMultiDeckProxy::startDeckOperate(std::vector<DeckPtr> attack, std::vector<DeckPtr> defence,
                                        std::vector<CardPtr> attack_cards, std::vector<CardPtr> defence_cards,
                                        Callback<> save_handler) {
  // Assigning a whole `Side` also empties the free list and the index pairs of an earlier session.
  // The decks must be in place before the loop below, which asks them which cards are held.
  sides_[0] = {.decks = std::move(attack), .unit_library = std::move(attack_cards)};
  sides_[1] = {.decks = std::move(defence), .unit_library = std::move(defence_cards)};
  for (Side& side : sides_) {
    for (std::size_t i = 0; i < side.unit_library.size(); ++i) {
      const CardPtr& card = side.unit_library[i];
      if (!heldByADeck(side, card->id)) side.free_library.push_back(card);
      // Places count from 1, which leaves 0 for a card outside the side's list.
      side.tmp_id_index_pairs[card->id] = static_cast<int>(i) + 1;
    }
  }
  save_handler_ = std::move(save_handler);
  // Opened last, when both sides and the handler are ready for the layer to use.
  openView(MA_DECK_LAYER);
}

// Deck indexes count from 1, and one out of range gives null, which the edits test before they
// touch anything.
DeckPtr UIMultiDeckProxy::getDeckVO(DECK_TYPE side, int index) const {
  const std::vector<DeckPtr>& decks = sideOf(side).decks;
  return index >= 1 && index <= std::ssize(decks) ? decks[static_cast<std::size_t>(index - 1)] : nullptr;
}

// Compares card objects, not ids, and gives the deck's index from 1, or 0 when no deck of the side
// holds this object.
int UIMultiDeckProxy::findDeckByUnit(DECK_TYPE side, const CardPtr& card) const {
  const std::vector<DeckPtr>& decks = sideOf(side).decks;
  for (std::size_t i = 0; i < decks.size(); ++i) {
    if (decks[i]->hasCardInstance(card)) return static_cast<int>(i) + 1;
  }
  return 0;
}

bool UIMultiDeckProxy::heldByADeck(const Side& side, int card_id) const {
  return std::ranges::any_of(side.decks, [card_id](const DeckPtr& deck) { return deck->hasCard(card_id); });
}

// Back before the first free card that stood later in the side's list, so the list keeps its order.
void UIMultiDeckProxy::putBack(Side& side, const CardPtr& card) {
  // With cards 10, 20, 30, 40 at places 1 to 4 and 10 and 40 free, putting back 20 finds 40 as the
  // first later one and gives 10, 20, 40. A card without a place counts as 0 and goes before the
  // first card that has one; when none is later, the card goes to the end.
  const auto own = side.tmp_id_index_pairs.find(card->id);
  const int place = own == side.tmp_id_index_pairs.end() ? 0 : own->second;
  const auto later = std::ranges::find_if(side.free_library, [&](const CardPtr& free) {
    const auto it = side.tmp_id_index_pairs.find(free->id);
    return it != side.tmp_id_index_pairs.end() && it->second > place;
  });
  side.free_library.insert(later, card);
}

void UIMultiDeckProxy::takeOut(Side& side, const CardPtr& card) {
  const auto it = std::ranges::find_if(side.free_library, [&](const CardPtr& free) { return free->id == card->id; });
  if (it != side.free_library.end()) side.free_library.erase(it);
}

Verdict UIMultiDeckProxy::addUnitToDeck(DECK_TYPE side, int index, const CardPtr& card) {
  const DeckPtr deck = getDeckVO(side, index);
  if (!card || !deck) return refuse();
  // The check comes before any edit, so a refusal leaves the deck, the free list and the save flag
  // untouched.
  if (Verdict fits = deck->addCardCheck(*card); !fits) return fits;
  deck->unit_list.push_back(card);
  deck->modify = true;
  takeOut(sideOf(side), card);
  need_save_ = true;
  return ALLOWED;
}

bool UIMultiDeckProxy::removeUnitFromDeck(DECK_TYPE side, int index, const CardPtr& card) {
  const DeckPtr deck = getDeckVO(side, index);
  if (!deck) return false;
  // Looks for the same object; when it is not in the deck, nothing changes and the answer is
  // false.
  const auto it = std::ranges::find(deck->unit_list, card);
  if (it == deck->unit_list.end()) return false;
  deck->unit_list.erase(it);
  deck->modify = true;
  putBack(sideOf(side), card);
  need_save_ = true;
  return true;
}

Verdict UIMultiDeckProxy::replaceUnitFromDeck(DECK_TYPE side, int index, const CardPtr& old_card,
                                              const CardPtr& new_card) {
  const DeckPtr deck = getDeckVO(side, index);
  if (!deck || !old_card || !new_card) return refuse();
  // The swap is judged as a whole before the old card leaves, so a refusal here keeps the deck
  // intact.
  if (Verdict fits = deck->replaceCardCheck(*old_card, *new_card); !fits) return fits;
  // Removal goes first because `addUnitToDeck` checks again: a full deck would refuse the new card
  // while the old one still took its place. The new card ends up last in the deck, not where the
  // old one stood.
  removeUnitFromDeck(side, index, old_card);
  return addUnitToDeck(side, index, new_card);
}

// The records stay where they are and trade their cards and lords: they are the owner's, who saves them by place.
void UIMultiDeckProxy::exchangeDeck(DECK_TYPE side, int first, int second) {
  const DeckPtr one = getDeckVO(side, first);
  const DeckPtr other = getDeckVO(side, second);
  if (!one || !other || one == other) return;
  std::swap(one->unit_list, other->unit_list);
  // Holds the first lord while the next line overwrites it. The free list needs no update, since
  // the side as a whole still holds the same cards.
  CardPtr lord = one->getLaird();
  one->setLairdUnit(other->getLaird());
  other->setLairdUnit(std::move(lord));
  one->modify = other->modify = true;
  need_save_ = true;
}

// Only cards count: a side whose decks have lords but no cards is still clean, and so is a side
// without decks.
bool UIMultiDeckProxy::checkDeckClean(DECK_TYPE side) const {
  return std::ranges::all_of(sideOf(side).decks, [](const DeckPtr& deck) { return deck->isEmptyDeck(); });
}

void UIMultiDeckProxy::copyAllDeck(DECK_TYPE source, DECK_TYPE target) {
  const std::vector<DeckPtr>& from = sideOf(source).decks;
  const std::vector<DeckPtr>& to = sideOf(target).decks;
  // Decks are paired by position, and those beyond the shorter side are left alone. The copies
  // bypass `addUnitToDeck`, so the target's free list has to be rebuilt afterwards.
  for (std::size_t i = 0; i < std::min(from.size(), to.size()); ++i) to[i]->copyDeck(*from[i]);
  updateFreeLibrary(target);
  need_save_ = true;
}

void UIMultiDeckProxy::cleanAll(DECK_TYPE side) {
  for (const DeckPtr& deck : sideOf(side).decks) deck->cleanAll();
  updateFreeLibrary(side);
  need_save_ = true;
}

// Rebuilds from the side's full list, in its order, which is the order that `putBack` relies on.
void UIMultiDeckProxy::updateFreeLibrary(DECK_TYPE which) {
  Side& side = sideOf(which);
  side.free_library.clear();
  for (const CardPtr& card : side.unit_library) {
    if (!heldByADeck(side, card->id)) side.free_library.push_back(card);
  }
}

// Keeps a lord in one deck of the side at most. If deck 3 has lord 7 and he is given to deck 1,
// deck 3 loses him and the event reports 3, the side and 0. The other side may use the same lord.
void UIMultiDeckProxy::setLaird(DECK_TYPE side, int index, int laird_id) {
  const DeckPtr deck = getDeckVO(side, index);
  if (const CardPtr lord = retrieveDeckProxy().dataLairdByID(laird_id); lord && deck) deck->setLairdUnit(lord);
  const std::vector<DeckPtr>& decks = sideOf(side).decks;
  for (std::size_t i = 0; i < decks.size(); ++i) {
    if (static_cast<int>(i) + 1 == index || decks[i]->getLairdID() != laird_id) continue;
    decks[i]->cleanLaird();
    ui_eventpool().fireEvent(EVENT_LAIRD_CHANGED, {static_cast<int>(i) + 1, side, 0});
  }
  need_save_ = true;
}

// Decks without a lord are skipped, so a position in the result is not a deck index.
std::vector<int> UIMultiDeckProxy::getUsingLairds(DECK_TYPE side) const {
  std::vector<int> ids;
  for (const DeckPtr& deck : sideOf(side).decks) {
    if (deck->getLairdID() > 0) ids.push_back(deck->getLairdID());
  }
  return ids;
}

// Every deck of both sides needs at least one card; lords are not required. The first empty deck
// is reported, attack before defence, with its index from 1 and a text key that ends in the side's
// number.
Verdict UIMultiDeckProxy::checkCanSaveDeck() const {
  for (const DECK_TYPE side : {DECK_TYPE::ATTACK, DECK_TYPE::DEFENCE}) {
    const std::vector<DeckPtr>& decks = sideOf(side).decks;
    for (std::size_t i = 0; i < decks.size(); ++i) {
      if (decks[i]->isEmptyDeck()) return refuse(fmt::format("MA_SAVE_CARD_ERROR{}", sideNumber(side)), i + 1);
    }
  }
  return ALLOWED;
}

void UIMultiDeckProxy::reqSaveDeck() {
  // The flag drops before the handler runs, so a second call without a new edit sends nothing, and
  // an edit made during the handler still counts for the next save.
  if (!std::exchange(need_save_, false)) return;
  save_handler_();
}

}  // namespace tarvo
