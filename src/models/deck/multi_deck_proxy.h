// The attack and defence deck sets that the master arena and the union fight edit together. Within one side a card
// stands in one deck at most and a lord leads one deck at most; the two sides are independent.
#pragma once

#include <array>
#include <map>
#include <vector>

#include "base/event_pool.h"
#include "frame/facade.h"
#include "frame/verdict.h"
#include "models/deck/deck_vo.h"

namespace tarvo {

enum class DECK_TYPE { ATTACK = 1, DEFENCE };

// On ui_eventpool(): a deck of a side lost its lord to another deck of that side.
struct LairdChanged {
  int idx = 0;  // the deck, from 1
  DECK_TYPE current_page = DECK_TYPE::ATTACK;
  int laird_id = 0;
};
inline constexpr Event<LairdChanged> EVENT_LAIRD_CHANGED{"EVENT_LAIRD_CHANGED"};

// The decks stay the owner's and are changed in place; the owner gets them back through its save callback.
class UIMultiDeckProxy final : public Proxy {
 public:
  static constexpr std::string_view NAME = "app.models.UIMultiDeckProxy";

  // Opens the editor. The card lists are what each side may use, in the order to show them.
  void startDeckOperate(std::vector<DeckPtr> attack, std::vector<DeckPtr> defence, std::vector<CardPtr> attack_cards,
                        std::vector<CardPtr> defence_cards, Callback<> save_handler);

  // Deck indexes count from 1.
  DeckPtr getDeckVO(DECK_TYPE side, int index) const;
  // The side's cards that no deck of it holds.
  const std::vector<CardPtr>& getLibrary(DECK_TYPE side) const { return sideOf(side).free_library; }
  // The first deck holding that very card, or 0.
  int findDeckByUnit(DECK_TYPE side, const CardPtr& card) const;

  Verdict addUnitToDeck(DECK_TYPE side, int index, const CardPtr& card);
  bool removeUnitFromDeck(DECK_TYPE side, int index, const CardPtr& card);
  // The new card goes to the end of the deck.
  Verdict replaceUnitFromDeck(DECK_TYPE side, int index, const CardPtr& old_card, const CardPtr& new_card);
  void exchangeDeck(DECK_TYPE side, int first, int second);
  bool checkDeckClean(DECK_TYPE side) const;
  void copyAllDeck(DECK_TYPE source, DECK_TYPE target);
  void cleanAll(DECK_TYPE side);
  void updateFreeLibrary(DECK_TYPE side);
  // Takes the lord from any other deck of the side; a lord the player does not own is not set.
  void setLaird(DECK_TYPE side, int index, int laird_id);
  std::vector<int> getUsingLairds(DECK_TYPE side) const;

  void setNeedSave() { need_save_ = true; }
  void resetNeedSave() { need_save_ = false; }
  // Refuses at the first deck without cards, attack first.
  Verdict checkCanSaveDeck() const;
  // Calls the owner when anything changed since the editor opened.
  void reqSaveDeck();

 private:
  struct Side {
    std::vector<DeckPtr> decks;
    std::vector<CardPtr> unit_library;
    std::vector<CardPtr> free_library;
    std::map<int, int> tmp_id_index_pairs;  // card id to its place in unit_library, from 1
  };

  Side& sideOf(DECK_TYPE side) { return sides_[side == DECK_TYPE::ATTACK ? 0 : 1]; }
  const Side& sideOf(DECK_TYPE side) const { return sides_[side == DECK_TYPE::ATTACK ? 0 : 1]; }
  bool heldByADeck(const Side& side, int card_id) const;
  void putBack(Side& side, const CardPtr& card);
  void takeOut(Side& side, const CardPtr& card);

  std::array<Side, 2> sides_;
  bool need_save_ = false;
  Callback<> save_handler_;
};

inline UIMultiDeckProxy& retrieveUIMultiDeckProxy() { return retrieveProxy<UIMultiDeckProxy>(); }

}  // namespace tarvo
