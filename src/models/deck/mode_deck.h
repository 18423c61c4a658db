// A mode's own decks, which its deck scene lends to the deck editor.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "base/lifetime.h"
#include "models/deck/deck_vo.h"

namespace tarvo {

// Which decks the editor works on: the library's own, or those of the mode whose deck scene is open.
enum class EDIT_DECK_MODE { NORMAL = 1, ARENA, COPIES, TRIAL, FOREVER_FIGHT, RUNE_COPIES };

// The mode keeps the deck objects, which the editor changes in place. Filled from the card ids that the mode's server
// keeps, remembered when editing starts, and asked afterwards whether it changed.
class ModeDecks {
 public:
  explicit ModeDecks(std::vector<DeckPtr> decks) : decks_(std::move(decks)) {}

  const std::vector<DeckPtr>& decks() const { return decks_; }
  // Deck ids count from 1; a missing one is ignored. Cards the player no longer owns are left out, as is such a lord.
  void load(int deck_id, const std::vector<int>& card_ids, int laird_id);
  // Remembers every deck's cards and lord.
  void snapshot();
  // True when an edited deck differs from what was remembered: its lord, or its cards taken as a set. Clears the
  // decks' edit marks.
  bool takeChanges();

 private:
  struct Remembered {
    std::set<int> cards;
    int laird_id = 0;
  };

  std::vector<DeckPtr> decks_;
  std::vector<Remembered> remembered_;
};

// A card's carried health and energy, each out of 100.
struct CardWounds {
  double health = 100;
  double energy = 0;
  bool operator==(const CardWounds&) const = default;
};

struct ModeDeckArgs {
  EDIT_DECK_MODE mode = EDIT_DECK_MODE::ARENA;
  int copy_type = 0;  // the copy whose deck it is, for material and rune copies
  std::shared_ptr<ModeDecks> decks{};
  bool always_save = false;  // the endless mode sends its deck every time; the copies test for changes themselves
  // On leaving, when the decks changed (or always).
  Callback<> save{};
  // The races the deck may hold, of 1 to 6; empty admits all. The other race tabs are locked, and refuse with the text.
  std::vector<int> races{};
  std::string race_refusal{};
  // Of the cards of those races, those the library shows; none: all.
  std::function<bool(const UnitData&)> admits{};
  std::string deck_name{};  // the text key of the one deck's tab, in place of its number
  // Cards the mode has lost (the trial's fallen heroes): listed behind the others, drawn dead, refused with the text.
  std::function<bool(int card_id)> fallen{};
  std::string fallen_refusal{};
  // For a mode whose heroes carry their wounds from fight to fight: a card's health and energy, shown as bars.
  std::function<CardWounds(int card_id)> wounds{};

  bool isFallen(int card_id) const { return fallen && fallen(card_id); }
};

// Moves the fallen cards behind the others, each group keeping its order.
void putFallenLast(std::vector<CardPtr>& cards, const ModeDeckArgs& args);

}  // namespace tarvo
