// The local player's hand: keeps the arc in step with the deck, and turns drags and taps into plays.
#pragma once

#include "battle/match/battle_view.h"
#include "ui/guide/guide_routes.h"
#include "views/fight/hud/arc_list_view.h"
#include "views/fight/hud/deploy_marks.h"

namespace tarvo::fight {

class CardHand {
 public:
  // Of a card's name: the part left of the next card in the fan.
  static constexpr double NAME_ROOM = 176;

  // A card that is dragged back over `hand_area` is not played, unless the rules name a strip of the screen instead.
  CardHand(BattleEngine& door, Battlefield& field, ArcListView& arc, const Node* hand_area,
           const HandRules& rules = {});

  ArcListView& arc() const { return arc_; }
  // Brings in the cards that were drawn and takes out those that have left the hand.
  void updateDeck();
  void gainCard(const CardPtr& card);
  // Greys or lights each card. The effect, if any, plays on their costs.
  void updateCards(std::string_view card_effect = {});
  void update();

  // While locked, cards take no touches. Locking sends a dragged card back and lowers a chosen one.
  void setLocked(bool locked);
  void cancelDrag();
  // A card is out over the field, so the field does not pan.
  bool isDragging() const { return ghost_ && !net_pending_; }
  // Plays the chosen card, if there is one, at a point of the screen.
  void tapField(Vec2 world);
  // The fight server's frame brought back the play that the hand waits for, and the match could not make it.
  void dropPlay(const CardPtr& card, PickRefusal refusal);
  // From the first card at its rest in the hand to the middle of the ground that would take it, as much of that
  // ground as the screen shows outside the hand; none for an empty hand or no such ground in sight.
  std::optional<FingerPath> landingPath() const;

 private:
  struct Drop {
    Vec2 position;  // on the map as it is seen
    bool can_place;
  };

  const DeckData& deck() const;
  DeckCell* cellOf(const CardPtr& card) const;
  ArcListView::CellPtr makeCell(const CardPtr& card, bool stars = true);
  bool takesTouches() const;
  void choose(DeckCell* cell);

  void onTouchCard(DeckCell& cell, TouchPhase phase, const Touch& touch);
  void beginTouch(DeckCell& cell, const Touch& touch);
  void moveTouch(const Touch& touch);
  void endTouch(const Touch& touch);
  bool inHand(Vec2 world) const;

  Drop dropAt(Vec2 world, int rings) const;
  void showGhost(const Drop& drop);
  void pickCard(Vec2 world);
  void putBack();
  void cleanDragTagets();

  BattleEngine& door_;  // for the plays alone
  BattleView battle_;
  Battlefield& field_;
  ArcListView& arc_;
  const Node* hand_area_;
  HandRules rules_;
  DeployZone zone_;

  DeckCell* selected_cell_ = nullptr;  // stays chosen after a tap, or a refusal
  std::optional<int> touch_id_;        // of the finger on it
  bool click_card_ = false;
  DragGhost* ghost_ = nullptr;
  bool net_pending_ = false;  // a play has gone to the fight server and not come back yet
  bool locked_ = false;
  Owner owner_;
};

}  // namespace tarvo::fight
