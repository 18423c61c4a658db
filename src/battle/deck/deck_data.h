// One camp's cards during a battle: draw pile, hand and graveyard, the power that pays for them, and the camp's lord
// bonuses and treasures. A card is in at most one of the lists.
#pragma once

#include <algorithm>
#include <optional>
#include <vector>

#include "battle/core/battle_define.h"
#include "battle/core/battle_fwd.h"
#include "battle/deck/camp_setup.h"
#include "battle/deck/power_gauge.h"
#include "config/battle_codes.h"

namespace tarvo {

// What the battle's parameters say of its decks.
struct DeckTerms {
  std::optional<BattleParamType> param_type = BATTLE_PARAM_PVE;  // none: the deck deals nothing
  int player_level = 0;                                          // the resource battles' opening power comes from it
  bool replay = false;                                           // a replay deals as its record says
};

// Aligned, so that what its tick reads takes two lines.
class alignas(64) DeckData {
 public:
  DeckData(UnitContext& engine, Camp camp, DeckTerms terms) : engine_(engine), camp_(camp), terms_(terms) {}

  // Set-up.

  // Takes copies of the cards as the draw pile. In the arena they only make up orgDeckList and the deck stays idle.
  void initialize(const CampSetup& setup);
  // Keeps the order in a replay, whose record holds the deck as it was dealt.
  void randomizeDeck();
  // Numbers the pile and deals the opening hand.
  void buildHandList();
  // Gives the lord the skills of the camp's treasures.
  void buildTreasureSkills(BattleUnit& lord) const;

  // Regenerates and draws.
  void update(double dt);
  void freeze() { is_update_ = false; }
  void unfreeze() { is_update_ = true; }
  void onRemoved();

  // Power.

  // The same on every client of a ranked match: a play is paid when the server echoes it.
  int power() const { return gauge_.power(); }
  // What the local player may still spend: the power less the plays on their way to the server.
  int spendablePower() const { return std::max(gauge_.power() - reservedPower(), 0); }
  int powerLimit() const { return gauge_.limit(); }
  bool isPowerFull() const { return gauge_.full(); }
  const PowerGauge& gauge() const { return gauge_; }
  void addPower(int amount);
  void setPowerAccelerate(double ratio) { gauge_.setAccelerate(ratio); }

  // Playing cards.

  // Why the card cannot be played now, if it cannot.
  std::optional<PickRefusal> checkCard(const UnitData& card) const;
  // Pays for the card and moves it to the graveyard; the caller then adds its unit. A card that is `sending` stays
  // in the hand with its cost set aside until the server has echoed the play. Gives the refusal, if any.
  std::optional<PickRefusal> pickCard(CardPtr card, bool is_player_robot = false);
  // A play that arrives as an operation: its cost is taken now, as far as the power goes.
  void doNetPickCard(CardPtr card);
  // A play of this card that the fight server sent back was dropped: it may be played again.
  void releaseSending(const CardPtr& card);

  // Moving cards.

  // A card from a skill or script; it may exceed the hand limit. False when it went under the pile instead.
  bool getACard(CardPtr card);
  bool graveyardToHand(CardPtr card);
  // A played card whose unit was refused: back in the hand, its cost back in the power. False if it could not come.
  bool takeBack(const CardPtr& card);
  void drawCards(int count);
  void drawCard();
  bool deckToHand(CardPtr card);
  void handToGraveyard(CardPtr card);
  void pushACardToDeck(CardPtr card) { deck_list_.push_back(std::move(card)); }
  // Brings the first card of that id into the hand.
  void popCard(int card_id);

  const CardList& getHandList() const { return hand_list_; }
  const CardList& deckList() const { return deck_list_; }  // top card first
  const CardList& graveyardList() const { return graveyard_list_; }
  const CardPtr& nextCard() const { return next_card_; }  // drawn while the hand was full
  const CardList& orgDeckList() const { return org_deck_list_; }
  const CardList& deckListOrig() const { return deck_list_orig_; }  // the whole deck in dealing order
  // The hand, the next card and the pile.
  CardList getAllList() const;
  CardPtr findCardByDeckIndex(int deck_index) const;
  CardPtr findCardByMonsterId(int card_id) const;

  Camp camp() const { return camp_; }
  bool actived() const { return actived_; }
  int handLimit() const { return hand_limit_; }
  void setHandLimit(int limit) { hand_limit_ = limit; }
  int peopleLimit() const { return people_limit_; }
  double cardInterval() const { return card_interval_; }
  double nextCardTime() const { return next_card_time_; }

  // Lords, treasures and awakening.

  const CampLords& lords() const { return lords_; }
  const CardPtr& lordUnitData() const { return lords_.lord; }
  const std::vector<LordInfo>& lordsInfo() const { return lords_.owned; }
  const LordAttrs& lordsAttrs() const { return lords_.attrs; }
  const std::vector<TreasureInfo>& treasureInfoList() const { return lords_.treasures; }
  void addAwakenedHero(int unit_id) { lords_.awakened.push_back(unit_id); }
  bool isAwakened(int unit_id) const { return lords_.isAwakened(unit_id); }

 private:
  void readParameters();
  void calculateLordsAttrs();
  void regenerate(double dt);
  void drawOnSchedule(double dt);
  bool handHasRoom() const { return std::ssize(hand_list_) < hand_limit_; }
  void pay(const UnitData& card);
  int reservedPower() const;
  void takeOut(const CardPtr& card);
  void addCardToHandList(CardPtr card);
  void announcePower(bool rose);
  void announceGift(const CardPtr& card) const;
  bool isLocal() const;

  // What every tick reads comes first: the flags, the draw clock, the waiting card, the hand's size and the gauge.
  bool actived_ = false;
  bool is_update_ = true;
  int hand_limit_ = 0;
  double next_card_time_ = 0;
  CardPtr next_card_;
  CardList hand_list_;
  PowerGauge gauge_;

  UnitContext& engine_;
  Camp camp_;
  DeckTerms terms_;
  CardList deck_list_;
  CardList graveyard_list_;
  CardList org_deck_list_;
  CardList deck_list_orig_;
  int cur_deck_index_ = 0;
  struct Reservation {
    CardPtr card;
    int cost;
  };
  std::vector<Reservation> reservations_;  // of plays sent and not yet echoed
  int people_limit_ = 0;
  int begin_cards_ = 0;
  double card_interval_ = 0;

  CampLords lords_;
};

}  // namespace tarvo
