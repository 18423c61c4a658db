/*
 * Turns the card ids of a deck to be saved into their stored form, splitting the lord off by its
 * id range.
 */
#include "devserver/level_modes.h"

#include <algorithm>

#include "devserver/cards.h"

namespace tarvo::devserver {
namespace {

constexpr std::size_t MAX_DECK_CARDS = 20;
constexpr int LORD_FIRST = 500;
constexpr int LORD_LAST = 999;

}  // namespace

bool isLord(int card_id) { return card_id >= LORD_FIRST && card_id <= LORD_LAST; }

std::vector<int> storedDeck(const Player& player, const google::protobuf::RepeatedField<std::int32_t>& ids,
                            const std::function<bool(int)>& admits) {
  std::vector<int> cards;
  int lord = 0;
  for (const int id : ids) {
    if (id == 0) continue;
    if (isLord(id)) {
      require(lord == 0, ERR_ILLEGAL_REQ);
      lord = id;
    } else {
      require(std::ranges::find(cards, id) == cards.end() && admits(id), ERR_ILLEGAL_REQ);
      cards.push_back(id);
    }
  }
  // The lord is not counted, so a stored deck has up to 21 entries.
  require(cards.size() <= MAX_DECK_CARDS, ERR_ILLEGAL_REQ);
  requireOwned(player, cards);
  if (lord) requireOwned(player, std::vector{lord});
  // Pushed even when 0, so that the last entry is the lord's place: 12, 501, 7 is stored as 12, 7,
  // 501.
  cards.push_back(lord);
  return cards;
}

}  // namespace tarvo::devserver
