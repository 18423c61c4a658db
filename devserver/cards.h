// A player's cards and normal decks, for the handlers that give, describe or fight with them.
#pragma once

#include <array>
#include <map>
#include <set>
#include <span>
#include <vector>

#include "config/economy_codes.h"
#include "devserver/player.h"
#include "devserver/possessions.h"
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
// The deck in use, or null while it has never been saved; and its cards, lord among them, or none.
const SavedDeck* deckInUse(const Player& player);
std::span<const int> cardsInUse(const Player& player);

// With its final properties and its combat power.
pb::Card describeCard(const Player& player, int card_id);
// The combat power that describeCard gives each card, added up; and an enemy's, at its row's level.
int cardsPower(const Player& player, std::span<const int> card_ids);
int enemyPower(const ConfigReader& config, int enemy_id);
pb::CardList describeCards(const Player& player, std::span<const int> card_ids);
// The mean of the player's levels over every training programme, rounded up: what a list of their cards carries.
int trainingAverageLevel(const Player& player);
pb::LordInfoList describeLords(const Player& player);
// A card of somebody who is no player, such as a map point's keeper: plain, at that level.
pb::Card describeKeeperCard(const ConfigReader& config, int card_id, int level);

// A hero or lord rises no higher than the player. Answers whether it rose.
bool addCardExp(const Player& player, int card_id, int exp);
// A battle's experience for each of the cards but magic, as the reply reports it.
pb::CardExpList giveCardExp(const Player& player, std::span<const int> card_ids, int exp);
// A win's experience beyond its drops: the role's, and that of the cards of the deck that fought.
template <typename Reply>
void giveWinExp(const Player& player, std::span<const int> deck, int role_exp, int card_exp, Reply& reply) {
  give(player, ITEM_ID_EXP, role_exp);
  reply.set_roleexp(role_exp);
  *reply.mutable_explist() = giveCardExp(player, deck, card_exp);
}
// What the card's level needs to be left.
int levelExp(const Player& player, int card_id);

}  // namespace tarvo::devserver
