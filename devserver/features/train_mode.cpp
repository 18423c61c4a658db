#include "proto/train_mode.h"

#include <algorithm>
#include <iterator>

#include "config/id_ranges.h"
#include "devserver/cards.h"
#include "devserver/feature.h"
#include "devserver/possessions.h"

namespace tarvo::devserver {
namespace {

// A practice opponent brings the weaker half of the player's cards, and never fewer than two: each card fights once,
// so an opponent with the strongest of them would decide the match by the seed rather than by how the hand is played,
// and a newcomer's deck of four against three of its own, under the rival lord, is lost as often as won.
constexpr std::size_t FEWEST_CARDS = 2;

struct Training {
  bool fighting = false;  // a deck was sent and no win reported since

  TARVO_STORED(Training, fighting)
};

// The opponent mirrors the player's deck in use, thinned out, under the same lord.
pb::train_mode::GetCardListRsp::Deck trainingDeck(const Player& player) {
  const SavedDeck* deck = deckInUse(player);
  require(deck != nullptr && !deck->cards.empty(), ERR_ILLEGAL_REQ);

  const std::vector<int>& cards_in_use = deck->cards;
  std::vector<int> weakest = cards_in_use;
  std::ranges::stable_sort(weakest, {}, [&player](int id) { return describeCard(player, id).baseinfo().power(); });
  weakest.resize(std::min(weakest.size(), std::max(FEWEST_CARDS, weakest.size() / 2)));
  // In the order of the player's deck.
  std::vector<int> heroes;
  std::ranges::copy_if(cards_in_use, std::back_inserter(heroes),
                       [&weakest](int id) { return std::ranges::count(weakest, id) > 0; });

  pb::train_mode::GetCardListRsp::Deck reply;
  *reply.mutable_cards() = describeCards(player, heroes).cards();
  const int lord = deck->lord;
  if (lord != 0 && player.state<Cards>().owned.contains(lord)) {
    *reply.add_cards() = describeCard(player, lord);
    reply.set_usinglordid(lord);
  }
  reply.set_buildavglv(trainingAverageLevel(player));
  *reply.mutable_lordlist() = describeLords(player);
  return reply;
}

}  // namespace

void installTrainMode(DevServer& server) {
  server.on(pb::CSTrainModeCmd_GetCardList, [](Call& call, const auto&, auto& reply) {
    *reply.mutable_cardlist() = trainingDeck(call);
    call.state<Training>().fighting = true;
  });
  server.on(pb::CSTrainModeCmd_Win, [](Call& call, const auto&, auto&) {
    bool& fighting = call.state<Training>().fighting;
    require(fighting, ERR_ILLEGAL_REQ);
    fighting = false;
  });
}

}  // namespace tarvo::devserver
