// The limited-time exchange: goods for diamonds, each a few times a cycle of the activity.
#include "proto/activity.h"

#include <algorithm>
#include <array>

#include "base/lookup.h"
#include "config/constants.h"
#include "config/economy_codes.h"
#include "devserver/activities.h"
#include "devserver/feature.h"
#include "devserver/possessions.h"

namespace tarvo::devserver {
namespace {

// One purchase takes price_new diamonds and gives number pieces of goods_id. price_old and
// discount are only sent for display, and buy reads neither.
struct Offer {
  int id = 0;
  int goods_id = 0;
  int number = 0;
  int price_old = 0;
  int price_new = 0;
  int discount = 0;  // in tenths of the old price
  // Counts purchases, not pieces: offer 2 may be bought five times at 10 pieces each, so 50 pieces
  // a cycle.
  int count_ltd = 0;
};
// The discount is written by hand and must be changed along with the prices; offer 5 costs 160 of
// 240, or 6.67 tenths, entered as 7. Ids must stay unique, since buy takes the first match and the
// counts are kept by id.
constexpr std::array OFFERS{Offer{1, 160, 1, 300, 150, 5, 3}, Offer{2, 165, 10, 200, 120, 6, 5},
                            Offer{3, 173, 1, 100, 70, 7, 10}, Offer{4, 124, 50, 500, 250, 5, 2},
                            Offer{5, 110, 20, 240, 160, 7, 5}};

struct TimeExchange {
  int cycle = 0;
  std::map<int, int> bought;  // by offer
  TARVO_STORED(TimeExchange, cycle, bought)
};

// Nothing clears the counts when a cycle ends. The first call that sees another cycle number
// replaces the whole state, which empties bought, so both handlers must get their state here.
TimeExchange& presentCycle(const Player& player) {
  const ActivityPeriod period = activityPeriod(player, ACTIVITY_ID_TIME_EXCHANGE);
  require(period.time > 0, ERR_ACTIVITY_NOT_OPEN);
  TimeExchange& exchange = player.state<TimeExchange>();
  if (exchange.cycle != period.cycle) exchange = {.cycle = period.cycle};
  return exchange;
}

void fetch(Call& call, const pb::Pad1&, pb::activity::CarnivalLimitedFetchRsp& reply) {
  const TimeExchange& exchange = presentCycle(call);
  for (const Offer& offer : OFFERS) {
    auto& row = *reply.mutable_limitedtab()->add_rows();
    row.set_id(offer.id);
    row.set_goods_id(offer.goods_id);
    row.set_number(offer.number);
    row.set_price_old(offer.price_old);
    row.set_price_new(offer.price_new);
    row.set_discount(offer.discount);
    row.set_count_ltd(offer.count_ltd);
    auto& left = *reply.mutable_limitedbuylist()->add_list();
    left.set_id(offer.id);
    left.set_lefttimes(offer.count_ltd - lookupOr(exchange.bought, offer.id, 0));
  }
}

void buy(Call& call, const pb::activity::CarnivalLimitedBuyReq& request, pb::activity::CarnivalLimitedBuyRsp& reply) {
  TimeExchange& exchange = presentCycle(call);
  const auto offer = std::ranges::find(OFFERS, request.id(), &Offer::id);
  require(offer != OFFERS.end(), ERR_ILLEGAL_REQ);
  // An offer not bought yet gets an entry of 0 here, the same count fetch assumes for a missing
  // one. The reference lets the increment below reach the stored count.
  int& bought = exchange.bought[offer->id];
  require(bought < offer->count_ltd, ERR_TIMES_LIMIT);
  pay(call, ITEM_ID_DIAMOND, offer->price_new);
  give(call, offer->goods_id, offer->number);
  ++bought;
  reply.set_id(offer->id);
  reply.set_lefttimes(offer->count_ltd - bought);
}

}  // namespace

void installTimeExchange(DevServer& server) {
  server.on(pb::CSActivityCmd_CarnivalLimitedFetch, fetch);
  server.on(pb::CSActivityCmd_CarnivalLimitedBuy, buy);
}

}  // namespace tarvo::devserver
