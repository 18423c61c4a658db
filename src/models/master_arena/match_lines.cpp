/*
 * Builds three views of the player's lines: a sorted card list for the editor, a deck message for
 * the server and a side for the match runner. Nothing is kept between calls. The functions that
 * take lines dereference every slot they visit, so each slot must hold a deck.
 */
#include "models/master_arena/match_lines.h"

#include <algorithm>
#include <tuple>

#include "models/arena/arena_proxy.h"
#include "models/deck/card_data.h"
#include "models/deck/deck_proxy.h"
#include "models/player/game_data.h"
#include "models/player/player_proxy.h"
#include "models/treasure/treasure_proxy.h"
#include "proto/master_arena.h"

namespace tarvo {

std::vector<CardPtr> lineEditorCards() {
  const DeckProxy& library = retrieveDeckProxy();
  const ArenaProxy& arena = retrieveArenaProxy();
  std::vector<CardPtr> cards;
  for (const CardPtr& card : library.getCardLibrary()) {
    if (!card->isMagic()) cards.push_back(card);
  }
  std::ranges::stable_sort(cards, [&](const CardPtr& a, const CardPtr& b) {
    const auto key = [&](const CardPtr& card) {
      // Tuples compare from the left and the order is descending, so a later part counts only when
      // those before it tie. The last part is one number: power 12 with id 7 weighs 1207. It is a
      // double, so a large power does not overflow an int.
      return std::tuple(library.hasPickDeck(card->id), arena.hasDeck(card->id), card->level,
                        static_cast<double>(card->baseProperty().power) * 100 + card->id);
    };
    return key(a) > key(b);
  });
  return cards;
}

void writeLines(const MatchLines& lines, pb::master_arena::DeckSet& set) {
  int id = 0;
  for (const DeckPtr& deck : lines) {
    auto& line = *set.add_decks();
    line.set_id(++id);
    for (const int card : deck->getCardIds()) line.add_cardidlist(card);
    line.set_lordid(deck->getLairdID());
  }
}

MatchSide ownMatchSide(const MatchLines& lines) {
  MatchSide side{.laird_infos = retrieveDeckProxy().getLairdInfoList(),
                 .treasures = retrieveTreasureProxy().listTreasureInfo()};
  for (int line = 0; line < MATCHES; ++line) {
    for (const CardPtr& card : lines[line]->unit_list) side.decks[line].push_back(*card);
    // A line without a lord leaves its slot as MatchSide made it.
    if (const CardPtr& lord = lines[line]->getLaird()) side.lords[line] = *lord;
  }
  return side;
}

PlayerDesc ownMatchDesc() {
  const PlayerProxy& me = retrievePlayerProxy();
  return {.uid = me.playerUID(),
          .nick = me.playerName(),
          .icon = utils::headIdToHeadRes(me.playerHeadValue()),
          .image = me.playerHeadValue(),
          .level = me.playerLevel()};
}

}  // namespace tarvo
