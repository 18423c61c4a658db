// A player's cards and normal decks, for the handlers that give, describe or fight with them.
#pragma once

#include <array>
#include <map>
#include <set>
#include <span>
#include <vector>

#include "devserver/player.h"
#include "proto/common.pb.h"

namespace tarvo {
class ConfigReader;
}

namespace tarvo::devserver {

struct OwnedRune {
  int level = 1;
  int gradation = 0;

  TARVO_STORED(OwnedRune, level, gradation)
};

struct OwnedCard {
  int level = 1;
  int exp = 0;
  int star = 0;
  int gradation = 0;
  int exclusive_lv = 0;
  std::array<OwnedRune, 4> runes{};

  TARVO_STORED(OwnedCard, level, exp, star, gradation, exclusive_lv, runes)
};

struct SavedDeck {
  std::vector<int> cards;
  int lord = 0;

  TARVO_STORED(SavedDeck, cards, lord)
};

struct Cards {
  void start(const Player& player);

  std::map<int, OwnedCard> owned;  // heroes, lords and magic, by card id
  std::set<int> unseen;            // marked as new
  std::map<int, SavedDeck> decks;  // by deck id
  int using_deck = 1;

  TARVO_STORED(Cards, owned, unseen, decks, using_deck)
};

// False when the player has it already.
bool giveCard(const Player& player, int card_id);
// The role's hero joins as a lord and leads every deck, unannounced: the first fetch after the choice brings it.
void enlistRoleLord(const Player& player, int lord_id);
// These two refuse the request when a card is not owned; the second also when one is named twice.
OwnedCard& ownedCard(const Player& player, int card_id);
void requireOwned(const Player& player, std::span<const int> card_ids);

// With its final properties and its combat power.
pb::Card describeCard(const Player& player, int card_id);
pb::CardList describeCards(const Player& player, std::span<const int> card_ids);
pb::LordInfoList describeLords(const Player& player);
// A card of somebody who is no player, such as a map point's keeper: plain, at that level.
pb::Card describeKeeperCard(const ConfigReader& config, int card_id, int level);

// A hero or lord rises no higher than the player. Answers whether it rose.
bool addCardExp(const Player& player, int card_id, int exp);
// A battle's experience for each of the cards but magic, as the reply reports it.
pb::CardExpList giveCardExp(const Player& player, std::span<const int> card_ids, int exp);
// What the card's level needs to be left.
int levelExp(const Player& player, int card_id);

}  // namespace tarvo::devserver
